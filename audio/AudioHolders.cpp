#include "audio/AudioHolders.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Storage.h"
#include "platform/World.h"
#include "platform/compat/CharConv.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

namespace {
constexpr float kDefaultMusicSlider = 0.7f;
constexpr float kDefaultSfxSlider = 1.0f;

float clampVolume(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// A float in general notation with "." whatever the locale, in the fewest digits (never more than
// nine) that read back as the very same float: seven could move a volume on every reload.
std::string formatVolume(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal float with white space around it, an optional sign and an optional exponent.
bool parseVolume(std::string_view field, float& out) {
  while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
  while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  float v = 0;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc{} || ptr != field.data() + field.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

void setSlider(const Ref<Slider>& slider, float value) {
  if (Slider* s = slider.get()) s->value = s->clamp(value);
}
}  // namespace

std::string AudioHolders::formatLine(float music, float sfx) {
  return formatVolume(music) + "," + formatVolume(sfx) + "\n";
}

bool AudioHolders::parseLine(const std::string& text, float& music, float& sfx) {
  std::string_view line(text);
  line = line.substr(0, line.find('\n'));
  auto comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view second = line.substr(comma + 1);
  // A third field would be unknown to every version; the line is not ours.
  if (second.find(',') != std::string_view::npos) return false;
  float m = 0, s = 0;
  if (!parseVolume(line.substr(0, comma), m) || !parseVolume(second, s)) return false;
  music = clampVolume(m);
  sfx = clampVolume(s);
  return true;
}

void AudioHolders::Start() {
  world().keepAlive(gameObject().ref());
}

AudioHolders::~AudioHolders() {
  // The game closing in the middle of a drag: the writer's thread flushes it before it ends.
  EndDrag();
}

void AudioHolders::SetMusic() {
  // What the file holds once the writer thread is done: a drag's last value, never an older one.
  FinishWriting();
  ScreenFlowHandler* flow = ScreenFlowHandler::ScreenFlow.get();
  float music = 0, sfx = 0;
  const storage::ReadResult found = storage::readFile(audioPath, storage::kDataFileCap);
  const bool stored = found.found == storage::Found::kText && parseLine(found.text, music, sfx);
  if (found.found == storage::Found::kText && !stored)
    world().log(audioPath + " does not hold its format; read as missing");
  else if (found.found != storage::Found::kText && found.found != storage::Found::kMissing)
    world().log(audioPath + " " + found.why() + "; read as missing");
  onDisk_.reset();
  if (!stored) {
    if (flow) {
      setSlider(flow->Music_Sfx[0], kDefaultMusicSlider);
      setSlider(flow->Music_Sfx[1], kDefaultSfxSlider);
    }
    return;
  }
  onDisk_ = Volumes{music, sfx};
  for (auto& p : MusicAudios)
    if (AudioSource* a = p.get()) a->setVolume(music);
  for (auto& p : SFXAudios)
    if (AudioSource* a = p.get()) a->setVolume(sfx);
  if (flow) {
    if (AudioSource* a = MusicAudios.empty() ? nullptr : MusicAudios[0].get())
      setSlider(flow->Music_Sfx[0], a->volume);
    if (AudioSource* a = SFXAudios.empty() ? nullptr : SFXAudios[0].get())
      setSlider(flow->Music_Sfx[1], a->volume);
  }
}

void AudioHolders::WriteIntoFile() {
  save(true);
}

void AudioHolders::EndDrag() {
  if (!unflushed_ || !onDisk_ || !writer_) return;
  writer_->write(formatLine(onDisk_->music, onDisk_->sfx), true);
  unflushed_ = false;
}

void AudioHolders::FinishWriting() {
  if (!writer_) return;
  writer_->wait();
  tellFailures();
}

void AudioHolders::tellFailures() {
  if (!writer_ || writer_->takeFailures() == 0) return;
  // The file keeps what it held before; the next save writes whatever differs from that.
  onDisk_.reset();
  unflushed_ = false;
  world().log("Could not save " + audioPath + "; the old file is kept");
}

void AudioHolders::save(bool now) {
  AudioSource* music = MusicAudios.empty() ? nullptr : MusicAudios[0].get();
  AudioSource* sfx = SFXAudios.empty() ? nullptr : SFXAudios[0].get();
  if (!music || !sfx) return;  // a holder without its players has nothing to keep
  // A save made here must not be overtaken by an older one of the writer thread.
  if (now) FinishWriting();
  tellFailures();
  const Volumes v{music->volume, sfx->volume};
  // Only a change is written: every scene start calls this with what was just read.
  const bool same = onDisk_ && onDisk_->music == v.music && onDisk_->sfx == v.sfx;
  if (same && !(now && unflushed_)) return;
  const std::string line = formatLine(v.music, v.sfx);
  if (!now) {
    if (!writer_) writer_ = std::make_shared<FileWriter>(audioPath);
    writer_->write(line, false);
    onDisk_ = v;
    unflushed_ = true;
    return;
  }
  // Whole at every instant: a kill in the middle leaves the old line or the new one.
  if (storage::writeAtomic(audioPath, line)) {
    onDisk_ = v;
    unflushed_ = false;
  } else {
    world().log("Could not save " + audioPath + "; the old file is kept");
  }
}

void AudioHolders::AdjustMusicVolume(const Slider& slider) {
  for (auto& p : MusicAudios)
    if (AudioSource* a = p.get()) a->setVolume(slider.value);
  save(!slider.held);
}

void AudioHolders::AdjustSFXVolume(const Slider& slider) {
  for (auto& p : SFXAudios)
    if (AudioSource* a = p.get()) a->setVolume(slider.value);
  save(!slider.held);
}

void AudioHolders::play(Slot slot) {
  size_t i = static_cast<size_t>(slot);
  if (i < SFXAudios.size())
    if (AudioSource* a = SFXAudios[i].get()) a->Play();
}

}  // namespace tg
