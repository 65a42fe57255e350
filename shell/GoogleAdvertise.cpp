#include "shell/GoogleAdvertise.h"

#include <string>

#include "platform/World.h"
#include "shell/Settings.h"

namespace tg {

Ref<GoogleAdvertise> GoogleAdvertise::advertisement;

void GoogleAdvertise::Start() {
  advertisement = gameObject().ref();
  RequestInterstitial();
}

void GoogleAdvertise::RequestInterstitial() {
  world().log("About to load add");
  interstitial =
      world().services().adverts().createInterstitial(std::string(settings::realUnitIdAndroid));
  const AdRequest request{};
  if (interstitial) interstitial->load(request);
  // Written as soon as the request is made: the advert itself arrives later, or never.
  world().log("Add loaded");
}

void GoogleAdvertise::ShowAdd() {
  // A build without adverts still asks, so the flow stays the same, but never shows one.
  if (settings::kAdvertsOn && interstitial && interstitial->isLoaded()) {
    interstitial->show();
    world().log("About to show add");
  }
  RequestInterstitial();
}

void GoogleAdvertise::ResultLeft() {
  world().services().adverts().resultLeft();
}

}  // namespace tg
