// Task 'LTET': the authored light tables, the records built from them, offers
// to the light points, the per-frame relighting and the sorted point lists.

#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_points.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/player/player_records.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace korvend::flow {
namespace {

using Floats3 = std::array<float, 3>;

// The authored tables this file relies on: category 1 groups 2 records of
// priority 0 and fades out over 20 frames; category 0 groups 4 of priority 1;
// point 1 lists categories 1 and 0, in that order.
constexpr int32_t kPairCategory = 1;
constexpr int32_t kQuadCategory = 0;

// Each test starts from a zeroed player record, a rebuilt pool and rebuilt records, so claims,
// offers and positions left by one test cannot reach the next. The guest thread context is
// declared ahead of the scratch block, so it is constructed first and destroyed last.
class LtetPointsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();
    // The order matters: the records built by the second call refer to kind 3 entries of the pool,
    // and building the pool clears its entry table. Swapped, the records would name entries that
    // are no longer allocated.
    LtetPoolTaskInit();
    LtetTaskInit();
  }

  // Each call takes the next 12-byte slot of the scratch block, so pointers from earlier calls
  // keep their values. The third call gets offset 24. The block holds 32 vectors and the index is
  // not checked, so a test must stay within 32 calls.
  GuestPtr<be_f32> Vec(const Floats3& values) {
    const GuestPtr<be_f32> v{scratch_.address() + 12 * used_++};
    for (int i = 0; i < 3; ++i) v[i] = values[i];
    return v;
  }
  static Floats3 Read3(const be_f32* v) { return {v[0], v[1], v[2]}; }

  // Gives the first record of the group, or null when the point does not list the category. The
  // records of a group are consecutive, so the result can be indexed up to the category's group
  // size. Both arguments index the table directly and must be in range.
  static LtetRecord* Group(int32_t point, int32_t category) {
    return gLtetPointArea->groups[point][category].get();
  }
  // The greatest distance from the point at which an offer of this category is still taken: the
  // far distance of the light template plus the point's own radius.
  static float Reach(int32_t point, int32_t category) {
    return (*LtetCategoryTemplates)[category].far_distance + (*LtetPointTable)[point].radius;
  }
  // Collects the list in its stored order by asking for item 0, 1, 2 and so on until the no-entry
  // value comes back. An empty list gives an empty vector, so tests can compare order and length
  // at once.
  static std::vector<uint32_t> List(int32_t point) {
    std::vector<uint32_t> entries;
    for (int32_t n = 0; GetLtetListItem(point, n) != kLtetNoEntry; ++n) entries.push_back(GetLtetListItem(point, n));
    return entries;
  }

  GuestThreadContext thread_;
  GuestStackScratch scratch_{12 * 32};
  uint32_t used_ = 0;
};

TEST(LtetTablesTest, AuthoredTablesAreSound) {
  const auto& points = LtetPointTable.value();
  const auto& categories = LtetCategoryTable.value();
  int32_t records = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t n = points[i].category_count;
    ASSERT_GE(n, 0) << "point " << i;
    // The count bounds the index into the row's categories below, so a bad count has to end the
    // test here instead of being noted and then used.
    ASSERT_LE(n, 3) << "point " << i;
    EXPECT_GT(float{points[i].radius}, 0.0f) << "point " << i;
    // A point has one group slot per category. If a row listed a category twice, both groups would
    // compete for the same slot, hence the check that every insertion is new.
    std::set<int32_t> seen;
    for (int32_t c = 0; c < n; ++c) {
      const int32_t category = points[i].categories[c];
      ASSERT_GE(category, 0) << "point " << i;
      ASSERT_LT(category, kLtetCategoryCount) << "point " << i;
      EXPECT_TRUE(seen.insert(category).second) << "point " << i << " lists category " << category << " twice";
      // Adds up the records that all points ask for together. If the sum stays within the
      // capacity, the authored tables build completely and the cut-off at a whole group does not
      // come into play.
      records += categories[category].group_size;
    }
  }
  EXPECT_LE(records, kLtetRecordCapacity);
  for (size_t k = 0; k < categories.size(); ++k) {
    EXPECT_GE(categories[k].group_size, 1) << "category " << k;
    EXPECT_GE(categories[k].fade_out_frames, 0) << "category " << k;
    const LtetLightBlock& block = LtetCategoryTemplates.value()[k];
    EXPECT_EQ(block.type, kLtetPointLight) << "category " << k;
    EXPECT_GT(float{block.far_distance}, float{block.near_distance}) << "category " << k;
  }
  EXPECT_EQ(categories[kPairCategory].group_size, 2);
  EXPECT_EQ(categories[kQuadCategory].group_size, 4);
  EXPECT_LT(categories[kPairCategory].priority, categories[kQuadCategory].priority);
  // The fading test needs this: with zero frames the first record of a pair would go off at once,
  // like the second, and there would be no fade to observe.
  EXPECT_GT(categories[kPairCategory].fade_out_frames, 0);
}

