// The clips the build synthesises, measured: the format the game loads, no clipping, no click at
// either end, a music loop that joins without a step, and goats that sound higher than tigers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Clip {
  bool ok = false;
  int rate = 0, channels = 0, bits = 0;
  std::vector<double> samples;  // -1..1
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

Clip load(const std::string& name) {
  std::ifstream in(std::string(TG_SOUND_DIR) + "/" + name + ".wav", std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  Clip c;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return c;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    size_t size = le(b, at + 4, 4);
    if (id == "fmt ") {
      c.channels = static_cast<int>(le(b, at + 10, 2));
      c.rate = static_cast<int>(le(b, at + 12, 4));
      c.bits = static_cast<int>(le(b, at + 22, 2));
    } else if (id == "data" && c.bits == 16 && at + 8 + size <= b.size()) {
      for (size_t i = 0; i + 1 < size; i += 2)
        c.samples.push_back(static_cast<int16_t>(le(b, at + 8 + i, 2)) / 32768.0);
      c.ok = true;
    }
    at += 8 + size + (size & 1);
  }
  return c;
}

double peak(const std::vector<double>& s) {
  double p = 0;
  for (double x : s) p = std::max(p, std::abs(x));
  return p;
}

// How high a sound sits, weighted by its loudness: the energy of its sample-to-sample steps
// against its own energy (for a pure tone, 2 sin(pi f / rate)).
double brightness(const Clip& c) {
  double steps = 0, energy = 0;
  for (size_t i = 1; i < c.samples.size(); ++i) {
    double d = c.samples[i] - c.samples[i - 1];
    steps += d * d;
    energy += c.samples[i] * c.samples[i];
  }
  return std::sqrt(steps / energy);
}

const char* const kEffects[] = {"ButtonClick", "Vera", "VeraSelected", "HalumSelected", "Halum"};

TEST(Clips, AreShortCleanMonoWavesThatStartAndEndInSilence) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    Clip c = load(name);
    ASSERT_TRUE(c.ok) << "missing or not 16-bit PCM";
    EXPECT_EQ(c.rate, kRate);
    EXPECT_EQ(c.channels, 1);
    EXPECT_GT(c.seconds(), 0.03);
    EXPECT_LT(c.seconds(), 1.0);
    // Headroom, so that the cry and the pounce of a capture sound together without clipping.
    EXPECT_GT(peak(c.samples), 0.2);
    EXPECT_LT(peak(c.samples), 0.6);
    // No step at the ends: the first and the last samples are at the silence line.
    EXPECT_LT(std::abs(c.samples.front()), 0.01);
    EXPECT_LT(std::abs(c.samples.back()), 0.01);
  }
}

TEST(Clips, TheCaptureTogetherStaysBelowFullScale) {
  Clip vera = load("Vera"), halum = load("Halum");
  ASSERT_TRUE(vera.ok && halum.ok);
  std::vector<double> both(std::max(vera.samples.size(), halum.samples.size()));
  for (size_t i = 0; i < both.size(); ++i)
    both[i] = (i < vera.samples.size() ? vera.samples[i] : 0) +
              (i < halum.samples.size() ? halum.samples[i] : 0);
  EXPECT_LT(peak(both), 0.95);
}

TEST(Clips, GoatsSoundHigherThanTigers) {
  for (auto [goat, tiger] :
       {std::pair{"VeraSelected", "HalumSelected"}, std::pair{"Vera", "Halum"}}) {
    SCOPED_TRACE(std::string(goat) + " / " + tiger);
    Clip g = load(goat), t = load(tiger);
    ASSERT_TRUE(g.ok && t.ok);
    EXPECT_GT(brightness(g), 2 * brightness(t));
  }
}

TEST(Clips, TheMusicLoopsForAMinuteWithoutASeam) {
  Clip m = load("Music");
  ASSERT_TRUE(m.ok);
  EXPECT_EQ(m.rate, kRate);
  EXPECT_GE(m.seconds(), 60);
  EXPECT_LT(peak(m.samples), 0.6);
  // Played round, the step from the last sample to the first is no larger than the steps the
  // music itself takes around the join.
  double largest = 0;
  const size_t near = static_cast<size_t>(kRate / 10);
  for (size_t i = 1; i < near; ++i) {
    largest = std::max(largest, std::abs(m.samples[i] - m.samples[i - 1]));
    size_t j = m.samples.size() - i;
    largest = std::max(largest, std::abs(m.samples[j] - m.samples[j - 1]));
  }
  EXPECT_LE(std::abs(m.samples.front() - m.samples.back()), largest);
  // The music never stops to silence inside the loop: every second has sound.
  for (size_t s = 0; s + kRate <= m.samples.size(); s += kRate) {
    double energy = 0;
    for (size_t i = s; i < s + kRate; ++i) energy += m.samples[i] * m.samples[i];
    EXPECT_GT(std::sqrt(energy / kRate), 0.01) << "second " << s / kRate;
  }
}

}  // namespace
