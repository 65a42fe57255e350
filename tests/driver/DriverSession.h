#pragma once

// A game played through the driver's commands, in process: every reply is parsed back with the
// driver's own JSON reader, so a reply that is not one valid JSON line fails the test at once.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/driver/Driver.h"
#include "app/driver/Json.h"
#include "tests/TempDir.h"

namespace tg::json {
// Failure messages show values as JSON.
inline void PrintTo(const Value& v, std::ostream* os) {
  *os << write(v);
}
}  // namespace tg::json

namespace tg::testing {

struct Point {
  int row;
  int col;
  friend bool operator==(const Point&, const Point&) = default;
};

inline json::Value pointValue(Point p) {
  return json::Value::array().push(p.row).push(p.col);
}

inline json::Value pointList(const std::vector<Point>& points) {
  json::Value out = json::Value::array();
  for (Point p : points) out.push(pointValue(p));
  return out;
}

// A fresh temporary directory, removed with the object.
using tgtest::TempDir;

class Session {
 public:
  explicit Session(double fps = 60, uint32_t seed = 1, std::string platform = "other") {
    DriverOptions o;
    o.dataDir = dir_.path();
    o.fps = fps;
    o.seed = seed;
    o.platform = std::move(platform);
    driver_ = std::make_unique<Driver>(o);
  }

  Driver& driver() { return *driver_; }
  const std::string& dataDir() const { return dir_.path(); }

  // The parsed reply to a command line.
  json::Value send(const std::string& line) {
    std::string reply = driver_->handle(line);
    EXPECT_EQ(reply.find('\n'), std::string::npos) << reply;
    std::string error;
    std::optional<json::Value> v = json::parse(reply, &error);
    EXPECT_TRUE(v.has_value()) << "not JSON: " << error << ": " << reply;
    return v ? *v : json::Value::object().set("ok", false).set("error", "unparsable");
  }
  // A command that must succeed.
  json::Value ok(const std::string& line) {
    json::Value r = send(line);
    EXPECT_TRUE(r["ok"].asBool()) << line << " -> " << json::write(r);
    return r;
  }
  // A command that must be refused; gives the error text.
  std::string refused(const std::string& line) {
    json::Value r = send(line);
    EXPECT_FALSE(r["ok"].asBool()) << line << " was accepted";
    const json::Value* e = r.find("error");
    EXPECT_TRUE(e && e->isString() && !e->asString().empty()) << json::write(r);
    return e && e->isString() ? e->asString() : "";
  }
  json::Value state() { return ok("state"); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ok("frame");
  }

  // Runs frames until the condition holds on the state, for at most `seconds` of game time.
  template <class Pred>
  json::Value runUntil(Pred pred, double seconds = 10, const char* step = "0.05") {
    json::Value s = state();
    for (double waited = 0; !pred(s) && waited < seconds; waited += std::stod(step)) {
      ok(std::string("run ") + step);
      s = state();
    }
    EXPECT_TRUE(pred(s)) << "condition not reached; state " << json::write(s);
    return s;
  }

  // Splash, menu, tiger selection, game: the way a player gets to the board.
  json::Value startGame(int tigers) {
    runUntil([](const json::Value& s) { return isScene(s, "MenuScreen"); });
    ok("click Start");
    ok("click " + std::to_string(tigers));
    return runUntil([](const json::Value& s) { return isScene(s, "GamePlayMain"); });
  }

  // The goats may move (or the game is over).
  static bool goatsTurn(const json::Value& s) {
    return s["GameOver"].asBool() || (s["Playable"].asBool() && s["TurnFor"].asString() == "Goat");
  }

  // Taps the goat on `from` and then the point `to`, checks that the move was accepted, and plays
  // on until the tigers have replied and the goats may move again.
  json::Value goatMove(Point from, Point to) {
    json::Value picked = ok(tapLine(from));
    EXPECT_EQ(picked["target"], json::Value("Goat(Clone)")) << "no goat on the point";
    ok(tapLine(to));
    json::Value s = state();
    EXPECT_FALSE(s["Playable"].asBool())
        << "move " << from.row << from.col << "->" << to.row << to.col << " refused";
    return runUntil(goatsTurn);
  }

  // The first goat, in the order of the pieces, that can step to an empty point moves to the
  // first such point; false when no goat can.
  bool firstGoatMove() {
    const json::Value s = state();
    for (const json::Value& piece : s["pieces"].asArray()) {
      if (piece["tag"].asString() != "Goat") continue;
      const Point from{static_cast<int>(piece["row"].asNumber()),
                       static_cast<int>(piece["col"].asNumber())};
      if (ok(tapLine(from))["target"].asString() != "Goat(Clone)") continue;  // one on top
      const json::Value after = state();
      for (const json::Value& to : after["TempGoatCells"].asArray()) {
        const Point p{static_cast<int>(to[0].asNumber()), static_cast<int>(to[1].asNumber())};
        const json::Value& cell =
            after["board"][static_cast<size_t>(p.row)][static_cast<size_t>(p.col)];
        if (cell[0].asNumber() != 0 || cell[1].asNumber() != 0) continue;
        goatMove(from, p);
        return true;
      }
    }
    return false;
  }

  static std::string tapLine(Point p) {
    return "tap " + std::to_string(p.row) + " " + std::to_string(p.col);
  }
  static bool isScene(const json::Value& s, const char* name) {
    return s["scene"].asString() == name && !s["transition"].asBool();
  }

 private:
  TempDir dir_{TempDir::forTest("driver")};
  std::unique_ptr<Driver> driver_;
};

// --- reading a snapshot ---

// The live pieces standing on a point, in creation order.
inline std::vector<json::Value> piecesAt(const json::Value& s, Point p) {
  std::vector<json::Value> out;
  for (const json::Value& piece : s["pieces"].asArray())
    if (piece["row"] == json::Value(p.row) && piece["col"] == json::Value(p.col))
      out.push_back(piece);
  return out;
}

inline std::vector<json::Value> piecesTagged(const json::Value& s, const std::string& tag) {
  std::vector<json::Value> out;
  for (const json::Value& piece : s["pieces"].asArray())
    if (piece["tag"].asString() == tag) out.push_back(piece);
  return out;
}

inline json::Value counts(const json::Value& s, Point p) {
  return s["board"][p.row][p.col];
}

inline json::Value color(float r, float g, float b, float a) {
  return json::Value::array().push(r).push(g).push(b).push(a);
}

}  // namespace tg::testing
