// audio.txt, the two volumes: the line's reader on the whole input, then the input as the file
// that the audio holder loads at a scene's start. A line that reads must give volumes that the
// writer puts back into the very same line's values; after the load the file holds a line that
// reads as the players' volumes, and a file that read is never written again.

#include <cstdint>
#include <string>

#include "audio/AudioHolders.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Storage.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Builders.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"

namespace {

using tg::AudioHolders;

// Reads `text`; when it reads, the volumes are volumes and survive a write and a read.
bool reads(const std::string& text, float& music, float& sfx) {
  if (!AudioHolders::parseLine(text, music, sfx)) return false;
  tgfuzz::check(music >= 0 && music <= 1 && sfx >= 0 && sfx <= 1, "volumes are from 0 to 1");
  float m = -1, s = -1;
  tgfuzz::check(AudioHolders::parseLine(AudioHolders::formatLine(music, sfx), m, s),
                "a written line reads");
  tgfuzz::check(m == music && s == sfx, "a written line reads as the same volumes");
  return true;
}

// The holder and a scene controller with its two sliders, as a menu scene builds them.
void load(tg::World& world) {
  tg::buildAudioHolder(world);
  tg::GameObject& flowObject = world.create("ScreenFlow");
  auto& flow = flowObject.add<tg::ScreenFlowHandler>();
  for (size_t i = 0; i < 2; ++i) {
    tg::GameObject& s = world.create(i == 0 ? "MusicSlider" : "SfxSlider");
    s.add<tg::Slider>();
    flow.Music_Sfx[i] = tg::Ref<tg::Slider>(s.ref());
  }
  world.frame(1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tgfuzz::Folder folder("tg-fuzz-audio");
  const std::string in(tgfuzz::text(data, size));
  float music = 0, sfx = 0;
  const bool stored = reads(in, music, sfx);

  folder.clear();
  folder.write("audio.txt", in);
  tg::resetGameStatics();
  {
    tg::HeadlessServices services(folder.path());
    tg::World world(services);
    load(world);
    AudioHolders* holder = tg::ScreenFlowHandler::audHolder.get();
    tgfuzz::check(holder != nullptr, "the holder is registered");
    const std::optional<std::string> after = tg::storage::read(folder / "audio.txt");
    tgfuzz::check(after.has_value(), "audio.txt is there after the load");
    float m = 0, s = 0;
    tgfuzz::check(reads(*after, m, s), "audio.txt reads after the load");
    tgfuzz::check(m == holder->MusicAudios[0]->volume && s == holder->SFXAudios[0]->volume,
                  "audio.txt holds the players' volumes");
    if (stored) {
      tgfuzz::check(*after == in, "a file that reads is not written again");
      tgfuzz::check(m == music && s == sfx, "the players play the volumes read");
    }
  }
  tg::resetGameStatics();
  return 0;
}
