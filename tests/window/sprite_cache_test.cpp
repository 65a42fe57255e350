// The sprites' disk copies: the next start reuses them, a changed or damaged copy is never drawn,
// the folder never holds more than its limit, and nothing outside the folder is ever read,
// written or removed through a link. The rasteriser is held only while frames rasterise.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Storage.h"
#include "platform/sdl/ImageCalls.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteDisk.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(sprites_);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  void drawSvg(const std::string& colour, const std::string& name = "dot") {
    std::ofstream(sprites_ / (name + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' "
           "height='10' fill='"
        << colour << "'/></svg>";
  }
  // The red channel that a fresh cache (as at a new start) draws for the sprite.
  int redDrawn(tg::SpriteDiskSettings settings = {}, int size = 32,
               const std::string& name = "dot") {
    tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string(), settings);
    return redOf(cache, name, size);
  }
  int redOf(tg::SpriteCache& cache, const std::string& name, int size = 32) {
    SDL_Texture* t = cache.get(name, size, size);
    if (!t) return -1;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    return static_cast<uint8_t*>(target_->pixels)[0];
  }
  // Our copies in the disk folder, by name.
  std::set<std::string> copies() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(disk_))
      if (e.path().extension() == ".px") out.insert(e.path().filename().string());
    return out;
  }
  fs::path onlyCopy() const {
    std::set<std::string> all = copies();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? fs::path() : disk_ / *all.begin();
  }
  // The sprite whose copies are these names (the part before its size).
  static std::set<std::string> spritesOf(const std::set<std::string>& names) {
    std::set<std::string> out;
    for (const std::string& n : names) out.insert(n.substr(0, n.find('-')));
    return out;
  }
  std::uintmax_t bytesIn(const fs::path& dir) const {
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) total += e.file_size();
    return total;
  }

  tgtest::TempDir root_{tgtest::TempDir::forTest("sprite-cache")};
  fs::path sprites_ = root_ / "sprites";
  fs::path disk_ = root_ / "disk";
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SpriteCacheTest, TheNextStartReusesTheCopyAndAChangedPictureIsDrawnAnew) {
  drawSvg("#ff0000");
  EXPECT_EQ(redDrawn(), 255);
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_EQ(redDrawn(), 255);  // from the copy
  EXPECT_EQ(copies().size(), 1u);

  drawSvg("#000000");
  EXPECT_EQ(redDrawn(), 0) << "a copy of the old picture was drawn";
  EXPECT_EQ(copies().size(), 2u);
}

// A frame that rasterised nothing closes the rasteriser; the next picture not on disk opens it
// again and is drawn as before, and a picture from its copy never opens it.
TEST_F(SpriteCacheTest, AFrameWithoutANewPictureClosesTheRasteriserTheNextOpensIt) {
  drawSvg("#ff0000");
  drawSvg("#00ff00", "other");
  tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string());
  ASSERT_EQ(redOf(cache, "dot"), 255);
  EXPECT_TRUE(tg::ImageCalls::open());
  cache.rest();  // the frame that rasterised it
  EXPECT_TRUE(tg::ImageCalls::open());
  cache.rest();
  // Where the build links the rasteriser it stays.
  const bool late = !tg::ImageCalls::open();
  for (int again = 0; again < 3; ++again) {
    EXPECT_EQ(redOf(cache, "dot", 16 + again), 255) << again;
    EXPECT_EQ(redOf(cache, "other", 16 + again), 0) << again;
    EXPECT_TRUE(tg::ImageCalls::open());
    cache.rest();
    cache.rest();
    EXPECT_EQ(tg::ImageCalls::open(), !late);
  }
  tg::SpriteCache next(renderer_, sprites_.string(), disk_.string());
  EXPECT_EQ(redOf(next, "dot"), 255);
  next.rest();
  EXPECT_EQ(tg::ImageCalls::open(), !late) << "a picture from its copy opened the rasteriser";
}

