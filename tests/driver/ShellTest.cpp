// The menus, the ways out of a game, sharing the score and the interstitial adverts, played
// through the driver's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/headless/HeadlessServices.h"
#include "shell/Settings.h"
#include "shell/Share.h"
#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

// Sound lists are compared whole, so equality with this means exactly one click and no other sound
// since the previous `events`.
const Value kClick = Value::array().push("ButtonClick");
const Value kNone = Value::array();

// With n = 0 this equals kNone; with n = 2 it demands two clicks and nothing else.
Value clicks(int n) {
  Value out = Value::array();
  for (int i = 0; i < n; ++i) out.push("ButtonClick");
  return out;
}

Value strings(const std::vector<std::string>& list) {
  Value out = Value::array();
  for (const std::string& s : list) out.push(s);
  return out;
}

// The advert lines of the log since the last `log`.
Value advertLines(Session& game) {
  const Value log = game.ok("log")["log"];  // held: a loop over a temporary's member dangles
  Value out = Value::array();
  // Two tests are needed because the search is case-sensitive: "About to load add" is caught by
  // the lower-case word, while "Add loaded" has it only with a capital and is caught by its start.
  for (const Value& l : log.asArray())
    if (l.asString().find("add") != std::string::npos || l.asString().starts_with("Add "))
      out.push(l);
  return out;
}

// Plays the goat moves of a game that has already started, to its end.
Value playToTheEnd(Session& game, const Moves& moves) {
  Value s = game.state();
  for (auto [from, to] : moves) {
    // Here s is still the state left by the previous move, so a script longer than the game is
    // reported at the first move played after the end.
    EXPECT_FALSE(s["GameOver"].asBool()) << "the game ended early";
    s = game.goatMove(from, to);
  }
  EXPECT_TRUE(s["GameOver"].asBool());
  return s;
}

// Clicks such as Back or PlayAgain only begin the way to the menu, so callers run the clock
// through here before they look at menu panels or click there.
Value reachMenu(Session& game) {
  return game.runUntil([](const Value& s) { return Session::isScene(s, "MenuScreen"); });
}
Value reachGame(Session& game) {
  return game.runUntil([](const Value& s) { return Session::isScene(s, "GamePlayMain"); });
}

// A missing object and an object without an Image both give "", so a wrong name shows up as a
// failed comparison with a named sprite instead of a null dereference.
std::string sprite(Session& game, const std::string& name) {
  ObjectRef o = game.driver().world().findByName(name);
  const Image* image = o ? o->get<Image>() : nullptr;
  return image ? image->sprite : "";
}

// --- the menu ---

TEST(Menu, EveryPanelOpensAndClosesWithOneClickSound) {
  struct Case {
    const char* open;
    const char* close;
    const char* panel;
  };
  const Case cases[] = {{"Rules", "RulesHome", "RulesPanel"},
                        {"Contribution", "ContributionHome", "ContributionPanel"},
                        {"Sound", "SoundClose", "SoundPanel"},
                        {"Start", "TigerHome", "TigerSelectionScreen"}};
  Session game;
  reachMenu(game);
  // Throws away the sounds made so far, so the first count in the loop starts from nothing.
  game.ok("events");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    game.ok(std::string("click ") + c.open);
    game.ok("run 0.5");
    Value s = game.state();
    EXPECT_EQ(s["panels"][c.panel], Value(true));
    // The tiger choice takes the menu's place, while the other three panels leave MenuScreen up.
    // The std::string makes this a comparison of text; two char pointers would compare addresses.
    EXPECT_EQ(s["panels"]["MenuScreen"], Value(std::string(c.panel) != "TigerSelectionScreen"));
    EXPECT_EQ(game.ok("events")["sounds"], kClick);

    game.ok(std::string("click ") + c.close);
    game.ok("run 0.5");
    s = game.state();
    EXPECT_EQ(s["panels"][c.panel], Value(false));
    EXPECT_EQ(s["panels"]["MenuScreen"], Value(true));
    // The second click on the same close button must be refused because it went away with its
    // panel. The sound check after it then also proves that a refused click is silent: one click
    // is heard for two tries.
    EXPECT_NE(game.refused(std::string("click ") + c.close).find("not shown"), std::string::npos);
    EXPECT_EQ(game.ok("events")["sounds"], kClick);
  }
  // Sound also closes its own panel.
  game.ok("click Sound");
  EXPECT_EQ(game.state()["panels"]["SoundPanel"], Value(true));
  // The panel is already up, so the same button now has to act as a toggle.
  game.ok("click Sound");
  EXPECT_EQ(game.state()["panels"]["SoundPanel"], Value(false));
}

