#include "game/sprites/sprite_list_sort.h"

#include "tests/game/sprites/sprite_list_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvend::sprites::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SpriteListSortTest : public SpriteListFixture {
 protected:
  static uint32_t Greater() { return GuestAddressOf<&SpriteRecordDepthGreater>(); }
  static uint32_t Less() { return GuestAddressOf<&CompareRecordDepthLess>(); }

  // Records 0..n-1 with the given depths, linked into list 0 in order.
  static void LinkDepths(const std::vector<float>& depths) {
    std::vector<int32_t> records;
    for (size_t i = 0; i < depths.size(); ++i) {
      Prepare(static_cast<int32_t>(i), kSpriteKindElement, depths[i]);
      records.push_back(static_cast<int32_t>(i));
    }
    Link(List(), records);
  }
  static std::vector<float> Depths(const std::vector<int32_t>& order) {
    std::vector<float> depths;
    for (int32_t i : order) depths.push_back(Record(i).depth);
    return depths;
  }
  static std::vector<uint32_t> Nodes() {
    std::vector<uint32_t> nodes;
    for (uint32_t node = List()->sentinel.next; node != List().address() + 4; node = GuestRecord<SpriteListNode>(node)->next) {
      nodes.push_back(node);
    }
    return nodes;
  }
  // Depths with many repeats, more than one insertion-sort run long.
  static std::vector<float> RepeatingDepths(int32_t count) {
    std::vector<float> depths;
    for (int32_t i = 0; i < count; ++i) depths.push_back(static_cast<float>((i * 37) % 23));
    return depths;
  }
};

TEST_F(SpriteListSortTest, DepthComparatorsAnswerFalseForEqualAndNaN) {
  struct Case {
    float a, b;
    uint32_t greater, less;
  };
  const Case cases[] = {{2, 1, 1, 0}, {1, 2, 0, 1}, {3, 3, 0, 0}, {kNaN, 1, 0, 0}, {1, kNaN, 0, 0}, {kNaN, kNaN, 0, 0}};
  for (const Case& c : cases) {
    Prepare(0, kSpriteKindElement, c.a);
    Prepare(1, kSpriteKindElement, c.b);
    EXPECT_EQ(SpriteRecordDepthGreater(RecordAddress(0), RecordAddress(1)), c.greater) << c.a << " > " << c.b;
    EXPECT_EQ(CompareRecordDepthLess(RecordAddress(0), RecordAddress(1)), c.less) << c.a << " < " << c.b;
  }
}

TEST_F(SpriteListSortTest, OrderThreeLeavesTheMedianInTheMiddle) {
  const float permutations[][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
  uint32_t slots = Allocate(12);
  for (const auto& depths : permutations) {
    for (int32_t k = 0; k < 3; ++k) {
      Prepare(k, kSpriteKindElement, depths[k]);
      GuestRecord<be_u32>(slots)[k] = RecordAddress(k);
    }
    SpriteOrderThree(slots, slots + 4, slots + 8, Less());
    EXPECT_EQ(GuestRecord<SpriteRecord>(GuestRecord<be_u32>(slots)[1])->depth, 2.0f)
        << depths[0] << " " << depths[1] << " " << depths[2];
  }
}

TEST_F(SpriteListSortTest, SortsPayloadsBothWaysWithRepeatedDepthsAndKeepsTheNodes) {
  for (uint32_t comparator : {Greater(), Less()}) {
    SpriteResetDrawParams();
    LinkDepths(RepeatingDepths(300));
    std::vector<uint32_t> nodes = Nodes();
    SpriteListSortPayloads(List(), comparator);

    std::vector<int32_t> order = Order(List());
    std::vector<float> depths = Depths(order);
    if (comparator == Greater()) {
      EXPECT_TRUE(std::is_sorted(depths.rbegin(), depths.rend()));
    } else {
      EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));
    }
    std::sort(order.begin(), order.end());
    for (int32_t i = 0; i < 300; ++i) ASSERT_EQ(order[i], i) << "every record once";
    EXPECT_EQ(Nodes(), nodes) << "only payloads move";
    EXPECT_EQ(List()->count, 300);
  }
}

