#include "platform/sdl/TextCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/sdl/FrameSums.h"
#include "platform/sdl/RendererKind.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TtfCalls.h"

namespace tg {

namespace {

// The pixels as the font engine gives them: a texture made from them draws the same.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

using sums::ofBytes;

// What draws a text's pixels: the font file as it is now and the font engine.
std::string fontIdentity(const std::string& path) {
  struct stat st {};
  std::string id = "SDL2_ttf " + TtfCalls::version() + ", pixels " +
                   std::to_string(SpriteDisk::kFormat) + ", font " + path;
  if (::stat(path.c_str(), &st) == 0)
    id += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
          std::to_string(st.st_mtim.tv_nsec);
  return id;
}

uint32_t packedColour(SDL_Color c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

// What a text's pixels are drawn from, but for the font.
std::string describe(const std::string& text, int pixelSize, uint32_t packed, int wrapWidth) {
  return std::to_string(pixelSize) + " " + std::to_string(packed) + " " +
         std::to_string(wrapWidth) + " " + text;
}

// The caches whose font engine is started: the library is closed with the last one's.
int enginesStarted = 0;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::string diskDir,
                     std::uintmax_t diskLimit)
    : renderer_(renderer), path_(std::move(fontPath)) {
  lockable_ = softwareRenderer(renderer_);
  if (diskDir.empty()) return;
  disk_ = std::make_unique<SpriteDisk>(diskDir, diskLimit);
  if (!disk_->usable()) disk_.reset();
  if (disk_) fontKey_ = ofBytes(fontIdentity(path_));
}

TextCache::~TextCache() {
  clear();
  stop();
}

void TextCache::stop() {
  if (!started_) return;
  if (font_) ttf_->closeFont(font_);
  font_ = nullptr;
  fontSize_ = 0;
  ttf_->quit();
  ttf_ = nullptr;
  started_ = false;
  rendered_ = false;
  if (--enginesStarted == 0) TtfCalls::close();
}

void TextCache::rest() {
  if (!std::exchange(rendered_, false)) stop();
}

bool TextCache::ok() const {
  return ::access(path_.c_str(), R_OK) == 0;
}

TTF_Font* TextCache::font(int pixelSize) {
  if (!started_ && !failed_) {
    if (beforeStarting) beforeStarting();
    std::string why;
    ttf_ = TtfCalls::get(&why);
    if (ttf_ && ttf_->init() != 0) why = SDL_GetError();
    started_ = ttf_ && why.empty();
    failed_ = !started_;
    if (started_) ++enginesStarted;
    if (failed_)
      std::fprintf(stderr, "tigers-goats: cannot start the font engine: %s\n", why.c_str());
  }
  if (!started_) return nullptr;
  if (!font_ && !fontMissing_) {
    font_ = ttf_->openFont(path_.c_str(), pixelSize);
    fontMissing_ = !font_;
    if (fontMissing_)
      std::fprintf(stderr, "tigers-goats: cannot open the font %s\n", path_.c_str());
    if (font_) ttf_->setFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    fontSize_ = pixelSize;
  }
  // One face, set to each size in turn: a face of its own for each of the dozen sizes the
  // screens use would hold the font's tables a dozen times over.
  if (font_ && fontSize_ != pixelSize) {
    if (ttf_->setFontSize(font_, pixelSize) != 0) return nullptr;
    fontSize_ = pixelSize;
  }
  return font_;
}

SDL_Texture* TextCache::render(const std::string& text, int pixelSize, SDL_Color color,
                               int wrapWidth, const std::string& file, uint64_t key) {
  rendered_ = true;
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  SDL_Surface* s = ttf_->renderUtf8BlendedWrapped(
      f, text.c_str(), color, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
  if (!s) return nullptr;
  if (!file.empty() && s->format->format == kFormat)
    disk_->write(file, SpriteDisk::kAnySize, SpriteDisk::kAnySize, key, s->w, s->h, s->pixels,
                 s->pitch);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  return texture;
}

SDL_Texture* TextCache::get(const std::string& text, int pixelSize, SDL_Color color,
                            int wrapWidth) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  const uint32_t packed = packedColour(color);
  auto id = std::make_tuple(text, pixelSize, packed, wrapWidth);
  if (auto it = textures_.find(id); it != textures_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  std::string file;
  uint64_t key = 0;
  SDL_Texture* texture = nullptr;
  if (disk_) {
    // The file's name tells the text, its key the font that drew it as well: either changed,
    // the text is drawn anew.
    const std::string what = describe(text, pixelSize, packed, wrapWidth);
    char name[32];
    std::snprintf(name, sizeof name, "text_%016llx",
                  static_cast<unsigned long long>(ofBytes(what)));
    key = ofBytes(what, fontKey_);
    file = SpriteDisk::fileName(name, SpriteDisk::kAnySize, SpriteDisk::kAnySize, key);
    if (!file.empty()) {
      texture = textureFromDisk(renderer_, *disk_, kFormat, lockable_, file, SpriteDisk::kAnySize,
                                SpriteDisk::kAnySize, key);
      if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
  }
  if (!texture) texture = render(text, pixelSize, color, wrapWidth, file, key);
  textures_[id] = {texture, true};
  return texture;
}

uint64_t TextCache::diskKey(const std::string& text, int pixelSize, SDL_Color color,
                            int wrapWidth) const {
  if (!disk_ || text.empty() || pixelSize <= 0) return 0;
  return ofBytes(describe(text, pixelSize, packedColour(color), wrapWidth), fontKey_);
}

void TextCache::sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.used) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

void TextCache::clear() {
  for (auto& [key, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  textures_.clear();
}

}  // namespace tg
