// The stage reference points: the 'BRMV' task's creation, init and update
// over the parameter entries, and the two readers.

#include "game/figures/brmv_points.h"
#include "game/figures/brmv_task.h"
#include "game/figures/image_constants_brmv.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/globals/start_value_fillers.h"
#include "game/player/player_records.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace korvend::figures {
namespace {

using Vec = std::array<float, 3>;

// The tests call UpdateBrmvTask(0) and InitBrmvTask(0) directly, so a test needs no task
// registered unless it checks creation itself. SetUp gives each test stage 0 and a clear status
// flag, and a test that needs another state sets it before the update it examines.
class BrmvTaskTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadTitleImage();
    thread_.emplace();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
    flow::SetStageNumber(0);
    SetStatusFlag(false);
  }
  // Changes the kPlayerStatus bits alone and keeps the rest of the record's flags word.
  static void SetStatusFlag(bool on) {
    player::PlayerRecord& record = *player::CurrentPlayerRecord();
    record.flags = on ? (record.flags | player::kPlayerStatus) : (record.flags & ~player::kPlayerStatus);
  }
  // The setter takes a guest pointer, so the three floats first go big-endian into 12 bytes of
  // guest stack (3 x 4). The scratch lives only for this call.
  static void SetPointA(Vec g) {
    GuestStackScratch v(12);
    for (int i = 0; i < 3; ++i) v.as<be_f32>()[i] = g[static_cast<size_t>(i)];
    flow::SetGamePointA(GuestPtr<be_f32>(v.address()));
  }
  // The table is flat, with the points of one group side by side. At six points to a group, group
  // 1 point 2 is record 1 * 6 + 2 = 8.
  static BrmvPoint& Point(uint32_t group, uint32_t n) { return (*gBrmvPointTable)[group * kBrmvPointsPerGroup + n]; }
  static Vec Position(const BrmvPoint& p) { return {p.position[0], p.position[1], p.position[2]}; }
  static Vec Previous(const BrmvPoint& p) {
    return {p.previous_position[0], p.previous_position[1], p.previous_position[2]};
  }
  // Returns a reference into the live parameter table, so an assignment through it changes what
  // the next update reads and lasts until TearDown writes the initial values back.
  static BrmvPointParams& Entry(uint32_t group, uint32_t flag, uint32_t n) { return (*kBrmvParamTable)[group][flag][n]; }
  // The output starts at -7 in each component, so a refused read, which writes nothing, can be
  // told from a point at the origin. A negative group selects the reader that finds the group from
  // the stage; otherwise the group is passed on.
  static Vec Read(uint32_t index, int32_t group = -1) {
    GuestStackScratch out(12);
    for (int i = 0; i < 3; ++i) out.as<be_f32>()[i] = -7.0f;
    if (group < 0) {
      GetBrmvPointPosition(index, math::Vec3Ptr(out.address()));
    } else {
      GetBrmvGroupPointPosition(index, static_cast<uint32_t>(group), math::Vec3Ptr(out.address()));
    }
    return {out.as<be_f32>()[0], out.as<be_f32>()[1], out.as<be_f32>()[2]};
  }
  // The tests write entries and stage flags: both go back to the image's.
  void TearDown() override {
    kBrmvParamTable.WriteInitialValue(reinterpret_cast<uint8_t*>(kBrmvParamTable.get()));
    flow::StageFlagTable.WriteInitialValue(flow::StageFlagTable->data());
    thread_.reset();
  }
  std::optional<GuestThreadContext> thread_;
};

// EXPECT_FLOAT_EQ allows a few units in the last place, which scaled results such as -0.6 need
// because they have no exact float form.
void ExpectNear(Vec got, Vec want) {
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "component " << i;
}