TEST_F(SpriteListSortTest, NaNDepthsKeepEveryRecordOnce) {
  std::vector<float> depths = RepeatingDepths(200);
  for (size_t i = 0; i < depths.size(); i += 7) depths[i] = kNaN;
  LinkDepths(depths);
  SpriteListSortPayloads(List(), Less());

  std::vector<int32_t> order = Order(List());
  std::vector<int32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int32_t i = 0; i < 200; ++i) ASSERT_EQ(sorted[i], i) << "every record once";
}

TEST_F(SpriteListSortTest, ExhaustedDepthBudgetStillSorts) {
  const int32_t count = 500;
  uint32_t array = Allocate(4 * count);
  for (int32_t i = 0; i < count; ++i) {
    Prepare(i, kSpriteKindElement, static_cast<float>((i * 7919) % count));
    GuestRecord<be_u32>(array)[i] = RecordAddress(i);
  }
  // A budget of one allows one split, then the heap sort takes both sides.
  SpriteSortArray(array, array + 4 * count, 1, Greater());
  for (int32_t i = 1; i < count; ++i) {
    float before = GuestRecord<SpriteRecord>(GuestRecord<be_u32>(array)[i - 1])->depth;
    float after = GuestRecord<SpriteRecord>(GuestRecord<be_u32>(array)[i])->depth;
    ASSERT_GE(before, after) << "at " << i;
  }
}

TEST_F(SpriteListSortTest, OtherComparatorsAreCalledAsGuestFunctions) {
  const int32_t count = 100;
  uint32_t array = Allocate(4 * count);
  for (int32_t i = 0; i < count; ++i) GuestRecord<be_u32>(array)[i] = static_cast<uint32_t>((i * 61) % count);
  SpriteSortArray(array, array + 4 * count, count, GuestAddressOf<&WordLess>());
  for (int32_t i = 0; i < count; ++i) ASSERT_EQ(GuestRecord<be_u32>(array)[i], static_cast<uint32_t>(i));
}

// The depth orders sort keyed copies; the payloads must land exactly where
// the same comparisons made on the words put them, ties and NaNs included,
// through the splits, the insertion runs and the heap sort.
TEST_F(SpriteListSortTest, DepthOrdersPlacePayloadsAsTheComparatorOnTheWords) {
  struct Case {
    uint32_t known, table;
    int32_t count, budget;
  };
  const Case cases[] = {{Greater(), GuestAddressOf<&TableDepthGreater>(), 300, 300},
                        {Less(), GuestAddressOf<&TableDepthLess>(), 300, 300},
                        {Greater(), GuestAddressOf<&TableDepthGreater>(), 500, 1},
                        {Less(), GuestAddressOf<&TableDepthLess>(), 40, 40}};
  for (const Case& c : cases) {
    std::vector<float> depths = RepeatingDepths(c.count);
    for (size_t i = 3; i < depths.size(); i += 11) depths[i] = kNaN;
    for (int32_t i = 0; i < c.count; ++i) Prepare(i, kSpriteKindElement, depths[static_cast<size_t>(i)]);
    uint32_t known = Allocate(4 * static_cast<uint32_t>(c.count));
    uint32_t table = Allocate(4 * static_cast<uint32_t>(c.count));
    for (int32_t i = 0; i < c.count; ++i) {
      GuestRecord<be_u32>(known)[i] = RecordAddress(i);
      GuestRecord<be_u32>(table)[i] = RecordAddress(i);
    }
    SpriteSortArray(known, known + 4 * static_cast<uint32_t>(c.count), c.budget, c.known);
    SpriteSortArray(table, table + 4 * static_cast<uint32_t>(c.count), c.budget, c.table);
    for (int32_t i = 0; i < c.count; ++i) {
      ASSERT_EQ(GuestRecord<be_u32>(known)[i].get(), GuestRecord<be_u32>(table)[i].get())
          << "slot " << i << " of " << c.count << ", budget " << c.budget;
    }
  }
}

TEST_F(SpriteListSortTest, OnlyListsOfTwoOrMoreAllocate) {
  LinkDepths({5});
  SpriteListSortPayloads(List(), Less());
  EXPECT_EQ(g_allocs.calls, 0);
  EXPECT_EQ(Order(List()), std::vector<int32_t>{0});

  SpriteResetDrawParams();
  LinkDepths({5, 1});
  SpriteListSortPayloads(List(), Less());
  EXPECT_EQ(g_allocs.calls, 1);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{1, 0}));
}

}  // namespace
}  // namespace korvend::sprites::test
