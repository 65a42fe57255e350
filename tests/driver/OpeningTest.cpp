// The opening position for every number of tigers, as the player sees it on arrival.
#include <gtest/gtest.h>

#include "scenes/Layout.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;

struct Opening {
  int tigers;
  int goats;
  std::vector<Point> tigerPoints;  // in order of creation
};

const Point kStacks[] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};

class OpeningTest : public ::testing::TestWithParam<Opening> {};

TEST_P(OpeningTest, StacksTigersLabelsAndCounts) {
  const Opening& o = GetParam();
  const int perStack = o.goats / 4;
  Session game;
  Value s = game.startGame(o.tigers);
  EXPECT_EQ(s["TurnFor"].asString(), "Goat");
  EXPECT_TRUE(s["Playable"].asBool());
  EXPECT_FALSE(s["GameOver"].asBool());
  EXPECT_TRUE(s["selected"].isNull());
  EXPECT_EQ(s["TempGoatCells"], Value::array());
  EXPECT_EQ(s["Informations"][0].asString(), std::to_string(o.goats));
  EXPECT_EQ(s["Informations"][1].asString(), "0");
  EXPECT_EQ(s["gameOverPanel"][0], Value(false));

  // Every goat first, stack by stack, then the tigers; each piece where its point is.
  const Value& pieces = s["pieces"];
  ASSERT_EQ(pieces.size(), static_cast<size_t>(o.goats + o.tigers));
  for (int i = 0; i < o.goats + o.tigers; ++i) {
    const Value& p = pieces[i];
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(p["id"].asNumber(), i);
    const bool goat = i < o.goats;
    const Point at = goat ? kStacks[i / perStack] : o.tigerPoints[static_cast<size_t>(i - o.goats)];
    EXPECT_EQ(p["tag"].asString(), goat ? "Goat" : "Tiger");
    EXPECT_EQ(p["row"].asNumber(), at.row);
    EXPECT_EQ(p["col"].asNumber(), at.col);
    EXPECT_EQ(p["x"].asNumber(), layout::pointPosition(at.row, at.col).x);
    EXPECT_EQ(p["y"].asNumber(), layout::pointPosition(at.row, at.col).y);
    EXPECT_EQ(p["tint"], color(1, 1, 1, 1));
    // Labels 1 to N up each stack; the bottom goat shows none, the top one the stack's size.
    const int label = i % perStack + 1;
    EXPECT_EQ(p["label"], goat && label >= 2 ? Value(std::to_string(label)) : Value());
  }

  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      Point p{r, c};
      bool stack = std::find(std::begin(kStacks), std::end(kStacks), p) != std::end(kStacks);
      bool tiger = std::find(o.tigerPoints.begin(), o.tigerPoints.end(), p) != o.tigerPoints.end();
      EXPECT_EQ(counts(s, p), Value::array().push(stack ? perStack : 0).push(tiger ? 1 : 0))
          << r << "," << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTigerCount, OpeningTest,
    ::testing::Values(Opening{1, 16, {{2, 2}}}, Opening{2, 20, {{2, 0}, {2, 4}}},
                      Opening{3, 24, {{2, 2}, {2, 0}, {2, 4}}},
                      Opening{4, 28, {{0, 2}, {2, 0}, {2, 4}, {4, 2}}},
                      Opening{5, 32, {{0, 2}, {2, 0}, {2, 4}, {4, 2}, {2, 2}}}),
    [](const ::testing::TestParamInfo<Opening>& info) {
      return std::to_string(info.param.tigers) + "Tigers";
    });

TEST(Opening, TheFirstThreatCheckLightsWhatItFinds) {
  // The centre tiger can jump every stack; each edge tiger two of them, so every stack is listed
  // twice, in the order the tigers were checked (one a frame) and their lines tested.
  Session game;
  Value s = game.startGame(3);
  EXPECT_EQ(s["theats"],
            pointList({{1, 1}, {3, 1}, {3, 3}, {1, 3}, {3, 1}, {1, 1}, {1, 3}, {3, 3}}));
  EXPECT_EQ(s["shown"], pointList({{1, 1}, {1, 3}, {3, 1}, {3, 3}}));
}

TEST(Opening, FourTigersThreatenNothing) {
  Session game;
  Value s = game.startGame(4);
  EXPECT_EQ(s["theats"], Value::array());
  EXPECT_EQ(s["shown"], Value::array());
}

}  // namespace
}  // namespace tg::testing
