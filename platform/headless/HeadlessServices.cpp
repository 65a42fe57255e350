/*
 * Records advert and sound calls instead of carrying them out; load() notes the interstitial's id
 * in the shared owner, and arriveLatest() later marks that id as loaded.
 */
#include "platform/headless/HeadlessServices.h"

#include <utility>

namespace tg {

void record(std::vector<std::string>& entries, std::string entry) {
  // Halving at once keeps a push cheap on average: one move of kKeptEntries per kKeptEntries.
  if (entries.size() >= 2 * kKeptEntries)
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kKeptEntries) + 1);
  // At 8192 entries the erase leaves 4095, so this push makes exactly 4096.
  entries.push_back(std::move(entry));
}

class HeadlessInterstitial : public Interstitial {
 public:
  HeadlessInterstitial(HeadlessAdverts& owner, uint64_t id) : owner_(owner), id_(id) {}
  void load(const AdRequest&) override {
    owner_.latest_ = id_;
    record(owner_.events, "request");
  }
  // Ids start at 1 and arrived_ at 0, so this is false before an arrival; another id's arrival
  // makes it false again.
  bool isLoaded() const override { return owner_.arrived_ == id_; }
  void show() override { record(owner_.events, "show"); }

 private:
  // Not owned: the owner must outlive its interstitials.
  HeadlessAdverts& owner_;
  uint64_t id_;
};

std::unique_ptr<Interstitial> HeadlessAdverts::createInterstitial(const std::string& unitId) {
  lastUnitId = unitId;
  return std::make_unique<HeadlessInterstitial>(*this, nextId_++);
}

bool HeadlessAdverts::arriveLatest() {
  // Zero until some load(); creating an interstitial is not enough.
  if (latest_ == 0) return false;
  arrived_ = latest_;
  return true;
}

HeadlessServices::HeadlessServices(std::string dataDir, std::string platformName)
    : dataDir_(std::move(dataDir)), platform_(std::move(platformName)) {}

void HeadlessServices::playSound(const std::string& clip, float volume, bool loop) {
  (void)volume;
  record(loop ? music : sounds, clip);
}

}  // namespace tg
