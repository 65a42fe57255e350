#pragma once

// A folder of one test's own, made new by mkdtemp (so two test runs at once never share one) and
// removed with everything in it when the object goes, also after a test took its permissions away.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tgtest {

class TempDir {
 public:
  // A folder under the system's temporary folder whose name starts with `label` (characters
  // other than letters, digits, '.', '-' and '_' become '_').
  explicit TempDir(std::string_view label = "tg-test") {
    std::string name;
    for (char c : label.substr(0, 80))
      name += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
                  ? c
                  : '_';
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    allowRemoval(path_);
    std::filesystem::remove_all(path_, ec);
  }

  const std::string& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const {
    return std::filesystem::path(path_) / name;
  }

  // The label "tg-<what>-<suite>.<test>" of the running test, for a folder that names it.
  static std::string forTest(std::string_view what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string label = "tg-" + std::string(what);
    if (info) label += "-" + std::string(info->test_suite_name()) + "." + info->name();
    return label;
  }

 private:
  // Gives back the owner's rights on every folder inside (links are not followed: only real
  // folders are walked), so that a test that made a folder unreadable or read-only still leaves
  // nothing behind.
  static void allowRemoval(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.symlink_status(ec).type() == fs::file_type::directory) allowRemoval(entry.path());
  }

  std::string path_;
};

}  // namespace tgtest
