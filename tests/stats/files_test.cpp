#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "StatsFixture.h"

namespace tg::stats_test {
namespace {

using Infos = std::array<std::string, 5>;

TEST_F(StatsTest, NoFilesStartFromTheFreshRecordAndCountTheAttempt) {
  startGame();
  EXPECT_EQ(record(), (Record{0, 1, 0, 0, 1, 1000, {}}));
  EXPECT_EQ(infoTexts(), (Infos{"0", "0", kUntouched, kUntouched, kUntouched}));
  EXPECT_EQ(texts.points->text, "0");
  EXPECT_EQ(texts.HighScoreSmall->text, "HIGHEST : 0");
  EXPECT_TRUE(log.empty());  // a missing file is no fault
}

TEST_F(StatsTest, StoredFilesLoadShowAndCountTheNewAttempt) {
  writeFile(store.FilePath, "1111,1,1,100,30,30\n");
  writeFile(store.MovesStore, "0,30\n");
  startGame();
  EXPECT_EQ(record(), (Record{1111, 2, 1, 100, 30, 30, {30}}));
  EXPECT_EQ(infoTexts(), (Infos{"1", "1", "100", "30", "30"}));  // the count before this game
  EXPECT_EQ(texts.points->text, "1111");
  EXPECT_EQ(texts.HighScoreSmall->text, "HIGHEST : 1111");
  EXPECT_TRUE(log.empty());

  S::Points = 555;  // later in the run the last game's score shows instead
  startGame();
  EXPECT_EQ(texts.points->text, "555");
}

// Lines the reader takes, beyond the ones the writer makes: extra fields and lines, white space
// around numbers, no final line feed, both ends of the range.
TEST_F(StatsTest, ScoreLinesThatHoldTheFormatLoadTheirFirstSixFields) {
  struct Case {
    const char* text;
    Record loaded;  // before the attempt of the new game is counted
  };
  const Case cases[] = {
      {"1111,1,1,100,30,30,99\n", {1111, 1, 1, 100, 30, 30, {}}},
      {"1111,1,1,100,30,30,not read,\n", {1111, 1, 1, 100, 30, 30, {}}},
      {"1111,1,1,100,30,30\ngarbage\n", {1111, 1, 1, 100, 30, 30, {}}},
      {" 1111 ,\t1, 1 ,100,30 , 30\r\n", {1111, 1, 1, 100, 30, 30, {}}},
      {"5,2,1,50,7,7", {5, 2, 1, 50, 7, 7, {}}},
      {"-2147483648,2147483647,-1,0,-0,1000\n", {-2147483648, 2147483647, -1, 0, 0, 1000, {}}},
  };
  for (const Case& c : cases) {
    S::ResetStatics();
    writeFile(store.FilePath, c.text);
    Statistics::GetStoredData(texts, store);
    S::AttemptAmt = arith::add(S::AttemptAmt, -1);
    EXPECT_EQ(record(), c.loaded) << c.text;
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(StatsTest, TheMovesLineDropsEveryZero) {
  struct Case {
    const char* text;
    std::vector<int32_t> list;
  };
  const Case cases[] = {
      {"0\n", {}},           {"0,30,0,20\n", {30, 20}},
      {"0,0,0", {}},         {" 0 , 30 ,-4\r\n9\n", {30, -4}},
      {"30,20\n", {30, 20}},
  };
  for (const Case& c : cases) {
    S::AvgMovesCalc = {99, 98};
    writeFile(store.MovesStore, c.text);
    Statistics::GetStoredData(texts, store);
    EXPECT_EQ(S::AvgMovesCalc, c.list) << c.text;
  }
  EXPECT_TRUE(log.empty());
}

// The writer's own lines read back as the record that wrote them.
TEST_F(StatsTest, WhatIsWrittenReadsBack) {
  const Record saved{-3, 2147483647, -2147483648, 66, 25, 20, {30, -1, 20, 2147483647}};
  setRecord(saved);
  ASSERT_TRUE(Statistics::WriteToFile("-3", store));
  EXPECT_EQ(scoreFile(), "-3,2147483647,-2147483648,66,25,20\n");
  EXPECT_EQ(movesFile(), "0,30,-1,20,2147483647\n");
  S::ResetStatics();
  Statistics::GetStoredData(texts, store);
  S::AttemptAmt = arith::add(S::AttemptAmt, -1);
  EXPECT_EQ(record(), saved);
}

// Writes over the file where it is, without truncating it, until its modification time shows it.
void writeInPlace(const std::string& path, const std::string& content) {
  const auto before = fs::last_write_time(path);
  for (;;) {
    {
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      ASSERT_TRUE(f << content);
    }
    if (fs::last_write_time(path) != before) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The game takes back what it saved without reading it again, but only while nothing touched the
// file since: a file changed by another hand, even to the same size, is read as it is now.
TEST_F(StatsTest, AFileChangedSinceTheSaveIsReadAsItIsNow) {
  const std::string otherScore = "2222,2,2,100,20,20\n", otherMoves = "0,40\n";
  struct Case {
    const char* name;
    std::function<void(const StatsStore&)> change;
    Record loaded;  // the attempt of the new game counted
    bool rootSkips = false;
  };
  const Case cases[] = {
      {"the score file replaced",
       [&](const StatsStore& s) { ASSERT_TRUE(storage::writeAtomic(s.FilePath, otherScore)); },
       {2222, 3, 2, 100, 20, 20, {30}}},
      {"the moves file written over in place",
       [&](const StatsStore& s) { writeInPlace(s.MovesStore, otherMoves); },
       {1111, 2, 1, 100, 30, 30, {40}}},
      {"the moves file removed",
       [](const StatsStore& s) { fs::remove(s.MovesStore); },
       {1111, 2, 1, 100, 30, 30, {}}},
      {"the score file made unreadable",
       [](const StatsStore& s) { fs::permissions(s.FilePath, fs::perms::none); },
       {0, 1, 0, 0, 1, 1000, {30}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rootSkips && ::geteuid() == 0) continue;  // permissions do not bind the super-user
    resetAll();
    setRecord({1111, 1, 1, 100, 30, 30, {30}});
    ASSERT_TRUE(Statistics::WriteToFile("1111", store));
    ASSERT_EQ(scoreFile().size(), otherScore.size());
    ASSERT_EQ(movesFile().size(), otherMoves.size());
    c.change(store);
    S::ResetStatics();
    startGame();
    EXPECT_EQ(record(), c.loaded);
    EXPECT_EQ(RecordFiles::Kept(store), c.rootSkips);
    fs::permissions(store.FilePath, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// A save of the record the files already hold writes nothing, but only while they hold it as the
// game saved it: whatever another hand changed since is put back, and a journal left in the
// folder (that the next start would finish over the record) is dropped.
TEST_F(StatsTest, ASaveOfTheSameRecordPutsBackWhatAnotherHandChanged) {
  const std::string journal = (dir / RecordFiles::kJournalName).string();
  struct Case {
    const char* name;
    std::function<void(const StatsStore&)> change;
  };
  const Case cases[] = {
      {"nothing", [](const StatsStore&) {}},
      {"the score file replaced",
       [](const StatsStore& s) { ASSERT_TRUE(storage::writeAtomic(s.FilePath, "2222,2,2,1\n")); }},
      {"the moves file written over in place",
       [](const StatsStore& s) { writeInPlace(s.MovesStore, "0,40\n"); }},
      {"the moves file removed", [](const StatsStore& s) { fs::remove(s.MovesStore); }},
      {"a journal left",
       [&](const StatsStore&) {
         ASSERT_TRUE(storage::writeAtomic(journal, "2222,2,2,100,20,20\n0,40\n"));
       }},
  };
  const Record saved{1111, 1, 1, 100, 30, 30, {30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    setRecord(saved);
    ASSERT_TRUE(Statistics::WriteToFile("1111", store));
    c.change(store);
    EXPECT_TRUE(Statistics::WriteToFile("1111", store));
    EXPECT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
    EXPECT_EQ(movesFile(), "0,30\n");
    EXPECT_FALSE(fs::exists(journal));
    resetAll();
    startGame();
    EXPECT_EQ(record(), (Record{1111, 2, 1, 100, 30, 30, {30}}));
  }
}

// A file that is there but does not hold its format is read as missing, whole: nothing of it is
// assigned (not even the fields before the fault), it is named once in the log, and the next save
// replaces it.
TEST_F(StatsTest, AMalformedFileIsReadAsMissingWhole) {
  struct Case {
    bool scoreFile;  // else the moves file
    std::string text;
  };
  const std::vector<Case> cases = {
      {true, ""},
      {true, "\n"},
      {true, "\n1111,1,1,100,30,30\n"},
      {true, "1111,1,1,100,30\n"},
      {true, "1111,1,1,100,30,\n"},
      {true, "1111,1,1,100,,30\n"},
      {true, "1111,1,1,100,30, \n"},
      {true, "1111,1,x,100,30,30\n"},
      {true, "1111,1,1,100,30,30x\n"},
      {true, "1111,1,1 1,100,30,30\n"},
      {true, "1111,1,1.5,100,30,30\n"},
      {true, "0x10,1,1,100,30,30\n"},
      {true, "2147483648,1,1,100,30,30\n"},
      {true, "1111,1,1,100,30,-2147483649\n"},
      {true, "1111;1;1;100;30;30\n"},
      {true, std::string("1111,1,1,100,30,3\0", 18) + "0\n"},
      {false, ""},
      {false, "\n0,30\n"},
      {false, "0,,30\n"},
      {false, "0,30,\n"},
      {false, "0,thirty\n"},
      {false, "0,30 20\n"},
      {false, "0,99999999999\n"},
  };
  const Record before{42, 7, 3, 42, 12, 9, {11, 13}};
  for (const Case& c : cases) {
    const std::string& path = c.scoreFile ? store.FilePath : store.MovesStore;
    SCOPED_TRACE(path + " holding \"" + c.text + "\"");
    std::filesystem::remove(store.FilePath);
    std::filesystem::remove(store.MovesStore);
    writeFile(path, c.text);
    setRecord(before);
    log.clear();
    Statistics::GetStoredData(texts, store);
    S::AttemptAmt = arith::add(S::AttemptAmt, -1);
    EXPECT_EQ(record(), before);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  }
  ASSERT_TRUE(Statistics::WriteToFile("42", store));
  EXPECT_EQ(scoreFile(), "42,7,3,42,12,9\n");
  EXPECT_EQ(movesFile(), "0,11,13\n");
}

// Each file stands on its own: a broken score file does not keep the moves from loading.
TEST_F(StatsTest, AMalformedScoreFileStillLetsTheMovesLoad) {
  writeFile(store.FilePath, "garbage\n");
  writeFile(store.MovesStore, "0,30,20\n");
  startGame();
  EXPECT_EQ(record(), (Record{0, 1, 0, 0, 1, 1000, {30, 20}}));
  EXPECT_EQ(log.size(), 1u);
}

// The folder is taken away under the game (a file in its place, which binds every user): the save
// fails as a whole, the player is told once on screen, the game goes on, and the next save after
// the folder is back writes the whole record.
TEST_F(StatsTest, AFailedSaveIsToldOnceKeepsTheOldPairAndIsRetried) {
  NoticeOnScreen notice(world);
  startGame();
  endGame(true, 30);
  ASSERT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
  startGame();
  const fs::path aside = dir.string() + "-aside";
  fs::rename(dir, aside);
  std::ofstream(dir) << "not a folder";

  log.clear();
  endGame(true, 20);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "avg move counted 25");
  EXPECT_NE(log[1].find(store.FilePath), std::string::npos) << log[1];
  EXPECT_EQ(S::HighScore, 2000);
  EXPECT_EQ(texts.HighScoreSmall->text, "HIGHEST : 2000");
  EXPECT_EQ(infoTexts(), (Infos{"2", "2", "100", "25", "20"}));
  EXPECT_EQ(notice.shown(), "Your record was not saved; will try again");
  notice.waitOut();
  EXPECT_FALSE(Statistics::WriteToFile("2000", store));
  EXPECT_EQ(notice.shown(), "") << "told once";

  fs::remove(dir);
  fs::rename(aside, dir);
  EXPECT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
  EXPECT_EQ(movesFile(), "0,30\n");
  EXPECT_TRUE(Statistics::WriteToFile(std::to_string(S::HighScore), store));
  EXPECT_EQ(scoreFile(), "2000,2,2,100,25,20\n");
  EXPECT_EQ(movesFile(), "0,30,20\n");
  EXPECT_FALSE(fs::exists(dir / RecordFiles::kJournalName));
}

}  // namespace
}  // namespace tg::stats_test
