#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/SoundMixer.h"
#include "platform/sdl/SoundOutput.h"
#include "platform/sdl/WavStream.h"

namespace tg {

// The game's own mixer on SDL's sound device, for clips that are all WAV files: effects held in
// memory in the device's format, the music read from its file on the device's thread as it plays.
class SdlDeviceOutput : public SoundOutput {
 public:
  SdlDeviceOutput() = default;
  ~SdlDeviceOutput() override;
  SdlDeviceOutput(const SdlDeviceOutput&) = delete;
  SdlDeviceOutput& operator=(const SdlDeviceOutput&) = delete;

  bool open(int rate, int channels, int bufferFrames, std::string& failure) override;
  void close() override;
  bool playsCompressed() const override { return false; }
  std::string loadEffect(int channel, const std::string& path) override;
  std::string loadMusic(int music, const std::string& path) override;
  void playEffect(int channel, int volume) override;
  void playMusic(int music, int volume) override;
  void setEffectVolume(int channel, int volume) override;
  void setMusicVolume(int volume) override;
  void silence() override;
  void leaveOpen() override;

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  // Keeps SDL's thread out of the mixer while it lives.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
    ~Lock() { SDL_UnlockAudioDevice(id_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID id_;
  };

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  SoundMixer mixer_;
  std::map<int, std::unique_ptr<WavStream>> music_;
};

}  // namespace tg
