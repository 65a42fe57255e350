#pragma once

// The turn indicator while a move runs its course: from the accepted move to the turn switch two
// seconds later, while every tap is refused, a pulsing shade dims the lit indicator of the side
// that moved, so that the pause never reads as the player's turn. The indicators' own tints are
// left as the turn switch sets them.

#include <cstdint>

#include "platform/Component.h"
#include "platform/KeptRef.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace tg {

class MoveUnderway : public ComponentOf<MoveUnderway> {
 public:
  // The shade's opacity swings about kDim by kSwing, kPulseHz times a second.
  static constexpr float kDim = 0.55f;
  static constexpr float kSwing = 0.2f;
  static constexpr double kPulseHz = 1.5;

  ObjectRef Shade;      // drawn over the lit indicator, hidden between moves
  ObjectRef GoatTurn;   // the goats' indicator
  ObjectRef TigerTurn;  // the tigers' indicator

  // The one of the game scene, once started.
  static Ref<MoveUnderway> underway;
  // A move has begun: the step that notices it wakes.
  static void moveBegun();

  void Start() override;
  // Notices a move that has begun and puts the shade up; pulses it every frame of the move's
  // course. Between moves the step rests.
  void Update() override;
  // True while the shade is up.
  bool showing() const;

 private:
  // A sine followed along a phase that grows from zero by a step a frame: while the frames last
  // alike, each step turns the last sine and cosine by the one step's, where the library's sine
  // of the whole phase cost a good share of a frame of a move; a step of another length is worked
  // out afresh. Over a move's course the two drift apart by less than a millionth.
  class SineFollower {
   public:
    // The sine of `phase`, given in the order the frames come.
    double at(double phase);
    // Whether `phase` lies one step of the last step's length on: then turn() gives its sine.
    bool sameStep(double phase) const;
    double turn(double phase);

   private:
    double phase_ = 0, sin_ = 0, cos_ = 1;
    double step_ = 0, stepSin_ = 0, stepCos_ = 1;
  };

  // Puts the shade up over the indicator of the side that moved, for the move `move`.
  void follow(TaskHandle move, double switchAt);
  // The frames that are not of a course under way: a move begun, or the shade down.
  [[gnu::noinline]] void notice();
  // A frame of the course that may find the move ended or the shade's Image another.
  [[gnu::noinline]] void courseFrame(World& w);
  // Pulses the shade, looking it up and working out the frame's step as needed.
  [[gnu::noinline]] void pulse(const World& w);
  double pulsePhase(const World& w) const;
  static float shadeAlpha(double sine);
  // Takes the shade down; the step rests until the next move.
  [[gnu::noinline]] void takeDown();
  // Takes the shade down in the frame of the turn switch, after the switch: started after it, and
  // due at the same time, it resumes after it in that frame, before the frame is drawn.
  Task downAtSwitch(double switchAt);

  TaskHandle move_, down_;
  // The world's count of ended tasks when the move was last seen running.
  static constexpr uint64_t kNotSeen = ~uint64_t{0};
  uint64_t endsSeen_ = kNotSeen;
  // kBegun: a move may have begun since the step last looked; kUp: the shade is up.
  enum : uint8_t { kBegun = 1, kUp = 2 };
  uint8_t course_ = kBegun;
  double from_ = 0;
  SineFollower pulse_;
  KeptRef<Image> shadeImage_;
};

}  // namespace tg
