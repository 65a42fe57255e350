#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Types.h"

namespace tg {

// A text field.
class Text : public ComponentOf<Text> {
 public:
  explicit Text(std::string t = {}, float fontSize = 48) : text(std::move(t)), size(fontSize) {}
  std::string text;
  float size;
  Color color{1, 1, 1, 1};
};

// A picture: the name of a sprite and a tint.
class Image : public ComponentOf<Image> {
 public:
  explicit Image(std::string spriteName = {}, Color t = {})
      : sprite(std::move(spriteName)), tint(t) {}
  std::string sprite;
  Color tint;
  // A panel that catches taps, so that nothing beneath it receives them.
  bool blocksInput = false;
};

// A click target. Its handlers run in the order they were added.
class Button : public ComponentOf<Button> {
 public:
  bool interactable = true;
  // The size of the area that answers taps, centred on the object and scaled with it, where it
  // must reach beyond the drawing (a piece answers on its whole board point); none (zero) means
  // the object's own rectangle.
  Vec2 tapSize{};
  // Handlers run on every press, in the order they were added.
  void addListener(std::function<void()> f) {
    if (handlers_++ == 0)
      first_ = std::move(f);
    else
      more_.push_back(std::move(f));
  }
  void click() {
    // A handler may add handlers or load a scene; run over a copy. A lone handler, as most
    // buttons have, is copied alone, with no list to allocate.
    if (handlers_ == 0) return;
    auto first = first_;
    if (handlers_ == 1) {
      first();
      return;
    }
    auto more = more_;
    first();
    for (auto& h : more) h();
  }

 private:
  // The first handler apart, so that a button with one holds no list.
  std::function<void()> first_;
  std::vector<std::function<void()>> more_;
  size_t handlers_ = 0;
};

// A slider from `min` to `max`. Setting the value from code does not call the listeners; a drag
// (or the driver's `slider` command) goes through drag(), which does.
class Slider : public ComponentOf<Slider> {
 public:
  float value = 0;
  float min = 0;
  float max = 1;
  // Whether a pointer holds the knob: the changes made while it is held are one drag, which
  // letGo() ends. A change made with the knob not held stands alone.
  bool held = false;
  std::vector<std::function<void(float)>> onValueChanged;
  std::vector<std::function<void()>> onRelease;
  void addListener(std::function<void(float)> f) { onValueChanged.push_back(std::move(f)); }
  void addReleaseListener(std::function<void()> f) { onRelease.push_back(std::move(f)); }
  void grab() { held = true; }
  // Ends the drag: the release listeners run, once, and only when the knob was held.
  void letGo() {
    if (!held) return;
    held = false;
    auto listeners = onRelease;
    for (auto& l : listeners) l();
  }
  float clamp(float v) const { return v < min ? min : (v > max ? max : v); }
  void drag(float v) {
    float nv = clamp(v);
    if (nv == value) return;
    value = nv;
    auto listeners = onValueChanged;
    for (auto& l : listeners) l(value);
  }
};

// The boolean flags of an animation controller; the window plays its animations from them.
class Animator : public ComponentOf<Animator> {
 public:
  void SetBool(const std::string& flag, bool v) { flags[flag] = v; }
  bool GetBool(const std::string& flag) const {
    auto it = flags.find(flag);
    return it != flags.end() && it->second;
  }
  std::map<std::string, bool> flags;
};

// An audio player: a clip and a volume. Playing restarts the clip from its beginning.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  explicit AudioSource(std::string clipName = {}, float vol = 1, bool looping = false)
      : clip(std::move(clipName)), volume(vol), loop(looping) {}
  std::string clip;
  float volume;
  bool loop;
  bool playOnAwake = false;
  int plays = 0;
  // Starts the clip from its beginning (restarting it if it plays).
  void Play();
  // A volume from 0 to 1; a playing clip follows at once.
  void setVolume(float v);
  void Start() override {
    if (playOnAwake) Play();
  }
};

}  // namespace tg
