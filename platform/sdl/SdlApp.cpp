#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/FolderLock.h"
#include "platform/Keys.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/FirstFrame.h"
#include "platform/sdl/FocusPainter.h"
#include "platform/sdl/KeptPicture.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteDisk.h"
#include "platform/sdl/TextCache.h"

namespace tg {

namespace {

constexpr double kActiveInterval = 1.0 / 60;  // frame cap while something moves
constexpr double kPulseInterval = 1.0 / 30;   // only the highlights pulse: a calm pace is smooth
constexpr double kIdleInterval = 1.0 / 20;    // a still screen only keeps its timers running
constexpr double kLongestFrame = 0.1;         // a stall does not make pieces jump
constexpr double kBrowserFrameSlack = 0.004;

int fail(const std::string& what) {
  std::fprintf(stderr, "tigers-goats: %s\n", what.c_str());
  return 1;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Without a GPU, SDL's GL path is a software rasteriser that costs far more than its own
// software renderer; take the latter unless the user chose a driver.
void chooseRenderer() {
#if defined(__linux__)
  if (std::getenv("SDL_RENDER_DRIVER")) return;
  if (!fileExists("/dev/dri/renderD128") && !fileExists("/dev/dri/card0")) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
#endif
}

// Whether the presents are tied to the display's refresh only once the first frame is on screen.
// Asked of SDL's accelerated renderers as they are made, it holds the start up (by 6 to 7 ms on
// the GL path over a software rasteriser), and one frame needs no pacing. The software renderer
// keeps it from its start: set later, SDL paces its presents itself, where it does not when the
// renderer is made with it. A page's frames are paced by the browser.
bool syncAfterFirstFrame() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !driver || SDL_strcasecmp(driver, "software") != 0;
#endif
}

// Ties the presents to the display's refresh, as SDL_RENDERER_PRESENTVSYNC at the renderer's start
// would have: on the software renderer (taken when the one asked for failed) nothing is done.
void syncToDisplay(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
    SDL_RenderSetVSync(renderer, 1);
}

// A picture's pixels (2 MB for a full-screen one) are their own mapping, given back to the system
// as the picture is freed. glibc would otherwise raise its threshold for that past the size of
// the first such block freed, and put the next scene's pictures on the heap, where a freed one
// stays held behind the blocks after it.
void givePicturesBackWhenFreed() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

std::string defaultDataDir() {
#if defined(__EMSCRIPTEN__)
  return "/data";  // the page keeps this folder in the browser's storage
#else
#if defined(__linux__) && !defined(__ANDROID__)
  // An empty or relative XDG_DATA_HOME is to be ignored, but SDL takes it as it is and would put
  // the record at the root of the file system or in whatever folder the game was started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/')
    unsetenv("XDG_DATA_HOME");
#endif
  char* pref = SDL_GetPrefPath("TigersGoats", "tigers-goats");
  if (!pref) return ".";
  std::string dir = pref;
  SDL_free(pref);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
#endif
}

// Where the sprites' pixels are kept between starts: the system's cache folder, apart from the
// record, so that clearing caches never touches it. Empty: kept in memory only.
std::string defaultSpriteCacheDir() {
#if defined(__EMSCRIPTEN__)
  return {};  // a browser's storage is for the record; the sprites are drawn anew at each visit
#else
  std::string dir = cacheFolderFromEnvironment();
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath("TigersGoats", "tigers-goats");
    if (!pref) return {};
    dir = std::string(pref) + "cache";
    SDL_free(pref);
  }
  return dir + "/sprite-cache";
#endif
}

struct SdlSession {
  bool video = false;
  // The sound device was left open for the exit (SdlAudio::releaseForExit): SDL's audio stays up.
  bool audioLeftOpen = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (video && audioLeftOpen)
      SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO);
    else if (video)
      SDL_Quit();
  }
};