TEST_F(SpriteCacheTest, ADamagedCopyIsRasterisedAgain) {
  drawSvg("#ff0000");
  ASSERT_EQ(redDrawn(), 255);
  for (const auto& e : fs::directory_iterator(disk_)) fs::resize_file(e.path(), 100);
  EXPECT_EQ(redDrawn(), 255);
  for (const auto& e : fs::directory_iterator(disk_))
    EXPECT_GT(fs::file_size(e.path()), 100u) << "the damaged copy was not replaced";
}

// Whatever stands in a copy's place, the right picture is drawn, the copy is made again as a file
// of its own, and what a link points to is neither read as a copy nor changed.
TEST_F(SpriteCacheTest, WhatStandsInACopysPlaceIsNeverDrawnNorFollowed) {
  const fs::path outside = root_ / "outside.px";
  struct Case {
    const char* what;
    std::function<void(const fs::path& copy)> damage;
  };
  const Case cases[] = {
      {"pixels changed under a sound header",
       [](const fs::path& copy) {
         std::string bytes = tg::storage::read(copy.string()).value();
         std::fill(bytes.begin() + tg::SpriteDisk::kHeaderSize, bytes.end(), '\0');
         std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"noise of the same length",
       [](const fs::path& copy) {
         std::string bytes(fs::file_size(copy), '\0');
         unsigned seed = 7;
         for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
         std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"a header whose size disagrees with the file's",
       [](const fs::path& copy) {
         std::string bytes = tg::storage::read(copy.string()).value();
         bytes[16] = static_cast<char>(bytes[16] - 1);  // the picture's width
         std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"a sound copy of another size under this name",
       [this](const fs::path& copy) {
         {
           tg::SpriteCache other(renderer_, sprites_.string(), (root_ / "other").string());
           other.get("dot", 16, 16);
         }
         fs::path small = fs::directory_iterator(root_ / "other")->path();
         fs::copy_file(small, copy, fs::copy_options::overwrite_existing);
         fs::remove_all(root_ / "other");
       }},
      {"a link to /dev/zero",
       [](const fs::path& copy) {
         fs::remove(copy);
         fs::create_symlink("/dev/zero", copy);
       }},
      {"a link to a file outside the cache",
       [&outside](const fs::path& copy) {
         fs::rename(copy, outside);
         fs::create_symlink(outside, copy);
       }},
      {"a FIFO",
       [](const fs::path& copy) {
         fs::remove(copy);
         ASSERT_EQ(mkfifo(copy.c_str(), 0600), 0);
       }},
  };
  drawSvg("#ff0000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(disk_);
    fs::remove(outside);
    ASSERT_EQ(redDrawn(), 255);
    const fs::path copy = onlyCopy();
    c.damage(copy);
    const std::optional<std::string> before = tg::storage::read(outside.string());

    EXPECT_EQ(redDrawn(), 255);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy))) << "the copy was not made again";
    EXPECT_EQ(tg::storage::read(outside.string()), before) << "a file outside was changed";
    EXPECT_EQ(redDrawn(), 255);  // and the new copy is sound
    EXPECT_EQ(copies().size(), 1u);
  }
}

