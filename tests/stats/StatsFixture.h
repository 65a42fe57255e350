#pragma once

// The fixture of the statistics tests: a world that holds the game screen's texts, a data
// directory of its own, and the statistics back at the values of a fresh start. A game is played
// as the game driver plays it: load at the scene's start, moves counted on screen, then the end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Storage.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "shell/Notice.h"
#include "shell/ScreenFlowHandler.h"
#include "stats/Arithmetic.h"
#include "stats/RecordFiles.h"
#include "stats/Statistics.h"
#include "tests/TempDir.h"

namespace tg::stats_test {

using S = ScreenFlowHandler;
namespace fs = std::filesystem;

// A text the statistics never write, so an untouched field shows.
inline const std::string kUntouched = "?";

// Every statistic at once, for comparisons that name all of them.
struct Record {
  int32_t HighScore, AttemptAmt, winAmt, WinPercentage, avgMoves, minMoves;
  std::vector<int32_t> AvgMovesCalc;
  bool operator==(const Record&) const = default;
};
inline void PrintTo(const Record& r, std::ostream* os) {
  *os << "{" << r.HighScore << "," << r.AttemptAmt << "," << r.winAmt << "," << r.WinPercentage
      << "," << r.avgMoves << "," << r.minMoves << " |";
  for (int32_t m : r.AvgMovesCalc) *os << " " << m;
  *os << "}";
}
inline Record record() {
  return {S::HighScore, S::AttemptAmt, S::winAmt,      S::WinPercentage,
          S::avgMoves,  S::minMoves,   S::AvgMovesCalc};
}
inline void setRecord(const Record& r) {
  S::HighScore = r.HighScore;
  S::AttemptAmt = r.AttemptAmt;
  S::winAmt = r.winAmt;
  S::WinPercentage = r.WinPercentage;
  S::avgMoves = r.avgMoves;
  S::minMoves = r.minMoves;
  S::AvgMovesCalc = r.AvgMovesCalc;
}

// The line of the record's notice, on a screen of the test's world.
class NoticeOnScreen {
 public:
  explicit NoticeOnScreen(World& world) : world_(world) {
    GameObject& board = world.create("NoticeBoard");
    notice_ = Ref<Notice>(board.ref());
    GameObject& line = world.create("Notice");
    line.add<Text>();
    board.add<Notice>().Line = line.ref();
  }
  // The line on screen after the next frame, or empty.
  std::string shown() {
    world_.frame(0.1);
    const Notice* n = notice_.get();
    const Text* t = n ? n->Line.get() : nullptr;
    return t && t->gameObject().activeSelf() ? t->text : "";
  }
  // Frames until the line is gone again.
  void waitOut() {
    for (double t = 0; t <= Notice::kSeconds; t += 0.5) world_.frame(0.5);
  }

 private:
  World& world_;
  Ref<Notice> notice_;
};

class StatsTest : public ::testing::Test {
 protected:
  StatsTest() {
    resetAll();
    auto text = [this](const std::string& name) {
      GameObject& o = world.create(name);
      o.add<Text>(kUntouched);
      return Ref<Text>(o.ref());
    };
    texts.points = text("points");
    texts.HighScore = text("HighScore");
    texts.CurrentScore = text("CurrentScore");
    texts.HighScoreSmall = text("HighScoreSmall");
    for (int i = 0; i < 7; ++i) texts.Informations.push_back(text("Info" + std::to_string(i)));
  }
  ~StatsTest() override { resetAll(); }

  static void resetAll() {
    S::ResetStatics();
    RecordFiles::ResetStatics();
    Notice::ResetStatics();
  }

  // The scene's start: the stored record is loaded and the game's move counter starts at zero.
  void startGame() {
    Statistics::GetStoredData(texts, store);
    texts.Informations[1]->text = "0";
  }
  // The end of a game after `moves` goat moves; a goats' win is counted before the record closes.
  void endGame(bool won, int32_t moves) {
    texts.Informations[1]->text = std::to_string(moves);
    if (won) S::winAmt = arith::add(S::winAmt, 1);
    Statistics::CalcMoves(won, texts, store);
  }

  // The four score texts: points, HighScore, CurrentScore, HighScoreSmall.
  std::array<std::string, 4> scoreTexts() const {
    return {texts.points->text, texts.HighScore->text, texts.CurrentScore->text,
            texts.HighScoreSmall->text};
  }
  // Informations [2] to [6].
  std::array<std::string, 5> infoTexts() const {
    std::array<std::string, 5> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = texts.Informations[i + 2]->text;
    return out;
  }
  std::string scoreFile() const { return storage::read(store.FilePath).value_or("<missing>"); }
  std::string movesFile() const { return storage::read(store.MovesStore).value_or("<missing>"); }
  void writeFile(const std::string& path, const std::string& content) const {
    ASSERT_TRUE(storage::writeAtomic(path, content));
  }

  std::vector<std::string> log;
  tgtest::TempDir folder{tgtest::TempDir::forTest("stats")};
  fs::path dir = folder.path();
  StatsStore store =
      StatsStore::inDirectory(dir.string(), [this](const std::string& l) { log.push_back(l); });
  HeadlessServices services{dir.string()};
  World world{services};
  GameTexts texts;
};

}  // namespace tg::stats_test
