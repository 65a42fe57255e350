#pragma once

#include <memory>
#include <string>

#include "platform/Services.h"

namespace tg {

// An advert service that never has an advert: the desktop build until its house adverts exist.
class NoAdverts : public AdvertService {
 public:
  std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
};

// The system services of the real game, on SDL2.
class SdlServices : public Services {
 public:
  SdlServices(std::string dataDir, bool verbose);

  void openUrl(const std::string& url) override;
  std::string platform() const override;
  void quit() override { quitRequested = true; }
  void keepScreenAwake() override;
  void log(const std::string& line) override;
  std::string persistentDataPath() const override { return dataDir_; }
  void playSound(const std::string& clip, float volume) override;
  AdvertService& adverts() override { return adverts_; }

  bool quitRequested = false;

 private:
  std::string dataDir_;
  bool verbose_;
  NoAdverts adverts_;
};

}  // namespace tg
