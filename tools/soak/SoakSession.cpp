/*
 * Plays seeded games through the application's driver, from the menu to the game scene and out
 * again, and reports the first thing that goes wrong. play() draws the setup, renews the record
 * folder and the application when their quotas are used up, lets playOut() play and leave the
 * game, then checks the menu and the files. Steps return a failure as text, or "" for success;
 * play() turns a failure into the result and drops driver and record, so that the next game starts
 * afresh. Game frames go through frame(), which checks the board after each.
 */
#include "tools/soak/SoakSession.h"

#include <bit>
#include <filesystem>

#include "ai/BoardPosition.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "shell/DrawOffer.h"
#include "shell/ScreenFlowHandler.h"
#include "tools/soak/BoardInvariants.h"

namespace tg::soak {

namespace {

// A game whose goats never get to move again within this much game time has stalled.
constexpr double kStallSeconds = 120;
// Games this long are left by Restart: the record counts them as lost.
constexpr int kMaxGoatMoves = 300;

// The scene's name is not enough, as a transition may still be running.
bool menuUp(World& w) {
  return w.activeScene() == "MenuScreen" && !w.transition().running() &&
         ScreenFlowHandler::ScreenFlow;
}

bool gameUp(World& w) {
  return w.activeScene() == "GamePlayMain" && !w.transition().running() &&
         GetConnectedCells::getConnected && TransitionsOnGrids::transitions;
}

// Points are numbered row by row: point 13 becomes "tap 2 3".
std::string tapLine(int point) {
  return "tap " + std::to_string(point / 5) + " " + std::to_string(point % 5);
}

}  // namespace

SoakSession::SoakSession(std::string folder, int gamesPerStart, int gamesPerRecord)
    : folder_(std::move(folder)), gamesPerStart_(gamesPerStart), gamesPerRecord_(gamesPerRecord) {}

SoakSession::~SoakSession() {
  // The application ends before the folder it was started on is removed.
  driver_.reset();
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
}

std::string SoakSession::newRecord() {
  driver_.reset();
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
  dataDir_ = folder_ + "/record-" + std::to_string(++records_);
  // An earlier run may have left a folder of this name, whose files would spoil the counts.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  record_.emplace(dataDir_);
  sinceRecord_ = 0;
  return "";
}

std::string SoakSession::start() {
  driver_.reset();
  DriverOptions options;
  options.dataDir = dataDir_;
  options.seed = setup_.seed;
  driver_ = std::make_unique<Driver>(options);
  sinceStart_ = 0;
  World& w = driver_->world();
  if (std::string f = runUntil([&] { return menuUp(w); }, 10, "the menu after the start");
      !f.empty())
    return f;
  // The number of timed tasks in the fresh menu is the yardstick: play() expects the same number
  // after each game that returns there.
  menuTasks_ = w.scheduler().liveCount();
  return "";
}

std::string SoakSession::command(const std::string& line, bool mustSucceed) {
  const std::string reply = driver_->handle(line);
  // Only the start of the reply is compared, so further fields may follow.
  if (mustSucceed && reply.rfind("{\"ok\":true", 0) != 0) return "`" + line + "` answered " + reply;
  return "";
}

std::string SoakSession::frame() {
  World& w = driver_->world();
  w.frame(setup_.dt);
  ++result_.frames;
  std::string broken = BoardInvariants::check(w, BoardInvariants::atRest(w));
  if (broken.empty()) return "";
  return broken;
}

// The limit runs on the world's clock, so a slow computer causes no timeout. `done` is tested
// first: if it already holds, no frame is played.
template <class Done>
std::string SoakSession::runUntil(Done done, double seconds, const char* what) {
  World& w = driver_->world();
  const double until = w.time() + seconds;
  while (!done()) {
    if (w.time() >= until)
      return std::string("no ") + what + " within " + std::to_string(seconds) + " s";
    if (std::string f = frame(); !f.empty()) return f;
  }
  return "";
}

GameResult SoakSession::play(uint32_t seed) {
  setup_ = setupOf(seed);
  result_ = GameResult{};
  auto fail = [&](const std::string& what) {
    // After a Close the driver is gone when the record is checked, and the frame is then given as
    // 0.
    const uint64_t at = driver_ ? driver_->world().frameCount() - firstFrame_ : 0;
    result_.failure = "seed " + std::to_string(seed) + " (" + describe(setup_) + "), frame " +
                      std::to_string(at) + " of the game: " + what;
    driver_.reset();  // the next game starts afresh
    record_.reset();
    return result_;
  };

  // This comes before the test of the driver: newRecord() drops it, which makes start() open the
  // application on the new folder.
  if (!record_ || sinceRecord_ >= gamesPerRecord_) newRecord();
  if (!driver_ || sinceStart_ >= gamesPerStart_)
    if (std::string f = start(); !f.empty()) return fail(f);
  ++sinceStart_;
  ++sinceRecord_;
  firstFrame_ = driver_->world().frameCount();

  GoatPlayer goats(setup_.goats, seed);
  if (std::string f = playOut(goats); !f.empty()) return fail(f);
  // A game set to Close may end or stall before its chosen move; it then returns to the menu like
  // the others, so the outcome is tested too.
  if (setup_.ending == Ending::Close && result_.outcome == Outcome::Left) {
    driver_.reset();  // the application is closed in the middle of a game: no attempt
  } else {
    World& w = driver_->world();
    if (std::string f = runUntil([&] { return menuUp(w); }, 10, "menu after the game"); !f.empty())
      return fail(f);
    // Every task of the game scene ended with it.
    if (w.scheduler().liveCount() != menuTasks_)
      return fail(std::to_string(w.scheduler().liveCount()) +
                  " timed tasks run in the menu after the game, " + std::to_string(menuTasks_) +
                  " before it");
  }
  // This also runs after a Close, when the files must still show the counts from before that game.
  if (std::string f = record_->check(); !f.empty()) return fail("record: " + f);
  return result_;
}

std::string SoakSession::playOut(GoatPlayer& goats) {
  World& w = driver_->world();
  if (std::string f = command("level " + std::string(engine::levelName(setup_.level))); !f.empty())
    return f;
  if (std::string f = command("speed " + std::string(GameSpeed::name(setup_.speed))); !f.empty())
    return f;
  command("click Start", false);  // after Play again the menu opens on the tiger choice
  // Seeding just before the tiger count is chosen keeps the game independent of the random numbers
  // that earlier games or the menu used up.
  w.random().seed(setup_.seed);
  if (std::string f = command("click " + std::to_string(setup_.tigers)); !f.empty()) return f;
  if (std::string f = runUntil([&] { return gameUp(w); }, 10, "game scene"); !f.empty()) return f;

  int goatMoves = 0;
  double lastGoatTurn = w.time();
  while (!GetConnectedCells::GameOver) {
    GetConnectedCells& board = *GetConnectedCells::getConnected;
    const DrawOffer* draw = DrawOffer::drawOffer.get();
    // An open draw offer is answered before anything else, accepted about half the time.
    if (draw && draw->offered()) {
      if (std::string f = command(goats.chance(2) ? "click AcceptDraw" : "click DeclineDraw");
          !f.empty())
        return f;
    } else if (BoardInvariants::atRest(w) && board.GoatsCanMove()) {
      lastGoatTurn = w.time();
      // With `leaveAfter` 12 the game is left when the goats are due their thirteenth move, not in
      // the middle of the twelfth.
      if ((setup_.ending >= Ending::Restart && goatMoves == setup_.leaveAfter) ||
          goatMoves >= kMaxGoatMoves) {
        result_.outcome = goatMoves >= kMaxGoatMoves ? Outcome::Long : Outcome::Left;
        // Nothing is clicked or counted for a Close: play() drops the driver instead.
        if (setup_.ending == Ending::Close && result_.outcome == Outcome::Left) return "";
        record_->attempt();
        return command("click Restart");
      }
      ++goatMoves;
      // The replies are ignored, since the restless player's random taps may be refused.
      for (int point : goats.taps(boardPosition(board))) command(tapLine(point), false);
    } else if (int stray = goats.strayTap(); stray >= 0) {
      command(tapLine(stray), false);
    }
    // `lastGoatTurn` restarts at each goat turn, so this measures one wait and not the length of
    // the game.
    if (w.time() - lastGoatTurn > kStallSeconds) {
      result_.outcome = Outcome::Stuck;
      record_->attempt();
      return command("click Restart");
    }
    if (std::string f = frame(); !f.empty()) return f;
  }

  // The last end-of-move checks, then the card of the end.
  const double settle = w.time() + 2.5;
  while (w.time() < settle)
    if (std::string f = frame(); !f.empty()) return f;
  const engine::Position end = boardPosition(*GetConnectedCells::getConnected);
  const DrawOffer* draw = DrawOffer::drawOffer.get();
  const bool drawn = draw && draw->drawn();
  // Judged from the board, not from the game's card: every tiger trapped, or too few goats.
  const bool allTrapped = end.tigers > 0 && end.trapped == (1u << end.tigers) - 1;
  int goatsOn = 0;
  for (uint8_t g : end.goats) goatsOn += g;
  // The limit grows with the tigers: three tigers need nine goats, so eight are too few.
  const bool tooFew = goatsOn < 2 * end.tigers + 3;
  // Without a draw exactly one reason must hold; both or neither is a failure. `trapped` has one
  // bit per tiger, so three tigers are all trapped at binary 111, which is 7.
  if (!drawn && allTrapped == tooFew)
    return "the game ended with " + std::to_string(goatsOn) + " goats and " +
           std::to_string(std::popcount(end.trapped)) + " of " + std::to_string(end.tigers) +
           " tigers trapped";
  const bool cardGoats = end.result & engine::kGoatsWin,
             cardTigers = end.result & engine::kTigersWin;
  // One reason holds by now, so the card must name that side and not the other.
  if (!drawn && (cardGoats != allTrapped || cardTigers != tooFew))
    return std::string("the card of the end shows ") + (cardGoats ? "goats " : "") +
           (cardTigers ? "tigers " : "") + "won, the board " + (allTrapped ? "goats" : "tigers");
  result_.outcome = drawn ? Outcome::Drawn : allTrapped ? Outcome::GoatsWon : Outcome::TigersWon;
  record_->attempt();
  // Draws and tigers' wins stay attempts without a win. The length comes from the board's own
  // count, not from the local `goatMoves`.
  if (result_.outcome == Outcome::GoatsWon) record_->goatsWon(end.goatMoves);
  // A game set to Restart or Close that ended first goes on with PlayAgain.
  return command(setup_.ending == Ending::Back ? "click Back" : "click PlayAgain");
}

}  // namespace tg::soak
