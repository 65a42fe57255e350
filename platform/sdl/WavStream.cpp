/*
 * Streams 16-bit PCM samples out of an open WAV file. The constructor walks the chunks once to fix
 * where the samples start and how many bytes they take; read then moves at_ through that span and
 * rewind sets it back to 0. A null file_ marks a stream that could not be opened or used, and both
 * calls then give nothing.
 */
#include "platform/sdl/WavStream.h"

#include <algorithm>

namespace tg {

namespace {
bool readExactly(SDL_RWops* f, void* into, size_t n) {
  return SDL_RWread(f, into, 1, n) == n;
}
}  // namespace

WavStream::WavStream(const std::string& path, int rate, int channels)
    : file_(SDL_RWFromFile(path.c_str(), "rb")) {
  if (!file_) {
    failure_ = SDL_GetError();
    return;
  }
  if (!findSamples(rate, channels)) {
    SDL_RWclose(file_);
    file_ = nullptr;
  }
}

WavStream::~WavStream() {
  if (file_) SDL_RWclose(file_);
}

bool WavStream::findSamples(int rate, int channels) {
  char riff[12];
  if (!readExactly(file_, riff, sizeof riff) || SDL_memcmp(riff, "RIFF", 4) != 0 ||
      SDL_memcmp(riff + 8, "WAVE", 4) != 0) {
    failure_ = "not a WAV file";
    return false;
  }
  bool format = false;
  for (;;) {
    char id[4];
    if (!readExactly(file_, id, 4)) break;
    const Uint32 size = SDL_ReadLE32(file_);
    // Chunks are padded to an even length, so a size of 5 skips 6 bytes. Worked out before the
    // fields are read, so the seek lands right however much of the chunk was used.
    const Sint64 next = SDL_RWtell(file_) + size + (size & 1);
    if (SDL_memcmp(id, "fmt ", 4) == 0 && size >= 16) {
      const Uint16 tag = SDL_ReadLE16(file_);
      const Uint16 ch = SDL_ReadLE16(file_);
      const Uint32 hz = SDL_ReadLE32(file_);
      SDL_ReadLE32(file_);  // bytes a second
      SDL_ReadLE16(file_);  // bytes a frame
      const Uint16 bits = SDL_ReadLE16(file_);
      mono_ = ch == 1 && channels == 2;
      format = tag == 1 && (ch == channels || mono_) && static_cast<int>(hz) == rate && bits == 16;
      if (!format) {
        failure_ = "the music is not 16-bit PCM at " + std::to_string(rate) + " Hz";
        return false;
      }
    } else if (SDL_memcmp(id, "data", 4) == 0 && format) {
      // The file is left at the first sample, so reading can begin without a rewind.
      start_ = SDL_RWtell(file_);
      bytes_ = size;
      return true;
    }
    if (SDL_RWseek(file_, next, RW_SEEK_SET) < 0) break;
  }
  failure_ = "no samples in the WAV file";
  return false;
}

size_t WavStream::read(int16_t* into, size_t count) {
  if (!mono_) return readFile(into, count);
  // For a count of 1024, 512 samples are read and each is written twice.
  block_.resize(count / 2);
  const size_t got = readFile(block_.data(), block_.size());
  for (size_t i = 0; i < got; ++i) into[2 * i] = into[2 * i + 1] = block_[i];
  return got * 2;
}

size_t WavStream::readFile(int16_t* into, size_t count) {
  if (!file_) return 0;
  // Held to the bytes left in the chunk, so that chunks after it are not played, and rounded down
  // to whole samples: 7 bytes left gives 6.
  const Sint64 want = std::min<Sint64>(static_cast<Sint64>(count * 2), bytes_ - at_) & ~Sint64{1};
  if (want <= 0) return 0;
  const size_t got = SDL_RWread(file_, into, 1, static_cast<size_t>(want)) & ~size_t{1};
  at_ += static_cast<Sint64>(got);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
  for (size_t i = 0; i < got / 2; ++i) into[i] = static_cast<int16_t>(SDL_SwapLE16(into[i]));
#endif
  return got / 2;
}

bool WavStream::rewind() {
  if (!file_ || SDL_RWseek(file_, start_, RW_SEEK_SET) < 0) return false;
  at_ = 0;
  return true;
}

}  // namespace tg
