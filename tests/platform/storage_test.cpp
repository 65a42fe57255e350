#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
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
  const std::string path = file("stats.txt");
  ASSERT_TRUE(storage::writeAtomic(path, "old"));
  fs::create_directory(dir / ".stats.txt.tmp");  // the temporary cannot be created
  EXPECT_FALSE(storage::writeAtomic(path, "new"));
  EXPECT_EQ(storage::read(path), "old");
  fs::remove(dir / ".stats.txt.tmp");

  fs::create_directory(dir / "taken");  // the rename over the target fails
  EXPECT_FALSE(storage::writeAtomic(file("taken"), "new"));
  EXPECT_EQ(entries().size(), 2u) << "no temporary file is left behind";
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

}  // namespace
}  // namespace tg
