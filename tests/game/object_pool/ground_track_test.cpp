// The ground under the player: the layout moved by the player's motion, the
// track query turned into and out of track space, the nearest-track search
// over lane tracks, and the authored track table.

#include "game/flow/image_constants_game_state.h"
#include "game/models/sprite_anim_records.h"
#include "game/object_pool/ground/image_constants_ground_effects.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/track_search.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "game/memory/heap_set.h"
#include "game/math/matrix_stack.h"
#include "tests/support/log_recorder.h"
#include "tests/support/task11_tracks.h"
#include "tools/sprite_anim_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::object_pool::test {
namespace {

using korvend::test::Task11Tracks;

// Drives the ground layout and the track search over lanes that Task11Tracks lays out. Motion
// writes what AdvancePoolByPlayer moves the layout by. Query goes through ComputeTask11Vector,
// which turns the point into track space and the answer back, while Search calls
// FindNearestTrackPoint with a point already in track space. Both share one input and one output
// vector in guest stack scratch, and the output is filled with a marker value so that a miss can
// be seen to write nothing.
class GroundTrackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    // Clears the motion an earlier test left in the record, which outlives the fixture.
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    // Makes record 0, the one Motion writes, the current player.
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    ClearOut();
  }
  // Ends the task so that the next test begins without it, as the query test expects.
  void TearDown() override { tasks::DestroyAllTasks(); }

  static PoolLayer& Live() { return Task11Tracks::Work().layers[kPoolLiveLayer]; }
  // The tests use course_anchor as a displacement for one call: 12 in x adds 12 to the travel.
  static void Motion(float x, float y, float z) {
    player::PlayerRecord& r = *player::PlayerRecordAt(0);
    r.course_anchor[0] = x;
    r.course_anchor[1] = y;
    r.course_anchor[2] = z;
  }
  // A selector of -1 searches all tracks; 0 or more allows only that track. The result is the
  // track's number, or -1 for a miss.
  int32_t Query(float x, float y, float z, int32_t selector = -1) {
    point_[0] = x;
    point_[1] = y;
    point_[2] = z;
    return ComputeTask11Vector(GuestPtrTo(&point_[0]), selector, GuestPtrTo(&out_[0]));
  }
  int32_t Search(float x, float y, float z, int32_t selector = -1) {
    point_[0] = x;
    point_[1] = y;
    point_[2] = z;
    return FindNearestTrackPoint(&Task11Tracks::Work(), GuestPtrTo(&point_[0]), selector, GuestPtrTo(&out_[0]));
  }
  void ClearOut() {
    for (int i = 0; i < 3; ++i) out_[i] = kUntouched;
  }
  // An exact comparison is right here, since -12345 has an exact float value and a miss must not
  // write at all.
  bool OutUntouched() const { return out_[0] == kUntouched && out_[1] == kUntouched && out_[2] == kUntouched; }

  static constexpr float kUntouched = -12345.0f;
  GuestThreadContext thread_;
  Task11Tracks tracks_;
  // Six floats, the first three for the point and the last three for the result. It must stay
  // declared before point_ and out_, whose initialisers read it, because members are initialised
  // in order of declaration.
  GuestStackScratch scratch_{6 * sizeof(be_f32)};
  be_f32* point_ = scratch_.as<be_f32>();
  be_f32* out_ = scratch_.as<be_f32>() + 3;
};

TEST_F(GroundTrackTest, APushedLayoutLeavesTheLiveLayerAndMovesTheSavedOne) {
  // Copying the live layer into the saved slot is what makes the layout count as pushed. From then
  // on the motion goes to the saved layer.
  Task11Tracks::Work().layers[kPoolSavedLayer] = Live();
  PoolLayer& saved = Task11Tracks::Work().layers[kPoolSavedLayer];
  Motion(12.0f, 99.0f, -30.0f);
  AdvancePoolByPlayer();
  EXPECT_EQ(float{saved.travel[0]}, 12.0f);
  EXPECT_EQ(float{saved.travel[1]}, 0.0f) << "height is never scrolled";
  EXPECT_EQ(float{saved.travel[2]}, -30.0f);
  EXPECT_EQ(float{Live().travel[0]}, 0.0f);
  EXPECT_EQ(float{Live().scroll[2]}, 0.0f);
}

