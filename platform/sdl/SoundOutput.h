#pragma once

#include <string>

namespace tg {

// What sounds SdlAudio's clips on an open device: the game's own mixer where every clip is a WAV
// file (SdlDeviceOutput, the desktop), SDL2_mixer where a clip comes compressed (SdlMixerOutput,
// the web's music). Effects are known by their channel, music clips by a number of their own;
// volumes run from 0 to 128.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Opens the device in exactly this format (SDL converts to the device's); false, and why not,
  // when it cannot.
  virtual bool open(int rate, int channels, int bufferFrames, std::string& failure) = 0;
  // Closes the device; called with nothing left sounding.
  virtual void close() = 0;
  // Whether it plays a compressed clip (`<clip>.ogg`); one that does not plays WAV files only.
  virtual bool playsCompressed() const = 0;
  // Loads a clip's file, an effect for its channel or a music clip; empty when loaded, else why
  // not.
  virtual std::string loadEffect(int channel, const std::string& path) = 0;
  virtual std::string loadMusic(int music, const std::string& path) = 0;
  // Plays from the start: an effect once, the music looping in place of any other.
  virtual void playEffect(int channel, int volume) = 0;
  virtual void playMusic(int music, int volume) = 0;
  virtual void setEffectVolume(int channel, int volume) = 0;
  virtual void setMusicVolume(int volume) = 0;
  // Halts every clip and frees them all; the device stays open and plays silence.
  virtual void silence() = 0;
  // For a process about to exit: silences every clip and lets go of the device without closing
  // it, which would wait on SDL's drain; nothing is called after.
  virtual void leaveOpen() = 0;
};

}  // namespace tg
