#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tg {

// A default advert request: no targeting, no extra parameters.
struct AdRequest {};

// One interstitial advert of the platform's advert service.
class Interstitial {
 public:
  virtual ~Interstitial() = default;
  // Returns at once; the advert arrives later.
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the advert over the game; the game's state does not change.
  virtual void show() = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
  // The player leaves the game scene, a finished game's result included. A service that holds a
  // shown advert back until the result has been seen brings it now; others do nothing.
  virtual void resultLeft() {}
};

// Only web pages go to the system's opener: anything else could be taken for a local file.
inline bool isWebAddress(std::string_view url) {
  return url.substr(0, 8) == "https://";
}

// What the game asks of the system it runs on.
class Services {
 public:
  virtual ~Services() = default;
  // Hands an address to the system's browser.
  virtual void openUrl(const std::string& url) = 0;
  // "Android", "iPhone" or the name of another platform.
  virtual std::string platform() const = 0;
  virtual void quit() = 0;
  // Whether the game may end itself: a page in a browser is closed by the browser alone.
  virtual bool canQuit() const { return true; }
  virtual void keepScreenAwake() = 0;
  // The diagnostic log.
  virtual void log(const std::string& line) = 0;
  // Directory for files that survive between runs, without a trailing slash.
  virtual std::string persistentDataPath() const = 0;
  // A sound player started its clip from the beginning; a looping clip (the music) plays on
  // until another looping clip replaces it.
  virtual void playSound(const std::string& clip, float volume, bool loop) = 0;
  // A sound player's volume changed; a clip of it that is playing follows.
  virtual void soundVolume(const std::string& clip, float volume) {
    (void)clip;
    (void)volume;
  }
  virtual AdvertService& adverts() = 0;
};

}  // namespace tg
