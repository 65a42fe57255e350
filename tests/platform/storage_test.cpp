#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Storage.h"
#include "tests/TempDir.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder / "data";
    ASSERT_TRUE(storage::makeDirectories(dir.string()));
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
  }
  std::string file(const std::string& name) const { return (dir / name).string(); }

  tgtest::TempDir folder{tgtest::TempDir::forTest("storage")};
  fs::path dir;
};

TEST_F(StorageTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  const std::string path = file("stats.txt");
  ASSERT_TRUE(storage::writeAtomic(path, std::string(4096, 'x')));
  ASSERT_TRUE(storage::writeAtomic(path, "3 1\n"));
  EXPECT_EQ(storage::read(path), "3 1\n");
  ASSERT_TRUE(storage::writeAtomic(path, ""));
  EXPECT_EQ(storage::read(path), "");
  EXPECT_TRUE(storage::exists(path));
  EXPECT_EQ(entries(), std::vector<std::string>{"stats.txt"});
}

TEST_F(StorageTest, AMissingFileReadsAsNothing) {
  EXPECT_EQ(storage::read(file("never-written")), std::nullopt);
  EXPECT_FALSE(storage::exists(file("never-written")));
}

TEST_F(StorageTest, AWriteIntoAMissingDirectoryFailsAndCreatesNothing) {
  EXPECT_FALSE(storage::writeAtomic(file("gone/stats.txt"), "1"));
  EXPECT_TRUE(entries().empty());
}

TEST_F(StorageTest, AWriteIntoAReadOnlyDirectoryFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  const std::string path = file("stats.txt");
  ASSERT_TRUE(storage::writeAtomic(path, "old"));
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(storage::writeAtomic(path, "new"));
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(storage::read(path), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"stats.txt"});
}

// The same failures as an unwritable directory, made in a way that binds every user.
TEST_F(StorageTest, AFailedWriteKeepsTheOldFileAndCleansUp) {
#ifndef __EMSCRIPTEN__
  // The temporary's name outgrows what the file system takes. (The web's file layer cuts such a
  // name to fit instead of refusing it, so there only the second failure is made.)
  const std::string longName(240, 'n');
  EXPECT_FALSE(storage::writeAtomic(file(longName), "new"));
#endif

  fs::create_directory(dir / "taken");  // the rename over the target fails
  EXPECT_FALSE(storage::writeAtomic(file("taken"), "new"));
  EXPECT_EQ(entries(), std::vector<std::string>{"taken"}) << "no temporary file is left behind";
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

// Whatever was planted at the temporary name of earlier versions, the save goes to its own new
// file: a link there is not followed, a directory there does not stop it.
TEST_F(StorageTest, APlantedTemporaryIsNeverWrittenThrough) {
  const std::string victim = file("victim");
  ASSERT_TRUE(storage::writeAtomic(victim, "precious"));
  fs::create_symlink(victim, dir / ".stats.txt.tmp");
  ASSERT_TRUE(storage::writeAtomic(file("stats.txt"), "new"));
  EXPECT_EQ(storage::read(victim), "precious");
  EXPECT_EQ(storage::read(file("stats.txt")), "new");
  fs::remove(dir / ".stats.txt.tmp");
  fs::create_directory(dir / ".stats.txt.tmp");
  EXPECT_TRUE(storage::writeAtomic(file("stats.txt"), "newer"));
  EXPECT_EQ(storage::read(file("stats.txt")), "newer");
}

// Two processes saving one file at once never take each other's temporary.
TEST_F(StorageTest, TwoWritersOfOneFileNeverFail) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web has no second process to write at the same time";
#endif
  const std::string path = file("stats.txt");
  constexpr int kSaves = 400;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int failed = 0;
    for (int i = 0; i < kSaves; ++i) failed += !storage::writeAtomic(path, "child", false);
    ::_exit(failed == 0 ? 0 : 1);
  }
  int failed = 0;
  for (int i = 0; i < kSaves; ++i) failed += !storage::writeAtomic(path, "parent", false);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
  EXPECT_EQ(entries(), std::vector<std::string>{"stats.txt"});
}

