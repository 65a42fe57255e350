#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tg {

class SoundOutput;

// The game's sound device. Clips are the files `<clip>.ogg` or else `<clip>.wav` of one folder,
// loaded the first time they play. A looping clip is the music: streamed from its file, one at a
// time. Every other clip is an effect with a mixer channel of its own, so playing it again restarts
// it from the start and its volume can change while it sounds. The desktop mixes them itself on
// SDL's device and plays WAV files only (it looks for `<clip>.wav` alone); the web, whose music is
// OGG, plays them through SDL2_mixer.
class SdlAudio {
 public:
  // Opens the device; without one (a server, a broken driver, or no sound library installed) the
  // game runs silent and `log` hears one line saying so.
  SdlAudio(std::string soundDir, std::function<void(const std::string&)> log);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return open_; }
  // For a process about to exit: silences every clip and frees them, but leaves the device open.
  // Closing it joins SDL's sound thread, which first sleeps two buffers' time for a drain (about
  // 50 ms, up to 100 on a busy machine) although nothing is left to play; the exit ends that thread
  // anyway. True when the device was left open: SDL's audio must then not be shut down (SDL_Quit
  // would close it and wait the same), and this object closes nothing more.
  bool releaseForExit();
  // Starts a clip from its beginning at a volume from 0 to 1.
  void play(const std::string& clip, float volume, bool loop);
  // A clip's volume; if it is sounding it follows at once.
  void setVolume(const std::string& clip, float volume);

 private:
  // The clips of one kind, each under the number it was loaded as (an effect's is its channel), or
  // -1 when it cannot be played.
  struct Clips {
    std::map<std::string, int> numbers;
    int next = 0;
  };
  // A clip's number, loaded by `load` under the next free one the first time; at most `limit` load.
  int loaded(Clips& clips, const std::string& clip, int limit,
             std::string (SoundOutput::*load)(int, const std::string&));
  std::string path(const std::string& clip) const;
  void missing(const std::string& clip, const std::string& why);

  std::string dir_;
  std::function<void(const std::string&)> log_;
  std::unique_ptr<SoundOutput> output_;
  bool subsystem_ = false;
  bool open_ = false;
  Clips effects_;
  Clips music_;
  std::map<std::string, bool> missing_;
  std::string playingMusic_;
};

}  // namespace tg
