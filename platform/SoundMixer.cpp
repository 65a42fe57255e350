/*
 * Sums the looping music and the sounding effects into 32-bit totals, then clamps them to 16-bit
 * output. The setters only change channel or music state; mix reads the samples and advances
 * playback. Nothing here locks, so the setters and mix must not overlap.
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace tg {

namespace {
int clampVolume(int v) {
  return std::clamp(v, 0, SoundMixer::kMaxVolume);
}
bool valid(int channel) {
  return channel >= 0 && channel < SoundMixer::kEffects;
}
int32_t scaled(int32_t sample, int volume) {
  return sample * volume / SoundMixer::kMaxVolume;
}
}  // namespace

int SoundMixer::volume(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<int>(std::lround(v * kMaxVolume));
}

void SoundMixer::setEffect(int channel, std::shared_ptr<const Samples> clip) {
  if (!valid(channel)) return;
  effects_[channel] = Effect{};
  effects_[channel].clip = std::move(clip);
}

void SoundMixer::startEffect(int channel, int volume) {
  // A channel starts sounding only here, after the clip check, and setEffect resets it, so mix can
  // dereference the clip of any sounding channel.
  if (!valid(channel) || !effects_[channel].clip) return;
  Effect& e = effects_[channel];
  e.at = 0;
  e.sounding = true;
  e.volume = clampVolume(volume);
}

void SoundMixer::setEffectVolume(int channel, int volume) {
  if (valid(channel)) effects_[channel].volume = clampVolume(volume);
}

void SoundMixer::setMusic(Stream* music, int volume) {
  music_ = music;
  musicVolume_ = clampVolume(volume);
}

void SoundMixer::setMusicVolume(int volume) {
  musicVolume_ = clampVolume(volume);
}

void SoundMixer::clear() {
  for (Effect& e : effects_) e = Effect{};
  music_ = nullptr;
}

void SoundMixer::addMusic(int32_t* sum, size_t count) {
  if (!music_) return;
  block_.resize(count);
  size_t got = 0;
  // True from a rewind until samples arrive, which stops an endless loop on an empty clip. For 10
  // samples from a 4-sample clip, full reads give 4, 4 and 2 with a rewind between.
  bool rewound = false;
  while (got < count) {
    const size_t n = music_->read(block_.data() + got, count - got);
    got += n;
    if (n > 0) rewound = false;
    if (got == count) break;
    // The end of the clip: on from its start in the same buffer, without a gap. A clip that
    // gives nothing even from its start is silent.
    if (rewound || !music_->rewind()) {
      music_ = nullptr;
      break;
    }
    rewound = true;
  }
  for (size_t i = 0; i < got; ++i) sum[i] += scaled(block_[i], musicVolume_);
}

void SoundMixer::mix(int16_t* out, size_t count) {
  sum_.assign(count, 0);
  addMusic(sum_.data(), count);
  for (Effect& e : effects_) {
    if (!e.sounding) continue;
    const Samples& s = *e.clip;
    // The inner min keeps the unsigned subtraction from wrapping. With 100 samples left and 256
    // wanted, 100 are added and the effect ends.
    const size_t n = std::min(count, s.size() - std::min(e.at, s.size()));
    for (size_t i = 0; i < n; ++i) sum_[i] += scaled(s[e.at + i], e.volume);
    e.at += n;
    if (e.at >= s.size()) e.sounding = false;
  }
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
}

}  // namespace tg
