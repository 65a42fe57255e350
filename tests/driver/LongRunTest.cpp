// A driver that plays on for hours: what `log` and `events` have given is let go, a record that
// nobody reads keeps only its newest entries, and neither changes a reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

// The goats' win with one tiger, from the menu back to the menu by `PlayAgain`, which opens
// on the tiger choice.
void playOneGame(Session& game, bool first) {
  if (first) {
    game.startGame(1);
  } else {
    game.ok("click 1");
    game.runUntil([](const Value& st) { return Session::isScene(st, "GamePlayMain"); });
  }
  Value s = game.state();
  for (auto [from, to] : kGoatsWinWithOneTiger) s = game.goatMove(from, to);
  ASSERT_TRUE(s["GameOver"].asBool());
  game.runUntil([](const Value& st) { return st["gameOverPanel"][0].asBool(); });
  game.ok("click PlayAgain");
  game.runUntil([](const Value& st) { return Session::isScene(st, "MenuScreen"); });
}

TEST(LongRun, WhatWasReadIsLetGoAndEveryGameReadsTheSame) {
  Session game;
  HeadlessServices& sys = game.driver().services();
  Value firstLog, firstEvents;
  for (int g = 0; g < 6; ++g) {
    SCOPED_TRACE("game " + std::to_string(g));
    playOneGame(game, g == 0);
    Value log = game.ok("log");
    Value events = game.ok("events");
    // Read, the records are empty again: a game starts with nothing held from the last.
    EXPECT_TRUE(sys.logLines.empty());
    EXPECT_TRUE(sys.sounds.empty());
    EXPECT_TRUE(sys.urls.empty());
    EXPECT_TRUE(sys.headlessAdverts().events.empty());
    EXPECT_EQ(game.ok("log")["log"], Value::array());
    // The first game also holds the start's lines; the one-tiger game plays the same after it.
    if (g == 1) {
      firstLog = log;
      firstEvents = events;
    } else if (g > 1) {
      EXPECT_EQ(log, firstLog);
      EXPECT_EQ(events, firstEvents);
    }
  }
  ASSERT_GT(firstLog["log"].asArray().size(), 10u);
  ASSERT_GT(firstEvents["sounds"].asArray().size(), 10u);
}

TEST(LongRun, AnUnreadRecordKeepsItsNewestEntriesInOrder) {
  Session game;
  game.ok("log");
  game.ok("events");
  HeadlessServices& sys = game.driver().services();
  const size_t written = 3 * kKeptEntries + 17;
  size_t most = 0;
  for (size_t i = 0; i < written; ++i) {
    sys.log("line " + std::to_string(i));
    sys.playSound("clip " + std::to_string(i), 1, false);
    sys.openUrl("https://example.org/" + std::to_string(i));
    most = std::max({most, sys.logLines.size(), sys.sounds.size(), sys.urls.size()});
  }
  EXPECT_LE(most, 2 * kKeptEntries);

  // Whatever the window let go, the reply is the newest entries, in order, up to the last one.
  const auto newest = [&](const Value& list, const std::string& prefix) {
    const auto& entries = list.asArray();
    ASSERT_GE(entries.size(), kKeptEntries);
    ASSERT_LE(entries.size(), 2 * kKeptEntries);
    const size_t first = written - entries.size();
    for (size_t k = 0; k < entries.size(); ++k)
      ASSERT_EQ(entries[k].asString(), prefix + std::to_string(first + k));
  };
  newest(game.ok("log")["log"], "line ");
  Value events = game.ok("events");
  newest(events["sounds"], "clip ");
  newest(events["urls"], "https://example.org/");
  EXPECT_EQ(game.ok("events")["sounds"], Value::array());

  // Under the window nothing is let go.
  for (size_t i = 0; i < kKeptEntries; ++i) sys.log("again " + std::to_string(i));
  const Value again = game.ok("log")["log"];
  ASSERT_EQ(again.asArray().size(), kKeptEntries);
  EXPECT_EQ(again.asArray().front().asString(), "again 0");
}

}  // namespace
}  // namespace tg::testing
