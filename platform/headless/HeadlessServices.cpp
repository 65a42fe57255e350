#include "platform/headless/HeadlessServices.h"

namespace tg {

class HeadlessInterstitial : public Interstitial {
 public:
  HeadlessInterstitial(HeadlessAdverts& owner, uint64_t id) : owner_(owner), id_(id) {}
  void load(const AdRequest&) override {
    owner_.latest_ = id_;
    owner_.events.push_back("request");
  }
  bool isLoaded() const override { return owner_.arrived_ == id_; }
  void show() override { owner_.events.push_back("show"); }

 private:
  HeadlessAdverts& owner_;
  uint64_t id_;
};

std::unique_ptr<Interstitial> HeadlessAdverts::createInterstitial(const std::string& unitId) {
  lastUnitId = unitId;
  return std::make_unique<HeadlessInterstitial>(*this, nextId_++);
}

bool HeadlessAdverts::arriveLatest() {
  if (latest_ == 0) return false;
  arrived_ = latest_;
  return true;
}

HeadlessServices::HeadlessServices(std::string dataDir, std::string platformName)
    : dataDir_(std::move(dataDir)), platform_(std::move(platformName)) {}

void HeadlessServices::playSound(const std::string& clip, float volume, bool loop) {
  (void)volume;
  (loop ? music : sounds).push_back(clip);
}

}  // namespace tg
