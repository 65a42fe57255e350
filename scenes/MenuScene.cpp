// "MenuScreen": the main menu, the choice of the number of tigers, the rules and credits, and the
// sound panel that the game scene shares.
#include <string>

#include "scenes/Builders.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"
#include "shell/LevelChoice.h"
#include "shell/ScreenFlowHandler.h"
#include "shell/SpeedChoice.h"

namespace tg {

namespace {

using namespace layout;

constexpr float kTitleFont = 72;
constexpr float kBodyFont = 38;
constexpr float kSmallFont = 32;

// Builds the text through the kit and then recolours it, so the object kit::text returns must
// itself carry the Text component.
GameObject& inkText(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                    const std::string& content, float font) {
  GameObject& o = kit::text(world, parent, name, pos, size, content, font);
  o.get<Text>()->color = kit::kInk;
  return o;
}

// The rules in our own words, with a drawing of a capture and of a trap.
void rulesContent(World& world, ObjectRef card) {
  // Positions here are screen points, not offsets inside the card, so the card's upper edge is
  // worked out first: 960 - 1560 / 2 = 180. The title at top + 140 therefore stands at y = 320,
  // and the content follows if kCardAt or kCardSize changes.
  const float top = kCardAt.y - kCardSize.y / 2;
  inkText(world, card, "RulesTitle", {kScreenW / 2, top + 140}, {820, 100}, "How to play",
          kTitleFont);
  kit::image(world, card, "RulesRule", {kScreenW / 2, top + 215}, {600, 40}, "divider");
  // The box runs from y = 440 to 700, and the drawings below start at 725. Longer wording has to
  // fit within that height.
  inkText(world, card, "RulesMoves", {kScreenW / 2, top + 390}, {820, 260},
          "You move the goats; the tigers move by themselves. On your turn tap a goat, then tap "
          "an empty point joined to it by a line. Goats on one point form a stack.",
          kBodyFont);
  // Two columns centred on x = 310 and 770. At 378 wide the drawings cover 121 to 499 and 581 to
  // 959, inside the card's 60 to 1020. Each caption below shares its drawing's x.
  kit::image(world, card, "RulesCaptureDrawing", {310, top + 680}, {378, 270}, "rule_capture");
  kit::image(world, card, "RulesTrapDrawing", {770, top + 680}, {378, 270}, "rule_trap");
  inkText(world, card, "RulesCapture", {310, top + 930}, {380, 200},
          "A tiger jumps over a goat to the empty point behind it, and the goat is lost.",
          kSmallFont);
  inkText(world, card, "RulesTrap", {770, top + 930}, {380, 200},
          "A tiger with every point within two steps taken is trapped and turns red.", kSmallFont);
  // Ends at y = 1480, which leaves 60 units above the back button, whose top edge is at 1540.
  inkText(world, card, "RulesGoal", {kScreenW / 2, top + 1200}, {820, 200},
          "Trap every tiger and the goats win. Lose too many goats and the tigers win.", kBodyFont);
}

// Who made the game, its licence, and what it is built with.
void contributionContent(World& world, ObjectRef card) {
  const float top = kCardAt.y - kCardSize.y / 2;
  inkText(world, card, "ContributionTitle", {kScreenW / 2, top + 140}, {820, 100}, "Credits",
          kTitleFont);
  kit::image(world, card, "ContributionRule", {kScreenW / 2, top + 215}, {600, 40}, "divider");
  inkText(world, card, "ContributionMakers", {kScreenW / 2, top + 360}, {820, 180},
          "Made by the Tigers & Goats team. Pictures, music and sounds are our own.", kBodyFont);
  inkText(world, card, "ContributionLicence", {kScreenW / 2, top + 520}, {820, 100},
          "Free software under the MIT licence.", kBodyFont);
  inkText(world, card, "ContributionBuiltWith", {kScreenW / 2, top + 680}, {820, 80}, "Built with",
          kBodyFont);
  // The line breaks are part of the string, so each of the three entries starts its own line in
  // the 240-unit box. That box begins at y = 900, exactly where the "Built with" box ends.
  inkText(world, card, "ContributionLibraries", {kScreenW / 2, top + 840}, {820, 240},
          "SDL2, SDL2_image, SDL2_ttf and SDL2_mixer\nDejaVu fonts\nGoogleTest", kBodyFont);
  inkText(world, card, "ContributionThanks", {kScreenW / 2, top + 1100}, {820, 100},
          "Thank you for playing!", kBodyFont);
}

// The speeds of a move's course, under the volumes: the one chosen is lit.
void buildSpeedRow(World& world, ObjectRef card) {
  inkText(world, card, "SpeedCaption", kSpeedCaptionAt, {700, 60}, "Speed", 44);
  GameObject& row = world.create("SpeedChoice", card);
  auto& choice = row.add<SpeedChoice>();
  // The button handlers outlive this function, so they capture this handle and test it at each
  // press instead of keeping the reference above.
  Ref<SpeedChoice> chooser = row.ref();
  // The index i picks the speed, the button's position and its slot in Buttons, so the three stay
  // in step. speedButtonAt tells only index 0 (x = 350) from the rest (x = 730), so a third speed
  // would land on top of the second.
  for (size_t i = 0; i < GameSpeed::kSpeeds.size(); ++i) {
    const Speed speed = GameSpeed::kSpeeds[i];
    const std::string name = GameSpeed::name(speed);
    GameObject& b = kit::button(
        world, card, "Speed" + name, speedButtonAt(static_cast<int>(i)), kSpeedButtonSize, "count",
        name,
        [chooser, speed] {
          if (chooser) chooser->Pick(speed);
        },
        kit::kLight);
    // The button's label is its first child, and its font size is set there once the button
    // exists.
    b.child(0)->get<Text>()->size = 40;
    choice.Buttons[i] = b.ref();
  }
}

}  // namespace

// Fills in flow.Music_Sfx and flow.Panel as well as building the objects, so the flow must already
// sit on a game object. Returns the panel's root, not the card that holds the content.
GameObject& buildSoundPanel(World& world, ObjectRef parent, ScreenFlowHandler& flow) {
  Ref<ScreenFlowHandler> handler = flow.gameObject().ref();
  GameObject& card = kit::slidingPanel(world, parent, "SoundPanel", kSoundCardAt, kSoundCardSize,
                                       "card_sound", false);
  const ObjectRef c = card.ref();
  const float top = kSoundCardAt.y - kSoundCardSize.y / 2;
  inkText(world, c, "SoundTitle", {kScreenW / 2, top + 110}, {700, 90}, "Sound", 64);
  inkText(world, c, "MusicCaption", {kScreenW / 2, kMusicSliderAt.y - 90}, {700, 60}, "Music", 44);
  GameObject& music = kit::slider(world, c, "MusicSlider", kMusicSliderAt, kSliderW, 1);
  inkText(world, c, "SfxCaption", {kScreenW / 2, kSfxSliderAt.y - 90}, {700, 60}, "Effects", 44);
  GameObject& sfx = kit::slider(world, c, "SfxSlider", kSfxSliderAt, kSliderW, 1);
  buildSpeedRow(world, c);
  // Done calls the same toggle as the menu's sound button, so it closes the panel only because it
  // can be pressed while the panel is open.
  kit::button(world, c, "SoundClose", kSoundCloseAt, {420, kButtonH}, "button_short", "Done",
              [handler] {
                if (handler) handler->OpenOrCloseSoundPAnel();
              });
  flow.Music_Sfx = {Ref<Slider>(music.ref()), Ref<Slider>(sfx.ref())};
  // slidingPanel hands back the card. Its parent is the root, and that is what gets switched off
  // and given to the flow, so that the whole panel is shown or hidden and not just the card.
  GameObject& root = *card.parent().get();
  root.SetActive(false);
  flow.Panel = root.ref();
  return root;
}

void buildMenu(World& world) {
  GameObject& flowObject = world.create("ScreenFlow");
  auto& flow = flowObject.add<ScreenFlowHandler>();
  Ref<ScreenFlowHandler> handler = flowObject.ref();
  // Every handler reaches the controller through a handle, so a press after the scene is gone
  // does nothing.
  auto call = [handler](void (ScreenFlowHandler::*f)()) {
    return [handler, f] {
      if (ScreenFlowHandler* h = handler.get()) (h->*f)();
    };
  };
  // The handler keeps the bare pointer `which`, so the argument must outlive the button. The
  // string literals passed below do.
  auto home = [handler](const char* which) {
    return [handler, which] {
      if (handler) handler->OnHomeSelect(which);
    };
  };

  GameObject& root = kit::canvas(world);
  const ObjectRef r = root.ref();
  kit::image(world, r, "Background", {kScreenW / 2, kScreenH / 2}, {kScreenW, kScreenH}, "menu_bg");
  kit::text(world, r, "Title", {kScreenW / 2, 380}, {900, 180}, "Tigers & Goats", 100);

  GameObject& menu =
      kit::panel(world, r, "MenuScreen", {kScreenW / 2, kScreenH / 2}, {kScreenW, 1300}, "", true);
  const ObjectRef m = menu.ref();
  kit::button(world, m, "Start", kStartAt, {560, kButtonH}, "button", "Play",
              call(&ScreenFlowHandler::OnStartSelect));
  kit::button(world, m, "Rules", kRulesAt, {560, kButtonH}, "button", "How to play",
              call(&ScreenFlowHandler::OnRemoveRulesSelect));
  kit::button(world, m, "Contribution", kContributionAt, {560, kButtonH}, "button", "Credits",
              call(&ScreenFlowHandler::OnContributionSelect));
  kit::button(world, m, "Facebook", kFacebookAt, {420, kButtonH}, "button_short", "Facebook",
              call(&ScreenFlowHandler::GotoFb));
  kit::button(world, m, "Twitter", kTwitterAt, {420, kButtonH}, "button_short", "Twitter",
              call(&ScreenFlowHandler::GotoTw));
  // Quit is built on every platform and then switched off where the app can't quit itself. It is
  // the lowest button of the menu, so hiding it leaves no gap between the others.
  kit::button(world, m, "Quit", kQuitAt, {420, kButtonH}, "button_short", "Quit",
              call(&ScreenFlowHandler::OnQuitFromApp))
      .SetActive(world.services().canQuit());
  kit::button(world, m, "Sound", kSoundAt, {160, kButtonH}, "button_sound", "",
              call(&ScreenFlowHandler::OpenOrCloseSoundPAnel));

  GameObject& choice = kit::panel(world, r, "TigerSelectionScreen", {kScreenW / 2, 1100},
                                  {kScreenW, 1200}, "", false);
  GameObject& levels = world.create("LevelChoice", choice.ref());
  auto& levelChoice = levels.add<LevelChoice>();
  Ref<LevelChoice> chooser = levels.ref();
  kit::text(world, choice.ref(), "LevelCaption", kLevelCaptionAt, {900, 80}, "How strong?", 48);
  // Four levels fill the row: centres at x = 165, 415, 665 and 915, each button 240 wide with 10
  // between. A fifth would be centred at 1165, past the 1080 screen edge.
  for (size_t i = 0; i < std::size(engine::kTigerLevels); ++i) {
    const engine::TigerLevel level = engine::kTigerLevels[i];
    // "Level" plus this name has to match the names listed in placeMenuLandscape, for example
    // LevelBeginner. A name not found there is skipped silently and the button gets no landscape
    // place.
    const std::string name = engine::levelName(level);
    GameObject& b = kit::button(
        world, choice.ref(), "Level" + name, levelButtonAt(static_cast<int>(i)), kLevelButtonSize,
        "count", name,
        [chooser, level] {
          if (chooser) chooser->Pick(level);
        },
        kit::kLight);
    b.child(0)->get<Text>()->size = 36;
    levelChoice.Buttons[i] = b.ref();
  }
  kit::text(world, choice.ref(), "ChooseTigers", kChooseTigersAt, {900, 120}, "How many tigers?",
            64);
  // Buttons stand at y = 880 to 1460 in steps of 145, each 140 tall, so 5 units separate them. The
  // fifth ends at 1530, above the back button's top edge at 1565.
  for (int n = 1; n <= 5; ++n) {
    const std::string name = std::to_string(n);
    // The sprite slots count from 0 and the tigers from 1, hence n - 1.
    flow.TigerChangeSprites[static_cast<size_t>(n - 1)] = "count_selected";
    // The object's name is the bare digit, while the label adds the word. No handler is passed
    // here because the one needed captures the button's own handle, which exists only after this
    // call.
    GameObject& b = kit::button(world, choice.ref(), name, tigerButtonAt(n), {420, kButtonH},
                                "count", name + (n == 1 ? " tiger" : " tigers"), {}, kit::kLight);
    ObjectRef self = b.ref();
    b.get<Button>()->addListener([handler, self] {
      if (handler) handler->TigerSelectionProcess(self);
    });
  }
  kit::button(world, choice.ref(), "TigerHome", kTigerHomeAt, kTigerHomeSize, "button_short",
              "Back", home("Tiger"));

  // The reference is to the card, so the content and the back button are attached to it. The flow
  // is later given its parent.
  GameObject& rules =
      kit::slidingPanel(world, r, "RulesPanel", kCardAt, kCardSize, "card_tall", true);
  rulesContent(world, rules.ref());
  kit::button(world, rules.ref(), "RulesHome", kCardHomeAt, {420, kButtonH}, "button_short", "Back",
              home("Rules"));
  GameObject& credits =
      kit::slidingPanel(world, r, "ContributionPanel", kCardAt, kCardSize, "card_tall", true);
  contributionContent(world, credits.ref());
  kit::button(world, credits.ref(), "ContributionHome", kCardHomeAt, {420, kButtonH},
              "button_short", "Back", home("Contri"));

  buildSoundPanel(world, r, flow);
  buildNotice(world, r, kMenuNoticeAt);

  flow.MenuScreen = menu.ref();
  flow.TigerSelectionScreen = choice.ref();
  // Rules and Contri take the cards' parents, the panel roots, while the two plain panels above
  // are handed over directly.
  flow.Rules = rules.parent();
  flow.Contri = credits.parent();
  // This has to stay last: it walks the world's objects once and reads their portrait positions,
  // so anything created afterwards would get no landscape place.
  placeMenuLandscape(world);
}

}  // namespace tg
