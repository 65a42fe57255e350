#pragma once

#include <memory>
#include <string>

#include "platform/Services.h"
#include "platform/sdl/HouseAdverts.h"

namespace tg {

// An advert service that never has an advert.
class NoAdverts : public AdvertService {
 public:
  std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
};

// The system services of the real game, on SDL2.
class SdlAudio;

class SdlServices : public Services {
 public:
  SdlServices(std::string dataDir, bool verbose);

  void openUrl(const std::string& url) override;
  std::string platform() const override;
  void quit() override { quitRequested = true; }
  void keepScreenAwake() override;
  void log(const std::string& line) override;
  std::string persistentDataPath() const override { return dataDir_; }
  void playSound(const std::string& clip, float volume, bool loop) override;
  void soundVolume(const std::string& clip, float volume) override;
  // The sound device the players play on; none keeps the game silent.
  void setAudio(SdlAudio* audio) { audio_ = audio; }
  AdvertService& adverts() override { return adverts_; }
  HouseAdverts& houseAdverts() { return adverts_; }

  bool quitRequested = false;

 private:
  std::string dataDir_;
  bool verbose_;
  SdlAudio* audio_ = nullptr;
  HouseAdverts adverts_;
};

}  // namespace tg