TEST(Menu, TheRulesCardSlidesInFromBelow) {
  Session game;
  reachMenu(game);
  game.ok("click Rules");
  // The flag is up at once; the card follows frame by frame.
  EXPECT_EQ(game.state()["panels"]["RulesPanel"], Value(true));
  game.ok("frame");
  // Read after a single frame, while the card is still on its way. y grows downwards, so a larger
  // y than at rest means the card is lower on the screen.
  const double moving = game.ok("rect RulesPanelCard")["y"].asNumber();
  game.ok("run 0.5");
  const double open = game.ok("rect RulesPanelCard")["y"].asNumber();
  EXPECT_GT(moving, open + 100);
  // Another half second must leave y exactly the same, which proves the earlier reading was the
  // resting place and not a point on the slide.
  game.ok("run 0.5");
  EXPECT_EQ(game.ok("rect RulesPanelCard")["y"].asNumber(), open);
}

TEST(Menu, ASecondTigerCountDuringTheFadeWinsAndGivesTheFirstItsLookBack) {
  Session game;
  reachMenu(game);
  game.ok("click Start");
  // Taken before any count is pressed, as the look that button 3 must return to once 5 replaces
  // it.
  const std::string plain = sprite(game, "3");
  game.ok("events");
  game.ok("click 3");
  EXPECT_EQ(sprite(game, "3"), "count_selected");
  Value s = game.state();
  EXPECT_EQ(s["TigersAmount"].asNumber(), 3);
  EXPECT_TRUE(s["transition"].asBool());

  // One frame lets the fade get going, so the click on 5 lands in the middle of the transition
  // that 3 started.
  game.ok("frame");
  game.ok("click 5");
  EXPECT_EQ(sprite(game, "3"), plain);
  EXPECT_EQ(sprite(game, "5"), "count_selected");
  EXPECT_EQ(game.state()["TigersAmount"].asNumber(), 5);
  EXPECT_EQ(game.ok("events")["sounds"], clicks(2));

  // One load only, and it plays with the count pressed last.
  s = reachGame(game);
  EXPECT_EQ(piecesTagged(s, "Tiger").size(), 5u);
}

TEST(Menu, QuitAndTheMakersPages) {
  Session game;
  reachMenu(game);
  game.ok("events");
  game.ok("click Facebook");
  game.ok("click Twitter");
  Value e = game.ok("events");
  // The pages open without a click sound.
  EXPECT_EQ(e["sounds"], kNone);
  EXPECT_EQ(e["urls"],
            strings({std::string(settings::kFacebookPage), std::string(settings::kTwitterPage)}));
  // Checked before Quit is pressed, so the true further down can only come from that click.
  EXPECT_FALSE(e["quit"].asBool());
  game.ok("click Quit");
  e = game.ok("events");
  EXPECT_EQ(e["sounds"], kClick);
  EXPECT_TRUE(e["quit"].asBool());
}

// --- leaving a game ---

TEST(LeavingAGame, BeforeItEndedLowersTheWinPercentageAndStoresIt) {
  Session game;
  game.startGame(1);
  Value s = playToTheEnd(game, kGoatsWinWithOneTiger);
  EXPECT_EQ(s["stats"]["WinPercentage"].asNumber(), 100);
  game.ok("click PlayAgain");
  reachMenu(game);
  // No click on Start is needed here, because PlayAgain brings the menu up with the tiger choice
  // already open.
  game.ok("click 1");
  s = reachGame(game);
  EXPECT_EQ(s["stats"]["AttemptAmt"].asNumber(), 2);

  game.ok("events");
  game.ok("click Back");
  EXPECT_EQ(game.ok("events")["sounds"], kClick);
  s = game.state();
  // One win in two attempts: the game being left counts as an attempt without a win, so 100 falls
  // to 50.
  EXPECT_EQ(s["stats"]["WinPercentage"].asNumber(), 50);
  // Compared from the first comma on, so the field before it is left unchecked. Then come 2
  // attempts, 1 win and 50 percent, and the average number of moves with its fraction cut off.
  const std::string score = game.ok("files")["Score.txt"].asString();
  EXPECT_EQ(score.substr(score.find(',')),
            ",2,1,50," + std::to_string(static_cast<int>(s["stats"]["avgMoves"].asNumber())) + "," +
                "11\n");
  s = reachMenu(game);
  EXPECT_EQ(s["panels"]["MenuScreen"], Value(true));
  // Back leaves this flag down, and so the menu opens on MenuScreen and not on the tiger choice.
  EXPECT_FALSE(s["refresh"].asBool());
}

