// The sprite cache's files: the input as a cached sprite in a cache folder, read for the size and
// the key that its header names (a file for any other size or key is damaged by definition). A
// read gives the pixels of a picture of the size its header says, or removes the file; pixels
// that read write back as the very same bytes, and read into padded rows as the same rows.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Storage.h"
#include "platform/sdl/SpriteDisk.h"

namespace {

template <class T>
T field(std::string_view in, size_t at, T otherwise) {
  if (in.size() < at + sizeof(T)) return otherwise;
  T v;
  std::memcpy(&v, in.data() + at, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tgfuzz::Folder folder("tg-fuzz-sprites");
  const std::string_view in = tgfuzz::text(data, size);
  // The size the picture was drawn for, as a window of up to 16384 pixels a side asks for it.
  const int w = static_cast<int>(field<uint32_t>(in, 8, 4) % 16385);
  const int h = static_cast<int>(field<uint32_t>(in, 12, 4) % 16385);
  const uint64_t key = field<uint64_t>(in, 24, 0);
  const std::string name = tg::SpriteDisk::fileName("goat", w, h, key);
  if (name.empty()) return 0;

  folder.clear();
  folder.write(name, in);
  tg::SpriteDisk disk(folder.path());
  tgfuzz::check(disk.usable(), "the cache folder opens");
  const std::optional<tg::SpriteDisk::Pixels> got = disk.read(name, w, h, key);
  if (!got) {
    tgfuzz::check(!folder.has(name), "a file that does not read is removed");
    return 0;
  }
  tgfuzz::check(got->w > 0 && got->h > 0 && got->w <= w + 1 && got->h <= h + 1,
                "the picture is about the size it was drawn for");
  tgfuzz::check(got->rgba.size() == static_cast<size_t>(got->w) * got->h * 4,
                "the pixels fill the picture");
  // Read again into rows with padding after each (as a texture's memory may be): the same rows.
  const size_t row = static_cast<size_t>(got->w) * 4;
  std::string padded;
  tgfuzz::check(disk.readInto(name, w, h, key,
                              [&](int pw, int ph, int* pitch) -> void* {
                                *pitch = pw * 4 + 4;
                                padded.assign(static_cast<size_t>(*pitch) * ph, '\0');
                                return padded.data();
                              }),
                "a file that reads reads again into padded rows");
  for (int y = 0; y < got->h; ++y)
    tgfuzz::check(padded.compare(y * (row + 4), row, got->rgba, y * row, row) == 0,
                  "every padded row holds the row read");
  disk.write(name, w, h, key, got->w, got->h, got->rgba.data(), got->w * 4);
  const std::optional<std::string> again = tg::storage::read(folder / name);
  tgfuzz::check(again && *again == in, "pixels that read write back as the same file");
  return 0;
}
