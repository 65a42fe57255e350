#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/ButtonFocus.h"
#include "platform/Keys.h"

namespace tg {

// Play by keys. In the goats' turn on the game screen the arrows move a ring over the board's
// points (the first arrow shows it, on the centre, or where it last was in this game) and Enter
// or Space taps the ringed point exactly as a finger would, refusals included. On every screen
// Tab and Shift+Tab ring the buttons that a tap could reach, and Enter or Space presses the
// ringed one; 1 to 5 choose the number of tigers on the tiger choice. The ring lives here, not in
// the scene: nothing but the taps and presses themselves touches the game.
class KeyboardPlay : public KeyInput {
 public:
  KeyboardPlay();

  std::string press(World& world, Key key) override;
  std::optional<FocusRing> ring(const World& world) const override;

  // The ringed board point, while its ring shows.
  std::optional<std::pair<int, int>> focusedPoint(const World& world) const;
  // The ringed button, while a tap could reach it.
  ObjectRef focusedButton(const World& world) const { return buttons_.focused(world); }

 private:
  // The board's points of the game on screen, while the goats may move on it; else none.
  static ObjectRef boardInPlay(const World& world);
  // The point object at the ring, on the given board.
  ObjectRef ringedPoint(ObjectRef board) const;
  void arrow(const World& world, int dRow, int dCol);
  static std::string tap(World& world, ObjectRef target);

  ButtonFocus buttons_;
  bool onBoard_ = false;
  ObjectRef board_;  // the points of the game whose board the ring is on
  int row_ = 2;
  int col_ = 2;
};

}  // namespace tg