TEST(LeavingAGame, PlayAgainAndRestartOpenTheMenuOnTheTigerChoice) {
  struct Case {
    const char* button;
    bool finishFirst;
    int clicksInGame;  // the handler's own, and the one of the way back it calls
  };
  for (const Case& c : {Case{"PlayAgain", true, 2}, Case{"Restart", false, 2}}) {
    SCOPED_TRACE(c.button);
    Session game;
    game.startGame(1);
    // PlayAgain is tried after a won game and Restart in the middle of one, which is why the saved
    // record below shows one win for the first and none for the second.
    if (c.finishFirst) playToTheEnd(game, kGoatsWinWithOneTiger);
    game.ok("events");
    game.ok(std::string("click ") + c.button);
    Value s = game.state();
    EXPECT_TRUE(s["refresh"].asBool());
    EXPECT_EQ(game.ok("events")["sounds"], clicks(c.clicksInGame));
    // Saved on the way out: this game's attempt is in the file.
    const std::string score = game.ok("files")["Score.txt"].asString();
    // Five characters from the first comma cover attempts and wins: ",1,1," after the win, ",1,0,"
    // for the game that was broken off.
    EXPECT_EQ(score.substr(score.find(','), 5), c.finishFirst ? ",1,1," : ",1,0,");

    s = reachMenu(game);
    // The flag is used up by the time the menu is reached; left up, it would open the tiger choice
    // on a later plain return too.
    EXPECT_FALSE(s["refresh"].asBool());
    EXPECT_EQ(s["panels"]["MenuScreen"], Value(false));
    EXPECT_EQ(s["panels"]["TigerSelectionScreen"], Value(true));
    // The menu's own opening of the tiger choice clicks too.
    EXPECT_EQ(game.ok("events")["sounds"], kClick);
    game.ok("click 2");
    EXPECT_EQ(piecesTagged(reachGame(game), "Tiger").size(), 2u);
  }
}

// --- sharing the score ---