class Loop {
 public:
  Loop(World& world, SdlServices& services, SDL_Window* window, SDL_Renderer* renderer,
       SceneRenderer& scene, SpriteCache& sprites, TextCache& texts, long frames)
      : world_(world),
        services_(services),
        window_(window),
        renderer_(renderer),
        scene_(scene),
        sprites_(sprites),
        texts_(texts),
        frames_(frames),
        picture_(renderer),
        painter_(renderer, sprites, scene) {
    scene_.decor = &painter_;
  }
  ~Loop() { scene_.decor = nullptr; }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;
  double timeScale_ = 1;
  std::vector<std::string> backButtons_;
  KeyInput* keys_ = nullptr;
  std::string undoButton_;
  std::function<void()> afterFirstFrame_;
  // The first frame as an earlier start drew it, where it can be laid into the window whole;
  // gone once the first frame is on screen.
  std::optional<FirstFrame> firstFrame_;

  // The desktop's loop: waits for input or the next frame's time, until the player quits.
  void run() {
    begin();
    while (!services_.quitRequested) {
      const double wait = untilDue();
      if (wait > 0) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000) + 1)) {
          handle(e);
          while (SDL_PollEvent(&e)) handle(e);
        }
        continue;
      }
      frame();
    }
  }

  // The browser's loop calls this at each of its own frames (60 a second on most screens): the
  // input that came meanwhile is answered, and the world's frame runs when its time has come, or
  // is within a few milliseconds of it, since the browser's frames never land exactly on ours.
  void tick() {
    if (!begun_) begin();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (untilDue() <= kBrowserFrameSlack) frame();
  }

  void begin() {
    begun_ = true;
    resized();
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = SDL_GetPerformanceCounter();
    frameLog_.start(last_, freq_);
  }

  // The sum a first frame is kept under; 0 after the first frame, or where none is kept.
  uint64_t firstFrameSum() {
    if (!firstFrame_ || !firstFrame_->usable()) return 0;
    return scene_.wholeFrameSum(world_, world_.time());
  }

  // Seconds until the next frame is due; none when input waits or nothing has been drawn yet.
  double untilDue() const {
    if (first_ || inputSeen_) return 0;
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq_;
    return interval() - since;
  }

  void frame() {
    const double aimed = interval();
    first_ = false;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::min(kLongestFrame, static_cast<double>(now - last_) / freq_);
    last_ = now;
    frameLog_.ran(now, aimed);
    world_.frame(dt * timeScale_);
    announceScene();
    // The pictures only the scenes before drew go before a new scene draws its own.
    if (world_.activeScene() != loaded_) {
      loaded_ = world_.activeScene();
      scene_.releaseUnshown(world_);
    }
    // The house advert runs on game time beside the world, and covers it while shown.
    HouseAdverts& house = services_.houseAdverts();
    house.advance(dt * timeScale_);
    const bool advert = house.showing();
    if (advert != advertShown_) {
      services_.log(advert ? "house advert shown" : "house advert closed");
      advertShown_ = advert;
      dirty_ = true;
    }
    if (advert) dirty_ = true;  // redrawn whole, so the scene's partial updates never show
    // The pointer's and the keys' marks follow the scene: what is under a still mouse changes when
    // a card opens, and a ringed button moves with its card.
    pointAt();
    const uint64_t marks = painter_.look();
    if (marks != marksDrawn_) {
      marksDrawn_ = marks;
      dirty_ = true;
    }
    bool changed = false;
    const std::vector<SDL_Rect> damage = scene_.damage(world_, &changed);
    moving_ = changed || world_.transition().running() || inputSeen_ || advert;
    pulsing_ = scene_.pulsing();
    inputSeen_ = false;
    if (dirty_ || !damage.empty()) {
      // Where the picture of the frame before is kept, only what changed is drawn over it.
      const bool full = !picture_.begin() || dirty_;
      // The first frame, drawn whole with nothing over the scene, may be kept from an earlier
      // start: laid into the window, it needs neither its pictures nor a draw.
      const uint64_t kept = full && !advert && marks == 0 ? firstFrameSum() : 0;
      if (!kept || !firstFrame_->show(kept)) {
        // Only where what is shown may bring a new picture: a glide's frames never do.
        if (full || world_.shownChanges() != fetched_) {
          scene_.fetchPictures(world_);
          fetched_ = world_.shownChanges();
        }
        if (full)
          scene_.draw(world_, world_.time());
        else
          scene_.draw(world_, world_.time(), &damage);
        if (advert) drawHouseAdvert(renderer_, scene_, sprites_, texts_, house);
        if (kept) firstFrame_->read(kept);
      }
      picture_.present();
      if (firstFrame_) {
        firstFrame_->save();
        firstFrame_.reset();
      }
      frameLog_.presented(full ? pixels({0, 0, outputW_, outputH_}) : pixels(damage),
                          full ? 1 : static_cast<long>(damage.size()));
      dirty_ = false;
      if (frames_ >= 0 && ++presented_ >= frames_) services_.quitRequested = true;
      // What can wait for the first picture (the sound device) starts now, unless the run ends.
      if (afterFirstFrame_ && !services_.quitRequested) std::exchange(afterFirstFrame_, nullptr)();
    }
    // The rasteriser and the font engine stay open only while frames draw pictures or texts that
    // are not on disk: a first start's scenes each bring a few frames of them, a later start's
    // games one of the statistics' numbers.
    sprites_.rest();
    texts_.rest();
  }

 private:
  double interval() const {
    return moving_ ? kActiveInterval : pulsing_ ? kPulseInterval : kIdleInterval;
  }

  // Once a scene has faded in, say so on the log: tests that drive the window wait for it.
  void announceScene() {
    if (world_.transition().running() || world_.activeScene() == announced_) return;
    announced_ = world_.activeScene();
    services_.log("scene " + announced_ + " shown");
  }

  void resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outputW_ = w;
    outputH_ = h;
    scene_.resize(w, h);
    sprites_.clear();  // rasterised again at the new pixel size
    texts_.clear();
    dirty_ = true;
  }

  // Window coordinates to renderer pixels (they differ on high-density screens).
  Vec2 toReference(float wx, float wy) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1;
    return scene_.toReference(wx * sx, wy * sy);
  }

  // The topmost shown slider under the point, unless a button or a panel covers it there.
  ObjectRef sliderAt(Vec2 at) const {
    const std::vector<ObjectRef> order = world_.drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const GameObject* o = it->get();
      if (!o || !o->activeInHierarchy() || !scene_.layout().drawn(*o).contains(at)) continue;
      if (o->get<Slider>()) return *it;
      if (const Button* b = o->get<Button>(); b && b->interactable && b->enabled) return {};
      if (const Image* img = o->get<Image>(); img && img->blocksInput) return {};
    }
    return {};
  }
  // A slider's value runs along its rectangle inset by half its height at each end, where its
  // knob is drawn.
  void dragTo(Vec2 at) {
    GameObject* o = dragging_.get();
    Slider* s = o ? o->get<Slider>() : nullptr;
    if (!s) return;
    const Rect r = scene_.layout().drawn(*o);
    const float inset = r.h / 2;
    const float span = r.w - 2 * inset;
    const float t = span > 0 ? std::clamp((at.x - r.x - inset) / span, 0.0f, 1.0f) : 0;
    s->drag(s->min + t * (s->max - s->min));
  }

  // The button under the mouse, lit while the pointer is over it, and darker while held down
  // there; a touch lights nothing.
  void pointAt() {
    ObjectRef hovered;
    if (mouseIn_ && !services_.houseAdverts().showing() && !dragging_)
      hovered = world_.hitTest(mouseAt_);
    painter_.set(hovered, pressed_ && mousePressed_ && hovered == pressed_,
                 keys_ && !services_.houseAdverts().showing() ? keys_->ring(world_) : std::nullopt);
  }

  void press(Vec2 at) {
    // The house advert takes every tap while it shows; the release dismisses it.
    if (services_.houseAdverts().showing()) {
      pressed_ = {};
      return;
    }
    dragging_ = sliderAt(at);
    if (dragging_) {
      dragging_->get<Slider>()->grab();
      dragTo(at);
      return;
    }
    pressed_ = world_.hitTest(at, scene_.layout());
  }
  void motion(Vec2 at) {
    if (dragging_) dragTo(at);
  }
  void release(Vec2 at) {
    HouseAdverts& house = services_.houseAdverts();
    if (house.showing()) {
      house.dismiss();
      if (GameObject* o = dragging_.get()) o->get<Slider>()->letGo();
      pressed_ = dragging_ = {};
      return;
    }
    if (GameObject* o = dragging_.get()) {
      dragTo(at);
      o->get<Slider>()->letGo();
      dragging_ = {};
      return;
    }
    ObjectRef target = world_.hitTest(at, scene_.layout());
    if (target && target == pressed_) world_.click(target);
    pressed_ = {};
    mousePressed_ = false;
  }

  void goBack() {
    if (services_.houseAdverts().showing()) {
      services_.houseAdverts().dismiss();
      return;
    }
    for (const std::string& name : backButtons_) {
      ObjectRef b = world_.findByName(name, true);
      if (b && b->get<Button>()) {
        world_.click(b);
        return;
      }
    }
  }

  // A key other than Escape: the arrows, Enter, Space, Tab and Shift+Tab, and 1 to 5 on either
  // row of the keyboard. A held key repeats the ring's moves, never a press.
  void keyDown(const SDL_KeyboardEvent& key) {
    if (!keys_ || services_.houseAdverts().showing()) return;
    static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},  {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},   {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space}, {SDLK_TAB, Key::Tab},      {SDLK_1, Key::Digit1},
        {SDLK_KP_1, Key::Digit1}, {SDLK_2, Key::Digit2},     {SDLK_KP_2, Key::Digit2},
        {SDLK_3, Key::Digit3},    {SDLK_KP_3, Key::Digit3},  {SDLK_4, Key::Digit4},
        {SDLK_KP_4, Key::Digit4}, {SDLK_5, Key::Digit5},     {SDLK_KP_5, Key::Digit5}};
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [&](const auto& k) { return k.first == key.keysym.sym; });
    if (found == std::end(kKeys)) return;
    Key k = found->second;
    if (k == Key::Tab && (key.keysym.mod & KMOD_SHIFT)) k = Key::ShiftTab;
    const bool moves = k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down ||
                       k == Key::Tab || k == Key::ShiftTab;
    if (key.repeat && !moves) return;
    keys_->press(world_, k);
  }

  // Presses the shown button of this name as a tap on it would: not when a card lies over it.
  void pressIfReachable(const std::string& name) {
    if (name.empty() || services_.houseAdverts().showing()) return;
    ObjectRef b = world_.findByName(name, true);
    if (b && world_.hitTest(b->position()) == b) world_.click(b);
  }

  void handle(const SDL_Event& e) {
    // Whether this event is the player's: it stays seen until the next frame has run.
    bool input = true;
    switch (e.type) {
      case SDL_QUIT:
        services_.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseIn_ = false;
        break;
      // The kept picture is lost with the renderer's targets; with its device, every texture.
      case SDL_RENDER_TARGETS_RESET:
        picture_.lose();
        dirty_ = true;
        input = false;
        break;
      case SDL_RENDER_DEVICE_RESET:
        picture_.reset();
        resized();
        input = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseAt_ = toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          mouseIn_ = true;
          press(mouseAt_);
          mousePressed_ = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          release(toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          // A click shows what it did, unlit: the light comes back when the mouse moves on.
          mouseIn_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        input = static_cast<bool>(dragging_);
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          mouseAt_ = toReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          mouseIn_ = true;
          if (dragging_) motion(mouseAt_);
          // A new button under the pointer is drawn at once.
          if (world_.hitTest(mouseAt_) != painter_.hovered()) input = true;
        }
        break;
      case SDL_FINGERMOTION:
        input = static_cast<bool>(dragging_);
        if (dragging_) {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          motion(toReference(e.tfinger.x * static_cast<float>(ww),
                             e.tfinger.y * static_cast<float>(wh)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        Vec2 at =
            toReference(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        mouseIn_ = false;  // a finger hovers over nothing
        mousePressed_ = false;
        if (e.type == SDL_FINGERDOWN)
          press(at);
        else
          release(at);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          goBack();
        } else if (e.key.keysym.sym == SDLK_BACKSPACE ||
                   (e.key.keysym.sym == SDLK_z && (e.key.keysym.mod & KMOD_CTRL))) {
          // A held key does not take back one move after another.
          if (!e.key.repeat) pressIfReachable(undoButton_);
        } else {
          keyDown(e.key);
        }
        break;
      default:
        input = false;
        break;
    }
    inputSeen_ = inputSeen_ || input;
  }

  // The pixels a frame draws again: the areas given, clipped to the output.
  long pixels(const SDL_Rect& area) const { return pixels(std::vector<SDL_Rect>{area}); }
  long pixels(const std::vector<SDL_Rect>& areas) const {
    const SDL_Rect output{0, 0, outputW_, outputH_};
    long n = 0;
    for (const SDL_Rect& a : areas)
      if (SDL_Rect in; SDL_IntersectRect(&a, &output, &in)) n += long{in.w} * in.h;
    return n;
  }

  // With TG_FRAME_LOG=1, a line on standard error every second: the frames the world ran and the
  // longest wait between two; the late ones, that came more than twice the pace the loop aimed at
  // after the frame before (a still screen aims at 20 a second, a moving one at 60); the frames
  // presented, the pixels they drew again and the areas those lay in, on average. A drag or a
  // save that holds the loop up shows as a late frame.
  class FrameLog {
   public:
    void start(Uint64 now, double freq) {
      const char* on = std::getenv("TG_FRAME_LOG");
      enabled_ = on && std::string(on) == "1";
      freq_ = freq;
      lastFrame_ = secondStart_ = now;
    }
    // A frame begins; `aimed` is the pace the loop kept since the frame before.
    void ran(Uint64 now, double aimed) {
      if (!enabled_) return;
      const double gap = ms(now - lastFrame_);
      lastFrame_ = now;
      ++frames_;
      longestGap_ = std::max(longestGap_, gap);
      if (gap > 2 * aimed * 1000) {
        ++late_;
        longestLate_ = std::max(longestLate_, gap);
      }
      if (ms(now - secondStart_) < 1000) return;
      std::fprintf(stderr,
                   "frame log: %ld frames, longest gap %.1f ms; %ld late, longest %.1f ms; "
                   "%ld presented, %ld px drawn a frame in %ld areas\n",
                   frames_, longestGap_, late_, longestLate_, presents_,
                   presents_ > 0 ? drawn_ / presents_ : 0, presents_ > 0 ? areas_ / presents_ : 0);
      frames_ = presents_ = late_ = drawn_ = areas_ = 0;
      longestGap_ = longestLate_ = 0;
      secondStart_ = now;
    }
    // A frame was presented that drew this many pixels again, in this many areas.
    void presented(long pixels, long areas) {
      if (!enabled_) return;
      ++presents_;
      drawn_ += pixels;
      areas_ += areas;
    }

   private:
    double ms(Uint64 ticks) const { return static_cast<double>(ticks) * 1000 / freq_; }
    bool enabled_ = false;
    double freq_ = 1;
    Uint64 lastFrame_ = 0, secondStart_ = 0;
    long frames_ = 0, late_ = 0, presents_ = 0, drawn_ = 0, areas_ = 0;
    double longestGap_ = 0, longestLate_ = 0;
  };

  World& world_;
  SdlServices& services_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SceneRenderer& scene_;
  SpriteCache& sprites_;
  TextCache& texts_;
  long frames_;
  KeptPicture picture_;
  long presented_ = 0;
  bool begun_ = false;
  bool first_ = true;
  double freq_ = 1;
  Uint64 last_ = 0;
  int outputW_ = 0, outputH_ = 0;
  bool dirty_ = true;
  bool moving_ = true;
  bool pulsing_ = false;
  bool inputSeen_ = false;
  ObjectRef pressed_;
  ObjectRef dragging_;
  FocusPainter painter_;
  Vec2 mouseAt_;
  bool mouseIn_ = false;       // the mouse is over the window (never for a touch)
  bool mousePressed_ = false;  // pressed_ was pressed by the mouse
  uint64_t marksDrawn_ = 0;
  uint64_t fetched_ = 0;  // the shown changes counted when the pictures were last fetched
  bool advertShown_ = false;
  std::string announced_;
  std::string loaded_;
  FrameLog frameLog_;
};

// Everything a running game holds, built in this order and taken down in the reverse one: the
// world before what draws it, the sound before the window.
struct RunningGame {
  SdlSession sdl;
  std::optional<FolderLock> folderLock;
  std::optional<SpriteCache> sprites;
  std::optional<TextCache> texts;
  std::optional<SdlServices> services;
  // Opened once the first frame is on screen, so the device's start does not delay it, and closed
  // before the window: the game may run without sound, never without its window.
  std::optional<SdlAudio> audio;
  std::optional<SceneRenderer> scene;
  std::optional<World> world;
  std::optional<Loop> loop;
  unsigned long savedWrites = 0;  // the saves the browser's storage has been asked to keep
};

// Opens the window and loads the first scene; 0, or the exit status of a failure.
int start(RunningGame& game, const AppOptions& options, void (*boot)(World&)) {
  for (const std::string& name : options.requiredSprites) {
    std::string path = options.spriteDir + "/" + name + ".svg";
    if (!fileExists(path)) return fail("missing asset " + path);
  }
  if (!fileExists(options.fontPath)) return fail("missing font " + options.fontPath);

#if defined(__linux__)
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    return fail("cannot open a display: none found (is DISPLAY or WAYLAND_DISPLAY set?)");
#endif
  chooseRenderer();
  SdlSession& sdl = game.sdl;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot open a display: ") + SDL_GetError());
  sdl.video = true;
  // With no display SDL falls back to drawing nowhere; a player would see nothing at all.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER"))
    return fail("cannot open a display: none found (is DISPLAY or WAYLAND_DISPLAY set?)");

  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    SDL_DisplayMode mode;
    h = 960;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0)
      h = std::max(480, std::min(1920, mode.h * 85 / 100));
    w = h * 9 / 16;
  }
  // In a browser the page's own layout sizes the canvas, and SDL follows it.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdl.window = SDL_CreateWindow("Tigers & Goats", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                h, flags);
  if (!sdl.window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  const bool vsyncLater = syncAfterFirstFrame();
  sdl.renderer =
      SDL_CreateRenderer(sdl.window, -1, vsyncLater ? 0 : Uint32{SDL_RENDERER_PRESENTVSYNC});
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (!sdl.renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
  // Only now: the driver's own start makes and frees many large blocks, each of which would be a
  // mapping of its own, faulted in page by page, where the heap reuses them.
  givePicturesBackWhenFreed();
  SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);

  std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  if (!storage::makeDirectories(dataDir)) return fail("cannot create the data folder " + dataDir);
  // One copy of the game per data folder: a second one plays on, saves nothing, and says so.
  game.folderLock.emplace(dataDir);
  if (!game.folderLock->held())
    std::fprintf(stderr, "tigers-goats: %s\n", game.folderLock->refusal().c_str());

  SpriteDisk::removeFolder(dataDir + "/sprite-cache");  // where earlier versions kept it
  const std::string cacheDir = defaultSpriteCacheDir();
  game.sprites.emplace(sdl.renderer, options.spriteDir, cacheDir);
  // The texts' pixels are kept beside the sprites': the font engine starts only for a new text.
  game.texts.emplace(sdl.renderer, options.fontPath, cacheDir);
  if (!game.texts->ok()) return fail("cannot open the font " + options.fontPath);

  game.services.emplace(dataDir, options.verbose);
  // The rasteriser and the font engine, each a megabyte or two mapped, are never open at once.
  game.sprites->beforeOpening = [&game] { game.texts->stop(); };
  game.texts->beforeStarting = [&game] { game.sprites->closeRasteriser(); };
  game.scene.emplace(sdl.renderer, *game.sprites, *game.texts);
  game.world.emplace(*game.services, options.seed);
  boot(*game.world);
  game.loop.emplace(*game.world, *game.services, sdl.window, sdl.renderer, *game.scene,
                    *game.sprites, *game.texts, options.frames);
  Loop& loop = *game.loop;
  loop.timeScale_ = options.timeScale;
  loop.backButtons_ = options.backButtons;
  loop.keys_ = options.keys;
  loop.undoButton_ = options.undoButton;
  loop.firstFrame_.emplace(sdl.renderer, cacheDir);
  loop.afterFirstFrame_ = [&game, soundDir = options.soundDir, vsyncLater] {
#if defined(__EMSCRIPTEN__)
    // The page takes its loading card away, and its tests time the start from here.
    EM_ASM({
      performance.mark("first-frame");
      if (Module.tgStarted) Module.tgStarted();
    });
#endif
    if (vsyncLater) syncToDisplay(game.sdl.renderer);
    SdlServices& services = *game.services;
    game.audio.emplace(soundDir, [&services](const std::string& line) { services.log(line); });
    services.setAudio(&*game.audio);
  };
  return 0;
}

RunningGame* running = nullptr;

#if defined(__EMSCRIPTEN__)
// One of the browser's frames. The page's files live in memory: once a frame has saved one, the
// page is asked to copy them to the browser's lasting storage.
void browserFrame(void* arg) {
  auto* game = static_cast<RunningGame*>(arg);
  game->loop->tick();
  if (const unsigned long writes = storage::durableWrites(); writes != game->savedWrites) {
    game->savedWrites = writes;
    EM_ASM({
      if (Module.tgPersist) Module.tgPersist();
    });
  }
  if (game->services->quitRequested) {
    emscripten_cancel_main_loop();
    running = nullptr;
    delete game;
  }
}
#endif

}  // namespace

