#include "shell/ContinueCard.h"

#include "ai/LevelTigers.h"
#include "ai/TigerLevels.h"
#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/Overlap.h"
#include "platform/Storage.h"
#include "platform/World.h"
#include "shell/DrawOffer.h"
#include "shell/ScreenFlowHandler.h"
#include "threats/ThreatCheck.h"

namespace tg {

Ref<ContinueCard> ContinueCard::continueCard;
bool ContinueCard::Enabled = false;

namespace {

using S = ScreenFlowHandler;

void show(ObjectRef o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}
void click() {
  if (AudioHolders* holder = S::audHolder.get()) holder->ButtonClick();
}
std::string levelLine(engine::TigerLevel level) {
  return std::string(engine::levelName(level)) + " tigers";
}
int32_t infoOf(const GetConnectedCells& board, size_t i) {
  const Text* t = i < board.Informations.size() ? board.Informations[i].get() : nullptr;
  return t ? readInt(t->text) : 0;
}
void setInfo(GetConnectedCells& board, size_t i, int32_t value) {
  if (Text* t = i < board.Informations.size() ? board.Informations[i].get() : nullptr)
    t->text = std::to_string(value);
}
// The stack number a goat shows, 0 when none.
int stackLabelOf(const GameObject& goat) {
  const GameObject* holder = goat.child(0).get();
  if (!holder || !holder->activeSelf()) return 0;
  const GameObject* field = holder->child(0).get();
  const Text* text = field ? field->get<Text>() : nullptr;
  return text ? readInt(text->text) : 0;
}

}  // namespace

void ContinueCard::ResetStatics() {
  continueCard = {};
  Enabled = false;
}

std::string ContinueCard::path() const {
  return world().services().persistentDataPath() + "/" + SavedGame::kFileName;
}

bool ContinueCard::writable() const {
  // A second copy of the game on the folder neither offers nor keeps the first one's game.
  return !storage::writesRefusedIn(world().services().persistentDataPath());
}

bool ContinueCard::asking() const {
  const GameObject* card = Card.get();
  return card && card->activeSelf();
}

void ContinueCard::Start() {
  continueCard = gameObject().ref();
  show(Card, false);
  if (!Enabled || !writable()) return;
  const std::string file = path();
  const storage::ReadResult found = storage::readFile(file, storage::kDataFileCap);
  if (found.found == storage::Found::kMissing) return;
  std::string why;
  std::optional<SavedGame> game;
  if (found.found == storage::Found::kText)
    game = SavedGame::parse(found.text, why);
  else
    why = found.why();
  if (!game) {
    world().log(file + " " + why + "; no game to continue");
    return;
  }
  saved_ = std::move(game);
  stirStep();
  chosenTigers_ = S::TigersAmount;
  chosenLevel_ = TigerLevels::Chosen;
  // Before the opening and the tigers' set-up: they lay out and play the kept game's tigers.
  S::TigersAmount = saved_->tigers;
  TigerLevels::Chosen = saved_->level;
  if (Text* t = LevelText.get()) t->text = levelLine(saved_->level);
  show(Card, true);
  world().log("Continue the last game? asked");
}

void ContinueCard::Update() {
  if ((saved_ && !laidOut_) || (GetConnectedCells::GameOver && !over_))
    settle();
  else
    restUntilChange();  // until the game ends, or a kept game is found
}

void ContinueCard::settle() {
  if (saved_ && !laidOut_) {
    laidOut_ = true;
    // The record is read by now: a game that it already counts (its end was saved, its file not
    // yet removed) is not played a second time.
    if (S::AttemptAmt > saved_->attempts) {
      world().log(path() + " holds a game the record has counted; a new game starts");
      show(Card, false);
      Forget();
      freshBoard();
    } else {
      layOut();
    }
  }
  if (GetConnectedCells::GameOver && !over_) {
    over_ = true;
    Forget();
  }
}

void ContinueCard::layOut() {
  GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!board) return;
  const std::vector<ObjectRef>& pieces = board->Pieces();
  if (pieces.size() != saved_->pieces.size()) return;
  if (ThreatCheck* threats = ThreatCheck::threatCheck.get()) threats->DimmedUpThreats();
  for (const auto& row : board->GridMatrix)
    for (ObjectRef point : row)
      if (Adjacents* cell = cellOf(point)) cell->GoatCount = cell->TigerCount = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    GameObject* o = pieces[i].get();
    const SavedPiece& s = saved_->pieces[i];
    if (!o) continue;
    if (s.taken) {
      // Out of every search at once; gone at the end of the frame.
      o->SetActive(false);
      world().destroy(pieces[i]);
      continue;
    }
    const ObjectRef point = board->GridMatrix[s.row][s.col];
    if (GoatCellInfo* info = o->get<GoatCellInfo>()) info->CurrentCell = point;
    o->setPosition(s.at);
    o->tag = s.tag;
    if (Image* image = o->get<Image>()) {
      image->sprite = s.sprite;
      image->tint = s.tint;
    }
    // Placed, not moved: no tiger takes the goats it would have passed on its way here.
    if (TriggerArea* area = o->get<TriggerArea>()) area->resetSweep();
    Adjacents* cell = cellOf(point);
    if (s.tag == "Goat") {
      if (GameObject* holder = o->child(0).get()) {
        holder->SetActive(s.label >= 2);
        GameObject* field = holder->child(0).get();
        if (Text* text = field ? field->get<Text>() : nullptr; text && s.label >= 2)
          text->text = std::to_string(s.label);
      }
      if (cell) cell->GoatCount += 1;
    } else if (cell) {
      cell->TigerCount += 1;
    }
  }
  // The last check's points, as the tigers' turn still holds them; the goats' turn checks anew.
  ThreatCheck::theats.clear();
  for (const auto& [row, col] : saved_->theats)
    ThreatCheck::theats.push_back(board->GridMatrix[row][col]);
  setInfo(*board, 0, saved_->goatsLeft);
  setInfo(*board, 1, saved_->moves);
  // Nothing moves while the question is up.
  GetConnectedCells::Playable = false;
}