// Walks points and their categories in the order the builder must use, with a running index of the
// record that should come next. For point 1 the pair group comes first, so its quad group has to
// start exactly two records later.
TEST_F(LtetPointsTest, InitBuildsConsecutiveGroupsWithKind3Entries) {
  int32_t expected = 0;
  for (int32_t point = 0; point < kLtetPointCount; ++point) {
    const LtetPointRow& row = (*LtetPointTable)[point];
    for (int32_t c = 0; c < row.category_count; ++c) {
      const int32_t category = row.categories[c];
      const LtetCategoryRow& cat = (*LtetCategoryTable)[category];
      ASSERT_EQ(Group(point, category), &gLtetRecords->records[expected]) << point << " " << category;
      for (int32_t k = 0; k < cat.group_size; ++k) {
        const LtetRecord& record = gLtetRecords->records[expected + k];
        EXPECT_EQ(record.claimed, 0);
        EXPECT_EQ(std::memcmp(&record.block, &(*LtetCategoryTemplates)[category], sizeof(LtetLightBlock)), 0);
        EXPECT_EQ(record.priority, cat.priority);
        // The first record of a group alone carries the category's fade-out frames; the others
        // have 0. An unoffered first record therefore fades while the rest of its group goes off
        // at once.
        EXPECT_EQ(record.fade_out_frames, k == 0 ? int32_t{cat.fade_out_frames} : 0);
        const LtetEntry& entry = gLtetPool->entries[record.entry];
        EXPECT_EQ((entry.flags & kLtetKindMask) >> kLtetKindShift, 3u);
        EXPECT_EQ(entry.value, 0u);
      }
      expected += cat.group_size;
    }
  }
  EXPECT_EQ(gLtetPointArea->record_count, expected);
  EXPECT_EQ(Group(1, 2), nullptr);  // point 1 has no group of category 2
}

// The sizes are changed in the table itself, since the builder reads them from there, and both
// init calls are repeated because SetUp has already built records and taken pool entries with the
// authored sizes.
TEST_F(LtetPointsTest, TablesAskingPastTheCapacityStopAtAWholeGroup) {
  std::array<LtetCategoryRow, kLtetCategoryCount>& categories = *LtetCategoryTable;
  const auto saved = categories;
  // 14 points x (30 + 30) categories 0 and 1, with point 0's 20 of category 2:
  // three whole points plus point 0 fit (20 + 3 x 60 + 0 = 200 <= 207).
  categories[0].group_size = 30;
  categories[1].group_size = 30;
  categories[2].group_size = 20;
  test::LogRecorder log;
  LtetPoolTaskInit();
  LtetTaskInit();
  // Put back before the first expectation, so that a failing check cannot leave the enlarged sizes
  // behind for the tests that follow.
  categories = saved;

  const int32_t built = gLtetPointArea->record_count;
  EXPECT_LE(built, kLtetRecordCapacity);
  // Point 0 takes 20 + 30 + 30 = 80 records and the next two points 60 each, 200 in all. One more
  // group of 30 would make 230, above the 207 available, so nothing of point 3 or later is built.
  EXPECT_EQ(built, 80 + 60 + 60);  // point 0 then points 1 and 2
  EXPECT_NE(Group(2, 0), nullptr);
  EXPECT_EQ(Group(3, 1), nullptr);
  EXPECT_EQ(Group(13, 0), nullptr);
  // The whole build gives a single warning, however many groups did not fit.
  EXPECT_EQ(log.Texts("flow", spdlog::level::warn).size(), 1u);
}

