#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/Board.h"
#include "platform/Task.h"
#include "platform/Widgets.h"

namespace tg {

// The controller of the game scene: builds the board and its opening, hands the tigers' turn to
// the tiger AI once per turn, releases trapped tigers, and decides the end of a game.
class GetConnectedCells : public ComponentOf<GetConnectedCells> {
 public:
  using Slots = std::array<ObjectRef, 2>;

  // --- state that outlives the scene ---
  static bool GameOver;
  static bool Playable;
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

  // --- after every move ---
  // The end-of-move check of one tiger: trap test, goats' win, tigers' win, input back on.
  void checkGameOver(ObjectRef obj);
  // Ends the game as a goats' win; offered to the user interface.
  void ForceGameOver();
  // Frees every trapped tiger whose room has an empty point again.
  void ReleaseTrappedTigers();
  // Stops the running threat check and starts a new one over the free tigers.
  void RestartThreatCheck();

  // True when a goat has an empty point to step to.
  bool GoatsCanMove() const;
  // Every piece this game placed, in creation order (destroyed ones read as none).
  const std::vector<ObjectRef>& Pieces() const { return pieces_; }

 private:
  void scan(Slots& buffer, Step step);
  bool roomFull(ObjectRef tiger) const;
  bool goatMovesChecked_ = false;
  std::vector<ObjectRef> pieces_;
};

}  // namespace tg