// Before each write the copies used least recently go, so the folder never holds more than the
// limit; a read counts as a use, also at a later start. Another program's file stays.
TEST_F(SpriteCacheTest, TheFolderNeverHoldsMoreThanItsLimit) {
  const std::uintmax_t one = tg::SpriteDisk::kHeaderSize + 32 * 32 * 4;
  tg::SpriteDiskSettings settings;
  settings.limit = 3 * one + one / 2;
  for (const char* name : {"a", "b", "c", "d", "e", "big"}) drawSvg("#ff0000", name);
  fs::create_directories(disk_);
  std::ofstream(disk_ / "notes.txt") << std::string(2 * one, 'n');
  {
    tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string(), settings);
    for (const char* name : {"a", "b", "c", "d"}) {
      ASSERT_EQ(redOf(cache, name), 255) << name;
      EXPECT_LE(bytesIn(disk_) - fs::file_size(disk_ / "notes.txt"), settings.limit) << name;
    }
  }
  EXPECT_EQ(spritesOf(copies()), (std::set<std::string>{"b", "c", "d"}));
  {
    tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string(), settings);
    ASSERT_EQ(redOf(cache, "b"), 255);  // read back: now the most recent use
    ASSERT_EQ(redOf(cache, "e"), 255);
    EXPECT_EQ(spritesOf(copies()), (std::set<std::string>{"b", "d", "e"}));
    // Larger than the whole limit: drawn, never kept, and nothing goes for it.
    ASSERT_EQ(redOf(cache, "big", 64), 255);
    EXPECT_EQ(spritesOf(copies()), (std::set<std::string>{"b", "d", "e"}));
  }
  EXPECT_EQ(fs::file_size(disk_ / "notes.txt"), 2 * one);

  // A window dragged through many sizes: the limit holds at every one.
  tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string(), settings);
  for (int size = 20; size <= 40; ++size) {
    ASSERT_EQ(redOf(cache, "a", size), 255);
    ASSERT_LE(bytesIn(disk_) - fs::file_size(disk_ / "notes.txt"), settings.limit) << size;
  }
}

TEST_F(SpriteCacheTest, ANewRasteriserDrawsEverythingAnew) {
  drawSvg("#ff0000");
  tg::SpriteDiskSettings first, second;
  first.rasteriser = "SDL2_image 2.6.3, pixels 2";
  second.rasteriser = "SDL2_image 2.8.0, pixels 2";
  ASSERT_EQ(redDrawn(first), 255);
  const std::set<std::string> before = copies();
  ASSERT_EQ(redDrawn(second), 255);
  const std::set<std::string> after = copies();
  EXPECT_EQ(after.size(), 2u) << "the other rasteriser's copy was taken";
  EXPECT_EQ(redDrawn(second), 255);
  EXPECT_EQ(copies(), after) << "the new rasteriser's copy was not reused";
  EXPECT_NE(tg::rasteriserVersion().find("SDL2_image "), std::string::npos);
}

// A cache folder that is a link is not used: the files where it points are never removed, even
// far over the limit, and none is added.
TEST_F(SpriteCacheTest, ALinkedCacheFolderIsNeverFollowed) {
  drawSvg("#ff0000");
  const fs::path elsewhere = root_ / "elsewhere";
  ASSERT_EQ(redDrawn(), 255);
  fs::rename(disk_, elsewhere);
  for (int i = 0; i < 5; ++i)
    std::ofstream(elsewhere / ("board-" + std::to_string(i) + "x9-0123456789abcdef.px"))
        << std::string(4096, 'x');
  auto names = [&] {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(elsewhere)) out.insert(e.path().filename());
    return out;
  };
  const std::set<std::string> kept = names();
  fs::create_directory_symlink(elsewhere, disk_);

  tg::SpriteDiskSettings tiny;
  tiny.limit = 1;
  EXPECT_EQ(redDrawn(tiny, 24), 255);
  EXPECT_EQ(redDrawn({}, 40), 255);
  EXPECT_EQ(names(), kept);

  tg::SpriteDisk::removeFolder(disk_.string());  // as the old place in the data folder
  EXPECT_TRUE(fs::is_symlink(disk_));
  EXPECT_EQ(names(), kept);
}

