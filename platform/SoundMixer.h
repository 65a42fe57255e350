#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tg {

// The game's own mixer: 16-bit stereo effects, each on a channel of its own, and one looping
// music stream, summed into the device's buffer. Volumes run from 0 to kMaxVolume; a sample is
// scaled by volume/kMaxVolume (truncated, as SDL2_mixer does) and the sum is held to 16 bits.
// It knows no device: whoever owns one calls mix() from its callback and keeps the other calls
// out of it (SDL's device lock).
class SoundMixer {
 public:
  static constexpr int kMaxVolume = 128;
  static constexpr int kEffects = 16;

  using Samples = std::vector<int16_t>;  // interleaved left and right

  // A volume from 0 to 1 on the mixer's scale, in whole steps as SDL2_mixer's.
  static int volume(float v);
  // The music, read in blocks as it plays.
  class Stream {
   public:
    virtual ~Stream() = default;
    // Copies up to `count` samples into `into`; fewer only at the end of the clip.
    virtual size_t read(int16_t* into, size_t count) = 0;
    // Back to the first sample; false when that cannot be done.
    virtual bool rewind() = 0;
  };

  // The clip a channel plays; it starts silent.
  void setEffect(int channel, std::shared_ptr<const Samples> clip);
  // Plays a channel's clip from its first sample, cutting it if it is still sounding.
  void startEffect(int channel, int volume);
  void setEffectVolume(int channel, int volume);
  // Loops this stream from where it stands (nullptr: no music). It is read only from mix().
  void setMusic(Stream* music, int volume);
  void setMusicVolume(int volume);
  // Silences everything and lets go of every clip and the stream.
  void clear();

  // Fills `out` with `count` samples of the sum of all that sounds.
  void mix(int16_t* out, size_t count);

 private:
  struct Effect {
    std::shared_ptr<const Samples> clip;
    size_t at = 0;
    bool sounding = false;
    int volume = kMaxVolume;
  };
  void addMusic(int32_t* sum, size_t count);

  Effect effects_[kEffects];
  Stream* music_ = nullptr;
  int musicVolume_ = kMaxVolume;
  std::vector<int32_t> sum_;
  std::vector<int16_t> block_;
};

}  // namespace tg
