#include "shell/LeaveCard.h"

#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "platform/World.h"
#include "shell/ContinueCard.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

Ref<LeaveCard> LeaveCard::leaveCard;
bool LeaveCard::AskFirst = true;

namespace {
void show(ObjectRef o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}
void click() {
  if (AudioHolders* holder = ScreenFlowHandler::audHolder.get()) holder->ButtonClick();
}
bool gameUnfinished() {
  return GetConnectedCells::getConnected && !GetConnectedCells::GameOver;
}
}  // namespace

void LeaveCard::ResetStatics() {
  leaveCard = {};
  AskFirst = true;
}

void LeaveCard::Start() {
  leaveCard = gameObject().ref();
  show(Card, false);
}

bool LeaveCard::asking() const {
  const GameObject* card = Card.get();
  return card && card->activeSelf();
}

void LeaveCard::Update() {
  // A game that ended while the card was up is no longer lost by leaving: its own card shows.
  if (asking() && !gameUnfinished()) show(Card, false);
  restUntilChange();  // the card's showing and the end of the game alone count here
}

void LeaveCard::Ask(Way way) {
  if (!AskFirst || !gameUnfinished()) {
    go(way);
    return;
  }
  if (asking()) return;
  click();
  pending_ = way;
  show(Card, true);
  world().log("Leave the game? asked");
}

void LeaveCard::Leave() {
  if (!asking()) return;
  show(Card, false);
  world().log("The game is left");
  go(pending_);
}

void LeaveCard::Stay() {
  if (!asking()) return;
  click();
  show(Card, false);
  world().log("The game plays on");
}

void LeaveCard::go(Way way) {
  ScreenFlowHandler* flow = Flow.get();
  if (!flow) return;
  // A game left is over: it is not offered again.
  if (ContinueCard* kept = ContinueCard::continueCard.get()) kept->Forget();
  if (way == Way::Restart)
    flow->onRefresh();
  else
    flow->BackFromMainGame();
}

}  // namespace tg
