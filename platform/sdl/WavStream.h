#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/SoundMixer.h"

namespace tg {

// A WAV file of 16-bit samples at the device's rate read in blocks from its open file as it plays,
// so that the music's megabytes never sit in memory. A mono file is played on both sides.
class WavStream : public SoundMixer::Stream {
 public:
  // Opens the file and finds its samples; failure() says why when it cannot.
  WavStream(const std::string& path, int rate, int channels);
  ~WavStream() override;
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  const std::string& failure() const { return failure_; }
  size_t read(int16_t* into, size_t count) override;
  bool rewind() override;

 private:
  bool findSamples(int rate, int channels);
  size_t readFile(int16_t* into, size_t count);

  SDL_RWops* file_ = nullptr;
  Sint64 start_ = 0;   // the first sample's byte in the file
  Sint64 bytes_ = 0;   // the samples' length in bytes
  Sint64 at_ = 0;      // bytes read since the start
  bool mono_ = false;  // one sample a frame, to be played on each of the device's two
  std::vector<int16_t> block_;
  std::string failure_;
};

}  // namespace tg
