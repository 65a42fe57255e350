// Trapped tigers and the end of a game.
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "shell/GoogleAdvertise.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

namespace {
constexpr Color kTrappedTint{1, 0, 0, 1};
constexpr Color kFreeTint{1, 1, 1, 1};

void tint(ObjectRef piece, Color c) {
  if (GameObject* o = piece.get())
    if (Image* image = o->get<Image>()) image->tint = c;
}

// The interstitial of a finished game, if one has arrived; the forced end asks for none.
void showAdvert() {
  if (GoogleAdvertise* ad = GoogleAdvertise::advertisement.get()) ad->ShowAdd();
}

// The line that tells how many goats stand after a move: short enough to be made in place, its
// number written straight after the words.
std::string goatLength(size_t goats) {
  static constexpr std::string_view kWords = "goat length: ";
  char line[kWords.size() + 20];
  std::memcpy(line, kWords.data(), kWords.size());
  const auto end = std::to_chars(line + kWords.size(), line + sizeof line, goats).ptr;
  return std::string(line, static_cast<size_t>(end - line));
}

void showChild(ObjectRef panel, size_t index) {
  if (GameObject* p = panel.get())
    if (GameObject* child = p->child(index).get()) child->SetActive(true);
}
}  // namespace

bool GetConnectedCells::roomFull(ObjectRef tiger) const {
  const Adjacents* here = cellOf(currentCellOf(tiger));
  return here && here->roomFull();
}

void GetConnectedCells::checkGameOver(ObjectRef obj) {
  GameObject* tiger = obj.get();
  if (tiger && roomFull(obj)) {
    tint(obj, kTrappedTint);
    tiger->tag = "Trapped";
  }
  // Only pieces carry these tags: counted among the board's pieces, as a search of the scene
  // would count them.
  const auto [t, g] = countTigersAndGoats();

  if (t == 0) {
    Playable = false;
    GameOver = true;
    if (GameObject* panel = GameOverPanel.get()) panel->SetActive(true);
    showChild(GameOverPanel, 1);
    ScreenFlowHandler::winAmt = wrapAdd(ScreenFlowHandler::winAmt, 1);
    CalcMoves(true);
    showAdvert();
  }
  world().log(goatLength(g));
  if (g < 2 * t + 3) {
    Playable = false;
    GameOver = true;
    if (GameObject* panel = GameOverPanel.get()) panel->SetActive(true);
    showChild(GameOverPanel, 2);
    CalcMoves(false);
    showAdvert();
  }
  if (!GameOver) Playable = true;
  world().stopTask(threat);
  threat = {};
  if (!GameOver && TransitionsOnGrids::TurnFor == "Goat") RestartThreatCheck();
}

void GetConnectedCells::ForceGameOver() {
  if (GameObject* panel = GameOverPanel.get()) panel->SetActive(true);
  GameOver = true;
  showChild(GameOverPanel, 1);
  ScreenFlowHandler::winAmt = wrapAdd(ScreenFlowHandler::winAmt, 1);
  CalcMoves(true);
}

void GetConnectedCells::ReleaseTrappedTigers() {
  // A tiger is tagged Trapped with its room full, and goes free only when a point of that room
  // empties. The points' counts are watched fields and every shown change is counted with them,
  // so while that count stands as the last pass left it, no tiger can have gone free.
  if (watchedChanges == releasesSeen_) return;
  // It looks only at this board's shown pieces, the only objects ever tagged Trapped, rather
  // than searching the scene. Each release touches its own tiger alone, so the order of the
  // pieces does not matter.
  for (GameObject* o : shownPieces()) {
    // A view compares the lengths first: most pieces are goats.
    if (std::string_view(o->tag) != "Trapped") continue;
    const GoatCellInfo* info = o->get<GoatCellInfo>();
    const Adjacents* here = info ? cellOf(info->CurrentCell) : nullptr;
    if (here && here->roomFull()) continue;
    o->tag = "Tiger";
    if (Image* image = o->get<Image>()) image->tint = kFreeTint;
  }
  releasesSeen_ = watchedChanges;
}

}  // namespace tg
