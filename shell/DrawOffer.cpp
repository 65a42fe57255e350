#include "shell/DrawOffer.h"

#include <algorithm>

#include "ai/BoardPosition.h"
#include "audio/AudioHolders.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "shell/GoogleAdvertise.h"
#include "shell/ScreenFlowHandler.h"
#include "threats/ThreatCheck.h"

namespace tg {

Ref<DrawOffer> DrawOffer::drawOffer;

namespace {
void show(ObjectRef o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}
using Seen = std::pair<uint64_t, int32_t>;

// How often the position of this key has come, in a list in key order; 0 when it is new.
int32_t& timesOf(std::vector<Seen>& seen, uint64_t key) {
  auto at = std::lower_bound(seen.begin(), seen.end(), key,
                             [](const Seen& s, uint64_t k) { return s.first < k; });
  if (at == seen.end() || at->first != key) at = seen.insert(at, {key, 0});
  return at->second;
}
void click() {
  if (AudioHolders* holder = ScreenFlowHandler::audHolder.get()) holder->ButtonClick();
}
}  // namespace

void DrawOffer::Start() {
  drawOffer = gameObject().ref();
  show(Card, false);
}

bool DrawOffer::offered() const {
  const GameObject* card = Card.get();
  return card && card->activeSelf();
}

void DrawOffer::Update() {
  const GetConnectedCells* board =
      GetConnectedCells::GameOver ? nullptr
                                  : board_.get(GetConnectedCells::getConnected.object(), world());
  // What follows waits on the turn, the end of the game and the board's being there alone.
  if (!board) {
    show(Card, false);
  } else if (!(GetConnectedCells::Playable && TransitionsOnGrids::goatsTurn())) {
    counted_ = false;
  } else if (!counted_) {
    // Counted once each time the goats come to move: their board does not change until they do.
    count(*board);
  }
  restUntilChange();
}

void DrawOffer::count(const GetConnectedCells& board) {
  counted_ = true;
  const engine::Position p = boardPosition(board);
  const uint64_t key = p.key();
  if (p.goatsLeft != goats_) seen_.clear();  // after a capture nothing earlier comes again
  goats_ = p.goatsLeft;
  if (++timesOf(seen_, key) >= kRepeats) {
    show(Card, true);
    world().log("The same position a third time: a draw is offered");
  }
}

DrawOffer::Memory DrawOffer::memory() const {
  return {seen_, goats_, counted_};
}

void DrawOffer::recall(const Memory& m) {
  // A memory as this offer keeps it comes in key order, each key once; any other is sorted, its
  // last count of a key the one that stands.
  const auto outOfOrder = [](const Seen& a, const Seen& b) { return a.first >= b.first; };
  if (std::adjacent_find(m.seen.begin(), m.seen.end(), outOfOrder) == m.seen.end()) {
    seen_ = m.seen;
  } else {
    seen_.clear();
    for (const auto& [key, times] : m.seen) timesOf(seen_, key) = times;
  }
  goats_ = m.goats;
  counted_ = m.counted;
  stirStep();
}

void DrawOffer::Decline() {
  if (!offered()) return;
  click();
  show(Card, false);
  world().log("Draw declined");
}

void DrawOffer::Accept() {
  GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!offered() || !board || GetConnectedCells::GameOver) return;
  click();
  show(Card, false);
  drawn_ = true;
  world().log("Draw accepted");
  // The end of a game that nobody won, as the record counts it: not a win.
  GetConnectedCells::Playable = false;
  GetConnectedCells::GameOver = true;
  world().stopTask(board->threat);
  board->threat = {};
  if (ThreatCheck* threats = ThreatCheck::threatCheck.get()) threats->DimmedUpThreats();
  show(board->GameOverPanel, true);
  show(Outcome, true);
  board->CalcMoves(false);
  if (GoogleAdvertise* ad = GoogleAdvertise::advertisement.get()) ad->ShowAdd();
}

}  // namespace tg
