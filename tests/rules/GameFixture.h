#pragma once

// The fixture of the rules tests: one world with headless services and a data directory of its
// own, booted as the application boots and then put straight into the game scene. Positions are
// built by clearing the board and placing pieces with the opening's own piece maker.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "ai/TigerAI.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"
#include "tests/TempDir.h"
#include "threats/ThreatCheck.h"

namespace tg::rules {

// A frame of a 64th of a second: exact in binary, so 2 seconds are exactly 128 frames.
constexpr double kDt = 1.0 / 64;
constexpr Color kTrappedTint{1, 0, 0, 1};
constexpr Color kFreeTint{1, 1, 1, 1};

class GameTest : public ::testing::Test {
 public:
  // Boots the application and opens the game scene with this many tigers, with an empty log; one
  // frame runs the scene's set-up hooks.
  void startGame(int tigers, double frameSeconds = kDt) {
    resetGameStatics();
    services.logLines.clear();
    dt = frameSeconds;
    bootGame(world);
    ScreenFlowHandler::TigersAmount = tigers;
    world.loadSceneNow("GamePlayMain");
    world.frame(dt);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  // Whole frames that make up this many seconds.
  int framesIn(double seconds) const { return static_cast<int>(std::lround(seconds / dt)); }

  GetConnectedCells& board() { return *GetConnectedCells::getConnected; }
  TransitionsOnGrids& moves() { return *TransitionsOnGrids::transitions; }
  TigerAI& ai() { return *TigerAI::tigerAI; }
  ObjectRef point(int row, int col) { return board().GridMatrix[row][col]; }
  Adjacents& cell(int row, int col) { return *cellOf(point(row, col)); }
  std::vector<ObjectRef> tagged(const std::string& tag) { return world.findAllWithTag(tag); }
  std::string info(size_t i) { return board().Informations[i]->text; }

  // A point as "rc" (row then column), "-" for none: the tests spell expected points this way.
  std::string nameOf(ObjectRef p) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (p && point(r, c) == p) return std::to_string(r) + std::to_string(c);
    return "-";
  }
  std::string namesOf(const std::vector<ObjectRef>& points) {
    std::string out;
    for (ObjectRef p : points) out += (out.empty() ? "" : " ") + nameOf(p);
    return out;
  }
  std::string whereIs(ObjectRef piece) { return nameOf(currentCellOf(piece)); }

  // The pieces standing on a point, bottom first; the last one is drawn on top.
  std::vector<ObjectRef> piecesAt(int row, int col) {
    std::vector<ObjectRef> out;
    for (ObjectRef piece : board().Pieces())
      if (piece && piece->activeSelf() && currentCellOf(piece) == point(row, col))
        out.push_back(piece);
    return out;
  }
  ObjectRef topAt(int row, int col) {
    auto all = piecesAt(row, col);
    return all.empty() ? ObjectRef{} : all.back();
  }

  // A tap on the centre of a board point, routed as the screen routes it.
  void tap(int row, int col) { world.click(world.hitTest(layout::pointPosition(row, col))); }

  int logCount(const std::string& line) {
    return static_cast<int>(std::count(log().begin(), log().end(), line));
  }
  // The lines of the log that are one of `wanted`, in order.
  std::vector<std::string> logOf(const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& line : log())
      if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
    return out;
  }
  std::vector<std::string>& log() { return services.logLines; }

  // Replaces the pieces by the position drawn in five rows, top row first, one character a point
  // (spaces ignored): '.' empty, 'G' a goat, '2' to '9' a stack of that many goats, 'T' a tiger,
  // 'X' a tiger already trapped. Goats are made before tigers and both in reading order, as the
  // opening makes them; a stack's goats carry the labels 1 to n. The threat lights go out and the
  // log starts empty.
  void setBoard(const std::array<const char*, 5>& rows) {
    GetConnectedCells& b = board();
    for (ObjectRef piece : b.Pieces())
      if (GameObject* o = piece.get()) {
        o->SetActive(false);  // out of every search at once; gone at the end of the next frame
        world.destroy(piece);
      }
    std::array<std::string, 5> grid;
    for (int r = 0; r < 5; ++r) {
      for (const char* ch = rows[r]; *ch; ++ch)
        if (*ch != ' ') grid[r] += *ch;
      assert(grid[r].size() == 5);
    }
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) cell(r, c).GoatCount = cell(r, c).TigerCount = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        const char ch = grid[r][c];
        const int n = ch == 'G' ? 1 : (ch >= '2' && ch <= '9') ? ch - '0' : 0;
        for (int label = 1; label <= n; ++label)
          b.Instacing(b.GoatsRival, b.GamePanel, point(r, c), label);
      }
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        const char ch = grid[r][c];
        if (ch != 'T' && ch != 'X') continue;
        b.Instacing(b.TigersRivals, b.GamePanel, point(r, c), 0);
        if (ch == 'X') {
          GameObject& tiger = *b.Pieces().back().get();
          tiger.tag = "Trapped";
          tiger.get<Image>()->tint = kTrappedTint;
        }
      }
    ThreatCheck::threatCheck->DimmedUpThreats();
    ThreatCheck::theats.clear();
    GetConnectedCells::TempGoatCells.clear();
    log().clear();
  }

  // The tigers to move on a built position, with the indicators as the turn switch leaves them.
  void tigersToMove() {
    TransitionsOnGrids& t = moves();
    TransitionsOnGrids::TurnFor = "Tiger";
    t.TigerTurn->tint = t.Turns[0];
    t.GoatTurn->tint = t.Turns[1];
  }

  // Declared first, so it is removed last, after the world has wound down.
  tgtest::TempDir folder{tgtest::TempDir::forTest("rules")};
  std::string dataDir = folder.path();
  HeadlessServices services{dataDir};
  World world{services};
  double dt = kDt;
};

}  // namespace tg::rules
