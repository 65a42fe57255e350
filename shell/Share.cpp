#include "shell/Share.h"

#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"
#include "shell/Settings.h"

namespace tg {

bool openWebPage(Services& services, const std::string& url) {
  if (!isWebAddress(url)) {
    services.log("Refused to open an address that is not a web page: " + url);
    return false;
  }
  services.openUrl(url);
  return true;
}

void Share::Start() {
  const std::string platform = world().services().platform();
  if (platform == "Android") {
    twShae = settings::kTwitterShareAndroid;
    fbshare = settings::kFacebookShareAndroid;
  } else if (platform == "iPhone") {
    twShae = settings::kTwitterShareIPhone;
    fbshare = settings::kFacebookShareIPhone;
  } else {
    // Every other platform gets the same share pages with the game's home page: a bare sentence
    // is no address, and a browser opener may take it for a file.
    twShae = settings::kTwitterShareDesktop;
    fbshare = settings::kFacebookShareDesktop;
  }
}

std::string Share::address(const std::string& prefix, int32_t points) {
  // The sentence's spaces are encoded already; the number needs none.
  return prefix + "My%20points%20are%20" + std::to_string(points);
}

void Share::open(const std::string& prefix) {
  openWebPage(world().services(), address(prefix, ScreenFlowHandler::Points));
}

void Share::ShareToTwitter() {
  open(twShae);
}

void Share::ShareToFacebook() {
  open(fbshare);
}

}  // namespace tg
