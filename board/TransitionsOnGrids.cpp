#include "board/TransitionsOnGrids.h"

#include <algorithm>

#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "board/MoveUnderway.h"
#include "platform/World.h"
#include "shell/GameSpeed.h"
#include "shell/ScreenFlowHandler.h"
#include "threats/ThreatCheck.h"

namespace tg {

Stated<std::string> TransitionsOnGrids::TurnFor = std::string("Goat");
Ref<TransitionsOnGrids> TransitionsOnGrids::transitions;

void TransitionsOnGrids::ResetStatics() {
  TurnFor = "Goat";
  transitions = {};
}

void TransitionsOnGrids::Start() {
  TurnFor = "Goat";
  if (Image* g = GoatTurn.get()) Turns[0] = g->tint;
  if (Image* t = TigerTurn.get()) Turns[1] = t->tint;
  transitions = gameObject().ref();
}

void TransitionsOnGrids::setSprite(ObjectRef piece, const std::string& sprite) {
  if (GameObject* o = piece.get())
    if (Image* image = o->get<Image>()) image->sprite = sprite;
}

void TransitionsOnGrids::tintIndicators(bool tigersToMove) {
  // The side to move shows the colour the goats' indicator had at set-up.
  Image* goat = GoatTurn.get();
  Image* tiger = TigerTurn.get();
  if (tiger) tiger->tint = tigersToMove ? Turns[0] : Turns[1];
  if (goat) goat->tint = tigersToMove ? Turns[1] : Turns[0];
}

void TransitionsOnGrids::SelectedObject(ObjectRef obj) {
  GameObject* piece = obj.get();
  if (!piece || !GetConnectedCells::Playable) return;
  if (piece->tag == "Goat" && TurnFor != "Goat") return;
  if (piece->tag == "Tiger" && TurnFor != "Tiger") return;

  GetConnectedCells::TempGoatCells.clear();
  if (GameObject* prev = PrevObject.get()) {
    if (prev->tag == "Goat")
      setSprite(PrevObject, GoatNormal);
    else if (prev->tag == "Tiger")
      setSprite(PrevObject, TigerNormal);
  }
  PrevObject = obj;
  if (piece->tag == "Goat") {
    setSprite(obj, GoatSelected);
    if (GetConnectedCells* board = GetConnectedCells::getConnected.get())
      board->FindAdjacent(currentCellOf(obj), true);
    if (AudioHolders* audio = ScreenFlowHandler::audHolder.get()) audio->VeraSelected();
  } else if (piece->tag == "Tiger") {
    setSprite(obj, TigerSelected);
    if (AudioHolders* audio = ScreenFlowHandler::audHolder.get()) audio->HalumSelected();
  }
  AllowMove = false;
  SelectedOne = obj;
  // The line is written into room kept from the last one: no allocation once it is large enough.
  logLine_.assign("Selected object is: ").append(piece->name);
  world().log(logLine_);
}

void TransitionsOnGrids::Transit(ObjectRef trn) {
  GameObject* piece = SelectedOne.get();
  if (!GetConnectedCells::Playable || !piece) return;
  Adjacents* to = cellOf(trn);
  GoatCellInfo* info = piece->get<GoatCellInfo>();

  if (piece->tag == "Goat") {
    auto& open = GetConnectedCells::TempGoatCells;
    if (!info || !GoatMayMoveTo(trn)) return;
    if (BeforeGoatMove) BeforeGoatMove();
    if (ThreatCheck* threats = ThreatCheck::threatCheck.get()) threats->DimmedUpThreats();
    GetConnectedCells::Playable = false;
    open.clear();
    if (Adjacents* from = cellOf(info->CurrentCell)) from->GoatCount -= 1;
    info->CurrentCell = trn;
    _Destination = trn;
    to->GoatCount += 1;
    to->TigerCount = 0;
    if (GetConnectedCells* board = GetConnectedCells::getConnected.get();
        board && board->Informations.size() > 1) {
      if (Text* moves = board->Informations[1].get())
        moves->text = std::to_string(wrapAdd(readInt(moves->text), 1));
    }
    AllowMove = true;
  } else if (piece->tag == "Tiger") {
    Adjacents* from = info ? cellOf(info->CurrentCell) : nullptr;
    if (!to || !from) return;
    const auto& room = from->AdjacentsCells;
    if (std::find(room.begin(), room.end(), trn) == room.end()) return;
    if (ThreatCheck* threats = ThreatCheck::threatCheck.get()) threats->DimmedUpThreats();
    GetConnectedCells::Playable = false;
    from->GoatCount = 0;
    from->TigerCount -= 1;
    info->CurrentCell = trn;
    _Destination = trn;
    to->GoatCount = 0;
    to->TigerCount += 1;
    AllowMove = true;
  }

  pace_ = GameSpeed::pace();
  courseEnds_ = world().time() + courseSeconds();
  // The glide: the step, quiet since the last one ended, runs again.
  glideEnded_ = false;
  stirStep();
  // The turn switch is started before the end-of-move checks, so that it runs first when they
  // fall due together.
  world().stopTask(_GlobalHolder);
  _GlobalHolder = world().startTask(gameObject().ref(), WipeOutPrev());
  MoveUnderway::moveBegun();
  for (TaskHandle h : _Global) world().stopTask(h);
  _Global.clear();
  // One end-of-move check for each free tiger; a check only waits as it starts.
  const auto check = [this](ObjectRef tiger) {
    _Global.push_back(world().startTask(gameObject().ref(), CheckGameOver(tiger)));
  };
  if (const GetConnectedCells* board = GetConnectedCells::getConnected.get())
    board->forEachPieceTagged("Tiger", check);
  else
    for (ObjectRef tiger : world().findAllWithTag("Tiger")) check(tiger);
  world().stopTask(rest_);
  rest_ = world().startTask(gameObject().ref(), Rest());
}

Task TransitionsOnGrids::Rest() {
  co_await WaitSeconds{courseSeconds()};
  if (AtRest) AtRest();
}

void TransitionsOnGrids::ShowTurn(bool tigersToMove) {
  TurnFor = tigersToMove ? "Tiger" : "Goat";
  tintIndicators(tigersToMove);
}

bool TransitionsOnGrids::GoatMayMoveTo(ObjectRef trn) const {
  const GameObject* piece = SelectedOne.get();
  const Adjacents* to = cellOf(trn);
  if (!GetConnectedCells::Playable || !piece || piece->tag != "Goat" || !to) return false;
  // The destinations are the goat's line neighbours, free or not; a goat may only step onto an
  // empty point, or the counts of the point it lands on would go wrong.
  const auto& open = GetConnectedCells::TempGoatCells;
  return std::find(open.begin(), open.end(), trn) != open.end() && to->empty();
}

inline bool TransitionsOnGrids::glideKept() const {
  const World& w = world();
  return glide_.piece && glide_.shown == w.shownChanges() && glide_.places == w.placeChanges() &&
         ObjectRef::sameBytes(glide_.selected, SelectedOne) &&
         ObjectRef::sameBytes(glide_.destination, _Destination);
}

bool TransitionsOnGrids::findGlide() {
  glide_.piece = nullptr;
  GameObject* piece = SelectedOne.get();
  const GameObject* dest = piece ? _Destination.get() : nullptr;
  if (!dest) return false;
  // The parent's place is found once for reading the piece's place and for writing it back.
  const GameObject* parent = piece->parent().get();
  glide_ = {piece,
            dest,
            SelectedOne,
            _Destination,
            parent != nullptr,
            parent ? parent->position() : Vec2{},
            dest->position(),
            false,
            0,
            0};
  return true;
}

void TransitionsOnGrids::Update() {
  if (glideEnded_) [[unlikely]]
    return restUntilChange();
  if (!AllowMove) return;
  if (!glideKept() && !findGlide()) return;
  GameObject* const piece = glide_.piece;
  const Vec2 base = glide_.base;
  Vec2 here = glide_.parented ? base + piece->localPosition() : piece->localPosition();
  Vec2 there = glide_.there;
  Vec2 gap = there - here;
  if (dot(gap, gap) < 1e-10f) {
    keepGlide();
    return;
  }
  const float step = _Speed * static_cast<float>(pace_ * world().deltaTime());
  float f = std::clamp(step, 0.0f, 1.0f);
  const bool ends = f >= 1.0f || dot(gap, gap) < kGlideEndsWithin * kGlideEndsWithin;
  const Vec2 to = ends ? there : here + gap * f;
  piece->setLocalPosition(glide_.parented ? to - base : to);
  piece->depth = 0;
  // A goat that has moved stands alone on its point: its stack label goes for good. Once it is
  // gone, it stays gone while nothing is shown or hidden.
  if (!glide_.labelGone && std::string_view(piece->tag) == "Goat") dropLabel(*piece);
  keepGlide();
  // The piece stands on its point: nothing glides until the next move is accepted. The step goes
  // quiet rather than to rest, which would have every other step asked again whether it runs;
  // woken by a change meanwhile, it finds the glide ended and goes quiet again.
  if (ends) {
    glideEnded_ = true;
    restUntilChange();
  }
}

void TransitionsOnGrids::dropLabel(GameObject& goat) {
  if (GameObject* holder = goat.child(0).get(); holder && holder->activeSelf())
    holder->SetActive(false);
  glide_.labelGone = true;
}

void TransitionsOnGrids::keepGlide() {
  glide_.shown = world().shownChanges();
  glide_.places = world().placeChanges();
}

double TransitionsOnGrids::courseSeconds() const {
  return GameSpeed::kNormalCourse / pace_;
}

Task TransitionsOnGrids::WipeOutPrev() {
  co_await WaitSeconds{courseSeconds()};
  if (GameObject* piece = SelectedOne.get()) {
    if (piece->tag == "Goat") {
      setSprite(SelectedOne, GoatNormal);
      TurnFor = "Tiger";
      tintIndicators(true);
    } else if (piece->tag == "Tiger") {
      setSprite(SelectedOne, TigerNormal);
      TurnFor = "Goat";
      tintIndicators(false);
    }
  }
  SelectedOne = {};
}

Task TransitionsOnGrids::CheckGameOver(ObjectRef obj) {
  co_await WaitSeconds{courseSeconds()};
  if (GetConnectedCells* board = GetConnectedCells::getConnected.get()) board->checkGameOver(obj);
}

void TransitionsOnGrids::PassTurn() {
  if (GameObject* piece = SelectedOne.get())
    setSprite(SelectedOne, piece->tag == "Tiger" ? TigerNormal : GoatNormal);
  SelectedOne = {};
  GetConnectedCells::TempGoatCells.clear();
  if (TurnFor == "Goat") {
    if (ThreatCheck* threats = ThreatCheck::threatCheck.get()) threats->DimmedUpThreats();
    TurnFor = "Tiger";
    tintIndicators(true);
    world().log("Goats pass");
  } else {
    TurnFor = "Goat";
    tintIndicators(false);
    GetConnectedCells::Playable = true;
    if (GetConnectedCells* board = GetConnectedCells::getConnected.get())
      board->RestartThreatCheck();
    world().log("Tigers pass");
  }
  if (AtRest) AtRest();
}

}  // namespace tg