// Where earlier versions kept the copies (a folder in the record's folder): our files go, the
// folder goes once empty, and anything else in it stays.
TEST_F(SpriteCacheTest, TheOldFolderLosesOnlyOurFiles) {
  drawSvg("#ff0000");
  ASSERT_EQ(redDrawn(), 255);
  const std::string ours = onlyCopy().filename();
  std::ofstream(disk_ / ("." + ours + ".tmp")) << "half";
  tg::SpriteDisk::removeFolder(disk_.string());
  EXPECT_FALSE(fs::exists(disk_));

  ASSERT_EQ(redDrawn(), 255);
  std::ofstream(disk_ / "Score.txt") << "5000,40,20,50,30,25";
  tg::SpriteDisk::removeFolder(disk_.string());
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(tg::storage::read((disk_ / "Score.txt").string()), "5000,40,20,50,30,25");
}

// The rasteriser keeps a picture's shape, so what it draws may be a pixel narrower or wider than
// the size asked for: such a picture is kept row by row as drawn and reads back the same.
TEST_F(SpriteCacheTest, APictureOfAnotherSizeThanAskedReadsBackAsDrawn) {
  for (const auto& [pw, ph] : {std::pair{31, 32}, std::pair{33, 32}, std::pair{32, 31}}) {
    SCOPED_TRACE(std::to_string(pw) + "x" + std::to_string(ph));
    const int pitch = pw * 4 + 8;  // rows with padding after them, as SDL may give
    std::vector<char> drawn(static_cast<size_t>(pitch) * ph);
    for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = static_cast<char>(i * 7);
    const std::string file = tg::SpriteDisk::fileName("dot", 32, 32, 42);
    {
      tg::SpriteDisk disk(disk_.string());
      disk.write(file, 32, 32, 42, pw, ph, drawn.data(), pitch);
    }
    tg::SpriteDisk disk(disk_.string());
    const auto kept = disk.read(file, 32, 32, 42);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->w, pw);
    ASSERT_EQ(kept->h, ph);
    std::vector<char> rows;
    for (int y = 0; y < ph; ++y)
      rows.insert(rows.end(), drawn.begin() + y * pitch, drawn.begin() + y * pitch + pw * 4);
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), kept->rgba.begin(), kept->rgba.end()));
  }
}