TEST_F(GroundTrackTest, AMotionOfTwoAndAHalfTilesWrapsThreeRowsAndLeavesFourTenths) {
  Task11Tracks::Work();
  // The scroll goes from -2.6 tiles by whole tiles to -1.6, -0.6 and 0.4, which makes three
  // wrapped rows and 0.4 left over.
  Motion(0.0f, 0.0f, -2.6f * Task11Tracks::kPitch);
  AdvancePoolByPlayer();
  EXPECT_EQ(Live().rowScroll, 3);
  EXPECT_EQ(Live().rowStep, 0) << "the last pass wraps nothing";
  EXPECT_NEAR(float{Live().scroll[2]}, 0.4f * Task11Tracks::kPitch, 1e-3f);
  EXPECT_NEAR(float{Live().travel[2]}, -2.6f * Task11Tracks::kPitch, 1e-3f) << "travel keeps the whole motion";
}

TEST_F(GroundTrackTest, TheMotionIsTurnedIntoTheLayoutsHeadingWithoutItsSpeed) {
  Task11Tracks::Work();
  // A quarter turn takes (0, 0, -20) to (20, 0, 0). Were the speed of 3 applied as well, x would
  // be 60.
  Live().heading = static_cast<float>(M_PI / 2);
  Live().speed = 3.0f;
  Motion(0.0f, 0.0f, -20.0f);
  AdvancePoolByPlayer();
  EXPECT_NEAR(float{Live().travel[0]}, 20.0f, 1e-4f);
  EXPECT_NEAR(float{Live().travel[2]}, 0.0f, 1e-4f);
}

TEST_F(GroundTrackTest, AMotionThatIsNotFiniteOrTooLongIsRefusedOrCut) {
  const korvend::test::LogRecorder log;
  Task11Tracks::Work();
  // Only x is not a number, yet z must not move either: the motion is refused as a whole, not by
  // component.
  Motion(std::numeric_limits<float>::quiet_NaN(), 0.0f, -10.0f);
  AdvancePoolByPlayer();
  EXPECT_EQ(float{Live().travel[2]}, 0.0f) << "nothing moves";
  EXPECT_EQ(float{Live().scroll[2]}, 0.0f);
  Motion(0.0f, 0.0f, -1000.0f * Task11Tracks::kPitch);
  AdvancePoolByPlayer();
  EXPECT_EQ(Live().rowScroll, kMaxScrollTilesPerCall) << "the call ends after its tile budget";
  // One warning for the refused motion and one for the motion cut short.
  EXPECT_EQ(log.Texts("object_pool", spdlog::level::warn).size(), 2u);
}

TEST_F(GroundTrackTest, TheQueryAnswersMinusOneWithoutTheTaskOrTheCallback) {
  // Asked before SetLane, while there is no task yet.
  EXPECT_EQ(Query(0.0f, 0.0f, 0.0f), -1) << "no task";
  tracks_.SetLane(0, 5.0f, 5.0f);
  // Assigns the flags instead of adding to them, which clears bit 1. The lane is in place by now,
  // so the flag alone accounts for the miss.
  Live().flags = kLayerInUse;
  EXPECT_EQ(Query(0.0f, 0.0f, 0.0f), -1) << "bit 1 clear";
  EXPECT_TRUE(OutUntouched());
}

