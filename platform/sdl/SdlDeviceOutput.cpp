/*
 * Plays WAV clips through a callback on SDL's sound thread: open starts the device, and fill then
 * pulls samples from mixer_ while the caller's thread loads and starts clips. Both threads use
 * mixer_, so loading an effect, playing and volume changes touch it under Lock. open must come
 * before any load, because clips are converted to format_. music_ owns the streams and the mixer
 * gets bare pointers to them, so the mixer is cleared before they are freed.
 */
#include "platform/sdl/SdlDeviceOutput.h"

#include <cstring>

namespace tg {

namespace {

// A WAV clip's samples in the device's format. A clip of another rate, width or channel count is
// converted here, once, as it loads.
std::string loadWav(const std::string& path, const SDL_AudioSpec& device,
                    SoundMixer::Samples& out) {
  SDL_AudioSpec clip{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &clip, &data, &length)) return SDL_GetError();
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, clip.format, clip.channels, clip.freq, device.format,
                                      device.channels, device.freq);
  if (built < 0) {
    SDL_FreeWAV(data);
    return SDL_GetError();
  }
  // SDL converts in place, so the buffer needs room for the grown clip: 16-bit mono at 22050 Hz
  // turned into stereo at 44100 Hz takes four times its bytes.
  std::vector<Uint8> bytes(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(bytes.data(), data, length);
  SDL_FreeWAV(data);
  // 0 means the clip already has the device's format and its bytes are used as loaded.
  if (built == 1) {
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return SDL_GetError();
    length = static_cast<Uint32>(cvt.len_cvt);
  }
  // Counts whole 16-bit values: 5 bytes would give 2, the odd one dropped.
  out.resize(length / sizeof(int16_t));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(int16_t));
  return {};
}

}  // namespace

SdlDeviceOutput::~SdlDeviceOutput() {
  close();
}

bool SdlDeviceOutput::open(int rate, int channels, int bufferFrames, std::string& failure) {
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlDeviceOutput::fill;
  want.userdata = this;
  // No changes allowed: the device plays exactly this format, and SDL converts to the hardware's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &format_, 0);
  if (device_ == 0) {
    failure = SDL_GetError();
    return false;
  }
  // SDL opens a device paused; the callbacks begin here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlDeviceOutput::close() {
  if (device_ == 0) return;
  // Returns once the sound thread has ended, so the clearing below needs no lock.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  mixer_.clear();
  music_.clear();
}

void SdlDeviceOutput::fill(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SdlDeviceOutput*>(self);
  out->mixer_.mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}

std::string SdlDeviceOutput::loadEffect(int channel, const std::string& path) {
  auto clip = std::make_shared<SoundMixer::Samples>();
  std::string why = loadWav(path, format_, *clip);
  if (!why.empty()) return why;
  // The file is read and converted before this, so the sound thread waits only for the hand-over.
  Lock lock(device_);
  mixer_.setEffect(channel, std::move(clip));
  return {};
}

std::string SdlDeviceOutput::loadMusic(int music, const std::string& path) {
  auto stream = std::make_unique<WavStream>(path, format_.freq, format_.channels);
  // A stream that failed is not stored, so playMusic finds nothing under its number and returns.
  if (!stream->failure().empty()) return stream->failure();
  music_[music] = std::move(stream);
  return {};
}

void SdlDeviceOutput::playEffect(int channel, int volume) {
  Lock lock(device_);
  mixer_.startEffect(channel, volume);
}

void SdlDeviceOutput::playMusic(int music, int volume) {
  auto it = music_.find(music);
  if (it == music_.end()) return;
  // The stream may be the one sounding now; rewinding it must not overlap a read in fill.
  Lock lock(device_);
  it->second->rewind();
  mixer_.setMusic(it->second.get(), volume);
}

void SdlDeviceOutput::setEffectVolume(int channel, int volume) {
  Lock lock(device_);
  mixer_.setEffectVolume(channel, volume);
}

void SdlDeviceOutput::setMusicVolume(int volume) {
  Lock lock(device_);
  mixer_.setMusicVolume(volume);
}

void SdlDeviceOutput::silence() {
  {
    Lock lock(device_);
    mixer_.clear();
  }
  music_.clear();
}

void SdlDeviceOutput::leaveOpen() {
  silence();
  // Paused, SDL's thread writes silence without calling back into this object.
  SDL_PauseAudioDevice(device_, 1);
  // With 0 here close, and so the destructor, returns at once.
  device_ = 0;
}

}  // namespace tg