// A picture of one colour throughout (the dim laid over a screen under its cards) is kept, on
// disk and as a texture, as a strip of its rows, laid down as often as it takes: every pixel ends
// as the whole picture leaves it, at any tint and any clip, from the rasteriser and from the copy.
TEST_F(SpriteCacheTest, APictureOfOneColourIsKeptAsAStripAndDrawsAsTheWhole) {
  std::ofstream(sprites_ / "dim.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' "
         "height='10' fill='#06100b' opacity='0.7'/></svg>";
  const SDL_Rect dst{3, 2, 300, 300};  // large enough to be worth a strip; the target shows a part
  auto drawn = [&](tg::SpriteCache& cache, Uint8 alpha, const SDL_Rect* clip) {
    auto* px = static_cast<Uint32*>(target_->pixels);
    for (int i = 0; i < target_->w * target_->h; ++i) px[i] = 0xff000000u | (i * 2654435761u);
    SDL_Texture* t = cache.get("dim", dst.w, dst.h);
    EXPECT_NE(t, nullptr);
    if (!t) return std::vector<Uint32>();
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_RenderSetClipRect(renderer_, clip);
    cache.copy(t, dst);
    SDL_RenderFlush(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return std::vector<Uint32>(px, px + target_->w * target_->h);
  };
  auto rowsOf = [&](tg::SpriteCache& cache) {
    int w = 0, h = 0;
    SDL_QueryTexture(cache.get("dim", dst.w, dst.h), nullptr, nullptr, &w, &h);
    return h;
  };
  tg::SpriteCache whole(renderer_, sprites_.string());  // no disk: held whole
  ASSERT_EQ(rowsOf(whole), dst.h);
  const SDL_Rect part{10, 20, 25, 30};
  for (const bool fromCopy : {false, true}) {
    SCOPED_TRACE(fromCopy ? "from the copy" : "rasterised");
    tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string());
    EXPECT_LT(rowsOf(cache), dst.h) << "held whole";
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_LT(fs::file_size(onlyCopy()), tg::SpriteDisk::kHeaderSize + dst.w * dst.h * 4u);
    for (const Uint8 alpha : {255, 178, 3})
      for (const SDL_Rect* clip : {static_cast<const SDL_Rect*>(nullptr), &part})
        EXPECT_EQ(drawn(cache, alpha, clip), drawn(whole, alpha, clip))
            << "alpha " << int{alpha} << (clip ? ", clipped" : "");
  }
}

// A copy read straight into memory that is not its own: rows as far apart as the memory's pitch
// says, each as written; memory that is refused or too narrow leaves the copy as it is, since the
// copy is sound.
TEST_F(SpriteCacheTest, ACopyReadsIntoRowsOfAnyPitchAndARefusalKeepsIt) {
  constexpr int kW = 5, kH = 3;  // rows of 20 bytes: a checksum's words run across them
  std::vector<char> drawn(static_cast<size_t>(kW) * kH * 4);
  for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = static_cast<char>(i * 13 + 1);
  const std::string file = tg::SpriteDisk::fileName("dot", kW, kH, 9);
  tg::SpriteDisk disk(disk_.string());
  disk.write(file, kW, kH, 9, kW, kH, drawn.data(), kW * 4);
  for (const int pitch : {kW * 4, kW * 4 + 4, kW * 4 + 12}) {
    SCOPED_TRACE(pitch);
    std::vector<char> memory(static_cast<size_t>(pitch) * kH, '\x77');
    ASSERT_TRUE(disk.readInto(file, kW, kH, 9, [&](int pw, int ph, int* p) -> void* {
      EXPECT_EQ(pw, kW);
      EXPECT_EQ(ph, kH);
      *p = pitch;
      return memory.data();
    }));
    for (int y = 0; y < kH; ++y) {
      EXPECT_TRUE(std::equal(drawn.begin() + y * kW * 4, drawn.begin() + (y + 1) * kW * 4,
                             memory.begin() + y * pitch))
          << "row " << y;
      EXPECT_TRUE(std::all_of(memory.begin() + y * pitch + kW * 4, memory.begin() + (y + 1) * pitch,
                              [](char c) { return c == '\x77'; }))
          << "the padding after row " << y << " was written";
    }
  }
  std::vector<char> narrow(drawn.size());
  EXPECT_FALSE(disk.readInto(file, kW, kH, 9, [](int, int, int*) -> void* { return nullptr; }));
  EXPECT_FALSE(disk.readInto(file, kW, kH, 9, [&](int, int, int* p) -> void* {
    *p = kW * 4 - 4;
    return narrow.data();
  }));
  const auto kept = disk.read(file, kW, kH, 9);
  ASSERT_TRUE(kept.has_value()) << "a sound copy went with the memory refused";
  EXPECT_EQ(kept->rgba, std::string(drawn.begin(), drawn.end()));
}

// Once a scene is no longer shown its pictures go, and only those: what was asked for or kept
// since the mark keeps its very texture, keeping loads nothing, and one that went is drawn again
// (from its copy) when asked for.
TEST_F(SpriteCacheTest, PicturesNeitherAskedForNorKeptSinceTheMarkAreReleased) {
  drawSvg("#ff0000", "menu");
  drawSvg("#00ff00", "board");
  drawSvg("#0000ff", "card");
  tg::SpriteCache cache(renderer_, sprites_.string(), disk_.string());
  ASSERT_EQ(redOf(cache, "menu"), 255);
  ASSERT_EQ(redOf(cache, "board"), 0);
  SDL_Texture* card = cache.get("card", 32, 32);
  cache.markUnused();
  SDL_Texture* board = cache.get("board", 32, 32);
  cache.get("board", 16, 16);
  cache.keep("card", 32, 32);
  cache.keep("card", 16, 16);
  cache.keep("table", 32, 32);
  cache.releaseUnused();
  EXPECT_EQ(cache.size(), 3u) << "menu was not released, or a keep loaded a sprite";
  EXPECT_EQ(cache.get("board", 32, 32), board);
  EXPECT_EQ(cache.get("card", 32, 32), card);
  cache.releaseUnused();  // without a new mark, what is kept stays
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(redOf(cache, "menu"), 255);
  EXPECT_EQ(cache.size(), 4u);
}

// A sprite drawn at the largest side that a copy may have reads back like any other, and a damaged
// copy of one goes like any other.
TEST_F(SpriteCacheTest, ASpriteAtTheLargestSideReadsBackAndADamagedOneGoes) {
  constexpr int kSide = 16384;
  const std::string file = tg::SpriteDisk::fileName("bar", kSide, 1, 7);
  ASSERT_FALSE(file.empty());
  for (const int pw : {kSide, kSide - 1}) {
    SCOPED_TRACE(pw);
    const std::vector<char> drawn(static_cast<size_t>(pw) * 4, '\x5a');
    tg::SpriteDisk disk(disk_.string());
    disk.write(file, kSide, 1, 7, pw, 1, drawn.data(), pw * 4);
    const auto kept = disk.read(file, kSide, 1, 7);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->w, pw);
    EXPECT_EQ(kept->rgba, std::string(drawn.begin(), drawn.end()));
  }
  std::fstream(disk_ / file, std::ios::in | std::ios::out | std::ios::binary)
      .seekp(-1, std::ios::end)
      .put('\x01');
  tg::SpriteDisk disk(disk_.string());
  EXPECT_FALSE(disk.read(file, kSide, 1, 7).has_value());
  EXPECT_FALSE(fs::exists(disk_ / file)) << "a damaged copy was kept";
}

