#pragma once

#include <map>

#include "platform/sdl/SoundOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tg {

// SDL2_mixer on its own device, for a build whose clips come compressed (the web's music is OGG,
// and the web links the library in). The desktop mixes its WAV clips itself and never builds it.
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
  bool open_ = false;
  std::map<int, Mix_Chunk*> effects_;
  std::map<int, Mix_Music*> music_;
};

}  // namespace tg
