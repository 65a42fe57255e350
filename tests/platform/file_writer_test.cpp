// The writer thread of one file: what it was handed lands whole and in order, the newest last,
// a durable request is flushed once, failures are counted, and nothing handed in is lost when the
// writer goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/FileWriter.h"
#include "platform/Storage.h"
#include "tests/TempDir.h"

namespace tg {
namespace {

TEST(FileWriter, TheNewestContentLandsWholeAndADurableRequestIsFlushedOnce) {
  tgtest::TempDir dir(tgtest::TempDir::forTest("writer"));
  const std::string path = dir.path() + "/audio.txt";
  const unsigned long before = storage::durableWrites();
  {
    FileWriter writer(path);
    for (int i = 0; i < 200; ++i) writer.write(std::to_string(i) + "\n", false);
    writer.wait();
    EXPECT_EQ(storage::read(path), "199\n");
    EXPECT_EQ(storage::durableWrites(), before);
    writer.write("durable\n", true);
    // A newer content before the thread came to it keeps the request durable.
    writer.write("newer\n", false);
    writer.wait();
    EXPECT_EQ(storage::read(path), "newer\n");
    EXPECT_EQ(storage::durableWrites(), before + 1);
    EXPECT_EQ(writer.takeFailures(), 0);
    // Handed in just before the writer goes: written all the same.
    writer.write("last\n", true);
  }
  EXPECT_EQ(storage::read(path), "last\n");
  // Only the file itself is left: no temporary of any write.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileWriter, AFailedWriteIsCountedOnceAndKeepsTheOldFile) {
  tgtest::TempDir dir(tgtest::TempDir::forTest("writer"));
  const std::string path = dir.path() + "/audio.txt";
  ASSERT_TRUE(storage::writeAtomic(path, "old\n"));
  FileWriter writer(path);
  storage::refuseWritesIn(dir.path());
  writer.write("new\n", true);
  writer.wait();
  storage::allowWritesIn(dir.path());
  EXPECT_EQ(writer.takeFailures(), 1);
  EXPECT_EQ(writer.takeFailures(), 0);
  EXPECT_EQ(storage::read(path), "old\n");
}

}  // namespace
}  // namespace tg
