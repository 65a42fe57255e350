// A record that is there but cannot be read is kept; a save cut short between the two files is
// finished at the next start; a folder that another copy of the game owns takes no save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StatsFixture.h"
#include "platform/Storage.h"

namespace tg::stats_test {
namespace {

const std::string kUnreadable = "Your record cannot be read: kept, not saved";

// Both files as an earlier version left them, with one file that cannot be read; two games are
// played on. Nothing is written over the record, the player is told once, and once the file can be
// read again the record goes on from what was kept.
TEST_F(StatsTest, ARecordThatCannotBeReadIsKeptAndNeverReplaced) {
  struct Case {
    const char* name;
    bool scoreBlocked;  // else the moves file
  };
  for (const Case c : {Case{"score file", true}, Case{"moves file", false}}) {
    SCOPED_TRACE(c.name);
    resetAll();
    fs::remove_all(dir);
    fs::create_directories(dir);
    NoticeOnScreen notice(world);
    writeFile(store.FilePath, "5000,40,20,50,30,25\n");
    writeFile(store.MovesStore, "0,30,25\n");
    const std::string blocked = c.scoreBlocked ? store.FilePath : store.MovesStore;
    const std::string aside = blocked + ".aside";
    fs::rename(blocked, aside);
    fs::create_directory(blocked);  // something there that no read gets through, for every user

    log.clear();
    startGame();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(blocked), std::string::npos) << log[0];
    EXPECT_EQ(notice.shown(), kUnreadable);
    endGame(true, 12);
    notice.waitOut();
    startGame();
    endGame(false, 40);
    EXPECT_EQ(notice.shown(), "") << "told once";
    EXPECT_TRUE(fs::is_directory(blocked));
    const std::string other = c.scoreBlocked ? movesFile() : scoreFile();
    EXPECT_EQ(other, c.scoreBlocked ? "0,30,25\n" : "5000,40,20,50,30,25\n");

    // The player mends it: the record is read again and saved from there.
    fs::remove(blocked);
    fs::rename(aside, blocked);
    startGame();
    EXPECT_EQ(record(), (Record{5000, 41, 20, 50, 30, 25, {30, 25}}));
    endGame(false, 10);
    EXPECT_EQ(scoreFile(), "5000,41,20,48,30,25\n");
    EXPECT_EQ(movesFile(), "0,30,25\n");
  }
}

TEST_F(StatsTest, AFileWithoutReadPermissionIsKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  writeFile(store.FilePath, "5000,40,20,50,30,25\n");
  fs::permissions(store.FilePath, fs::perms::none);
  startGame();
  endGame(true, 12);
  fs::permissions(store.FilePath, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(scoreFile(), "5000,40,20,50,30,25\n");
  EXPECT_EQ(movesFile(), "<missing>");
}

// A pipe or a link to a device in the score file's place is not a record: it is read as missing,
// without waiting or filling the memory, and the next save puts the record there.
TEST_F(StatsTest, APipeOrADeviceIsReadAsMissingAndReplaced) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "pipe" : "device");
#ifdef __EMSCRIPTEN__
    // The web's file layer makes a plain file for a pipe: only the device is there to be read.
    if (pipe) continue;
#endif
    resetAll();
    fs::remove(store.FilePath);
    fs::remove(store.MovesStore);
    if (pipe)
      ASSERT_EQ(::mkfifo(store.FilePath.c_str(), 0644), 0);
    else
      fs::create_symlink("/dev/zero", store.FilePath);
    log.clear();
    startGame();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not a regular file"), std::string::npos) << log[0];
    endGame(true, 30);
    EXPECT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
  }
}

// What a kill leaves at each instant of a save: the journal of the new pair is whole, and the two
// files are old, half new, or new. The next start reads the new pair, puts it in both files and
// drops the journal.
TEST_F(StatsTest, ASaveCutShortIsFinishedAtTheNextStart) {
  const std::string journal = (dir / RecordFiles::kJournalName).string();
  const std::string oldScore = "1111,1,1,100,30,30\n", oldMoves = "0,30\n";
  const std::string newScore = "1333,3,2,66,25,20\n", newMoves = "0,30,20\n";
  struct Case {
    const char* after;
    std::string score, moves;
  };
  for (const Case& c :
       {Case{"the journal", oldScore, oldMoves}, Case{"the score file", newScore, oldMoves},
        Case{"the moves file", newScore, newMoves}}) {
    SCOPED_TRACE(std::string("killed after ") + c.after);
    resetAll();
    writeFile(journal, newScore + newMoves);
    writeFile(store.FilePath, c.score);
    writeFile(store.MovesStore, c.moves);
    startGame();
    EXPECT_EQ(record(), (Record{1333, 4, 2, 66, 25, 20, {30, 20}}));
    EXPECT_EQ(scoreFile(), newScore);
    EXPECT_EQ(movesFile(), newMoves);
    EXPECT_FALSE(fs::exists(journal));
  }
}

// A journal that is not a whole save (only a hand could make one) is dropped with one log line;
// the files are read as they are.
TEST_F(StatsTest, AJournalThatIsNotAWholeSaveIsDropped) {
  const std::string journal = (dir / RecordFiles::kJournalName).string();
  for (const char* text : {"", "1333,3,2,66,25,20\n", "1333,3,2,66,25,20\n0,x\n",
                           "1333,3,2\n0,30\n", "1333,3,2,66,25,20\n0,30\nmore\n"}) {
    SCOPED_TRACE(text);
    resetAll();
    writeFile(journal, text);
    writeFile(store.FilePath, "1111,1,1,100,30,30\n");
    writeFile(store.MovesStore, "0,30\n");
    log.clear();
    startGame();
    EXPECT_EQ(record(), (Record{1111, 2, 1, 100, 30, 30, {30}}));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(fs::exists(journal));
  }
}

// A second copy of the game on the folder: it reads the record (a half-done save of the first copy
// included) but never writes, and a save says why in the log.
TEST_F(StatsTest, AFolderOwnedByAnotherCopyTakesNoSave) {
  const std::string journal = (dir / RecordFiles::kJournalName).string();
  writeFile(store.FilePath, "1111,1,1,100,30,30\n");
  writeFile(store.MovesStore, "0,30\n");
  writeFile(journal, "1333,3,2,66,25,20\n0,30,20\n");
  storage::refuseWritesIn(dir.string());
  startGame();
  EXPECT_EQ(record(), (Record{1333, 4, 2, 66, 25, 20, {30, 20}}));
  log.clear();
  endGame(true, 10);
  storage::allowWritesIn(dir.string());
  EXPECT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
  EXPECT_EQ(movesFile(), "0,30\n");
  EXPECT_TRUE(fs::exists(journal));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("another copy"), std::string::npos) << log[1];
}

}  // namespace
}  // namespace tg::stats_test
