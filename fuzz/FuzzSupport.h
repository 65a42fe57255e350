#pragma once

// What the fuzz targets share: a folder of their own for the files an input becomes, emptied
// before each input, and a check that stops the run with a message when a property fails.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tgfuzz {

// Stops the run as a crash, so that libFuzzer keeps the input that broke the property.
inline void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz property failed: %s\n", what);
  std::abort();
}

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The sections of an input separated by the record separator byte (0x1e), at most `most` of them;
// the last section holds the rest.
inline std::vector<std::string> sections(std::string_view in, size_t most) {
  std::vector<std::string> out;
  while (out.size() + 1 < most) {
    const size_t sep = in.find('\x1e');
    if (sep == std::string_view::npos) break;
    out.emplace_back(in.substr(0, sep));
    in.remove_prefix(sep + 1);
  }
  out.emplace_back(in);
  return out;
}

// One folder for the whole run, under the system's temporary folder, removed at exit.
class Folder {
 public:
  explicit Folder(const char* label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(label) + "-XXXXXX")).string();
    check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    path_ = pattern;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Everything in the folder goes, the folder stays.
  void clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }
  void write(const std::string& name, std::string_view content) const {
    std::ofstream(*this / name, std::ios::binary).write(content.data(), content.size());
  }
  bool has(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(*this / name, ec);
  }

 private:
  std::string path_;
};

}  // namespace tgfuzz