// What a killed save leaves goes at the next start; everything else stays, and a link is removed
// itself, never what it points to.
TEST_F(StorageTest, StaleTemporariesAreRemovedAndNothingElse) {
  const fs::path outside = dir / "outside";
  fs::create_directory(outside);
  ASSERT_TRUE(storage::writeAtomic((outside / "kept.tmp").string(), "x"));
  fs::create_directory(dir / "data");
  const fs::path data = dir / "data";
  for (const char* name :
       {".Score.txt.tmp", ".Score.txt.3f2-0-00000000abcd.tmp", "Score.txt", "notes.tmp", ".hidden"})
    ASSERT_TRUE(storage::writeAtomic((data / name).string(), "x"));
  fs::create_symlink(outside / "kept.tmp", data / ".audio.txt.tmp");
  fs::create_directory(data / ".folder.tmp");

  EXPECT_EQ(storage::removeStaleTemporaries(data.string()), 3);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".folder.tmp", ".hidden", "Score.txt", "notes.tmp"}));
  EXPECT_EQ(storage::read((outside / "kept.tmp").string()), "x");
}

// Only a regular file is read, never waiting and never past the cap; each other thing at the path
// says what it is, so that a record that is there but unreadable can be told from a missing one.
TEST_F(StorageTest, OnlyRegularFilesAreReadAndEveryOtherThingSaysWhatItIs) {
  using storage::Found;
  ASSERT_TRUE(storage::writeAtomic(file("plain"), "1,2\n"));
  fs::create_symlink(file("plain"), dir / "link-to-plain");
  fs::create_symlink(file("nowhere"), dir / "dangling");
  fs::create_symlink("/dev/zero", dir / "zero");
  ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  ASSERT_TRUE(storage::writeAtomic(file("big"), std::string(2000, '7')));

  const struct {
    const char* name;
    Found found;
  } cases[] = {
      {"plain", Found::kText},        {"link-to-plain", Found::kText}, {"missing", Found::kMissing},
      {"dangling", Found::kMissing},  {"zero", Found::kNotAFile},      {"fifo", Found::kNotAFile},
      {"folder", Found::kUnreadable}, {"big", Found::kTooBig},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef __EMSCRIPTEN__
    // The web's file layer makes a plain file for a pipe: there is no pipe to read there.
    if (std::string_view(c.name) == "fifo") continue;
#endif
    const storage::ReadResult r = storage::readFile(file(c.name), 1000);
    EXPECT_EQ(r.found, c.found) << r.why();
    EXPECT_EQ(storage::read(file(c.name), 1000).has_value(), c.found == Found::kText);
  }
  EXPECT_EQ(storage::read(file("link-to-plain")), "1,2\n");
  EXPECT_EQ(storage::read(file("big"), 2000), std::string(2000, '7')) << "the cap is inclusive";
}

// A file may hold more than its size said when it was opened (one that grew, or one the system
// makes as it is read, whose size shows as 0): it is read to its end, and never past the cap.
TEST_F(StorageTest, AFileLongerThanItsSizeSeenIsReadToItsEnd) {
  const std::string grown = "/proc/self/status";
  struct stat st {};
  if (::stat(grown.c_str(), &st) != 0 || st.st_size != 0) GTEST_SKIP() << "no such file here";
  const storage::ReadResult whole = storage::readFile(grown, storage::kDataFileCap);
  ASSERT_EQ(whole.found, storage::Found::kText) << whole.why();
  EXPECT_EQ(whole.text.rfind("Name:", 0), 0u);
  EXPECT_EQ(whole.text.back(), '\n');
  EXPECT_EQ(storage::readFile(grown, whole.text.size() / 2).found, storage::Found::kTooBig);
}

TEST_F(StorageTest, AFileWithoutReadPermissionIsUnreadableNotMissing) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  ASSERT_TRUE(storage::writeAtomic(file("locked"), "1"));
  fs::permissions(file("locked"), fs::perms::none);
  EXPECT_EQ(storage::readFile(file("locked")).found, storage::Found::kUnreadable);
}

// A folder owned by another copy of the game takes no write, by any spelling of its path.
TEST_F(StorageTest, WritesRefusedInAFolderFailAndKeepTheOldFile) {
  const std::string path = file("stats.txt");
  ASSERT_TRUE(storage::writeAtomic(path, "old"));
  storage::refuseWritesIn((dir / "." / "").string());
  EXPECT_TRUE(storage::writesRefusedIn(dir.string()));
  EXPECT_FALSE(storage::writeAtomic(path, "new"));
  EXPECT_EQ(storage::read(path), "old");
  EXPECT_TRUE(storage::writeAtomic(file("../elsewhere.txt"), "x")) << "only that folder";
  storage::allowWritesIn(dir.string());
  EXPECT_TRUE(storage::writeAtomic(path, "new"));
  EXPECT_EQ(entries(), std::vector<std::string>{"stats.txt"});
}

}  // namespace
}  // namespace tg
