// The marks of a selected goat's moves, held against the move rule itself: on every position of
// the table, the points marked are exactly the points that a tap moves the goat to.
#include <algorithm>
#include <string>
#include <vector>

#include "board/MoveMarks.h"
#include "tests/rules/GameFixture.h"

namespace tg::rules {
namespace {

class MoveMarksTest : public GameTest {
 protected:
  const MoveMarks& marks() { return *world.findByName("MoveMarks")->get<MoveMarks>(); }
  static std::string sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
  }
  // The points the marks report, and the points under the mark objects shown.
  std::string marked() {
    std::vector<std::string> out;
    for (ObjectRef p : marks().marked()) out.push_back(nameOf(p));
    return sorted(out);
  }
  std::string drawn() {
    std::vector<std::string> out;
    for (ObjectRef mark : marks().Marks) {
      if (!mark->activeSelf()) continue;
      std::string at = "?";
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
          if (const Vec2 d = mark->position() - layout::pointPosition(r, c); dot(d, d) < 1e-4f)
            at = std::to_string(r) + std::to_string(c);
      out.push_back(at);
    }
    return sorted(out);
  }
  // A game on the position with the goat on (row, col) chosen.
  void selectOn(const std::array<const char*, 5>& position, int row, int col) {
    startGame(2);
    setBoard(position);
    frames(1);
    tap(row, col);
    frames(1);
  }
};

TEST_F(MoveMarksTest, TheMarkedPointsAreTheMovesThatATapMakes) {
  struct Case {
    const char* what;
    std::array<const char*, 5> position;
    int row, col;
    const char* marks;
  };
  const Case cases[] = {
      {"a stack beside the tiger, on a point with diagonals",
       {".....", ".4...", "..T..", ".....", "....."},
       1,
       1,
       "00 01 02 10 12 20 21"},
      {"a point without diagonals, a tiger below",
       {".....", "..G..", "..T..", ".....", "....."},
       1,
       2,
       "02 11 13"},
      {"a corner with one line left open",
       {"GG...", ".T...", ".....", ".....", "....T"},
       0,
       0,
       "10"},
      {"boxed in by goats and tigers", {".....", ".....", "...GT", "...TG", "...GG"}, 4, 4, ""},
      {"an edge among stacks and a trapped tiger",
       {".....", ".....", "X3...", ".G...", "2.T.."},
       3,
       1,
       "22 30 32 41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selectOn(c.position, c.row, c.col);
    ASSERT_EQ(whereIs(moves().SelectedOne), std::to_string(c.row) + std::to_string(c.col));
    EXPECT_EQ(marked(), c.marks);
    EXPECT_EQ(drawn(), c.marks);
    // Every point of the board tapped, each in a game of its own: the taps that move the goat.
    std::vector<std::string> accepted;
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 5; ++col) {
        selectOn(c.position, c.row, c.col);
        tap(r, col);
        if (!GetConnectedCells::Playable)
          accepted.push_back(std::to_string(r) + std::to_string(col));
      }
    EXPECT_EQ(sorted(accepted), c.marks);
  }
}

// Between choices the marks' step rests; a goat chosen after a long still spell, and another one
// chosen in its place, are marked in the next frame all the same.
TEST_F(MoveMarksTest, AGoatChosenAfterStillFramesIsMarkedInTheNextFrame) {
  startGame(2);
  setBoard({".....", "..G..", "..T..", ".....", "G...."});
  frames(60);
  EXPECT_EQ(marked(), "");
  EXPECT_EQ(drawn(), "");
  tap(1, 2);
  frames(1);
  EXPECT_EQ(marked(), "02 11 13");
  EXPECT_EQ(drawn(), "02 11 13");
  tap(4, 0);
  frames(1);
  EXPECT_EQ(marked(), "30 31 41");
  EXPECT_EQ(drawn(), "30 31 41");
}

}  // namespace
}  // namespace tg::rules