TEST_F(GroundTrackTest, AFoundPointIsTurnedBackWithTheTravelAndAMissLeavesOutAlone) {
  tracks_.SetLane(0, 250.0f, 30.0f);
  PoolLayer& layer = Live();
  // The origin is counted from its base: 3 - 1 = 2 columns in x. Rows run the other way, 3 - 4 =
  // -1, which gives the negative shift in z.
  layer.columnOrigin = 3;
  layer.originColumnBase = 1;  // two columns: +200 in x
  layer.rowOrigin = 4;
  layer.originRowBase = 3;  // one row: -100 in z
  layer.scrollStart[0] = 10.0f;
  layer.scrollStart[1] = 2.0f;
  layer.scrollStart[2] = 40.0f;
  layer.travel[0] = 7.0f;
  layer.travel[1] = 1.0f;
  layer.travel[2] = -9.0f;
  ASSERT_EQ(Query(30.0f, 20.0f, -500.0f), 0);
  // 250 - 217 = 33. The travel of 7 is taken off here together with the column shift and the
  // scroll start.
  EXPECT_EQ(float{out_[0]}, 250.0f - (7.0f + 200.0f + 10.0f));
  EXPECT_EQ(float{out_[1]}, 30.0f - (2.0f + 1.0f));
  // The query's depth in track space is -500 + 40 - 100.
  EXPECT_NEAR(float{out_[2]}, -560.0f - (40.0f - 100.0f + -9.0f), Task11Tracks::kLaneDepthTolerance);

  ClearOut();
  // The same point was found a moment ago, so only the selector causes this miss.
  EXPECT_EQ(Query(30.0f, 20.0f, -500.0f, 1), -1) << "no track 1";
  EXPECT_TRUE(OutUntouched()) << "a miss is not turned back";
}

TEST_F(GroundTrackTest, TheSearchTakesTheNearestCandidateAtTheQuerysDepth) {
  struct Case {
    const char* what;
    float lane_a, lane_b;  // x of tracks 0 and 1
    float x, z;            // the query, at height 0
    int32_t selector, found;
  };
  const float reach = Task11Tracks::kLaneReach;
  for (const Case& c : {
           // From x = 30 the lanes at -10 and 40 are 40 and 10 away, so track 1 wins. With
           // selector 0 the farther track is still the answer. At equal distances of 10 the later
           // track replaces the earlier one. A lane runs in depth from kLaneReach down to
           // -kLaneReach: its first end counts as inside, one unit past the other end is a miss.
           Case{"the nearer track", -10.0f, 40.0f, 30.0f, -77.3f, -1, 1},
           Case{"the only track selected", -10.0f, 40.0f, 30.0f, -77.3f, 0, 0},
           Case{"a selector past the tracks", -10.0f, 40.0f, 30.0f, -77.3f, 2, -1},
           Case{"equal distances: the later track", -10.0f, 10.0f, 0.0f, 321.0f, -1, 1},
           Case{"the first stored depth is inside", -10.0f, 10.0f, 0.0f, reach, -1, 1},
           Case{"past the last depth", -10.0f, 10.0f, 0.0f, -reach - 1.0f, -1, -1},
           Case{"every point too far", 600.0f, -600.0f, 0.0f, 0.0f, -1, -1},
       }) {
    tracks_.SetLane(0, c.lane_a, 0.0f);
    tracks_.SetLane(1, c.lane_b, 0.0f);
    // A found case writes the output, so it has to be marked again before a case that expects a
    // miss.
    ClearOut();
    EXPECT_EQ(Search(c.x, 0.0f, c.z, c.selector), c.found) << c.what;
    if (c.found < 0) {
      EXPECT_TRUE(OutUntouched()) << c.what;
      continue;
    }
    EXPECT_EQ(float{out_[0]}, c.found == 0 ? c.lane_a : c.lane_b) << c.what;
    EXPECT_NEAR(float{out_[2]}, c.z, Task11Tracks::kLaneDepthTolerance) << c.what;
  }
}

