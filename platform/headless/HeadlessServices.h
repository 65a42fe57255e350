#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace tg {

// The system services without a window or a sound device: everything that would go outward is
// recorded, for the driver and the tests to read. A record that nobody reads keeps only its newest
// entries (at least kKeptEntries, never twice as many), so a run of any length holds its memory.
constexpr size_t kKeptEntries = 4096;

// Appends an entry to a record, letting go of its oldest half once it holds 2 * kKeptEntries.
void record(std::vector<std::string>& entries, std::string entry);

class HeadlessAdverts : public AdvertService {
 public:
  std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
  // The interstitial created last reports that its advert has arrived; false when there is none.
  bool arriveLatest();
  std::vector<std::string> events;  // "request" or "show", in order
  std::string lastUnitId;

 private:
  friend class HeadlessInterstitial;
  uint64_t latest_ = 0;
  uint64_t arrived_ = 0;
  uint64_t nextId_ = 1;
};

class HeadlessServices : public Services {
 public:
  explicit HeadlessServices(std::string dataDir, std::string platformName = "other");

  void openUrl(const std::string& url) override { record(urls, url); }
  std::string platform() const override { return platform_; }
  void quit() override { quitRequested = true; }
  void keepScreenAwake() override { screenKeptAwake = true; }
  void log(const std::string& line) override { record(logLines, line); }
  std::string persistentDataPath() const override { return dataDir_; }
  void playSound(const std::string& clip, float volume, bool loop) override;
  AdvertService& adverts() override { return adverts_; }
  HeadlessAdverts& headlessAdverts() { return adverts_; }

  std::vector<std::string> urls;
  std::vector<std::string> logLines;
  // Clips started, by name: the effects, and apart from them the looping music.
  std::vector<std::string> sounds;
  std::vector<std::string> music;
  bool quitRequested = false;
  bool screenKeptAwake = false;

 private:
  std::string dataDir_;
  std::string platform_;
  HeadlessAdverts adverts_;
};

}  // namespace tg
