#include "platform/sdl/TextCache.h"

namespace tg {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), path_(std::move(fontPath)) {}

TextCache::~TextCache() {
  clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

bool TextCache::ok() {
  return font(32) != nullptr;
}

TTF_Font* TextCache::font(int pixelSize) {
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
  fonts_[pixelSize] = f;
  return f;
}

SDL_Texture* TextCache::get(const std::string& text, int pixelSize, SDL_Color color,
                            int wrapWidth) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  uint32_t packed = (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) |
                    (uint32_t{color.b} << 8) | uint32_t{color.a};
  auto key = std::make_tuple(text, pixelSize, packed, wrapWidth);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  SDL_Texture* texture = nullptr;
  if (TTF_Font* f = font(pixelSize)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), color, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (s) {
      texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
  }
  textures_[key] = {texture, true};
  return texture;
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
