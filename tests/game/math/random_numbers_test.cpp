#include "game/math/random_numbers.h"

#include "generated/default/title_image.h"
#include "platform/crt/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

namespace korvend::math {
namespace {

// Seed 1 draws 41, 18467, 6334; seed 3 draws 48 first.
class RandomNumbersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override { crt::srand(1); }
};

TEST_F(RandomNumbersTest, IntRangeScalesTheDrawAndStepsFromLoTowardHi) {
  struct Case {
    int32_t lo, hi, expected;
    int32_t next_draw;  // what rand() gives afterwards
  };
  const Case cases[] = {
      {5, 5, 5, 41},                                // nothing drawn
      {10, 1009, 11, 18467},                        // 41 x 1000 / 32768 = 1.25
      {1009, 10, 1008, 18467},                      // the same draw, stepped down from lo
      {0, INT_MIN, -2686976, 18467},                // |d| wraps to INT_MIN: 41 x -2^31 / 2^15, stepped up
      {-2, INT_MAX, 2686974, 18467},                // d wraps negative: the draw is taken off lo
  };
  for (const Case& c : cases) {
    crt::srand(1);
    EXPECT_EQ(RandomIntRange(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
    EXPECT_EQ(crt::rand(), c.next_draw) << c.lo << ".." << c.hi;
  }
}

TEST_F(RandomNumbersTest, IntRangeCoversBothBoundsInEitherOrder) {
  const std::set<int32_t> all = {3, 4, 5, 6, 7};
  for (auto [lo, hi] : {std::pair{7, 3}, std::pair{3, 7}}) {
    crt::srand(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) seen.insert(RandomIntRange(lo, hi));
    EXPECT_EQ(seen, all) << lo << ".." << hi;
  }
}

TEST_F(RandomNumbersTest, FloatsSignsAndRangesDrawFromTheSeed) {
  crt::srand(1);
  EXPECT_EQ(RandomSign(), 1);  // 41 is odd
  EXPECT_EQ(RandomInt(), 18467);
  EXPECT_EQ(RandomUnitFloat(), 6334.0f / 32768.0f);
  crt::srand(3);
  EXPECT_EQ(RandomSign(), -1);  // 48 is even
  crt::srand(1);
  EXPECT_EQ(RandomFloatRange(1.0f, 3.0f), 1.0f + 82.0f / 32768.0f);
  EXPECT_EQ(RandomFloatRange(3.0f, 1.0f), 3.0f - 2.0f * 18467.0f / 32768.0f);
  // Within the epsilon: a exactly, and nothing drawn.
  EXPECT_EQ(RandomFloatRange(2.0f, 2.0000005f), 2.0f);
  EXPECT_EQ(crt::rand(), 6334);
}

}  // namespace
}  // namespace korvend::math
