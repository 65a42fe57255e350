/*
 * Hands clips to SDL2_mixer, which decodes and mixes them. The maps own the loaded chunks and
 * music, and silence stops playback before freeing them. open_ records whether close still has a
 * device to shut, so close may be called twice.
 */
#include "platform/sdl/SdlMixerOutput.h"

#include <SDL_mixer.h>

#include "platform/SoundMixer.h"

namespace tg {

// Volumes are passed on unscaled, which is right only while both scales end at the same number.
static_assert(SoundMixer::kMaxVolume == MIX_MAX_VOLUME, "one volume scale for both mixers");

SdlMixerOutput::~SdlMixerOutput() {
  close();
}

bool SdlMixerOutput::open(int rate, int channels, int bufferFrames, std::string& failure) {
  if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, bufferFrames, nullptr, 0) != 0) {
    failure = Mix_GetError();
    return false;
  }
  // Sets how many channels exist, so an effect's channel must be below kEffects.
  Mix_AllocateChannels(SoundMixer::kEffects);
  open_ = true;
  return true;
}

void SdlMixerOutput::close() {
  if (!open_) return;
  silence();
  Mix_CloseAudio();
  open_ = false;
}

std::string SdlMixerOutput::loadEffect(int channel, const std::string& path) {
  // The 1 makes SDL2_mixer close the file itself, even when loading fails.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!chunk) return Mix_GetError();
  effects_[channel] = chunk;
  return {};
}

std::string SdlMixerOutput::loadMusic(int music, const std::string& path) {
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) return Mix_GetError();
  music_[music] = m;
  return {};
}

void SdlMixerOutput::playEffect(int channel, int volume) {
  auto it = effects_.find(channel);
  if (it == effects_.end()) return;
  // Set before the start, so the clip's first samples already have this volume.
  Mix_Volume(channel, volume);
  // On its own channel: a clip still sounding is cut and starts again.
  Mix_PlayChannelTimed(channel, it->second, 0, -1);
}

void SdlMixerOutput::playMusic(int music, int volume) {
  auto it = music_.find(music);
  if (it == music_.end()) return;
  Mix_VolumeMusic(volume);
  // -1 repeats without end.
  Mix_PlayMusic(it->second, -1);
}

void SdlMixerOutput::setEffectVolume(int channel, int volume) {
  Mix_Volume(channel, volume);
}

void SdlMixerOutput::setMusicVolume(int volume) {
  Mix_VolumeMusic(volume);
}

void SdlMixerOutput::silence() {
  Mix_HaltMusic();
  // -1 means every channel.
  Mix_HaltChannel(-1);
  // Freed under the mixer's lock; with nothing playing, its thread mixes silence from here on.
  for (auto& [n, m] : music_) Mix_FreeMusic(m);
  for (auto& [n, c] : effects_) Mix_FreeChunk(c);
  music_.clear();
  effects_.clear();
}

void SdlMixerOutput::leaveOpen() {
  silence();
  // Keeps close and the destructor from reaching Mix_CloseAudio.
  open_ = false;
}

}  // namespace tg