TEST_F(GroundTrackTest, AFirstFrameWithinTheToleranceIsTakenWithoutAWalk) {
  tracks_.SetLane(0, 0.0f, 0.0f);
  // The query lies 0.05 short of the first frame. The answer is that frame's own depth, not the
  // query's, which shows that no walk along the lane took place.
  ASSERT_EQ(Search(0.0f, 0.0f, Task11Tracks::kLaneReach - 0.05f), 0);
  EXPECT_EQ(float{out_[2]}, Task11Tracks::kLaneReach) << "the first frame itself";
}

TEST_F(GroundTrackTest, AStageWithoutItsFlagHasNoTracks) {
  constexpr int32_t kUnmarkedStage = 13;
  tracks_.SetLane(0, 0.0f, 0.0f);
  Task11Tracks::Work().stageNumber = kUnmarkedStage;
  // The test rests on this stage being unmarked, so it checks that first.
  ASSERT_EQ((*flow::StageFlagTable)[kUnmarkedStage], 0u);
  (*kStageTrackTable)[kUnmarkedStage] = (*kStageTrackTable)[Task11Tracks::kStage];
  // Stage 13 now has the same track entry as the lane's stage, so only the flag can cause the
  // miss.
  EXPECT_EQ(Search(0.0f, 0.0f, 0.0f), -1);
}

// Stage 0 as authored: marked, its ground laid out by its layout record,
// its one track the demo file's ground course. The craft flies the line
// through the layout's origin (x = 0); its course point, on that line or a
// few units off it, finds its pool point on the line at its own depth, so
// the steering holds it there instead of drawing it aside; ahead of the
// course there is none.
TEST_F(GroundTrackTest, StageZerosAuthoredTrackLiesAlongTheCraftsLine) {
  tracks_.SetLane(0, 0.0f, 0.0f);  // installs the demo animation table
  Task11Tracks::Work().stageNumber = 0;
  ASSERT_NE((*flow::StageFlagTable)[0], 0u);
  const PoolLayoutRecord& record = (*kPoolLayoutRecords)[0];
  PoolLayer& layer = Live();
  // Pitch and origin enter the shift into track space, so they have to come from the stage's own
  // record for the authored track to line up with the craft.
  layer.pitchX = record.pitchX.get();
  layer.pitchZ = record.pitchZ.get();
  layer.columnOrigin = record.columnOrigin.get();
  layer.rowOrigin = record.rowOrigin.get();
  const float lateral[] = {-2.0f, 0.0f, 5.0f};
  const float depth[] = {-11.0f, -150.0f, -450.0f};
  for (float x : lateral) {
    for (float z : depth) {
      SCOPED_TRACE(testing::Message() << "craft at x " << x << " z " << z);
      ClearOut();
      // All nine points must find track 0. A craft at x = 5 still gets a point at x = 0, because
      // the answer lies on the track and not under the craft.
      ASSERT_EQ(Query(x, 10.0f, z), 0);
      EXPECT_NEAR(float{out_[0]}, 0.0f, 0.01f) << "on the craft's line";
      EXPECT_NEAR(float{out_[2]}, z, 0.5f) << "at the craft's depth, within the search's last step";
    }
  }
  // The loop filled the output, so it is marked again to show that this miss leaves it alone.
  ClearOut();
  EXPECT_EQ(Query(0.0f, 10.0f, 2100.0f), -1) << "ahead of the course";
  EXPECT_TRUE(OutUntouched());
}

TEST_F(GroundTrackTest, TracksPastTheEighthAreNotSearched) {
  const korvend::test::LogRecorder log;
  // Lane 8 is the ninth track, one past the limit. It lies right at the query, so it would be
  // found if it were searched.
  tracks_.SetLane(8, 0.0f, 0.0f);  // tracks 0 to 7 out of reach
  EXPECT_EQ(Search(0.0f, 0.0f, 0.0f), -1);
  EXPECT_EQ(Search(0.0f, 0.0f, 10.0f), -1);
  EXPECT_EQ(log.Texts("object_pool", spdlog::level::warn).size(), 1u) << "logged once for the stage";
  tracks_.SetLane(7, 0.0f, 0.0f);
  // Track 7 is the eighth and the last one searched, which fixes the limit from the other side.
  EXPECT_EQ(Search(0.0f, 0.0f, 0.0f), 7);
}

