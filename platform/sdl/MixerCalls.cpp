/*
 * Fills one table of SDL2_mixer's functions at the first request and gives the same table, or the
 * same failure, at every later one.
 */
#include "platform/sdl/MixerCalls.h"

#if defined(TG_LATE_MIXER)
#include "platform/sdl/LateLibrary.h"
#endif

namespace tg {

namespace {

// True when every call was found.
bool fill(MixerCalls& m, std::string& why) {
#if defined(TG_LATE_MIXER)
  // Static, so that the library stays open after this function returns: the table keeps pointers
  // into it.
  static LateLibrary library(TG_LATE_MIXER);
  const auto found = [](auto& fn, const char* name) { return library.find(fn, name); };
  why = library.failure();
#define TG_MIX(member, name) found(m.member, #name)
#else
  why.clear();
#define TG_MIX(member, name) (m.member = &name) != nullptr
#endif
  // The chain stops at the first call not found, so the failure read below is that call's; where
  // the library itself did not open, its own error still stands.
  const bool all =
      TG_MIX(openAudioDevice, Mix_OpenAudioDevice) &&
      TG_MIX(allocateChannels, Mix_AllocateChannels) && TG_MIX(closeAudio, Mix_CloseAudio) &&
      TG_MIX(loadWavRw, Mix_LoadWAV_RW) && TG_MIX(loadMus, Mix_LoadMUS) &&
      TG_MIX(freeChunk, Mix_FreeChunk) && TG_MIX(freeMusic, Mix_FreeMusic) &&
      TG_MIX(playChannelTimed, Mix_PlayChannelTimed) && TG_MIX(playMusic, Mix_PlayMusic) &&
      TG_MIX(haltChannel, Mix_HaltChannel) && TG_MIX(haltMusic, Mix_HaltMusic) &&
      TG_MIX(volume, Mix_Volume) && TG_MIX(volumeMusic, Mix_VolumeMusic);
#undef TG_MIX
#if defined(TG_LATE_MIXER)
  if (!all) why = library.failure();
#endif
  return all;
}

}  // namespace

const MixerCalls* MixerCalls::get(std::string* why) {
  static MixerCalls calls{};
  static std::string failure;
  // Runs fill() once, even if several threads ask together; a failure is not tried again.
  static const bool ok = fill(calls, failure);
  if (!ok && why) *why = failure;
  return ok ? &calls : nullptr;
}

}  // namespace tg
