#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/sdl/MixerCalls.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tg {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 23 ms: a tap's sound follows the tap without a lag a player would notice.
constexpr int kBufferFrames = 1024;
constexpr int kMixChannels = 16;

// On a machine without a sound card the system's sound libraries print a page of their own
// complaints to standard error; the game says it once, in its own words, so they are muted while
// the device opens.
class QuietStderr {
 public:
  QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
    std::fflush(stderr);
    saved_ = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 2);
      ::close(null);
    }
#endif
  }
  ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Whether a device can be opened, found before the sound library is: without a device the library
// and the thirty it pulls in are never mapped. A driver that lists devices is left to the mixer's
// own open; one that lists none (ALSA on a machine without a sound card) is tried once here.
bool deviceOpens(std::string& failure) {
  if (SDL_GetNumAudioDevices(0) != 0) return true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    failure = SDL_GetError();
    return false;
  }
  SDL_CloseAudioDevice(id);
  return true;
}

int mixVolume(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(std::string soundDir, std::function<void(const std::string&)> log)
    : dir_(std::move(soundDir)), log_(std::move(log)) {
  std::string failure;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else if (!deviceOpens(failure)) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (std::string missing; !(mix_ = MixerCalls::get(&missing))) {
      // Without a device the sound library is never opened; without the library, no device.
      failure = "the sound library cannot be opened: " + missing;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      subsystem_ = true;
      // The exact format is asked for and SDL converts to the device's: what is played is known.
      if (mix_->openAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
      }
    }
  }
  if (!subsystem_) {
    log_("no sound device (" + failure + "): the game plays silent");
    return;
  }
  mix_->allocateChannels(kMixChannels);
  open_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  log_(std::string("sound on ") + (driver ? driver : "an unnamed driver"));
}

SdlAudio::~SdlAudio() {
  if (open_) {
    silence();
    mix_->closeAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::silence() {
  mix_->haltMusic();
  mix_->haltChannel(-1);
  // Freed under the mixer's lock; with nothing playing, its thread mixes silence from here on.
  for (auto& [name, m] : music_)
    if (m) mix_->freeMusic(m);
  for (auto& [name, e] : effects_)
    if (e.chunk) mix_->freeChunk(e.chunk);
  music_.clear();
  effects_.clear();
  playingMusic_.clear();
}

bool SdlAudio::releaseForExit() {
  if (!open_) return false;
  silence();
  open_ = false;
  subsystem_ = false;
  return true;
}

std::string SdlAudio::path(const std::string& clip) const {
  // A build that ships a clip compressed (the web's music) keeps the WAV name for the rest.
  const std::string ogg = dir_ + "/" + clip + ".ogg";
  if (SDL_RWops* rw = SDL_RWFromFile(ogg.c_str(), "rb")) {
    SDL_RWclose(rw);
    return ogg;
  }
  return dir_ + "/" + clip + ".wav";
}

void SdlAudio::missing(const std::string& clip) {
  // Said once per clip: a missing file must not flood the log at every tap.
  if (missing_[clip]) return;
  missing_[clip] = true;
  log_("cannot load the sound " + path(clip) + ": " + Mix_GetError());
}

SdlAudio::Effect* SdlAudio::effect(const std::string& clip) {
  auto it = effects_.find(clip);
  if (it == effects_.end()) {
    Effect e;
    e.chunk = mix_->loadWavRw(SDL_RWFromFile(path(clip).c_str(), "rb"), 1);
    if (!e.chunk) missing(clip);
    if (e.chunk && nextChannel_ < kMixChannels) e.channel = nextChannel_++;
    it = effects_.emplace(clip, e).first;
  }
  return it->second.chunk && it->second.channel >= 0 ? &it->second : nullptr;
}

Mix_Music* SdlAudio::music(const std::string& clip) {
  auto it = music_.find(clip);
  if (it == music_.end()) {
    Mix_Music* m = mix_->loadMus(path(clip).c_str());
    if (!m) missing(clip);
    it = music_.emplace(clip, m).first;
  }
  return it->second;
}

void SdlAudio::play(const std::string& clip, float volume, bool loop) {
  if (!open_) return;
  if (loop) {
    Mix_Music* m = music(clip);
    if (!m) return;
    mix_->volumeMusic(mixVolume(volume));
    mix_->playMusic(m, -1);
    playingMusic_ = clip;
    return;
  }
  Effect* e = effect(clip);
  if (!e) return;
  mix_->volume(e->channel, mixVolume(volume));
  // On its own channel: a clip still sounding is cut and starts again.
  mix_->playChannelTimed(e->channel, e->chunk, 0, -1);
}

void SdlAudio::setVolume(const std::string& clip, float volume) {
  if (!open_) return;
  if (clip == playingMusic_) {
    mix_->volumeMusic(mixVolume(volume));
    return;
  }
  auto it = effects_.find(clip);
  if (it != effects_.end() && it->second.channel >= 0)
    mix_->volume(it->second.channel, mixVolume(volume));
}

}  // namespace tg
