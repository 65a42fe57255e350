#pragma once

#include <functional>
#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tg {

struct MixerCalls;

// The game's sound device on SDL2_mixer. Clips are the files `<clip>.ogg` or else `<clip>.wav` of
// one folder, loaded the first time they play. A looping clip is the music: streamed from its file,
// one at a time. Every other clip is an effect with a mixer channel of its own, so playing it again
// restarts it from the start and its volume can change while it sounds.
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
  struct Effect {
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
  };
  Effect* effect(const std::string& clip);
  Mix_Music* music(const std::string& clip);
  std::string path(const std::string& clip) const;
  void missing(const std::string& clip);
  // Halts every clip and frees them all.
  void silence();

  std::string dir_;
  std::function<void(const std::string&)> log_;
  const MixerCalls* mix_ = nullptr;
  bool subsystem_ = false;
  bool open_ = false;
  std::map<std::string, Effect> effects_;
  std::map<std::string, Mix_Music*> music_;
  std::map<std::string, bool> missing_;
  std::string playingMusic_;
  int nextChannel_ = 0;
};

}  // namespace tg
