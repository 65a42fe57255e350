#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <memory>

#include "platform/SoundMixer.h"
#include "platform/sdl/SoundOutput.h"
#if defined(__EMSCRIPTEN__)
#include "platform/sdl/SdlMixerOutput.h"
#else
#include "platform/sdl/SdlDeviceOutput.h"
#endif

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

// Whether a device can be opened, found before the output opens one: without a device, a sound
// library (the web's SDL2_mixer) and all it pulls in are never mapped. A driver that lists devices
// is left to the output's own open; one that lists none (ALSA on a machine without a sound card)
// is tried once here.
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

std::unique_ptr<SoundOutput> makeOutput() {
#if defined(__EMSCRIPTEN__)
  return std::make_unique<SdlMixerOutput>();
#else
  return std::make_unique<SdlDeviceOutput>();
#endif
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
    } else if (output_ = makeOutput(); !output_->open(kRate, kChannels, kBufferFrames, failure)) {
      // The exact format is asked for and SDL converts to the device's: what is played is known.
      output_.reset();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      subsystem_ = true;
    }
  }
  if (!subsystem_) {
    log_("no sound device (" + failure + "): the game plays silent");
    return;
  }
  open_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  log_(std::string("sound on ") + (driver ? driver : "an unnamed driver"));
}

SdlAudio::~SdlAudio() {
  if (open_) output_->close();
  output_.reset();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::releaseForExit() {
  if (!open_) return false;
  output_->leaveOpen();
  open_ = false;
  subsystem_ = false;
  return true;
}

std::string SdlAudio::path(const std::string& clip) const {
  // A build that ships a clip compressed (the web's music) keeps the WAV name for the rest. An
  // output that plays WAV files only never looks for the compressed one: a folder that holds both
  // still sounds.
  if (output_ && output_->playsCompressed()) {
    const std::string ogg = dir_ + "/" + clip + ".ogg";
    if (SDL_RWops* rw = SDL_RWFromFile(ogg.c_str(), "rb")) {
      SDL_RWclose(rw);
      return ogg;
    }
  }
  return dir_ + "/" + clip + ".wav";
}

void SdlAudio::missing(const std::string& clip, const std::string& why) {
  // Said once per clip: a missing file must not flood the log at every tap.
  if (missing_[clip]) return;
  missing_[clip] = true;
  log_("cannot load the sound " + path(clip) + ": " + why);
}

int SdlAudio::loaded(Clips& clips, const std::string& clip, int limit,
                     std::string (SoundOutput::*load)(int, const std::string&)) {
  auto it = clips.numbers.find(clip);
  if (it != clips.numbers.end()) return it->second;
  int number = -1;
  if (clips.next < limit) {
    if (std::string why = (*output_.*load)(clips.next, path(clip)); why.empty())
      number = clips.next++;
    else
      missing(clip, why);
  }
  clips.numbers.emplace(clip, number);
  return number;
}

void SdlAudio::play(const std::string& clip, float volume, bool loop) {
  if (!open_) return;
  if (loop) {
    const int m = loaded(music_, clip, INT_MAX, &SoundOutput::loadMusic);
    if (m < 0) return;
    output_->playMusic(m, SoundMixer::volume(volume));
    playingMusic_ = clip;
    return;
  }
  const int channel = loaded(effects_, clip, SoundMixer::kEffects, &SoundOutput::loadEffect);
  if (channel >= 0) output_->playEffect(channel, SoundMixer::volume(volume));
}

void SdlAudio::setVolume(const std::string& clip, float volume) {
  if (!open_) return;
  if (clip == playingMusic_) {
    output_->setMusicVolume(SoundMixer::volume(volume));
    return;
  }
  auto it = effects_.numbers.find(clip);
  if (it != effects_.numbers.end() && it->second >= 0)
    output_->setEffectVolume(it->second, SoundMixer::volume(volume));
}

}  // namespace tg