// The authored table over the demo animation file: at most eight tracks a
// stage, each naming an entry of the file whose end points span a depth, on
// a stage the stage table marks (the search passes over the others).
TEST(StageTrackTableTest, EveryAuthoredTrackNamesADemoEntryWithADepthRange) {
  LoadTitleImage();
  const std::vector<tools::SpriteAnimEntrySpec> entries = tools::DemoSpriteAnimTable();
  int32_t tracks = 0;
  for (uint32_t stage = 0; stage < kStageTrackTableSize; ++stage) {
    const StageTrackEntry& entry = (*kStageTrackTable)[stage];
    EXPECT_LE(entry.count, kMaxStageTracks) << "stage " << stage;
    if (entry.count > 0) {
      EXPECT_NE((*flow::StageFlagTable)[stage], 0u) << "stage " << stage << " is not marked";
    }
    for (int32_t i = 0; i < entry.count; ++i, ++tracks) {
      const int32_t id = entry.tracks[i];
      // These bounds are assertions because the id indexes the entries just below.
      ASSERT_GE(id, 0) << "stage " << stage;
      ASSERT_LT(static_cast<size_t>(id), entries.size()) << "stage " << stage;
      // A track whose end points have the same depth would span no range for a query to fall in.
      EXPECT_NE(entries[static_cast<size_t>(id)].vector_a[2], entries[static_cast<size_t>(id)].vector_b[2])
          << "stage " << stage << " track " << i;
    }
  }
  // Counts the tracks over all stages, so authoring another one means raising this number.
  EXPECT_EQ(tracks, 1);
  EXPECT_EQ(kDemoGroundTrackEntry, tools::kDemoGroundTrackId);
}

// The authored effect lists: within the handle slots, kinds that have a
// create handler, at most one kind-0 entry a list (its blocks own the tile's
// kindData), emitter sets with points, blink points inside the slot table.
TEST(StageTrackTableTest, EveryAuthoredEffectListFitsItsTileAndItsKinds) {
  LoadTitleImage();
  int32_t lists = 0;
  for (const TileEffectList& list : kGroundTileTables->quadEffects) {
    // An entry with a count of 0 or less is an unused cell and is not counted as a list.
    if (list.count <= 0) continue;
    ++lists;
    EXPECT_LE(list.count, static_cast<int32_t>(kTileEffectHandleCount));
    int32_t blink_groups = 0;
    for (int32_t i = 0; i < list.count; ++i) {
      const TileEffectEntry& e = list.entries[i];
      // The kind indexes the kind table two lines on, so a bad one must end the test here.
      ASSERT_GE(e.kind, 0);
      ASSERT_LT(e.kind, kTileEffectKindCount);
      EXPECT_NE((*kTileEffectKindTable)[static_cast<size_t>(e.kind.get())].create, 0u) << "kind " << e.kind;
      if (e.kind == kTileEffectEmitterSetKind || e.kind == kTileEffectQuietEmitterSetKind) {
        EXPECT_GE(e.argA, 1u);
      }
      if (e.kind != kTileEffectBlinkGroupKind) continue;
      ++blink_groups;
      // For this kind argA is the number of points and argB the guest address of the first.
      const auto* points = GuestRecord<BlinkPoint>(e.argB);
      for (uint32_t p = 0; p < e.argA; ++p) {
        EXPECT_GE(points[p].index, 0);
        EXPECT_LT(points[p].index, static_cast<int32_t>(kBlinkSlotCount));
      }
    }
    EXPECT_LE(blink_groups, 1);
  }
  // Like the track count, this must be raised when another list is authored.
  EXPECT_EQ(lists, 1) << "the figure show's effect cell";
}

}  // namespace
}  // namespace korvend::object_pool::test