// One entry (group 0, flag 0, point 0) per row and point A; the expected
// position by the table of modes.
TEST_F(BrmvTaskTest, EachModeMovesThePointFromPointA) {
  // The expected values start from v = (-x * factor_x, y * (1 - damp_y), -z * factor_z). In the
  // mode 0 row, point A (1, 2, 3) with factors 2, 0.25 and 0.5 gives (-2, 2 * 0.75, -1.5) = (-2,
  // 1.5, -1.5).
  struct Case {
    const char* what;
    BrmvPointParams e;
    Vec g;
    Vec want;
  };
  const auto P = [](uint32_t mode, float fx, float damp, float fz, float distance, float limit) {
    return BrmvPointParams{mode, fx, damp, fz, distance, limit};
  };
  // In mode 1, a is the difference of the lengths of g and v without its sign, and v is cut to
  // length limit when a exceeds it. For g = (3, 0, 4) and factors of 2, v is (-6, 0, -8): a = |5 -
  // 10| = 5 is above 4, so v shrinks to length 4, (-2.4, 0, -3.2). In mode 2, g = (0, 3, 4) has
  // length 5, and distance 10 gives -g * 10 / 5 = (0, -6, -8).
  const Case cases[] = {
      {"mode 0 mirrors with its factors", P(0, 2, 0.25f, 0.5f, 0, 0), {1, 2, 3}, {-2, 1.5f, -1.5f}},
      {"mode 1 at a = limit keeps v", P(1, 1, 0, 1, 0, 0), {3, 0, 4}, {-3, 0, -4}},
      {"mode 1 above the limit scales v to it", P(1, 0.5f, 0.5f, 0.5f, 0, 1), {3, 0, 4}, {-0.6f, 0, -0.8f}},
      {"mode 1 negates a below zero", P(1, 2, -1, 2, 0, 4), {3, 0, 4}, {-2.4f, 0, -3.2f}},
      {"mode 1 keeps a long v when g is as long", P(1, 1, 0, 1, 0, 1), {300, 0, 400}, {-300, 0, -400}},
      {"mode 2 projects to the distance", P(2, 9, 9, 9, 10, 0), {0, 3, 4}, {0, -6, -8}},
      {"mode 2 of the origin gives the addend", P(2, 0, 0, 0, 10, 0), {0, 0, 0}, {0, 0, 0}},
      {"mode 3 is the origin", P(3, 1, 0, 1, 10, 10), {1, 2, 3}, {0, 0, 0}},
      {"mode 7 is the origin", P(7, 1, 0, 1, 10, 10), {1, 2, 3}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entry(0, 0, 0) = c.e;
    SetPointA(c.g);
    UpdateBrmvTask(0);
    const Vec got = Position(Point(0, 0));
    // The mode 2 row at the origin has a g of length zero, where a plain division by the length
    // would give NaN.
    for (float f : got) EXPECT_FALSE(std::isnan(f));
    ExpectNear(got, c.want);
    // The point keeps the guest address of the entry it was computed from, which the flag test
    // below uses to see which half was picked.
    EXPECT_EQ(Point(0, 0).params, GuestPtrTo(&Entry(0, 0, 0)).address());
  }
}

// The status flag picks the second six entries of every group, and the
// previous position follows each pass across a change of mode or flag.
TEST_F(BrmvTaskTest, TheStatusFlagPicksTheSecondHalfAndThePreviousPositionFollows) {
  for (uint32_t flag : {0u, 1u}) {
    SetStatusFlag(flag != 0);
    UpdateBrmvTask(0);
    for (uint32_t g = 0; g < kBrmvGroupCount; ++g) {
      for (uint32_t n = 0; n < kBrmvPointsPerGroup; ++n) {
        EXPECT_EQ(Point(g, n).params, GuestPtrTo(&Entry(g, flag, n)).address()) << flag << g << n;
      }
    }
  }
  SetStatusFlag(false);
  // Factors of 1 and a damp of 0 make mode 0 a plain mirror in x and z, so point A (1, 2, 3) puts
  // this point at (-1, 2, -3).
  Entry(1, 0, 2) = {0, 1, 0, 1, 0, 0};
  SetPointA({1, 2, 3});
  UpdateBrmvTask(0);
  const Vec first = Position(Point(1, 2));
  // The other half's entry for the same point has mode 3, so raising the flag moves the point to
  // the origin although point A has changed too.
  Entry(1, 1, 2) = {3, 0, 0, 0, 0, 0};
  SetStatusFlag(true);
  SetPointA({4, 5, 6});
  UpdateBrmvTask(0);
  // The update has to save the old position before it writes the new one; in the other order both
  // would read as the origin here.
  EXPECT_EQ(Previous(Point(1, 2)), first);
  EXPECT_EQ(Position(Point(1, 2)), (Vec{0, 0, 0}));
  // This time the mode changes in place under the same flag. The origin becomes the previous
  // position and (4, 5, 6) mirrors to (-4, 5, -6).
  Entry(1, 1, 2) = {0, 1, 0, 1, 0, 0};
  UpdateBrmvTask(0);
  EXPECT_EQ(Previous(Point(1, 2)), (Vec{0, 0, 0}));
  EXPECT_EQ(Position(Point(1, 2)), (Vec{-4, 5, -6}));
}

// The demo table: finite floats and modes 0-3 only, point 5 of every group
// at the origin.
TEST_F(BrmvTaskTest, TheParameterTableHoldsFiniteFloatsAndKnownModes) {
  for (uint32_t g = 0; g < kBrmvGroupCount; ++g) {
    for (uint32_t flag = 0; flag < kBrmvFlagCount; ++flag) {
      for (uint32_t n = 0; n < kBrmvPointsPerGroup; ++n) {
        const BrmvPointParams& e = Entry(g, flag, n);
        SCOPED_TRACE(testing::Message() << g << flag << n);
        EXPECT_LE(e.mode, 3u);
        for (float f : {e.factor_x.get(), e.damp_y.get(), e.factor_z.get(), e.distance.get(), e.limit.get()}) {
          EXPECT_TRUE(std::isfinite(f));
        }
        // Mode 3 yields the origin whatever point A is, so checking the mode is enough to place
        // point 5 there.
        if (n == 5) {
          EXPECT_EQ(e.mode, 3u);
        }
      }
    }
  }
}

TEST_F(BrmvTaskTest, CreationAttachesTheTableAndInitClearsItOnTheNextPass) {
  const tasks::TaskPtr before = tasks::FindTaskByTag(kBrmvTag);
  ASSERT_FALSE(before);
  // Nothing in the loop removes the first round's task, so the second round covers a creation that
  // follows an earlier one.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Non-zero marks go in first, so the checks below can tell an area that was cleared from one
    // that was zero already.
    for (BrmvPoint& p : *gBrmvPointTable) {
      p.params = 0x1234u;
      for (be_f32& f : p.spare) f = 5.0f;
      p.position[1] = 5.0f;
    }
    ASSERT_EQ(CreateBrmvTask(0), 1u);
    const tasks::TaskPtr task = tasks::FindTaskByTag(kBrmvTag);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->group, kBrmvTaskGroup);
    EXPECT_EQ(task->work_area, GuestPtrTo(gBrmvPointTable.get()).address());
    EXPECT_EQ(task->init_handler, GuestAddressOf<&InitBrmvTask>());
    EXPECT_EQ(task->update_handler, GuestAddressOf<&UpdateBrmvTask>());
    EXPECT_EQ(task->exit_handler, GuestAddressOf<&tasks::NullTaskHandler>());
    EXPECT_EQ(task->draw_handler, GuestAddressOf<&tasks::NullTaskHandler>());
    EXPECT_EQ((*gBrmvPointTable)[0].params, 0x1234u) << "the init waits for the next pass";
    InitBrmvTask(0);
    for (const BrmvPoint& p : *gBrmvPointTable) {
      EXPECT_EQ(p.params, 0u);
      // The walk relies on the floats from position to the end of spare lying in one run.
      // Comparing bits also rejects -0.0, which would pass as equal to 0.
      for (const be_f32* f = &p.position[0]; f != &p.spare[6]; ++f) EXPECT_EQ(std::bit_cast<uint32_t>(f->get()), 0u);
    }
  }
}

