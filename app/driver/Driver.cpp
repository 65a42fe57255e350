#include "app/driver/Driver.h"

#include "ai/TigerLevels.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/driver/Snapshot.h"
#include "app/driver/Words.h"
#include "platform/ScreenLayout.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"
#include "scenes/BackKey.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/ContinueCard.h"
#include "shell/GameSpeed.h"
#include "shell/LeaveCard.h"
#include "shell/Notice.h"
#include "shell/UndoMoves.h"

namespace tg {

namespace {

constexpr const char* kGameScene = "GamePlayMain";
// Bounds that keep every command's answer within about a second and the game clock exact: a
// frame of more than a second is no frame a game would see, and past that the clock's sum would
// soon drop the small steps that come after it.
constexpr double kMaxFramesPerCommand = 100'000;
constexpr double kMaxDt = 1;

// A command that cannot be carried out; thrown before anything has changed.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

json::Value okReply() {
  return json::Value::object().set("ok", true);
}

// A frame's duration: more than 0 and at most kMaxDt seconds.
double frameDuration(const std::string& word) {
  std::optional<double> d = words::number(word);
  if (!d || *d <= 0) throw Refusal("DT must be a positive number of seconds");
  if (*d > kMaxDt) throw Refusal("DT must be at most 1 second");
  return *d;
}

void expectCount(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) throw Refusal(std::string("usage: ") + usage);
}

// The text after the command word: names may hold any character but must not be empty.
std::string restOfLine(const std::string& line, const char* usage) {
  size_t space = line.find(' ');
  std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  if (rest.empty()) throw Refusal(std::string("usage: ") + usage);
  return rest;
}

// The first shown object with this name that carries a T; else the first hidden one, so that the
// refusal can say which it is.
template <class T>
ObjectRef findNamedWith(const World& world, const std::string& name, bool& hidden) {
  ObjectRef hiddenOne;
  for (ObjectRef r : world.allObjects()) {
    GameObject* o = r.get();
    if (o->name != name || !o->get<T>()) continue;
    if (o->activeInHierarchy()) return r;
    if (!hiddenOne) hiddenOne = r;
  }
  hidden = static_cast<bool>(hiddenOne);
  return {};
}

}  // namespace

std::string platformIdentity(const std::string& word) {
  if (word == "android") return "Android";
  if (word == "iphone") return "iPhone";
  return "other";
}

Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      services_(options_.dataDir, platformIdentity(options_.platform)),
      world_(services_, options_.seed),
      defaultDt_(1.0 / options_.fps) {
  storage::makeDirectories(options_.dataDir);
  // One copy of the game per data folder; a second driver on it plays on and writes nothing.
  folderLock_.emplace(options_.dataDir);
  if (!folderLock_->held()) services_.log(folderLock_->refusal());
  // A driver is a fresh start of the application, whatever an earlier one in this process left.
  resetGameStatics();
  // The driver's Back and Restart leave an unfinished game at once, as they always have;
  // `confirm-leave on` makes them ask first, as the game does.
  LeaveCard::AskFirst = false;
  // Nor does it keep a game in progress unless `resume on` asks it to.
  ContinueCard::Enabled = false;
  bootGame(world_);
}

std::string Driver::greeting() const {
  json::Value g = json::Value::object();
  g.set("ready", true);
  g.set("scene", world_.activeScene());
  g.set("dataDir", options_.dataDir);
  if (!folderLock_->held()) g.set("saving", false);
  return json::write(g);
}

std::string Driver::handle(const std::string& line) {
  json::Value reply;
  try {
    reply = dispatch(line);
  } catch (const Refusal& r) {
    reply = json::Value::object().set("ok", false).set("error", r.what());
  } catch (const std::exception& e) {
    // Not a refusal: the game itself failed part-way, so the state may have changed.
    reply = json::Value::object()
                .set("ok", false)
                .set("error", std::string("internal error: ") + e.what());
  }
  return json::write(reply);
}

json::Value Driver::dispatch(const std::string& raw) {
  std::string line = raw;
  // Lines typed on another system may end in a carriage return.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Words w = words::split(line);
  const std::string& cmd = w[0];
  if (cmd.empty()) throw Refusal("empty command");
  if (cmd == "frame") return frame(w);
  if (cmd == "run") return run(w);
  if (cmd == "click") return click(restOfLine(line, "click NAME"));
  if (cmd == "tap") return tap(w);
  if (cmd == "slider") return slider(w);
  if (cmd == "rect") return rect(restOfLine(line, "rect NAME"));
  if (cmd == "state") {
    expectCount(w, 1, 1, "state");
    json::Value reply = okReply();
    // Held in a variable: a temporary would die before the loop reads its members.
    json::Value state = snapshot(world_);
    for (auto& [key, value] : state.asObject()) reply.set(key, value);
    // The line that tells the player what became of their record, while it is up.
    const std::string& notice = Notice::Showing();
    reply.set("notice", notice.empty() ? json::Value() : json::Value(notice));
    reply.set("focus", focus());
    return reply;
  }
  if (cmd == "log") return log(w);
  if (cmd == "events") return events(w);
  if (cmd == "advert") return advert(w);
  if (cmd == "files") return files(w);
  if (cmd == "level") return level(w);
  if (cmd == "speed") return speed(w);
  if (cmd == "confirm-leave") return confirmLeave(w);
  if (cmd == "resume") return resume(w);
  if (cmd == "escape") return escape(w);
  if (cmd == "key") return key(w);
  if (cmd == "undo") return undo(w);
  if (cmd == "quit") {
    expectCount(w, 1, 1, "quit");
    finished_ = true;
    return okReply();
  }
  throw Refusal("unknown command " + cmd);
}