// A write cut short leaves a temporary file; the next start removes it once it is surely not
// another copy's write in progress.
TEST_F(SpriteCacheTest, TemporaryFilesOfAnInterruptedWriteGo) {
  fs::create_directories(disk_);
  for (const char* name : {".tg-part-1-1", ".tg-part-2-1", "notes.txt"})
    std::ofstream(disk_ / name) << "half";
  fs::last_write_time(disk_ / ".tg-part-1-1",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::last_write_time(disk_ / "notes.txt",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  tg::SpriteDisk disk(disk_.string());
  EXPECT_FALSE(fs::exists(disk_ / ".tg-part-1-1"));
  EXPECT_TRUE(fs::exists(disk_ / ".tg-part-2-1")) << "a write in progress was removed";
  EXPECT_TRUE(fs::exists(disk_ / "notes.txt"));
}

// The folder comes from the environment: the game's own variable first, then the XDG cache home
// (only an absolute one), then the home folder's .cache.
TEST(CacheFolder, FollowsTheEnvironment) {
  struct Case {
    const char* tg;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/run/tg", "/x/cache", "/home/p", "/run/tg"},
      {nullptr, "/x/cache", "/home/p", "/x/cache/tigers-goats"},
      {"", "/x/cache", "/home/p", "/x/cache/tigers-goats"},
      {nullptr, "relative/cache", "/home/p", "/home/p/.cache/tigers-goats"},
      {nullptr, nullptr, "/home/p", "/home/p/.cache/tigers-goats"},
      {nullptr, nullptr, nullptr, ""},
  };
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto set = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  const char* names[] = {"TG_CACHE_DIR", "XDG_CACHE_HOME", "HOME"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) saved[i] = keep(names[i]);
  for (const Case& c : cases) {
    const char* values[] = {c.tg, c.xdg, c.home};
    for (int i = 0; i < 3; ++i)
      set(names[i], values[i] ? std::optional<std::string>(values[i]) : std::nullopt);
    EXPECT_EQ(tg::cacheFolderFromEnvironment(), c.expected)
        << (c.tg ? c.tg : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
  for (int i = 0; i < 3; ++i) set(names[i], saved[i]);
}

}  // namespace
