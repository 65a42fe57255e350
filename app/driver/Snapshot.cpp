/*
 * Gathers the running game's state into one JSON object. snapshot() reads scene facts from the
 * given World, and the rest from statics and from components looked up by object name. Board,
 * pieces and texts go through one GameView, which keeps the game driver's pointer for the length
 * of the call. An absent source gives a null field and not a missing key, except inside the panels
 * object. Points are written as [row, col] from 0 to 4, and pieces by their index in Pieces().
 */
#include "app/driver/Snapshot.h"

#include <array>

#include "ai/GoatHint.h"
#include "ai/TigerLevels.h"
#include "shell/ContinueCard.h"
#include "shell/DrawOffer.h"
#include "shell/GameSpeed.h"
#include "shell/LeaveCard.h"
#include "shell/UndoMoves.h"

#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "board/MoveMarks.h"
#include "board/MoveUnderway.h"
#include "board/TransitionsOnGrids.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"
#include "threats/ThreatCheck.h"

namespace tg {

namespace {

using json::Value;

// The menu panels that `panels` reports, by object name.
constexpr const char* kPanels[] = {"MenuScreen", "TigerSelectionScreen", "RulesPanel",
                                   "ContributionPanel", "SoundPanel"};

Value colorValue(Color c) {
  // push returns a reference to the temporary array, and returning by value copies it before the
  // temporary dies.
  return Value::array().push(c.r).push(c.g).push(c.b).push(c.a);
}

// Reads the game driver of the active scene; every accessor gives null without one.
class GameView {
 public:
  // The raw pointer is taken once and does not keep the game alive, so a view must be made anew
  // for each snapshot.
  GameView() : game_(GetConnectedCells::getConnected.get()) {}
  bool live() const { return game_ != nullptr; }

  // [row, col] of a board point, or null when it is not on the board.
  Value pointValue(ObjectRef point) const {
    // A null point stops here, as it could otherwise match an empty slot of GridMatrix and get a
    // false position. The board itself is read without a live() test: the callers make it first.
    if (!point) return nullptr;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (game_->GridMatrix[r][c] == point) return Value::array().push(r).push(c);
    return nullptr;
  }

  Value points(const std::vector<ObjectRef>& list) const {
    if (!live()) return nullptr;
    Value out = Value::array();
    // A point off the board is pushed as null, so the result keeps the length and order of the
    // list.
    for (ObjectRef p : list) out.push(pointValue(p));
    return out;
  }

  Value board() const {
    if (!live()) return nullptr;
    Value rows = Value::array();
    for (int r = 0; r < 5; ++r) {
      Value row = Value::array();
      for (int c = 0; c < 5; ++c) {
        const Adjacents* cell = cellOf(game_->GridMatrix[r][c]);
        // A slot without a cell still pushes a null, so that each row has five entries and the
        // index stays the column.
        row.push(cell
                     ? Value::array().push(int32_t{cell->GoatCount}).push(int32_t{cell->TigerCount})
                     : Value());
      }
      rows.push(std::move(row));
    }
    return rows;
  }

  // The creation index of a piece in this game, or null.
  Value pieceId(ObjectRef piece) const {
    // Entries of Pieces() can be empty once a piece is captured, so a null piece must not reach
    // the search: it could match one of them.
    if (!live() || !piece) return nullptr;
    const std::vector<ObjectRef>& all = game_->Pieces();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == piece) return i;
    return nullptr;
  }

  Value pieces() const {
    if (!live()) return nullptr;
    Value out = Value::array();
    const std::vector<ObjectRef>& all = game_->Pieces();
    // The id is the index in the full list, so skipped entries leave gaps: with entry 1 of three
    // gone, the ids are 0 and 2. The ids in stacks() and "selected" come from the same list and
    // agree with these.
    for (size_t i = 0; i < all.size(); ++i) {
      const GameObject* o = all[i].get();
      if (!o) continue;  // captured and gone
      Value p = Value::object();
      p.set("id", i).set("name", o->name).set("tag", o->tag);
      Value at = pointValue(currentCellOf(all[i]));
      // A piece that stands on no point gets null for both. The test comes before at[0], because
      // indexing a null Value throws.
      p.set("row", at.isNull() ? Value() : at[0]).set("col", at.isNull() ? Value() : at[1]);
      p.set("label", label(*o));
      const Image* img = o->get<Image>();
      p.set("sprite", img ? Value(img->sprite) : Value());
      p.set("tint", img ? colorValue(img->tint) : Value());
      Vec2 pos = o->position();
      p.set("x", pos.x).set("y", pos.y);
      out.push(std::move(p));
    }
    return out;
  }