// Pins the comparison as inclusive: an offer at exactly the reach is taken, and one a single float
// step farther is not.
TEST_F(LtetPointsTest, OfferAtExactlyTheReachIsTaken) {
  const float reach = Reach(1, kQuadCategory);  // a whole number
  SetLtetPoint(1, Vec({0, 0, 0}));
  OfferLtetLight(kQuadCategory, Vec({0, reach, 0}));
  EXPECT_EQ(Group(1, kQuadCategory)[0].claimed, 1);
  EXPECT_EQ(Read3(Group(1, kQuadCategory)[0].block.position), (Floats3{0, reach, 0}));

  SetLtetPoint(1, Vec({100, 0, 0}));
  // Point and light share the same x, so their difference there is exactly 0 and the distance is
  // the y value alone. The smallest possible step beyond the reach is then not lost in a sum. The
  // 1e9 merely tells nextafter to go upwards.
  OfferLtetLight(kQuadCategory, Vec({100, std::nextafter(reach, 1e9f), 0}));
  // Record 0 still holds the first offer, so an accepted second offer would have gone to record 1.
  EXPECT_EQ(Group(1, kQuadCategory)[1].offered, 0);
}

// Free records are filled in order. Once the group is full, an offer has to be strictly nearer
// than the farthest record to replace it, so an equal distance leaves the group as it is.
TEST_F(LtetPointsTest, FullGroupGivesItsFarthestRecordToANearerOffer) {
  SetLtetPoint(1, Vec({0, 0, 0}));
  for (float x : {5.0f, 9.0f, 7.0f, 7.0f, 8.0f}) OfferLtetLight(kPairCategory, Vec({x, 0, 0}));
  // 7 replaces 9; the second 7 and the 8 find nothing farther than themselves.
  LtetRecord* pair = Group(1, kPairCategory);
  EXPECT_EQ(Read3(pair[0].block.position), (Floats3{5, 0, 0}));
  EXPECT_EQ(Read3(pair[1].block.position), (Floats3{7, 0, 0}));

  // Both records as far as each other: the earlier one gives way.
  for (LtetRecord* record : {&pair[0], &pair[1]}) record->offered = 0;
  // With the offered marks cleared, the group counts as free again without a frame update in
  // between. The two lights at distance 9 lie on different axes, so the surviving position tells
  // which record was given up.
  OfferLtetLight(kPairCategory, Vec({0, 9, 0}));
  OfferLtetLight(kPairCategory, Vec({0, 0, -9}));
  OfferLtetLight(kPairCategory, Vec({3, 0, 0}));
  EXPECT_EQ(Read3(pair[0].block.position), (Floats3{3, 0, 0}));
  EXPECT_EQ(Read3(pair[1].block.position), (Floats3{0, 0, -9}));
}

