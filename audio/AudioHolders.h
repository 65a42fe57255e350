#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileWriter.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace tg {

// The one holder of the game's music and sound effects. It lives across scene loads so that the
// music never stops between scenes, and keeps the two volumes in audio.txt.
class AudioHolders : public ComponentOf<AudioHolders> {
 public:
  // Effect slots of SFXAudios.
  enum Slot { kButtonClick = 0, kVera = 1, kVeraSelected = 2, kHalumSelected = 3, kHalum = 4 };

  std::vector<Ref<AudioSource>> MusicAudios;
  std::vector<Ref<AudioSource>> SFXAudios;
  // Set as soon as the holder exists, before the set-up hooks of its scene run.
  std::string audioPath;

  // Marks the holder to outlive scene loads.
  void Start() override;
  // The stored volumes into the players and onto the two sliders.
  void SetMusic();
  // The players' volumes into audio.txt, flushed to disk, when they differ from what the file
  // holds or a drag left the file not yet flushed (every scene start calls it: a scene left in
  // the middle of a drag ends the drag there).
  void WriteIntoFile();
  // A change of a slider: the players take its value and audio.txt is saved. While the knob is
  // held the file is handed to a writer thread, replaced whole and not flushed, so that the frame
  // never waits on the disk; EndDrag() has it flushed. A change with the knob not held is saved
  // and flushed at once.
  void AdjustMusicVolume(const Slider& slider);
  void AdjustSFXVolume(const Slider& slider);
  // The drag is over (the knob let go, its scene left, the game closing): what it saved is
  // flushed to disk, by the writer thread.
  void EndDrag();
  // Returns once audio.txt holds all that the holder handed to its writer thread.
  void FinishWriting();
  ~AudioHolders() override;

  void ButtonClick() { play(kButtonClick); }
  void Vera() { play(kVera); }
  void VeraSelected() { play(kVeraSelected); }
  void HalumSelected() { play(kHalumSelected); }
  void Halum() { play(kHalum); }

  // The settings line for these volumes, and its reading; nullopt-like false for a line that
  // does not hold two numbers.
  static std::string formatLine(float music, float sfx);
  static bool parseLine(const std::string& text, float& music, float& sfx);

 private:
  struct Volumes {
    float music, sfx;
  };
  void play(Slot slot);
  // The players' volumes: saved and flushed now, or handed to the writer thread unflushed.
  void save(bool now);
  // The log line for writes of the writer thread that failed.
  void tellFailures();
  // What audio.txt holds as far as this holder knows: read by SetMusic, or written last (or
  // handed to the writer thread).
  std::optional<Volumes> onDisk_;
  // A drag wrote onDisk_, and a power loss could still take it back.
  bool unflushed_ = false;
  // Made at the first drag; shared by a copy of the holder.
  std::shared_ptr<FileWriter> writer_;
};

}  // namespace tg