TEST_F(BrmvTaskTest, TheFillerGivesEveryPointsFloatsTheirStartValue) {
  for (BrmvPoint& p : *gBrmvPointTable) {
    p.params = 0x55u;
    for (be_f32* f = &p.position[0]; f != &p.spare[6]; ++f) *f = 3.0f;
  }
  const globals::FloatFill* fill = nullptr;
  for (const globals::FloatFill& f : globals::kFloatFills) {
    if (f.initialiser == 0x824FBC50u) fill = &f;
  }
  // FillFloats dereferences the entry next, so a search without a match has to end the test here.
  ASSERT_NE(fill, nullptr);
  globals::FillFloats(*fill);
  for (const BrmvPoint& p : *gBrmvPointTable) {
    EXPECT_EQ(p.params, 0x55u) << "the filler leaves the params words";
    for (const be_f32* f = &p.position[0]; f != &p.spare[6]; ++f) EXPECT_EQ(f->get(), 0.0f);
  }
}

// Stage 19 reads group 2 whatever its table flag says, another stage its
// flag's group, a stage past the table group 0; a NaN and a negative zero
// arrive bit for bit; a point or group outside the table is refused.
TEST_F(BrmvTaskTest, TheReadersPickTheStagesGroupAndCopyWordForWord) {
  for (uint32_t g = 0; g < kBrmvGroupCount; ++g) {
    for (uint32_t n = 0; n < kBrmvPointsPerGroup; ++n) {
      // Each component gets its own value: group 2 point 4 holds (240, 241, 242), so a wrong
      // group, point or component shows in the comparison.
      for (int i = 0; i < 3; ++i) Point(g, n).position[i] = static_cast<float>(100 * g + 10 * n + i);
    }
  }
  struct Case {
    int32_t stage;
    uint8_t flag;
    uint32_t group;
  };
  for (const Case c : {Case{19, 0, 2}, Case{19, 1, 2}, Case{3, 0, 0}, Case{3, 1, 1}, Case{38, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " flag " << int{c.flag});
    // Stage 38 lies past the flag table, so its flag is not written; that row shows the fallback
    // to group 0.
    if (c.stage < 38) (*flow::StageFlagTable)[static_cast<size_t>(c.stage)] = c.flag;
    flow::SetStageNumber(c.stage);
    EXPECT_EQ(Read(4), Position(Point(c.group, 4)));
    EXPECT_EQ(Read(4, static_cast<int32_t>(c.group)), Position(Point(c.group, 4)));
  }

  flow::SetStageNumber(0);
  (*flow::StageFlagTable)[0] = 0;
  // A NaN never compares equal, even to itself, so the bits are compared. The low bits are set to
  // show that the payload survives the copy as well.
  const uint32_t nan_bits = 0x7FC01234u;
  Point(0, 1).position[0] = std::bit_cast<float>(nan_bits);
  Point(0, 1).position[1] = -0.0f;
  const Vec got = Read(1);
  EXPECT_EQ(std::bit_cast<uint32_t>(got[0]), nan_bits);
  EXPECT_EQ(std::bit_cast<uint32_t>(got[1]), 0x80000000u);

  EXPECT_EQ(Read(6), (Vec{-7, -7, -7})) << "point 6 is refused";
  // Groups run from 0 to 2, so 3 is the first one outside, just as 6 is the first point outside 0
  // to 5.
  EXPECT_EQ(Read(0, 3), (Vec{-7, -7, -7})) << "group 3 is refused";
  EXPECT_EQ(Read(6, 0), (Vec{-7, -7, -7}));
}

}  // namespace
}  // namespace korvend::figures
