// The holder of the music and the sound effects. The first scene brings it and it stays for the
// whole run, so the music plays on across scene changes.
#include <array>

#include "audio/AudioHolders.h"
#include "platform/World.h"
#include "scenes/Builders.h"

namespace tg {

namespace {
// Clip names are the names of the sound operations, in the order of the effect slots.
constexpr std::array<const char*, 5> kEffects = {"ButtonClick", "Vera", "VeraSelected",
                                                 "HalumSelected", "Halum"};
constexpr float kMusicVolume = 0.6f;
constexpr float kEffectsVolume = 1.0f;
}  // namespace

GameObject& buildAudioHolder(World& world) {
  GameObject& object = world.create("AudioHolder");
  object.tag = "AudioHolder";
  auto& holder = object.add<AudioHolders>();
  holder.audioPath = world.services().persistentDataPath() + "/audio.txt";
  GameObject& music = world.create("Music", object.ref());
  music.add<AudioSource>("Music", kMusicVolume, true).playOnAwake = true;
  holder.MusicAudios.push_back(music.ref());
  for (const char* name : kEffects) {
    GameObject& effect = world.create(name, object.ref());
    effect.add<AudioSource>(name, kEffectsVolume, false);
    holder.SFXAudios.push_back(effect.ref());
  }
  return object;
}

}  // namespace tg