TEST(Share, EachPlatformSharesThePointsOfTheLastGameThroughItsOwnPages) {
  struct Case {
    const char* platform;
    std::string_view twitter;
    std::string_view facebook;
  };
  const Case cases[] = {
      {"android", settings::kTwitterShareAndroid, settings::kFacebookShareAndroid},
      {"iphone", settings::kTwitterShareIPhone, settings::kFacebookShareIPhone},
      {"other", settings::kTwitterShareDesktop, settings::kFacebookShareDesktop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    // The platform is fixed when the session is built, so each case needs a session of its own.
    Session game(60, 1, c.platform);
    game.startGame(1);
    Value s = playToTheEnd(game, kGoatsWinWithOneTiger);
    const int points = static_cast<int>(s["stats"]["Points"].asNumber());
    // A score of zero would let a text that ignores the real points pass unnoticed.
    EXPECT_GT(points, 0);
    game.ok("events");
    game.ok("click ShareTwitter");
    game.ok("click ShareFacebook");
    Value e = game.ok("events");
    // The spaces are already percent-encoded because the text is appended to the prefix as it
    // stands; 120 points would give "My%20points%20are%20120".
    const std::string text = "My%20points%20are%20" + std::to_string(points);
    EXPECT_EQ(e["urls"], strings({std::string(c.twitter) + text, std::string(c.facebook) + text}));
    EXPECT_EQ(e["sounds"], kNone);
  }
}

TEST(Share, ThePrefixesAreWebSharePagesEndingInTheirOpenParameter) {
  for (std::string_view p : {settings::kTwitterShareAndroid, settings::kTwitterShareIPhone,
                             settings::kTwitterShareDesktop}) {
    EXPECT_TRUE(p.starts_with("https://")) << p;
    // The score text is simply joined on, so a prefix with anything after "&text=" would put the
    // points in the wrong place.
    EXPECT_TRUE(p.ends_with("&text=")) << p;
  }
  for (std::string_view p : {settings::kFacebookShareAndroid, settings::kFacebookShareIPhone,
                             settings::kFacebookShareDesktop}) {
    EXPECT_TRUE(p.starts_with("https://")) << p;
    EXPECT_TRUE(p.ends_with("&quote=")) << p;
  }
  // On the desktop the link is the game's home page, not a store's.
  EXPECT_NE(settings::kTwitterShareDesktop.find(settings::kHomePage), std::string_view::npos);
  EXPECT_NE(settings::kFacebookShareDesktop.find(settings::kHomePage), std::string_view::npos);
}

TEST(Share, OnlyWebPagesReachTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {{"https://example.org/share?text=My%20points%20are%200", true},
                        {"My%20points%20are%200", false},
                        {"http://example.org/", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"HTTPS://example.org/", false},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Fresh services for each case keep the counts at 0 or 1: an opened page adds a url and no log
    // line, a refused one adds a log line and no url.
    HeadlessServices services("/nonexistent");
    EXPECT_EQ(openWebPage(services, c.url), c.opened);
    EXPECT_EQ(services.urls.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(services.logLines.size(), c.opened ? 0u : 1u);
  }
}

// --- adverts ---

TEST(Adverts, AnArrivedAdvertShowsAtTheEndOfEitherOutcomeAndAnotherIsAskedFor) {
  // The test holds for either value of the setting. With adverts off only the showing drops out;
  // the requests and their log lines stay.
  const bool shows = settings::kAdvertsOn;
  Session game;
  game.startGame(1);
  EXPECT_EQ(game.ok("events")["adverts"], strings({"request"}));
  EXPECT_EQ(advertLines(game), strings({"About to load add", "Add loaded"}));

  // The first game ends before its advert has arrived: nothing shows, and a new one is asked for.
  playToTheEnd(game, kGoatsWinWithOneTiger);
  EXPECT_EQ(game.ok("events")["adverts"], strings({"request"}));
  EXPECT_EQ(advertLines(game), strings({"About to load add", "Add loaded"}));

  // Two more games, a tigers' win and a goats' win, with their adverts arrived in time.
  for (const Moves* moves : {&kTigersWinWithOneTiger, &kGoatsWinWithOneTiger}) {
    game.ok("click PlayAgain");
    reachMenu(game);
    game.ok("click 1");
    reachGame(game);
    EXPECT_EQ(game.ok("events")["adverts"], strings({"request"}));
    game.ok("advert arrive");
    // Drops the lines logged up to the advert's arrival, so the comparison after the game sees
    // just what its end wrote.
    game.ok("log");
    playToTheEnd(game, *moves);
    EXPECT_EQ(game.ok("events")["adverts"],
              shows ? strings({"show", "request"}) : strings({"request"}));
    EXPECT_EQ(advertLines(game),
              shows ? strings({"About to show add", "About to load add", "Add loaded"})
                    : strings({"About to load add", "Add loaded"}));
    // Showing it changes nothing of the game.
    Value s = game.state();
    EXPECT_TRUE(s["GameOver"].asBool());
    EXPECT_EQ(s["gameOverPanel"][0], Value(true));
  }
}

TEST(Adverts, AnAdvertOfAnEarlierSceneNeverShows) {
  Session game;
  game.startGame(1);
  game.ok("advert arrive");
  game.ok("click Back");
  reachMenu(game);
  game.ok("click Start");
  game.ok("click 1");
  reachGame(game);
  // Clears the request made when this second game opened. The one expected at the end is the
  // request that follows the game's end, with no "show" before it although an advert had arrived
  // in the first game.
  game.ok("events");
  playToTheEnd(game, kGoatsWinWithOneTiger);
  EXPECT_EQ(game.ok("events")["adverts"], strings({"request"}));
}

// --- the sound panel in the game ---

TEST(SoundPanel, InTheGameItOpensOverTheBoardAndItsKnobsFollowTheSliders) {
  Session game;
  game.startGame(1);
  EXPECT_NE(game.refused("slider MusicSlider 0.25").find("not shown"), std::string::npos);
  game.ok("click Sound");
  EXPECT_EQ(game.state()["panels"]["SoundPanel"], Value(true));
  EXPECT_EQ(game.ok("slider MusicSlider 0.25")["value"].asNumber(), 0.25);
  // A value beyond the end of the slider is held at 1, not refused.
  EXPECT_EQ(game.ok("slider SfxSlider 1.5")["value"].asNumber(), 1);
  game.ok("run 0.5");
  Value track = game.ok("rect MusicSlider");
  Value knob = game.ok("rect MusicSliderKnob");
  // The knob's centre stays half the track's height away from both ends. On a track 400 wide and
  // 40 high the inset is 20 and the span 360, so 0.25 puts the centre 110 from the left edge.
  const double inset = track["h"].asNumber() / 2;
  const double left = track["x"].asNumber() + inset;
  const double span = track["w"].asNumber() - 2 * inset;
  EXPECT_NEAR(knob["x"].asNumber() + knob["w"].asNumber() / 2, left + 0.25 * span, 0.01);
  Value sfxTrack = game.ok("rect SfxSlider");
  Value sfxKnob = game.ok("rect SfxSliderKnob");
  // At value 1 the centre sits one inset short of the right end. The inset is the one worked out
  // from the music track, so this relies on both tracks having the same height.
  EXPECT_NEAR(sfxKnob["x"].asNumber() + sfxKnob["w"].asNumber() / 2,
              sfxTrack["x"].asNumber() + sfxTrack["w"].asNumber() - inset, 0.01);
  // The board beneath takes no taps while the panel covers it.
  EXPECT_TRUE(game.ok("tap 1 1")["target"].isNull());
  game.ok("click Sound");
  // The same tap now finds the goat, which shows that the null target before came from the panel
  // and not from an empty point.
  EXPECT_EQ(game.ok("tap 1 1")["target"].asString(), "Goat(Clone)");
}

}  // namespace
}  // namespace tg::testing