  // The ids of the pieces on each point in drawing order, bottom first: the top one is tapped.
  Value stacks() const {
    if (!live()) return nullptr;
    std::array<std::array<Value, 5>, 5> at;
    // A default Value is null, so each point is made an empty array first: push needs one, and a
    // point without pieces then reads [].
    for (auto& row : at)
      for (Value& v : row) v = Value::array();
    // Without a GamePanel the loop is skipped and the reply is a full grid of empty lists, not
    // null.
    if (const GameObject* panel = game_->GamePanel.get())
      for (ObjectRef piece : panel->children()) {
        const Value p = pointValue(currentCellOf(piece));
        const Value id = pieceId(piece);
        // Hidden children, children on no point and children that are not in Pieces() are left
        // out. This must come before p[0] and p[1], which throw on null.
        if (!piece->activeSelf() || p.isNull() || id.isNull()) continue;
        // Json keeps numbers as doubles, but these two were loop counters from 0 to 4, so the
        // casts are exact and within the grid.
        at[static_cast<size_t>(p[0].asNumber())][static_cast<size_t>(p[1].asNumber())].push(id);
      }
    Value rows = Value::array();
    for (auto& row : at) {
      Value r = Value::array();
      for (Value& v : row) r.push(std::move(v));
      rows.push(std::move(r));
    }
    return rows;
  }

  Value shown() const {
    if (!live()) return nullptr;
    Value out = Value::array();
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        const GameObject* point = game_->GridMatrix[r][c].get();
        // A missing point or one without an Animator counts as not shown. A live game with no
        // point shown gives [], while null means that there is no game.
        const Animator* anim = point ? point->get<Animator>() : nullptr;
        if (anim && anim->GetBool("Show")) out.push(Value::array().push(r).push(c));
      }
    return out;
  }

  Value informations() const {
    if (!live()) return nullptr;
    Value out = Value::array();
    for (const Ref<Text>& t : game_->Informations) out.push(textOf(t));
    return out;
  }

  Value texts() const {
    if (!live()) return nullptr;
    return Value::object()
        .set("points", textOf(game_->points))
        .set("HighScore", textOf(game_->HighScore))
        .set("CurrentScore", textOf(game_->CurrentScore))
        .set("HighScoreSmall", textOf(game_->HighScoreSmall));
  }

  Value gameOverPanel() const {
    if (!live()) return nullptr;
    const GameObject* panel = game_->GameOverPanel.get();
    if (!panel) return nullptr;
    // The first entry is the panel itself and the next three are its first children, so [true,
    // true, false, null] is an open panel with its second child hidden and its third absent.
    Value out = Value::array().push(panel->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
      const GameObject* child = panel->child(i).get();
      out.push(child ? Value(child->activeSelf()) : Value());
    }
    return out;
  }

 private:
  static Value textOf(const Ref<Text>& t) { return t ? Value(t->text) : Value(); }

  // A goat's stack label as it shows: the text under its first child while that child is shown.
  static Value label(const GameObject& piece) {
    // A tiger has no label. For a goat the path is piece, first child, that child's first child,
    // and the Text on it; a gap on the way gives null.
    if (piece.tag != "Goat") return nullptr;
    const GameObject* holder = piece.child(0).get();
    if (!holder || !holder->activeSelf()) return nullptr;
    const GameObject* field = holder->child(0).get();
    const Text* text = field ? field->get<Text>() : nullptr;
    return text ? Value(text->text) : Value();
  }

  const GetConnectedCells* game_;
};

// These are statics and need no live game, so the object is filled in whatever scene is active.
Value stats() {
  using S = ScreenFlowHandler;
  Value moves = Value::array();
  for (int32_t m : S::AvgMovesCalc) moves.push(m);
  return Value::object()
      .set("winAmt", S::winAmt)
      .set("AttemptAmt", S::AttemptAmt)
      .set("WinPercentage", S::WinPercentage)
      .set("HighScore", S::HighScore)
      .set("minMoves", S::minMoves)
      .set("avgMoves", S::avgMoves)
      .set("Points", S::Points)
      .set("AvgMovesCalc", std::move(moves));
}

// The registered holder's players and the current scene's two sliders; null before a menu or game
// scene has registered a holder.
Value audio() {
  const AudioHolders* holder = ScreenFlowHandler::audHolder.get();
  if (!holder) return nullptr;
  auto volumes = [](const std::vector<Ref<AudioSource>>& players) {
    Value out = Value::array();
    // An empty player is reported as null in its place, so positions still match the holder's
    // lists.
    for (const Ref<AudioSource>& p : players) out.push(p ? Value(p->volume) : Value());
    return out;
  };
  // There are two entries in any case; without a ScreenFlow, or with a slider unset, the entry is
  // null.
  Value sliders = Value::array();
  const ScreenFlowHandler* flow = ScreenFlowHandler::ScreenFlow.get();
  for (size_t i = 0; i < 2; ++i) {
    const Slider* s = flow ? flow->Music_Sfx[i].get() : nullptr;
    sliders.push(s ? Value(s->value) : Value());
  }
  return Value::object()
      .set("music", volumes(holder->MusicAudios))
      .set("sfx", volumes(holder->SFXAudios))
      .set("sliders", std::move(sliders));
}