TEST_F(LtetPointsTest, BadPointsAndCategoriesChangeNothing) {
  // Whole structures are compared byte by byte, so a stray write shows up even in a field that no
  // expectation names.
  const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(gLtetPointArea.get()),
                                    reinterpret_cast<uint8_t*>(gLtetPointArea.get()) + sizeof(LtetPointArea));
  const std::vector<uint8_t> records(reinterpret_cast<uint8_t*>(gLtetRecords.get()),
                                     reinterpret_cast<uint8_t*>(gLtetRecords.get()) + sizeof(LtetRecordArray));
  // Point 0 is refused although it exists: its position comes from the player during the update.
  // 14 and -1 lie just outside the table on either side.
  SetLtetPoint(0, Vec({1, 2, 3}));
  SetLtetPoint(14, Vec({1, 2, 3}));
  SetLtetPoint(-1, Vec({1, 2, 3}));
  OfferLtetLight(3, Vec({0, 0, 0}));
  OfferLtetLight(-1, Vec({0, 0, 0}));
  EXPECT_EQ(std::memcmp(before.data(), gLtetPointArea.get(), before.size()), 0);
  EXPECT_EQ(std::memcmp(records.data(), gLtetRecords.get(), records.size()), 0);
  EXPECT_EQ(GetLtetListItem(14, 0), kLtetNoEntry);
  EXPECT_EQ(GetLtetListItem(-1, 0), kLtetNoEntry);

  // The last valid point is still accepted, which shows that the upper bound is 14 and not lower.
  SetLtetPoint(13, Vec({1, 2, 3}));
  EXPECT_EQ(Read3(gLtetPointArea->positions[13]), (Floats3{1, 2, 3}));
}

// The position is copied during the frame update, so moving the player has no effect on the point
// until that has run.
TEST_F(LtetPointsTest, PointZeroFollowsThePlayer) {
  for (int i = 0; i < 3; ++i) player::PlayerRecordAt(0)->position[i] = 10.0f * (i + 1);
  LtetTaskUpdate();
  EXPECT_EQ(Read3(gLtetPointArea->positions[0]), (Floats3{10, 20, 30}));
}

// Follows one pair through two frames. In the first both records are offered and light up; in the
// second neither is, and they part ways because their fade-out frames differ.
TEST_F(LtetPointsTest, OfferedRecordLightsAndUnofferedOnesFadeOrGoOff) {
  SetLtetPoint(1, Vec({0, 0, 0}));
  SetLtetPoint(2, Vec({1000, 0, 0}));  // out of reach: its list stays empty
  OfferLtetLight(kPairCategory, Vec({1, 0, 0}));
  OfferLtetLight(kPairCategory, Vec({2, 0, 0}));
  LtetTaskUpdate();
  LtetRecord* pair = Group(1, kPairCategory);
  for (int k = 0; k < 2; ++k) {
    const LtetEntry& entry = gLtetPool->entries[pair[k].entry];
    EXPECT_EQ(entry.value, 1u);
    EXPECT_TRUE(entry.node);
    // The offered block is already complete in the entry's current light after one update, so a
    // newly lit record does not rise from black.
    EXPECT_EQ(std::memcmp(&entry.current, &pair[k].block, sizeof(LtetLightBlock)), 0);
    // The update uses up the offer, so a light has to be offered again every frame to stay on.
    EXPECT_EQ(pair[k].offered, 0);
  }
  EXPECT_EQ(List(1), (std::vector<uint32_t>{pair[0].entry, pair[1].entry}));  // nearer first

  LtetTaskUpdate();  // nobody offers
  const LtetEntry& fading = gLtetPool->entries[pair[0].entry];
  // The record is free for a new offer straight away, even though its entry is still lit and
  // fading.
  EXPECT_EQ(pair[0].claimed, 0);
  EXPECT_EQ(fading.value, 1u);
  // The full count is still there because this update merely starts the fade. Counting down
  // belongs to the pool task's update, which is not run here.
  EXPECT_EQ(fading.fade_frames, (*LtetCategoryTable)[kPairCategory].fade_out_frames);
  EXPECT_NE(fading.flags & kLtetFadingOut, 0u);
  const LtetEntry& off = gLtetPool->entries[pair[1].entry];  // fade-out frames 0
  EXPECT_EQ(off.value, 0u);
  EXPECT_FALSE(off.node);
  EXPECT_EQ(List(1), (std::vector<uint32_t>{pair[0].entry}));  // a fading light is still listed
  EXPECT_EQ(GetLtetListItem(1, 1), kLtetNoEntry);
  EXPECT_EQ(GetLtetListItem(1, -1), kLtetNoEntry);
  EXPECT_EQ(GetLtetListItem(2, 0), kLtetNoEntry);  // empty list
}

