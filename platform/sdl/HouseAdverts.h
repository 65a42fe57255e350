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
// A requested card arrives a few seconds later; shown, it covers the game until the player taps
// it or five seconds pass. It never touches the game's state: the window only draws it over
// everything and lets a tap on it dismiss it.
class HouseAdverts : public AdvertService {
 public:
  // With the build's settings: its arrival delay, and whether adverts arrive at all.
  HouseAdverts();
  HouseAdverts(double arrivalSeconds, bool enabled);

  std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;

  // Advances the card's clock by dt seconds of game time: arrivals and the shown card's end.
  void advance(double dt);
  bool showing() const { return showing_; }
  // The player tapped the card.
  void dismiss() { showing_ = false; }
  // The tip on the card shown last.
  const std::string& tip() const;

  static constexpr double kShowSeconds = 5;

 private:
  friend class HouseInterstitial;
  double arrivalSeconds_;
  bool enabled_;
  double now_ = 0;
  uint64_t nextId_ = 1;
  std::map<uint64_t, double> due_;  // requested interstitials by id: when each arrives
  bool showing_ = false;
  double showEnd_ = 0;
  size_t tip_ = 0;
  size_t shown_ = 0;
};

// Draws the shown card over the whole reference screen.
void drawHouseAdvert(SDL_Renderer* renderer, const SceneRenderer& scene, SpriteCache& sprites,
                     TextCache& texts, const HouseAdverts& adverts);

}  // namespace tg
