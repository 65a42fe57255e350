#include "platform/sdl/SdlMixerOutput.h"

#include "platform/SoundMixer.h"
#include "platform/sdl/MixerCalls.h"

namespace tg {

static_assert(SoundMixer::kMaxVolume == MIX_MAX_VOLUME, "one volume scale for both mixers");

SdlMixerOutput::~SdlMixerOutput() {
  close();
}

bool SdlMixerOutput::open(int rate, int channels, int bufferFrames, std::string& failure) {
  std::string missing;
  if (!(mix_ = MixerCalls::get(&missing))) {
    failure = "the sound library cannot be opened: " + missing;
    return false;
  }
  if (mix_->openAudioDevice(rate, AUDIO_S16SYS, channels, bufferFrames, nullptr, 0) != 0) {
    failure = Mix_GetError();
    return false;
  }
  mix_->allocateChannels(SoundMixer::kEffects);
  open_ = true;
  return true;
}

void SdlMixerOutput::close() {
  if (!open_) return;
  silence();
  mix_->closeAudio();
  open_ = false;
}

std::string SdlMixerOutput::loadEffect(int channel, const std::string& path) {
  Mix_Chunk* chunk = mix_->loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!chunk) return Mix_GetError();
  effects_[channel] = chunk;
  return {};
}

std::string SdlMixerOutput::loadMusic(int music, const std::string& path) {
  Mix_Music* m = mix_->loadMus(path.c_str());
  if (!m) return Mix_GetError();
  music_[music] = m;
  return {};
}

void SdlMixerOutput::playEffect(int channel, int volume) {
  auto it = effects_.find(channel);
  if (it == effects_.end()) return;
  mix_->volume(channel, volume);
  // On its own channel: a clip still sounding is cut and starts again.
  mix_->playChannelTimed(channel, it->second, 0, -1);
}

void SdlMixerOutput::playMusic(int music, int volume) {
  auto it = music_.find(music);
  if (it == music_.end()) return;
  mix_->volumeMusic(volume);
  mix_->playMusic(it->second, -1);
}

void SdlMixerOutput::setEffectVolume(int channel, int volume) {
  mix_->volume(channel, volume);
}

void SdlMixerOutput::setMusicVolume(int volume) {
  mix_->volumeMusic(volume);
}

void SdlMixerOutput::silence() {
  mix_->haltMusic();
  mix_->haltChannel(-1);
  // Freed under the mixer's lock; with nothing playing, its thread mixes silence from here on.
  for (auto& [n, m] : music_) mix_->freeMusic(m);
  for (auto& [n, c] : effects_) mix_->freeChunk(c);
  music_.clear();
  effects_.clear();
}

void SdlMixerOutput::leaveOpen() {
  silence();
  open_ = false;
}

}  // namespace tg
