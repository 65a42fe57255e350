// The game's own mixer fed known samples, without a device: the volume scale, the sum held to 16
// bits, an effect cut and restarted, a volume change while it sounds, and the music's loop joining
// its end to its start with no gap, whatever the size of the device's buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SoundMixer.h"

namespace {

using tg::SoundMixer;
using Samples = SoundMixer::Samples;

// The music from memory, as a file would give it: in blocks, fewer only at its end.
class FakeStream : public SoundMixer::Stream {
 public:
  explicit FakeStream(Samples s) : s_(std::move(s)) {}
  size_t read(int16_t* into, size_t count) override {
    const size_t n = std::min(count, s_.size() - at_);
    std::copy_n(s_.begin() + static_cast<long>(at_), n, into);
    at_ += n;
    return n;
  }
  bool rewind() override {
    at_ = 0;
    ++rewinds;
    return true;
  }
  int rewinds = 0;

 private:
  Samples s_;
  size_t at_ = 0;
};

std::shared_ptr<const Samples> clip(Samples s) {
  return std::make_shared<const Samples>(std::move(s));
}

Samples mixed(SoundMixer& m, size_t count) {
  Samples out(count, 12345);  // whatever the device's buffer held before
  m.mix(out.data(), count);
  return out;
}

TEST(SoundMixerTest, VolumesFollowTheScaleOfWholeStepsTo128) {
  struct Case {
    float v;
    int step;
  } cases[] = {{0, 0}, {1, 128}, {0.5f, 64}, {0.3f, 38}, {0.6f, 77}, {-1, 0}, {2, 128}};
  for (const Case& c : cases) EXPECT_EQ(SoundMixer::volume(c.v), c.step) << c.v;

  // A sample scaled by step/128, truncated towards zero as SDL2_mixer scales it.
  const Samples samples{1000, -1000, 32767, -32768, 1, -1};
  SoundMixer m;
  m.setEffect(0, clip(samples));
  for (int step : {128, 64, 38, 1, 0}) {
    m.startEffect(0, step);
    Samples out = mixed(m, samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      EXPECT_EQ(out[i], samples[i] * step / 128) << "step " << step << " sample " << i;
  }
}

TEST(SoundMixerTest, MusicAndEffectsAddUpAndTheSumIsHeldTo16Bits) {
  SoundMixer m;
  FakeStream music({100, -100, 30000, -30000, 20000, -20000});
  m.setMusic(&music, 128);
  m.setEffect(0, clip({10, 20, 10000, -10000, 10000, -10000}));
  m.setEffect(3, clip({1, 2, 1, -1, 10000, -10000}));
  m.startEffect(0, 128);
  m.startEffect(3, 128);
  EXPECT_EQ(mixed(m, 6), (Samples{111, -78, 32767, -32768, 32767, -32768}));
  // Nothing sounding: silence over whatever the buffer held.
  SoundMixer quiet;
  EXPECT_EQ(mixed(quiet, 4), Samples(4, 0));
}

TEST(SoundMixerTest, AnEffectEndsPlaysAgainFromItsStartAndIsCutWhenRestarted) {
  SoundMixer m;
  m.setEffect(1, clip({1, 2, 3, 4, 5, 6}));
  m.startEffect(1, 128);
  EXPECT_EQ(mixed(m, 4), (Samples{1, 2, 3, 4}));
  EXPECT_EQ(mixed(m, 4), (Samples{5, 6, 0, 0}));
  EXPECT_EQ(mixed(m, 4), (Samples{0, 0, 0, 0}));
  m.startEffect(1, 128);
  EXPECT_EQ(mixed(m, 2), (Samples{1, 2}));
  // Started again while sounding: cut, and from its first sample.
  m.startEffect(1, 128);
  EXPECT_EQ(mixed(m, 8), (Samples{1, 2, 3, 4, 5, 6, 0, 0}));
  // A channel without a clip, or out of range, stays silent.
  m.startEffect(2, 128);
  m.startEffect(SoundMixer::kEffects, 128);
  EXPECT_EQ(mixed(m, 2), (Samples{0, 0}));
}

TEST(SoundMixerTest, AVolumeChangeWhileSoundingTakesTheNextSample) {
  SoundMixer m;
  m.setEffect(0, clip(Samples(8, 1000)));
  m.startEffect(0, 128);
  EXPECT_EQ(mixed(m, 4), Samples(4, 1000));
  m.setEffectVolume(0, 32);
  EXPECT_EQ(mixed(m, 4), Samples(4, 250));

  FakeStream music(Samples(8, 800));
  m.setMusic(&music, 128);
  EXPECT_EQ(mixed(m, 4), Samples(4, 800));
  m.setMusicVolume(64);
  EXPECT_EQ(mixed(m, 4), Samples(4, 400));
  m.setMusicVolume(0);
  EXPECT_EQ(mixed(m, 4), Samples(4, 0));
}

TEST(SoundMixerTest, TheMusicLoopsWithoutASeamWhateverTheBufferSize) {
  Samples loop(10);
  for (size_t i = 0; i < loop.size(); ++i) loop[i] = static_cast<int16_t>(i + 1);
  for (size_t buffer : {1, 3, 4, 10, 25}) {
    SoundMixer m;
    FakeStream music(loop);
    m.setMusic(&music, 128);
    Samples heard;
    while (heard.size() < 40) {
      Samples out = mixed(m, buffer);
      heard.insert(heard.end(), out.begin(), out.end());
    }
    for (size_t i = 0; i < heard.size(); ++i)
      ASSERT_EQ(heard[i], loop[i % loop.size()]) << "buffer " << buffer << " sample " << i;
  }
}

TEST(SoundMixerTest, EmptyMusicIsSilentAndClearLetsGoOfEverything) {
  SoundMixer m;
  FakeStream empty({});
  m.setMusic(&empty, 128);
  EXPECT_EQ(mixed(m, 4), Samples(4, 0));  // and returns: no endless rewinding
  EXPECT_LE(empty.rewinds, 1);

  FakeStream music(Samples(4, 7));
  m.setMusic(&music, 128);
  m.setEffect(0, clip(Samples(4, 5)));
  m.startEffect(0, 128);
  m.clear();
  EXPECT_EQ(mixed(m, 4), Samples(4, 0));
  m.startEffect(0, 128);  // its clip was let go
  EXPECT_EQ(mixed(m, 4), Samples(4, 0));
}

}  // namespace