json::Value Driver::level(const Words& w) {
  expectCount(w, 1, 2, "level [NAME]");
  if (w.size() == 2) {
    engine::TigerLevel chosen = engine::TigerLevel::Classic;
    if (!engine::levelFromName(w[1], chosen))
      throw Refusal("NAME must be one of Beginner, Classic, Strong, Master");
    if (!TigerLevels::Choose(chosen, world_.services().persistentDataPath()))
      world_.log(std::string("Could not save ") + TigerLevels::kFileName);
  }
  return okReply().set("level", engine::levelName(TigerLevels::Chosen));
}

json::Value Driver::speed(const Words& w) {
  expectCount(w, 1, 2, "speed [NAME]");
  if (w.size() == 2) {
    Speed chosen = Speed::Normal;
    if (!GameSpeed::fromName(w[1], chosen)) throw Refusal("NAME must be Normal or Fast");
    if (!GameSpeed::Choose(chosen, world_.services().persistentDataPath()))
      world_.log(std::string("Could not save ") + GameSpeed::kFileName);
  }
  return okReply().set("speed", GameSpeed::name(GameSpeed::Chosen));
}

json::Value Driver::confirmLeave(const Words& w) {
  expectCount(w, 1, 2, "confirm-leave [on|off]");
  if (w.size() == 2) {
    if (w[1] != "on" && w[1] != "off") throw Refusal("usage: confirm-leave [on|off]");
    LeaveCard::AskFirst = w[1] == "on";
  }
  return okReply().set("confirmLeave", LeaveCard::AskFirst);
}

json::Value Driver::resume(const Words& w) {
  expectCount(w, 1, 2, "resume [on|off]");
  if (w.size() == 2) {
    if (w[1] != "on" && w[1] != "off") throw Refusal("usage: resume [on|off]");
    ContinueCard::Enabled = w[1] == "on";
  }
  return okReply().set("resume", ContinueCard::Enabled);
}

json::Value Driver::escape(const Words& w) {
  expectCount(w, 1, 1, "escape");
  ObjectRef target = backButton(world_);
  json::Value reply = okReply();
  if (!target) return reply.set("target", nullptr);
  // The press may load another scene, so the name is taken first.
  std::string name = target->name;
  world_.click(target);
  return reply.set("target", name);
}

json::Value Driver::key(const Words& w) {
  expectCount(w, 2, 2, "key NAME");
  std::optional<Key> k = keyFromName(w[1]);
  if (!k)
    throw Refusal(
        "NAME must be one of Left, Right, Up, Down, Enter, Space, Tab, Shift+Tab, 1 to 5");
  const std::string target = keys_.press(world_, *k);
  json::Value reply = okReply();
  reply.set("target", target.empty() ? json::Value() : json::Value(target));
  return reply.set("focus", focus());
}

json::Value Driver::focus() const {
  if (auto point = keys_.focusedPoint(world_))
    return json::Value::array().push(point->first).push(point->second);
  if (ObjectRef b = keys_.focusedButton(world_)) return json::Value(b->name);
  return json::Value();
}

json::Value Driver::undo(const Words& w) {
  expectCount(w, 1, 1, "undo");
  // As Ctrl+Z presses it: only a button a tap would reach, not one under a card.
  ObjectRef target = undoButton(world_);
  UndoMoves* undo = target ? target->get<UndoMoves>() : nullptr;
  return okReply().set("undone", undo != nullptr && undo->Undo());
}

json::Value Driver::timeReply() {
  json::Value reply = okReply();
  reply.set("time", world_.time());
  reply.set("frame", world_.frameCount());
  reply.set("scene", world_.activeScene());
  return reply;
}

json::Value Driver::frame(const Words& w) {
  expectCount(w, 1, 2, "frame [DT]");
  double dt = w.size() == 2 ? frameDuration(w[1]) : defaultDt_;
  world_.frame(dt);
  return timeReply();
}

