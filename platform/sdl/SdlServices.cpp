/*
 * Carries out the game's system requests through SDL, or the browser in a web build. Sound
 * requests go to audio_, which is not owned here and must stay alive while set. Until setAudio
 * supplies it, the latest looping clip waits in pendingMusic_ and effects are dropped.
 */
#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/sdl/SdlAudio.h"

namespace tg {

SdlServices::SdlServices(std::string dataDir, bool verbose)
    : dataDir_(std::move(dataDir)), verbose_(verbose) {}

void SdlServices::openUrl(const std::string& url) {
  // The last guard before the system's opener, whoever asked.
  if (!isWebAddress(url)) {
    log("refused to open a link that is not a web page");
    return;
  }
#if defined(__EMSCRIPTEN__)
  // A new tab that cannot reach back into the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
#else
  // Only a failed launch shows here; whether the page loads is not known.
  if (SDL_OpenURL(url.c_str()) != 0) log(std::string("could not open the link: ") + SDL_GetError());
#endif
}

bool SdlServices::canQuit() const {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return true;
#endif
}

std::string SdlServices::platform() const {
  const std::string p = SDL_GetPlatform();
  // Other names pass through as SDL gives them, such as Linux or Android.
  if (p == "iOS") return "iPhone";
  return p;
}

void SdlServices::keepScreenAwake() {
  SDL_DisableScreenSaver();
}

void SdlServices::log(const std::string& line) {
  // Without verbose the line is dropped, so refused and failed links go unreported too.
  if (!verbose_) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void SdlServices::playSound(const std::string& clip, float volume, bool loop) {
  if (audio_)
    audio_->play(clip, volume, loop);
  else if (loop)
    pendingMusic_ = PendingMusic{clip, volume};
}

void SdlServices::soundVolume(const std::string& clip, float volume) {
  if (audio_)
    audio_->setVolume(clip, volume);
  else if (pendingMusic_ && pendingMusic_->clip == clip)
    pendingMusic_->volume = volume;
}

void SdlServices::setAudio(SdlAudio* audio) {
  audio_ = audio;
  if (audio_ && pendingMusic_) audio_->play(pendingMusic_->clip, pendingMusic_->volume, true);
  // Cleared even when audio is null, so waiting music starts at most once.
  pendingMusic_.reset();
}

}  // namespace tg
