#include "shell/UndoMoves.h"

#include <string>

#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/LeaveCard.h"
#include "shell/ScreenFlowHandler.h"
#include "threats/ThreatCheck.h"

namespace tg {

namespace {
// The plain fields that let a move be taken back, read before any look-up.
bool turnAllows() {
  return !GetConnectedCells::GameOver && GetConnectedCells::Playable &&
         TransitionsOnGrids::goatsTurn();
}
}  // namespace

bool UndoMoves::cardsAllow() const {
  const DrawOffer* draw = DrawOffer::drawOffer.get();
  const LeaveCard* leave = LeaveCard::leaveCard.get();
  return GetConnectedCells::getConnected && !(draw && draw->offered()) &&
         !(leave && leave->asking());
}

bool UndoMoves::offered() const {
  return turnAllows() && !steps_.empty() && cardsAllow();
}

void UndoMoves::Update() {
  // Asked every frame, and in most of them the turn refuses a take-back: while neither the game's
  // state nor what is shown has changed since a frame found so, and the button is the one kept,
  // the dimmed light is written again and nothing else is read. Both counts only ever grow, so
  // their sum stands only while each does.
  const World& w = world();
  if (dimmedAt_ == w.changeStamp() && button_.names(Button)) [[likely]]
    return button_.lightKept(false);
  if (turnAllows() && !steps_.empty()) {
    dimmedAt_ = 0;
    showAsked();
  } else {
    dimmedAt_ = w.changeStamp();
    button_.show(Button, false, w);
  }
}

void UndoMoves::showAsked() {
  button_.show(Button, cardsAllow(), world());
}

UndoMoves::Step UndoMoves::current() const {
  Step s;
  if (const GetConnectedCells* board = GetConnectedCells::getConnected.get())
    s.board = recordBoard(*board);
  if (const LevelTigers* level = LevelTigers::levelTigers.get()) s.search = level->memory();
  if (const DrawOffer* draw = DrawOffer::drawOffer.get()) s.draw = draw->memory();
  // A position holds no selection: the chosen piece shows as it did before it was chosen.
  const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
  const GetConnectedCells* board = GetConnectedCells::getConnected.get();
  // A live selection is named by its slot and generation alone.
  if (moves && board && moves->SelectedOne)
    for (PieceRecord& p : s.board.pieces)
      if (board->Pieces()[static_cast<size_t>(p.piece)].sameTarget(moves->SelectedOne))
        p.sprite = p.tag == "Goat" ? moves->GoatNormal : moves->TigerNormal;
  return s;
}

void UndoMoves::Record() {
  steps_.push_back(current());
  dimmedAt_ = 0;
}

bool UndoMoves::restore(const Step& step) {
  GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!board || !restoreBoard(*board, step.board)) return false;
  if (TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get()) {
    moves->SelectedOne = {};
    moves->AllowMove = false;
  }
  GetConnectedCells::TempGoatCells.clear();
  if (LevelTigers* level = LevelTigers::levelTigers.get()) level->recall(step.search);
  if (DrawOffer* draw = DrawOffer::drawOffer.get()) draw->recall(step.draw);
  // The lights of the position left go out; those of the one put back come on as after a move.
  if (ThreatCheck* threats = ThreatCheck::threatCheck.get()) threats->DimmedUpThreats();
  board->RestartThreatCheck();
  return true;
}

bool UndoMoves::Undo() {
  if (!offered() || !restore(steps_.back())) return false;
  steps_.pop_back();
  dimmedAt_ = 0;
  if (AudioHolders* audio = ScreenFlowHandler::audHolder.get()) audio->ButtonClick();
  world().log("Move taken back: " + std::to_string(steps_.size()) + " left to take back");
  if (AfterUndo) AfterUndo();
  return true;
}

}  // namespace tg