json::Value Driver::run(const Words& w) {
  expectCount(w, 2, 3, "run SECONDS [DT]");
  std::optional<double> seconds = words::number(w[1]);
  if (!seconds || *seconds < 0) throw Refusal("SECONDS must be a number of seconds, 0 or more");
  double dt = w.size() == 3 ? frameDuration(w[2]) : defaultDt_;
  // Counted up front rather than by comparing the clock, so that rounding in the sum of many
  // small steps never adds or drops a frame.
  double frames = std::ceil(*seconds / dt - 1e-9);
  if (!(frames <= kMaxFramesPerCommand))
    throw Refusal("too many frames for one run (at most 100000)");
  for (double i = 0; i < frames; ++i) world_.frame(dt);
  return timeReply();
}

json::Value Driver::click(const std::string& name) {
  bool hidden = false;
  ObjectRef target = findNamedWith<Button>(world_, name, hidden);
  if (!target) {
    throw Refusal(hidden ? "button " + name + " is not shown" : "no button named " + name);
  }
  const Button* button = target->get<Button>();
  if (!button->interactable || !button->enabled)
    throw Refusal("button " + name + " is not interactable");
  world_.click(target);
  return okReply().set("target", name);
}

json::Value Driver::tap(const Words& w) {
  expectCount(w, 3, 3, "tap R C");
  std::optional<int64_t> row = words::integer(w[1]);
  std::optional<int64_t> col = words::integer(w[2]);
  if (!row || !col || *row < 0 || *row > 4 || *col < 0 || *col > 4)
    throw Refusal("R and C must be board rows and columns, 0 to 4");
  if (world_.activeScene() != kGameScene) throw Refusal("tap needs the game scene");
  ObjectRef target =
      world_.hitTest(layout::pointPosition(static_cast<int>(*row), static_cast<int>(*col)));
  json::Value reply = okReply();
  if (!target) return reply.set("target", nullptr);
  // The handler may destroy the object (a scene load), so its name is taken first.
  std::string name = target->name;
  world_.click(target);
  return reply.set("target", name);
}

json::Value Driver::slider(const Words& w) {
  expectCount(w, 3, 3, "slider NAME VALUE");
  std::optional<double> value = words::number(w[2]);
  if (!value) throw Refusal("VALUE must be a number");
  bool hidden = false;
  ObjectRef target = findNamedWith<Slider>(world_, w[1], hidden);
  if (!target)
    throw Refusal(hidden ? "slider " + w[1] + " is not shown" : "no slider named " + w[1]);
  Slider* s = target->get<Slider>();
  s->drag(static_cast<float>(*value));
  return okReply().set("value", s->value);
}

json::Value Driver::rect(const std::string& name) {
  ObjectRef target = world_.findByName(name, true);
  if (!target) throw Refusal("no shown object named " + name);
  Rect r = target->rect();
  // Where a window wider than tall draws it, on its 1920 x 1080 screen.
  const Rect wide = ScreenLayout(ScreenLayout::Shape::Landscape).drawn(*target.get());
  json::Value landscape = json::Value::object();
  landscape.set("x", wide.x).set("y", wide.y).set("w", wide.w).set("h", wide.h);
  return okReply().set("x", r.x).set("y", r.y).set("w", r.w).set("h", r.h).set(
      "landscape", std::move(landscape));
}

namespace {
// Every entry of a record, in order; the record is left empty, so what was read is let go.
json::Value take(std::vector<std::string>& record) {
  std::vector<std::string> taken;
  taken.swap(record);
  json::Value out = json::Value::array();
  for (std::string& entry : taken) out.push(std::move(entry));
  return out;
}
}  // namespace

json::Value Driver::log(const Words& w) {
  expectCount(w, 1, 1, "log");
  return okReply().set("log", take(services_.logLines));
}

json::Value Driver::events(const Words& w) {
  expectCount(w, 1, 1, "events");
  json::Value reply = okReply();
  reply.set("sounds", take(services_.sounds));
  reply.set("urls", take(services_.urls));
  reply.set("adverts", take(services_.headlessAdverts().events));
  reply.set("quit", services_.quitRequested);
  return reply;
}

json::Value Driver::advert(const Words& w) {
  if (w.size() != 2 || w[1] != "arrive") throw Refusal("usage: advert arrive");
  if (!services_.headlessAdverts().arriveLatest()) throw Refusal("no advert has been requested");
  return okReply();
}

json::Value Driver::files(const Words& w) {
  expectCount(w, 1, 1, "files");
  json::Value reply = okReply();
  for (const char* file : {"Score.txt", "MovesStore.txt", "audio.txt", SavedGame::kFileName}) {
    // Never waits on a pipe, never reads more than a data file may hold.
    std::optional<std::string> text =
        storage::read(options_.dataDir + "/" + file, storage::kDataFileCap);
    reply.set(file, text ? json::Value(*text) : json::Value());
  }
  return reply;
}

}  // namespace tg
