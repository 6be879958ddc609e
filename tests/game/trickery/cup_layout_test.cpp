// The swap pairs and the cup row (Part of the turn manager that lays out the table).
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/game_table.h"

namespace game_test {
namespace {

using Pair = TrickeryManager::SwapPair;

// Calls the layout and swap methods directly on the table's five cups, without running a turn.
// Tests whose result depends on the cup count set it themselves.
class CupLayout : public GameTable {};

TEST_F(CupLayout, SwapListForThreeCupsIsEachOrderedPairInItsOrder) {
  manager->cupCount = 3;
  manager->swapList = {Pair{4, 4}};  // left from an earlier turn: must go
  manager->SetSwapList();
  // Vector equality checks the order as well as the content. Each pair is followed by its reverse,
  // so three cups give 3 * 2 = 6 entries.
  EXPECT_EQ(manager->swapList, (std::vector<Pair>{{0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 1}}));
}

// Five cups have 5 * 4 = 20 ordered pairs, so the right size, indices in range and no repeats
// together prove that none is missing.
TEST_F(CupLayout, SwapListForFiveCupsHoldsTwentyDistinctPairsOfDistinctCups) {
  manager->cupCount = 5;
  manager->SetSwapList();
  ASSERT_EQ(manager->swapList.size(), 20u);
  std::set<std::pair<int, int>> seen;
  for (const Pair& pair : manager->swapList) {
    EXPECT_NE(pair.x, pair.y);
    EXPECT_TRUE(pair.x >= 0 && pair.x < 5 && pair.y >= 0 && pair.y < 5);
    EXPECT_TRUE(seen.insert({pair.x, pair.y}).second) << pair.x << "," << pair.y << " twice";
  }
}

TEST_F(CupLayout, RowTableAndCupsBeyondTheCountDeactivated) {
  struct Case {
    int cupCount;
    std::vector<float> x;
  };
  // Rows are centred on 0 and evenly spaced: four cups from -0.65 to 0.65 stand 1.3 / 3 = 0.433333
  // apart.
  const Case cases[] = {
      {3, {-0.6f, 0.f, 0.6f}},
      {4, {-0.65f, -0.216667f, 0.216667f, 0.65f}},
      {5, {-0.7f, -0.35f, 0.f, 0.35f, 0.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cupCount);
    // Every cup active and off its slot first, so the layout has to place and hide each one.
    for (int i = 0; i < 5; ++i) {
      Cup(i).SetActive(true);
      Cup(i).transform().SetPosition({9.f, 0.2f, 3.f});
    }
    manager->cupCount = c.cupCount;
    manager->InitCupPosition();
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      if (i < c.cupCount) {
        EXPECT_TRUE(Cup(i).activeSelf());
        // The x of a four-cup row is a rounded third, hence the tolerance; y and z must be exactly
        // 0, replacing the 0.2 and 3 planted above.
        EXPECT_NEAR(CupPosition(i).x, c.x[static_cast<std::size_t>(i)], 1e-5f);
        EXPECT_EQ(CupPosition(i).y, 0.f);
        EXPECT_EQ(CupPosition(i).z, 0.f);
      } else {
        EXPECT_FALSE(Cup(i).activeSelf());
      }
    }
  }
}

TEST_F(CupLayout, BallWaitsOneUnitTowardsMinusZOfItsCup) {
  // The cup stands off its slot, so the result must come from its current position: only z
  // changes, 0.5 - 1 = -0.5.
  Cup(2).transform().SetPosition({0.35f, 0.2f, 0.5f});
  const glm::vec3 waiting = manager->GetBallPosition(2);
  EXPECT_FLOAT_EQ(waiting.x, 0.35f);
  EXPECT_FLOAT_EQ(waiting.y, 0.2f);
  EXPECT_FLOAT_EQ(waiting.z, -0.5f);
}

TEST_F(CupLayout, RandomSwapReachesEveryOrderedPairOfTheList) {
  manager->cupCount = 3;
  manager->SetSwapList();
  std::set<std::pair<engine::SceneObject*, engine::SceneObject*>> drawn;
  // With even draws, the chance that 300 of them miss a given one of six pairs is (5/6)^300, below
  // 1e-23, so a pair that is absent is one that cannot be drawn.
  for (int i = 0; i < 300; ++i)
    drawn.insert(manager->GetRandomSwapObj());
  EXPECT_EQ(drawn.size(), 6u);
  for (const auto& [first, second] : drawn) {
    EXPECT_NE(first, second);
    EXPECT_NE(first, &Cup(3)) << "only cups in play are swapped";
    EXPECT_NE(second, &Cup(3));
  }
}

}  // namespace
}  // namespace game_test