// The quad lights go into records 0, 1 and 2 at distances 3, 1 and 2, so by brightness their order
// is 1, 2, 0. The pair light at distance 15 is dimmer than any of them but has the lower priority
// number and comes first.
TEST_F(LtetPointsTest, ListsOrderByPriorityThenBrightness) {
  SetLtetPoint(1, Vec({0, 0, 0}));
  // Quad-category lights are the brightest but come after the pair's.
  OfferLtetLight(kQuadCategory, Vec({3, 0, 0}));
  OfferLtetLight(kPairCategory, Vec({15, 0, 0}));
  OfferLtetLight(kQuadCategory, Vec({1, 0, 0}));
  OfferLtetLight(kQuadCategory, Vec({2, 0, 0}));
  LtetTaskUpdate();
  const LtetRecord* quad = Group(1, kQuadCategory);
  const LtetRecord* pair = Group(1, kPairCategory);
  EXPECT_EQ(List(1), (std::vector<uint32_t>{pair[0].entry, quad[1].entry, quad[2].entry, quad[0].entry}));
  // Even the dimmest quad light outscores the pair's light, so the order checked above cannot have
  // come from the score alone.
  EXPECT_GT(quad[0].score, pair[0].score);
}

// A score is the luminance of diffuse plus that of specular, scaled by distance for a point light.
// The three weights add up to 1, so the default light with both colours white scores 2 wherever
// the point is.
TEST_F(LtetPointsTest, ScoresByLightType) {
  const double lum_white = 0.299 + 0.587 + 0.114;
  SetLtetPoint(1, Vec({0, 0, 0}));
  const GuestPtr<be_f32> origin = Vec({0, 0, 0});
  // Entry 0 after the pool's start: the default light, white diffuse and specular.
  EXPECT_FLOAT_EQ(ScoreLtetEntryForPoint(0, origin), static_cast<float>(2 * lum_white));

  const uint32_t entry = AllocLtetEntry(0);
  LtetLightBlock& block = gLtetPool->entries[entry].current;
  std::memset(static_cast<void*>(&block), 0, sizeof(block));
  block.type = kLtetPointLight;
  block.far_distance = 8.0f;
  for (int i = 0; i < 3; ++i) block.diffuse[i] = 1.0f;
  // Only red is set here, adding 0.299 to the 1.0 of the white diffuse. Full brightness is
  // therefore 1.299, and a score that dropped the specular part or used the wrong weight would
  // differ.
  block.specular[0] = 1.0f;
  // The block is complete by now, so the zero comes from the entry being off and not from missing
  // colours.
  EXPECT_EQ(ScoreLtetEntryForPoint(entry, origin), 0.0f);  // off
  SetLtetEntryActive(entry, 1);

  struct Case {
    float x;
    double factor;
  };
  // With near distance 0 and far distance 8 the factor falls in a straight line: at 4 it is 0.5,
  // giving 0.6495, and at 8 it is 0. The case at 20 shows that it stops at 0 and does not turn
  // negative.
  for (const Case& c : {Case{0, 1.0}, Case{4, 0.5}, Case{8, 0.0}, Case{20, 0.0}}) {
    block.position[0] = c.x;
    EXPECT_FLOAT_EQ(ScoreLtetEntryForPoint(entry, origin), static_cast<float>(c.factor * (lum_white + 0.299)))
        << "at " << c.x;
  }
  block.type = 2;
  EXPECT_EQ(ScoreLtetEntryForPoint(entry, origin), 0.0f);
}

}  // namespace
}  // namespace korvend::flow
