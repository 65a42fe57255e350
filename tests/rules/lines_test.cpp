// The lines of the board: what each point reaches within two steps, a goat's one-step
// destinations, the two-cell lines of the tigers' analysis and threat check, and their tests.
#include <map>

#include "GameFixture.h"
#include "ai/TwoCellLines.h"

namespace tg::rules {
namespace {

using LinesTest = GameTest;

struct PointLines {
  int row, col;
  const char* reach;  // AdjacentsCells, in order
  const char* goat;   // TempGoatCells after selecting a lone goat there, in order
};

// Labels 1 to 25 in reading order: the points whose row and column add up to an even number have
// diagonals.
constexpr PointLines kPointLines[] = {
    {0, 0, "11 22 01 02 10 20", "11 01 10"},
    {0, 1, "00 02 03 11 21", "00 02 11"},
    {0, 2, "11 20 13 24 01 00 03 04 12 22", "11 13 01 03 12"},
    {1, 1, "00 20 02 22 33 10 12 13 01 21 31", "00 20 02 22 10 01 12 21"},
    {1, 2, "11 10 13 14 02 22 32", "11 02 13 22"},
    {2, 2, "11 00 31 40 13 04 33 44 21 20 23 24 12 02 32 42", "11 31 13 33 21 12 23 32"},
    {4, 4, "33 22 43 42 34 24", "33 43 34"},
};

TEST_F(LinesTest, EveryPointReachesItsLinesAndAGoatItsOneStepPoints) {
  startGame(1);
  EXPECT_EQ(board().k, 0);
  for (const auto& p : kPointLines) {
    SCOPED_TRACE(nameOf(point(p.row, p.col)));
    EXPECT_EQ(namesOf(cell(p.row, p.col).AdjacentsCells), p.reach);
    std::array<std::string, 5> rows = {".....", ".....", ".....", ".....", "....."};
    rows[p.row][p.col] = 'G';
    setBoard({rows[0].c_str(), rows[1].c_str(), rows[2].c_str(), rows[3].c_str(), rows[4].c_str()});
    moves().SelectedObject(topAt(p.row, p.col));
    EXPECT_EQ(namesOf(GetConnectedCells::TempGoatCells), p.goat);
    EXPECT_EQ(board().k, 0);
  }
}

TEST_F(LinesTest, GridTakesThePointsInRowsOfFiveAndSelectionsLeaveTheLinesAlone) {
  startGame(1);
  const GameObject& parent = *board().ConnectedCellsParent.get();
  EXPECT_TRUE(point(1, 2) == parent.child(7));
  EXPECT_TRUE(point(4, 4) == parent.child(24));
  EXPECT_EQ(point(4, 4)->name, "25");

  std::map<std::string, std::string> before;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) before[nameOf(point(r, c))] = namesOf(cell(r, c).AdjacentsCells);
  // Selecting the same goat twice lists its destinations once, and no point's lines change.
  ObjectRef goat = topAt(1, 1);
  moves().SelectedObject(goat);
  moves().SelectedObject(goat);
  // Occupancy plays no part: the tiger's centre point is listed.
  EXPECT_EQ(namesOf(GetConnectedCells::TempGoatCells), "00 20 02 22 10 01 12 21");
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(namesOf(cell(r, c).AdjacentsCells), before[nameOf(point(r, c))]);
}

TEST_F(LinesTest, TwoCellLinesKeepToTheBoardAndToTheCentresDiagonals) {
  startGame(1);
  struct Case {
    int row, col;
    const char* lines;
  };
  const Case cases[] = {
      {0, 0, "BR:11,22 VB:10,20 HR:01,02"},
      {1, 1, "TL:00,- TR:02,- BL:20,- BR:22,33 VT:01,- VB:21,31 HL:10,- HR:12,13"},
      {0, 1, "VB:11,21 HL:00,- HR:02,03"},  // even label: no diagonals
      {2, 2, "TL:11,00 TR:13,04 BL:31,40 BR:33,44 VT:12,02 VB:32,42 HL:21,20 HR:23,24"},
      {4, 3, "VT:33,23 HL:42,41 HR:44,-"},
  };
  // The lines that hold a point, as "line:slot0,slot1".
  auto describe = [this](const TwoCellLines& lines) {
    static constexpr std::array<const char*, 8> kNames = {"TL", "TR", "BL", "BR",
                                                          "VT", "VB", "HL", "HR"};
    std::string out;
    for (size_t d = 0; d < 8; ++d) {
      const Line& line = lines.lines[d];
      if (!line.slots[0] && !line.slots[1]) continue;
      out += (out.empty() ? "" : " ") + std::string(kNames[d]) + ":" + nameOf(line.slots[0]) + "," +
             nameOf(line.slots[1]);
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(point(c.row, c.col)));
    EXPECT_EQ(describe(FindTwoCellLines(point(c.row, c.col), board().GridMatrix)), c.lines);
  }
  // A centre the grid does not hold is read at row 0, column 0, its own label deciding.
  GameObject& stray = world.create("8");
  EXPECT_EQ(describe(FindTwoCellLines(stray.ref(), board().GridMatrix)), "VB:10,20 HR:01,02");
  GameObject& strayOdd = world.create("9");
  EXPECT_EQ(describe(FindTwoCellLines(strayOdd.ref(), board().GridMatrix)),
            "BR:11,22 VB:10,20 HR:01,02");
  // A point of the grid whose name tells another place, or is no plain number, is found where it
  // stands, its label still deciding the diagonals.
  GameObject& centre = *point(1, 1).get();
  centre.name = "2";
  EXPECT_EQ(describe(FindTwoCellLines(centre.ref(), board().GridMatrix)),
            "VT:01,- VB:21,31 HL:10,- HR:12,13");
  centre.name = " 7";
  EXPECT_EQ(describe(FindTwoCellLines(centre.ref(), board().GridMatrix)),
            "TL:00,- TR:02,- BL:20,- BR:22,33 VT:01,- VB:21,31 HL:10,- HR:12,13");
}

TEST_F(LinesTest, CaptureLineAndFreeStep) {
  startGame(1);
  setBoard({".....", ".....", ".....", ".....", "....."});
  struct Case {
    const char* what;
    bool near, far;  // the slots hold points
    int nearGoats, nearTigers, farGoats, farTigers;
    bool capture, free;
  };
  const Case cases[] = {
      {"goat then empty", true, true, 1, 0, 0, 0, true, false},
      {"stack then empty", true, true, 3, 0, 0, 0, true, false},
      {"goat then goat", true, true, 1, 0, 1, 0, false, false},
      {"goat then tiger", true, true, 1, 0, 0, 1, false, false},
      {"tiger then empty", true, true, 0, 1, 0, 0, false, false},
      {"empty then empty", true, true, 0, 0, 0, 0, false, true},
      {"empty then goat", true, true, 0, 0, 1, 0, false, true},
      {"goat at the edge", true, false, 1, 0, 0, 0, false, false},
      {"empty at the edge", true, false, 0, 0, 0, 0, false, true},
      {"off the board", false, false, 0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cell(1, 1).GoatCount = c.nearGoats;
    cell(1, 1).TigerCount = c.nearTigers;
    cell(2, 2).GoatCount = c.farGoats;
    cell(2, 2).TigerCount = c.farTigers;
    Line line;
    if (c.near) line.slots[0] = point(1, 1);
    if (c.far) line.slots[1] = point(2, 2);
    EXPECT_EQ(IsCaptureLine(line), c.capture);
    EXPECT_EQ(IsFreeStep(line), c.free);
  }
}

}  // namespace
}  // namespace tg::rules
