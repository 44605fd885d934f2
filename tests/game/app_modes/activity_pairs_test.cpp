// The activity lookup over tables written for each case: negative keys, the
// first of two equal keys, the end pair.

#include "game/app_modes/activity_pairs.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::app_modes {
namespace {

// The table is shared by the whole process, so TearDown puts back its initial contents after each
// test. The title image is loaded once, before the first test.
class ActivityPairTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override { *ActivityPairTable = ActivityPairTable.value(); }

  static void Write(const std::array<ActivityPair, kActivityPairCount>& pairs) { *ActivityPairTable = pairs; }
};

ActivityPair Pair(int32_t key, int32_t value) { return {be_i32{key}, be_i32{value}}; }

// The scan stops at the first key of -1 and yields 0 when nothing matched, so a stored 0 looks the
// same as a missing key. With {-1, 7} in front, looking up 0 gives 0 although (0, 10) follows.
TEST_F(ActivityPairTest, TheFirstEqualKeyBeforeTheEndWins) {
  struct Case {
    const char* name;
    std::array<ActivityPair, kActivityPairCount> table;
    int32_t key;
    int32_t value;
  };
  const Case kCases[] = {
      {"first of two equal keys", {Pair(3, 10), Pair(3, 20), Pair(-1, 0)}, 3, 10},
      {"second key", {Pair(3, 10), Pair(4, 20), Pair(-1, 0)}, 4, 20},
      {"absent key", {Pair(3, 10), Pair(4, 20), Pair(-1, 0)}, 5, 0},
      {"a pair after the end is not read", {Pair(3, 10), Pair(-1, 0), Pair(5, 50)}, 5, 0},
      {"a table that starts with the end", {Pair(-1, 7), Pair(0, 10), Pair(1, 20)}, 0, 0},
      {"a negative key never matches", {Pair(-5, 10), Pair(0, 20), Pair(-1, 0)}, -5, 0},
      {"the end key is not a key", {Pair(3, 10), Pair(-1, 30), Pair(-1, 0)}, -1, 0},
  };
  for (const Case& c : kCases) {
    // Replaces all the pairs, so nothing carries over from the case before.
    Write(c.table);
    EXPECT_EQ(LookupActivityValue(c.key), c.value) << c.name;
  }
}

}  // namespace
}  // namespace korvend::app_modes