// The goats' hint while its marks are up: [[row, col] of the goat, [row, col] of the point].
Value hint() {
  // shown() fills both with cell numbers counted row by row, five to a row: 13 gives 13 / 5 = 2
  // and 13 % 5 = 3, so [2, 3].
  int from = 0, to = 0;
  const GoatHint* h = GoatHint::goatHint.get();
  if (!h || !h->shown(from, to)) return Value();
  return Value::array()
      .push(Value::array().push(from / 5).push(from % 5))
      .push(Value::array().push(to / 5).push(to % 5));
}

// A component of the active scene's object with this name, or nullptr.
template <class C>
const C* sceneComponent(const World& world, const char* name) {
  const ObjectRef o = world.findByName(name);
  return o ? o->get<C>() : nullptr;
}

// A panel that opens by its animation flag "Play" reports the flag (it stays shown itself, and
// its content slides in and out); the others report whether they are shown.
Value panels(const World& world) {
  Value out = Value::object();
  for (const char* name : kPanels)
    if (ObjectRef o = world.findByName(name)) {
      const Animator* anim = o->get<Animator>();
      out.set(name, anim ? anim->GetBool("Play") : o->activeSelf());
    }
  // A panel that the scene lacks has no key here, and a scene with none of them gives null instead
  // of an empty object.
  return out.size() == 0 ? Value() : out;
}

}  // namespace

json::Value snapshot(const World& world) {
  GameView game;
  const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
  Value s = Value::object();
  s.set("scene", world.activeScene());
  s.set("time", world.time());
  s.set("frame", world.frameCount());
  s.set("transition", world.transition().running());
  s.set("TurnFor", TransitionsOnGrids::TurnFor.value());
  s.set("Playable", GetConnectedCells::Playable.value());
  s.set("GameOver", GetConnectedCells::GameOver.value());
  s.set("TigersAmount", ScreenFlowHandler::TigersAmount);
  s.set("refresh", ScreenFlowHandler::refresh);
  s.set("board", game.board());
  s.set("pieces", game.pieces());
  s.set("stacks", game.stacks());
  // pieceId() itself answers null without a game or a selection, so only the moves pointer is
  // tested here.
  s.set("selected", moves ? game.pieceId(moves->SelectedOne) : Value());
  // This list and the next are statics, not members of the game; points() still reports them as
  // null while no game is live.
  s.set("TempGoatCells", game.points(GetConnectedCells::TempGoatCells));
  s.set("theats", game.points(ThreatCheck::theats));
  s.set("shown", game.shown());
  s.set("Informations", game.informations());
  s.set("texts", game.texts());
  s.set("gameOverPanel", game.gameOverPanel());
  s.set("stats", stats());
  s.set("audio", audio());
  s.set("panels", panels(world));
  s.set("level", engine::levelName(TigerLevels::Chosen));
  s.set("speed", GameSpeed::name(GameSpeed::Chosen));
  s.set("hint", hint());
  const MoveMarks* marks = sceneComponent<MoveMarks>(world, "MoveMarks");
  s.set("moveMarks", marks && game.live()
                         ? game.points({marks->marked().begin(), marks->marked().end()})
                         : Value());
  const MoveUnderway* underway = sceneComponent<MoveUnderway>(world, "MoveUnderway");
  s.set("moveUnderway", underway ? Value(underway->showing()) : Value());
  const DrawOffer* draw = DrawOffer::drawOffer.get();
  s.set("drawOffered", draw ? Value(draw->offered()) : Value());
  s.set("drawn", draw ? Value(draw->drawn()) : Value());
  const LeaveCard* leave = LeaveCard::leaveCard.get();
  s.set("leaveCard", leave ? Value(leave->asking()) : Value());
  const ContinueCard* kept = ContinueCard::continueCard.get();
  s.set("continueCard", kept ? Value(kept->asking()) : Value());
  const UndoMoves* undo = sceneComponent<UndoMoves>(world, "Undo");
  // Both undo fields need the component and a live game. Without either they are null, which
  // differs from false and 0, the answers of a game with nothing to undo.
  s.set("canUndo", undo && game.live() ? Value(undo->offered()) : Value());
  s.set("undoSteps", undo && game.live() ? Value(undo->steps().size()) : Value());
  return s;
}

}  // namespace tg
