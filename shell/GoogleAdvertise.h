#pragma once

#include <memory>

#include "platform/Ref.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

namespace tg {

// The interstitial advert of the game scene: requested as the scene loads, shown at the end of a
// game if it has arrived by then, and requested again at once.
class GoogleAdvertise : public ComponentOf<GoogleAdvertise> {
 public:
  // The advert requested last; every new request replaces it. Shared only so that the component
  // stays copyable like every other; no copy of this component is ever made.
  std::shared_ptr<Interstitial> interstitial;

  // The controller of the running game scene, reached by the end of a game.
  static Ref<GoogleAdvertise> advertisement;
  static void ResetStatics() { advertisement = {}; }

  // Registers the controller, then requests the first interstitial.
  void Start() override;
  // Asks the advert service for a new interstitial; the old one is dropped unshown.
  void RequestInterstitial();
  // Shows the current interstitial if its advert has arrived, then requests the next.
  void ShowAdd();
  // The player leaves the game scene: an advert held back behind the result may come now.
  void ResultLeft();
};

}  // namespace tg
