#include "ai/GoatHint.h"

#include "ai/BoardPosition.h"
#include "audio/AudioHolders.h"
#include "board/TransitionsOnGrids.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

Ref<GoatHint> GoatHint::goatHint;

namespace {

void place(ObjectRef mark, ObjectRef point, bool shown) {
  GameObject* m = mark.get();
  if (!m) return;
  if (GameObject* p = point.get()) m->setPosition(p->position());
  m->SetActive(shown);
}

}  // namespace

void GoatHint::Start() {
  goatHint = gameObject().ref();
  hide();
}

inline bool GoatHint::goatsToMove() {
  return !GetConnectedCells::GameOver && GetConnectedCells::Playable &&
         TransitionsOnGrids::goatsTurn();
}

void GoatHint::hide() {
  searching_ = showing_ = false;
  place(GoatMark, {}, false);
  place(PointMark, {}, false);
}

void GoatHint::Ask() {
  if (!goatsMayMove(GetConnectedCells::getConnected.get()) || searching_ || showing_) return;
  if (AudioHolders* holder = ScreenFlowHandler::audHolder.get()) holder->ButtonClick();
  asked_ = boardPosition(*GetConnectedCells::getConnected);
  search_.begin(asked_, kLimits);
  searching_ = true;
  litAt_ = 0;  // the search's work is the frame's step's from the next frame on
}

bool GoatHint::shown(int& from, int& to) const {
  from = from_;
  to = to_;
  return showing_;
}

void GoatHint::Update() {
  // Asked every frame, and in most of them neither the game's state nor what is shown has
  // changed, and the board and the button are the ones kept: then the light is the one found
  // last, and the frame compares one count and two references and calls nothing. The light the
  // button keeps is still written, in case anything else wrote over it. A search under way or a
  // hint shown holds the count at none found, so that every frame takes the full step.
  const World& w = world();
  if (litAt_ != w.changeStamp() ||
      !ObjectRef::sameBytes(GetConnectedCells::getConnected.object(), boardSeen_) ||
      !button_.names(Button)) [[unlikely]]
    return lookUp();
  button_.relight();
}

void GoatHint::lookUp() {
  const World& w = world();
  boardSeen_ = GetConnectedCells::getConnected.object();
  const bool board = board_.get(boardSeen_, w) != nullptr;
  // The turn and the end of the game are the game's state, and the board's being there is
  // what is shown: the light stands while the world's count of both changes stands.
  litAt_ = w.changeStamp();
  button_.showKept(Button, goatsToMove() && board, w);
  // Only a search under way or a hint shown needs the board, and it needs it every frame.
  if (searching_ || showing_) {
    litAt_ = 0;
    follow();
  }
}

void GoatHint::follow() {
  const GetConnectedCells* board = GetConnectedCells::getConnected.get();
  const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
  // A selection, a move, or anything else that changed the board takes the hint away.
  if (!goatsMayMove(board) || (moves && moves->SelectedOne) || boardPosition(*board) != asked_) {
    hide();
    return;
  }
  if (!searching_) return;
  if (!search_.work(kNodesPerFrame)) return;
  searching_ = false;
  const engine::Move m = search_.best();
  if (m.pass()) return;
  from_ = m.from;
  to_ = m.to;
  showing_ = true;
  place(GoatMark, boardPoint(*board, from_), true);
  place(PointMark, boardPoint(*board, to_), true);
  world().log("Hint: " + std::to_string(from_ / 5) + std::to_string(from_ % 5) + " to " +
              std::to_string(to_ / 5) + std::to_string(to_ % 5));
}

}  // namespace tg
