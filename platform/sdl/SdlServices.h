#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "platform/sdl/HouseAdverts.h"

namespace tg {

// The system services of the real game, on SDL2.
class SdlAudio;

class SdlServices : public Services {
 public:
  SdlServices(std::string dataDir, bool verbose);

  void openUrl(const std::string& url) override;
  std::string platform() const override;
  void quit() override { quitRequested = true; }
  // False in a browser, where only the player closes the page.
  bool canQuit() const override;
  void keepScreenAwake() override;
  void log(const std::string& line) override;
  std::string persistentDataPath() const override { return dataDir_; }
  void playSound(const std::string& clip, float volume, bool loop) override;
  void soundVolume(const std::string& clip, float volume) override;
  // The sound device the players play on; none keeps the game silent.
  // The sound device, once it is open; music asked for before that starts then.
  void setAudio(SdlAudio* audio);
  AdvertService& adverts() override { return adverts_; }
  HouseAdverts& houseAdverts() { return adverts_; }

  bool quitRequested = false;

 private:
  std::string dataDir_;
  bool verbose_;
  SdlAudio* audio_ = nullptr;
  struct PendingMusic {
    std::string clip;
    float volume;
  };
  std::optional<PendingMusic> pendingMusic_;
  HouseAdverts adverts_;
};

}  // namespace tg
