// The opening position for every tiger count, and the state every game starts from.
#include "GameFixture.h"

namespace tg::rules {
namespace {

struct Opening {
  int tigers;
  int goats;
  const char* tigerPoints;  // in order of creation
};

constexpr Opening kOpenings[] = {
    {1, 16, "22"},          {2, 20, "20 24"},          {3, 24, "22 20 24"},
    {4, 28, "02 20 24 42"}, {5, 32, "02 20 24 42 22"},
};

void PrintTo(const Opening& o, std::ostream* os) {
  *os << o.tigers;
}

class OpeningTest : public GameTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningTest, StacksTigersLabelsAndCounts) {
  const Opening& o = GetParam();
  startGame(o.tigers);
  const int n = o.goats / 4;
  EXPECT_EQ(board().GoatsAmount, o.goats);
  EXPECT_EQ(info(0), std::to_string(o.goats));

  std::vector<ObjectRef> tigers = tagged("Tiger");
  std::vector<ObjectRef> tigerPoints;
  for (ObjectRef t : tigers) tigerPoints.push_back(currentCellOf(t));
  EXPECT_EQ(namesOf(tigerPoints), o.tigerPoints);
  // Every goat is made before the first tiger.
  std::vector<ObjectRef> goats = tagged("Goat");
  ASSERT_EQ(static_cast<int>(goats.size()), o.goats);
  EXPECT_LT(goats.back()->creationSeq(), tigers.front()->creationSeq());

  int goatSum = 0, tigerSum = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      goatSum += cell(r, c).GoatCount;
      tigerSum += cell(r, c).TigerCount;
    }
  EXPECT_EQ(goatSum, o.goats);
  EXPECT_EQ(tigerSum, o.tigers);

  // The stacks in order of creation, each labelled 1 to N from the bottom; 1 shows nothing.
  const int stacks[4][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};
  for (int s = 0; s < 4; ++s) {
    const int r = stacks[s][0], c = stacks[s][1];
    SCOPED_TRACE(nameOf(point(r, c)));
    EXPECT_EQ(cell(r, c).GoatCount, n);
    EXPECT_EQ(cell(r, c).TigerCount, 0);
    std::vector<ObjectRef> stack = piecesAt(r, c);
    ASSERT_EQ(static_cast<int>(stack.size()), n);
    for (int j = 0; j < n; ++j) {
      EXPECT_TRUE(stack[j] == goats[s * n + j]);
      GameObject& holder = *stack[j]->child(0).get();
      EXPECT_EQ(holder.activeSelf(), j > 0);
      if (j > 0) {
        EXPECT_EQ(holder.child(0)->get<Text>()->text, std::to_string(j + 1));
      }
    }
    // The goat drawn on top shows the stack's size.
    EXPECT_EQ(topAt(r, c)->child(0)->child(0)->get<Text>()->text, std::to_string(n));
  }

  // The goats move first; nothing is selected yet.
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_FALSE(GetConnectedCells::GameOver);
  EXPECT_TRUE(GetConnectedCells::TempGoatCells.empty());

  // A tiger in the centre stands diagonally next to every stack, yet nothing is taken while the
  // goats think.
  frames(framesIn(3));
  EXPECT_EQ(logCount("Goat detected"), 0);
  EXPECT_EQ(static_cast<int>(tagged("Goat").size()), o.goats);
  EXPECT_EQ(info(0), std::to_string(o.goats));
}

INSTANTIATE_TEST_SUITE_P(Tigers, OpeningTest, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::to_string(info.param.tigers); });

using NewGameTest = GameTest;

TEST_F(NewGameTest, StartsFreshWhateverTheLastGameLeft) {
  startGame(2);
  GetConnectedCells::GameOver = true;
  GetConnectedCells::Playable = false;
  GetConnectedCells::TempGoatCells.push_back(point(0, 0));
  TransitionsOnGrids::TurnFor = "Tiger";

  world.loadSceneNow("GamePlayMain");
  frames(1);
  EXPECT_FALSE(GetConnectedCells::GameOver);
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_TRUE(GetConnectedCells::TempGoatCells.empty());
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_EQ(static_cast<int>(tagged("Goat").size()), 20);
  EXPECT_EQ(namesOf(cell(2, 0).AdjacentsCells), "11 02 31 42 21 22 10 00 30 40");
}

}  // namespace
}  // namespace tg::rules
