#pragma once

#include <map>

#include "platform/sdl/SoundOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tg {

struct MixerCalls;

// SDL2_mixer on its own device, for a build whose clips come compressed (the web's music is OGG).
// The library is found when the device opens (MixerCalls).
class SdlMixerOutput : public SoundOutput {
 public:
  SdlMixerOutput() = default;
  ~SdlMixerOutput() override;
  SdlMixerOutput(const SdlMixerOutput&) = delete;
  SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

  bool open(int rate, int channels, int bufferFrames, std::string& failure) override;
  void close() override;
  bool playsCompressed() const override { return true; }
  std::string loadEffect(int channel, const std::string& path) override;
  std::string loadMusic(int music, const std::string& path) override;
  void playEffect(int channel, int volume) override;
  void playMusic(int music, int volume) override;
  void setEffectVolume(int channel, int volume) override;
  void setMusicVolume(int volume) override;
  void silence() override;
  void leaveOpen() override;

 private:
  const MixerCalls* mix_ = nullptr;
  bool open_ = false;
  std::map<int, Mix_Chunk*> effects_;
  std::map<int, Mix_Music*> music_;
};

}  // namespace tg
