#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tg {

// The calls SdlMixerOutput makes into SDL2_mixer, for clips that come compressed; the desktop
// mixes its WAV clips itself and never makes them. Where the build names the library's file, it
// is opened the first time a sound device is: the library and the thirty-odd decoders,
// synthesisers and sound servers' clients it pulls in stay out of the start, and a game without a
// device never maps them. Otherwise (the browser's build) it is linked in.
struct MixerCalls {
  decltype(&Mix_OpenAudioDevice) openAudioDevice;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_LoadWAV_RW) loadWavRw;
  decltype(&Mix_LoadMUS) loadMus;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_PlayChannelTimed) playChannelTimed;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_HaltMusic) haltMusic;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_VolumeMusic) volumeMusic;

  // The process's calls, found at the first use; nullptr when the library or one of its calls is
  // missing, and then `why` says which.
  static const MixerCalls* get(std::string* why);
};

}  // namespace tg
