#include "platform/sdl/HouseAdverts.h"

#include <array>
#include <cmath>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "shell/Settings.h"

namespace tg {

namespace {

// One tip per card, in turn, so that two cards in a row never say the same thing.
constexpr std::array<const char*, 7> kTips = {
    "A tiger can only jump a goat when the point right behind it is empty. Fill that point and "
    "the goat is safe.",
    "A red ring marks a goat that a tiger could take on its next move.",
    "A trapped tiger turns red. Leave one point of its room empty and it is free again.",
    "Tigers on the edge of the board reach the fewest points: trap them there.",
    "Start with one tiger to learn the game, then try two or more.",
    "Move your goats together: a goat alone in front of a tiger is a goat lost.",
    "The tigers win when too few goats are left. Count your goats before you risk one.",
};

constexpr SDL_Color kInk{58, 36, 16, 255};
constexpr SDL_Color kGold{242, 193, 78, 255};
constexpr SDL_Color kCream{246, 241, 228, 255};

// A text centred in a pixel rectangle.
void drawText(SDL_Renderer* renderer, TextCache& texts, const std::string& text, SDL_Rect dst,
              float px, SDL_Color color) {
  SDL_Texture* t = texts.get(text, static_cast<int>(std::lround(px)), color, dst.w);
  if (!t) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const SDL_Rect at{dst.x + (dst.w - tw) / 2, dst.y + (dst.h - th) / 2, tw, th};
  SDL_RenderCopy(renderer, t, nullptr, &at);
}

// A text of the portrait card, in units of the portrait screen.
void drawText(SDL_Renderer* renderer, const SceneRenderer& scene, TextCache& texts,
              const std::string& text, Rect area, float size, SDL_Color color) {
  drawText(renderer, texts, text, scene.portraitToPixels(area), size * scene.portraitScale(),
           color);
}

void drawSprite(SpriteCache& sprites, const char* name, const SDL_Rect& dst) {
  if (SDL_Texture* t = sprites.get(name, dst.w, dst.h)) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    sprites.copy(t, dst);
  }
}

// The card on a screen wider than tall, in its units (1920 x 1080): the menu's night over the
// whole screen, the title under its moon, the tip on a parchment card in the middle, as large as
// on the portrait card.
void drawWideHouseAdvert(SDL_Renderer* renderer, const SceneRenderer& scene, SpriteCache& sprites,
                         TextCache& texts, const HouseAdverts& adverts) {
  const float px = scene.scale();
  drawSprite(sprites, "menu_bg_wide", scene.toPixels(Rect{0, 0, 1920, 1080}));
  drawSprite(sprites, "card_sound", scene.toPixels(Rect{460, 330, 1000, 600}));
  drawText(renderer, texts, "Tigers & Goats", scene.toPixels(Rect{510, 195, 900, 140}), 88 * px,
           kCream);
  drawText(renderer, texts, "A TIP FOR YOUR NEXT GAME", scene.toPixels(Rect{560, 385, 800, 90}),
           44 * px, kInk);
  drawText(renderer, texts, adverts.tip(), scene.toPixels(Rect{580, 490, 760, 380}), 50 * px, kInk);
  drawText(renderer, texts, "Tap to go on", scene.toPixels(Rect{660, 950, 600, 90}), 44 * px,
           kGold);
}

}  // namespace

class HouseInterstitial : public Interstitial {
 public:
  HouseInterstitial(HouseAdverts& owner, uint64_t id) : owner_(owner), id_(id) {}
  ~HouseInterstitial() override { owner_.due_.erase(id_); }
  void load(const AdRequest&) override {
    if (owner_.enabled_) owner_.due_[id_] = owner_.now_ + owner_.arrivalSeconds_;
  }
  bool isLoaded() const override {
    auto it = owner_.due_.find(id_);
    return it != owner_.due_.end() && owner_.now_ >= it->second;
  }
  // Asked at the end of a game, as the result appears: the card is held back until it has been
  // seen.
  void show() override {
    if (!isLoaded()) return;
    owner_.held_ = true;
    owner_.holdCounting_ = false;
    owner_.due_.erase(id_);  // a card is shown once
  }

 private:
  HouseAdverts& owner_;
  uint64_t id_;
};

HouseAdverts::HouseAdverts() : HouseAdverts(settings::kHouseAdvertDelay, settings::kAdvertsOn) {}

HouseAdverts::HouseAdverts(double arrivalSeconds, bool enabled)
    : arrivalSeconds_(arrivalSeconds), enabled_(enabled) {}

std::unique_ptr<Interstitial> HouseAdverts::createInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(*this, nextId_++);
}

void HouseAdverts::resultLeft() {
  if (held_) bringHeldCard();
}

void HouseAdverts::bringHeldCard() {
  held_ = false;
  showing_ = true;
  showEnd_ = now_ + kShowSeconds;
  tip_ = shown_++ % kTips.size();
}

void HouseAdverts::advance(double dt) {
  now_ += dt;
  if (showing_ && now_ >= showEnd_) showing_ = false;
  if (!held_) return;
  // The card was asked for during the frame that put the result up, which is drawn after this
  // advance: the result's time in sight starts now.
  if (!holdCounting_) {
    holdCounting_ = true;
    holdEnd_ = now_ + kResultSeconds;
  } else if (now_ >= holdEnd_) {
    bringHeldCard();
  }
}

const std::string& HouseAdverts::tip() const {
  static const std::array<std::string, kTips.size()> texts = [] {
    std::array<std::string, kTips.size()> out;
    for (size_t i = 0; i < kTips.size(); ++i) out[i] = kTips[i];
    return out;
  }();
  return texts[tip_];
}

void drawHouseAdvert(SDL_Renderer* renderer, const SceneRenderer& scene, SpriteCache& sprites,
                     TextCache& texts, const HouseAdverts& adverts) {
  const SDL_Rect screen = scene.portraitToPixels({0, 0, 1080, 1920});
  SDL_RenderSetClipRect(renderer, nullptr);
  if (scene.layout().landscape()) {
    drawWideHouseAdvert(renderer, scene, sprites, texts, adverts);
    return;
  }
  drawSprite(sprites, "advert_card", screen);
  drawText(renderer, scene, texts, "Tigers & Goats", {90, 100, 900, 140}, 88, kCream);
  drawText(renderer, scene, texts, "A TIP FOR YOUR NEXT GAME", {140, 790, 800, 90}, 44, kInk);
  drawText(renderer, scene, texts, adverts.tip(), {160, 930, 760, 460}, 50, kInk);
  drawText(renderer, scene, texts, "Tap to go on", {240, 1520, 600, 90}, 44, kGold);
}

}  // namespace tg