void ContinueCard::Continue() {
  if (!asking() || !saved_) return;
  click();
  show(Card, false);
  if (TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get())
    moves->ShowTurn(saved_->tigersToMove);
  // The moves to take back, and the repetitions counted, as they were; a file of the first
  // version kept none.
  if (const std::optional<SavedSteps>& history = saved_->history) {
    if (UndoMoves* undo = Undo.get()) undo->setSteps(history->steps);
    if (LevelTigers* level = LevelTigers::levelTigers.get()) level->recall(history->search);
    if (DrawOffer* draw = DrawOffer::drawOffer.get()) draw->recall(history->draw);
  }
  GetConnectedCells::Playable = true;
  if (GetConnectedCells* board = GetConnectedCells::getConnected.get();
      board && !saved_->tigersToMove)
    board->RestartThreatCheck();
  world().log("The last game plays on");
}

void ContinueCard::NewGame() {
  if (!asking()) return;
  click();
  show(Card, false);
  // The kept game counts as lost, as leaving it would have: its attempt is saved now.
  if (GetConnectedCells* board = GetConnectedCells::getConnected.get()) {
    board->GetWinPercentageOnSkip();
    board->WriteToFile(std::to_string(S::HighScore));
  }
  Forget();
  world().log("The last game is given up; a new one starts");
  freshBoard();
}

void ContinueCard::freshBoard() {
  S::TigersAmount = chosenTigers_;
  TigerLevels::Chosen = chosenLevel_;
  saved_.reset();
  world().loadScene("GamePlayMain");
}

void ContinueCard::Keep() {
  if (!Enabled || !writable()) return;
  if (GetConnectedCells::GameOver) {
    Forget();
    return;
  }
  const GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!board || asking()) return;
  SavedGame g;
  g.tigers = S::TigersAmount;
  const LevelTigers* level = LevelTigers::levelTigers.get();
  g.level = level ? level->level() : TigerLevels::Chosen;
  g.tigersToMove = TransitionsOnGrids::TurnFor == "Tiger";
  g.moves = infoOf(*board, 1);
  g.goatsLeft = infoOf(*board, 0);
  g.attempts = S::AttemptAmt;
  for (ObjectRef point : ThreatCheck::theats)
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (board->GridMatrix[r][c] == point) g.theats.emplace_back(r, c);
  for (ObjectRef piece : board->Pieces()) {
    SavedPiece p;
    const GameObject* o = piece.get();
    const Image* image = o ? o->get<Image>() : nullptr;
    // A taken goat still on show is taken all the same, and so is one on its way out.
    if (!o || !o->activeSelf() || !image || image->sprite == "goat_killed") {
      p.taken = true;
      g.pieces.push_back(std::move(p));
      continue;
    }
    const ObjectRef cell = currentCellOf(piece);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (board->GridMatrix[r][c] == cell) {
          p.row = r;
          p.col = c;
        }
    p.tag = o->tag;
    p.label = o->tag == "Goat" ? stackLabelOf(*o) : 0;
    p.sprite = image->sprite;
    p.at = o->position();
    p.tint = image->tint;
    g.pieces.push_back(std::move(p));
  }
  SavedSteps history;
  if (const UndoMoves* undo = Undo.get()) history.steps = undo->steps();
  if (const LevelTigers* tigers = LevelTigers::levelTigers.get()) history.search = tigers->memory();
  if (const DrawOffer* draw = DrawOffer::drawOffer.get()) history.draw = draw->memory();
  g.history = std::move(history);
  const bool saved = storage::writeAtomic(path(), g.text());
  if (!saved && !failing_) world().log(path() + " could not be written; the game goes on");
  failing_ = !saved;
}

void ContinueCard::Forget() {
  if (!Enabled || !writable()) return;
  if (!storage::removeFile(path())) world().log(path() + " could not be removed");
}

}  // namespace tg
