#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "platform/Task.h"
#include "platform/Widgets.h"
#include "stats/Statistics.h"

namespace tg {

// The controller of the game scene: builds the board and its opening, hands the tigers' turn to
// the tiger AI once per turn, releases trapped tigers, and decides the end of a game.
class GetConnectedCells : public ComponentOf<GetConnectedCells> {
 public:
  using Slots = std::array<ObjectRef, 2>;

  // --- state that outlives the scene ---
  static Stated<bool> GameOver;
  static Stated<bool> Playable;
  static int32_t SeachFor;
  static Ref<GetConnectedCells> getConnected;
  static std::vector<ObjectRef> TempGoatCells;
  // Back to the values of a fresh start of the application.
  static void ResetStatics();

  // --- wired in the scene ---
  ObjectRef ConnectedCellsParent;
  int32_t k = 0;
  int32_t GoatsAmount = 0;
  TaskHandle threat;
  ObjectRef GamePanel;
  ObjectRef GoatsRival;
  ObjectRef TigersRivals;
  ObjectRef GameOverPanel;
  Ref<Text> points;
  Grid GridMatrix{};
  int32_t posRow = 0, posCol = 0;
  int32_t HoldInstanceCol = 0, HoldInstanceRow = 0;
  Slots DiagonalTopLeft{}, DiagonalTopRight{}, DiagonalBottomLeft{}, DiagonalBottomRight{};
  Slots VerticalTop{}, VerticalBottom{}, HorizontalLeft{}, HorizontalRight{};
  Ref<Text> HighScore, CurrentScore, HighScoreSmall;
  bool NotSent = true;
  std::vector<Ref<Text>> Informations;
  std::string FilePath;
  std::string MovesStore;

  // Set-up: the grid, every point's lines, the opening, the first threat check.
  void Start() override;
  // The tigers' turn once per turn, the release of trapped tigers, and a goats' pass.
  void Update() override;

  // --- lines of a point ---
  // Walks the point's lines up to SeachFor steps; fills its AdjacentsCells (forGoat false) or
  // appends the one-step points to TempGoatCells (forGoat true).
  void FindAdjacent(ObjectRef Selected, bool forGoat);
  void FillUpAdjacents(ObjectRef Selected);
  void FillUpForGoats();
  void flushOut();

  // --- the opening ---
  void PutGoatsOnBoard();
  void PutTigersOnBoard();
  // Copies the template onto the point as the last child of parent; k is a goat's stack label.
  void Instacing(ObjectRef obj, ObjectRef parent, ObjectRef setUpPos, int32_t k);
  // A goat made anew on the point in the place of the taken piece `index` of Pieces(), when a
  // move is taken back; the points' counts are left to the caller.
  ObjectRef ReturnGoat(size_t index, ObjectRef point);

  // --- after every move ---
  // The end-of-move check of one tiger: trap test, goats' win, tigers' win, input back on.
  void checkGameOver(ObjectRef obj);
  // Ends the game as a goats' win; offered to the user interface.
  void ForceGameOver();
  // Frees every trapped tiger whose room has an empty point again.
  void ReleaseTrappedTigers();
  // Stops the running threat check and starts a new one over the free tigers.
  void RestartThreatCheck();

  // --- the player's record (kept by Statistics over this game's texts and files) ---
  // Loads the stored record, shows it, and counts this game as an attempt.
  void GetStoredData() { Statistics::GetStoredData(texts(), store()); }
  void InformationSetup() { Statistics::InformationSetup(texts()); }
  // Closes the record of a finished game; `won` for a goats' win.
  void CalcMoves(bool won) { Statistics::CalcMoves(won, texts(), store()); }
  void CalcWinPercentage() { Statistics::CalcWinPercentage(); }
  // Before the save on leaving the scene: an unfinished game's attempt counts.
  void GetWinPercentageOnSkip() { Statistics::GetWinPercentageOnSkip(GameOver); }
  void WriteToFile(const std::string& point) { Statistics::WriteToFile(point, store()); }
  void WriteMoves() { Statistics::WriteMoves(store()); }

  // True when a goat has an empty point to step to.
  bool GoatsCanMove() const;
  // Every piece this game placed, in creation order (destroyed ones read as none).
  const std::vector<ObjectRef>& Pieces() const { return pieces_; }
  // The shown pieces with this tag, in the order of Pieces(). Only pieces carry the pieces' tags,
  // so these are the objects a search of the scene by the tag finds, without walking the scene;
  // the tigers, never made again, come in the order of their creation as there.
  std::vector<ObjectRef> piecesTagged(std::string_view tag) const;
  // Calls `f` with each piece that piecesTagged(tag) lists, in that order, without making the
  // list; `f` must not show, hide, make or destroy anything.
  template <class F>
  void forEachPieceTagged(std::string_view tag, F&& f) const {
    for (const GameObject* o : shownPieces())
      if (std::string_view(o->tag) == tag) f(o->ref());
  }
  // How many shown pieces are free tigers and how many goats, counted in one pass.
  struct PieceCounts {
    size_t tigers = 0;
    size_t goats = 0;
  };
  PieceCounts countTigersAndGoats() const;

 private:
  // The per-frame step's work at a turn's start: the tigers' pass sent to the AI, and the goats
  // with no move made to pass. Out of line: most frames do neither.
  [[gnu::noinline]] void sendTigers();
  [[gnu::noinline]] void checkGoatMoves();
  // Once in every goats' turn: goats with nowhere to go pass, or the game would wait for ever.
  void checkGoatMovesOnce() {
    if (Playable && !GameOver && !goatMovesChecked_) checkGoatMoves();
  }
  // The frame's step when tigers may be sent or a watched count moved.
  [[gnu::noinline]] void updateAfterChange(bool goats, std::string_view turn);
  void scan(Slots& buffer, Step step);
  GameTexts texts() const {
    return {points, HighScore, CurrentScore, HighScoreSmall, Informations};
  }
  StatsStore store() const;
  bool roomFull(ObjectRef tiger) const;
  bool goatMovesChecked_ = false;
  std::vector<ObjectRef> pieces_;
  // The pieces of pieces_ alive and shown, in that order. Which objects are shown changes only
  // with the world's count of shown changes (a piece made, destroyed, shown or hidden moves it),
  // so the list is found again only once that count has moved; the tags are read at each use.
  const std::vector<GameObject*>& shownPieces() const;
  mutable std::vector<GameObject*> shownPieces_;
  mutable uint64_t shownPiecesSeen_ = 0;  // the world's count never reads 0
  // The count of watched changes when trapped tigers were last looked at (none at first).
  uint64_t releasesSeen_ = ~uint64_t{0};
};

}  // namespace tg