int runWindowedGame(const AppOptions& options, void (*boot)(World&)) {
  auto game = std::make_unique<RunningGame>();
  if (const int status = start(*game, options, boot); status != 0) return status;
#if defined(__EMSCRIPTEN__)
  // The browser runs the frames, and main returns at once; the game lives on in the page.
  game->savedWrites = storage::durableWrites();
  running = game.get();
  emscripten_set_main_loop_arg(browserFrame, game.release(), 0, 0);
#else
  running = game.get();
  game->loop->run();
  running = nullptr;
  // The process ends next: the sound stops at once, and the exit does not wait on SDL's drain.
  if (game->audio) game->sdl.audioLeftOpen = game->audio->releaseForExit();
#endif
  return 0;
}

World* runningWorld() {
  return running && running->world ? &*running->world : nullptr;
}

Rect toWindowCoordinates(const GameObject& object) {
  if (!running || !running->scene) return object.rect();
  const SDL_Rect px = running->scene->toPixels(object);
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(running->sdl.window, &ww, &wh);
  SDL_GetRendererOutputSize(running->sdl.renderer, &pw, &ph);
  const float sx = pw > 0 ? static_cast<float>(ww) / static_cast<float>(pw) : 1;
  const float sy = ph > 0 ? static_cast<float>(wh) / static_cast<float>(ph) : 1;
  return {static_cast<float>(px.x) * sx, static_cast<float>(px.y) * sy,
          static_cast<float>(px.w) * sx, static_cast<float>(px.h) * sy};
}

}  // namespace tg
