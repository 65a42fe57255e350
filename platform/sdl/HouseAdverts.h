#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Services.h"

namespace tg {

class SceneRenderer;
class SpriteCache;
class TextCache;

// The desktop's own interstitial: a full-screen card of the game's art with a tip on how to play.
// A requested card arrives a few seconds later. Asked to show at the end of a game, it waits until
// the player has had the final board and the result for kResultSeconds, or leaves them sooner;
// then it covers the game until the player taps it or five seconds pass. It never touches the
// game's state: the window only draws it over everything and lets a tap on it dismiss it.
class HouseAdverts : public AdvertService {
 public:
  // With the build's settings: its arrival delay, and whether adverts arrive at all.
  HouseAdverts();
  HouseAdverts(double arrivalSeconds, bool enabled);

  std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
  // The player leaves the result: a card held back behind it comes at once.
  void resultLeft() override;

  // Advances the card's clock by dt seconds of game time, once after every frame of the game:
  // arrivals, a held card's time to come, and the shown card's end.
  void advance(double dt);
  bool showing() const { return showing_; }
  // A card has been asked to show and waits for the result to have been seen.
  bool held() const { return held_; }
  // The player tapped the card.
  void dismiss() { showing_ = false; }
  // The tip on the card shown last.
  const std::string& tip() const;

  static constexpr double kShowSeconds = 5;
  // How long the result stays in sight before a card covers it.
  static constexpr double kResultSeconds = 3;

 private:
  friend class HouseInterstitial;
  void bringHeldCard();

  double arrivalSeconds_;
  bool enabled_;
  double now_ = 0;
  uint64_t nextId_ = 1;
  std::map<uint64_t, double> due_;  // requested interstitials by id: when each arrives
  bool showing_ = false;
  double showEnd_ = 0;
  bool held_ = false;
  bool holdCounting_ = false;
  double holdEnd_ = 0;
  size_t tip_ = 0;
  size_t shown_ = 0;
};

// Draws the shown card over the whole reference screen.
void drawHouseAdvert(SDL_Renderer* renderer, const SceneRenderer& scene, SpriteCache& sprites,
                     TextCache& texts, const HouseAdverts& adverts);

}  // namespace tg
