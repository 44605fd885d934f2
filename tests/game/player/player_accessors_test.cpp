// The accessors other subsystems call: the selection rule over a table of
// player arguments, null outputs with their results, the clamps and the
// application-mode rule of the stage flag.

#include "game/app_modes/app_mode_record.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_record_setup.h"
#include "game/player/player_records.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korvend::player {
namespace {

// Checks the accessors through their results and the record fields they touch, calling them as
// another subsystem would. SetUp rebuilds the records with values that encode the record index, so
// a returned number tells which record answered. The tests then write fields directly, call an
// accessor and compare exactly. Outputs go through guest pointers into a 12-byte scratch area,
// room for three floats. State outside the records, such as the application mode, is not reset by
// SetUp, so a test that changes it puts it back itself.
class PlayerAccessorsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so all tests share the loaded image and depend
  // on SetUp to start from the same records.
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
    gPlayerModuleState->current = GuestPtr<PlayerRecord>();
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = *PlayerRecordAt(i);
      r.index = i;
      r.variant = 10 + i;
      r.state = 4 * i;  // record 1 is in state 4
      // Record 1 differs from record 0 in bit 0x40, which PlayerFlagWordClearOf40 reads: it
      // answers 0 for record 1 and 1 for record 0.
      r.play_state = i == 1 ? 0x41u : 0x1u;
      for (int k = 0; k < 3; ++k) {
        r.position[k] = 100.0f * (i + 1) + k;
        r.rotation[k] = -100.0f * (i + 1) - k;
      }
    }
  }
  GuestThreadContext thread_;
};

TEST_F(PlayerAccessorsTest, SelectionRuleOverRepresentativeAccessors) {
  struct Case {
    int32_t player;
    bool record1_current;
    int expected;
  };
  // The rows pin three rules. -1 takes the current record, or record 0 when there is none; another
  // negative such as -7 gives record 0 even while record 1 is current; a positive number gives
  // record 1, also when it is past the table, like 5.
  const Case cases[] = {{-7, true, 0}, {-1, false, 0}, {-1, true, 1}, {0, true, 0}, {5, false, 1}, {1, false, 1}};
  GuestStackScratch out(12);
  const GuestPtr<be_f32> v(out.address());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " current " << c.record1_current);
    gPlayerModuleState->current = c.record1_current ? GuestPtrTo(PlayerRecordAt(1)) : GuestPtr<PlayerRecord>();
    EXPECT_EQ(PlayerGetVariant(c.player), 10 + c.expected);
    EXPECT_EQ(PlayerIsInStateFour(c.player), c.expected == 1 ? 1u : 0u);
    EXPECT_EQ(PlayerFlagWordClearOf40(c.player), c.expected == 1 ? 0u : 1u);
    PlayerGetPositionOf(c.player, v);
    // Record 0 holds 100 and record 1 holds 200 here, so one component is enough to identify the
    // source.
    EXPECT_EQ(float{v[0]}, 100.0f * (c.expected + 1));
    PlayerGetVectorBOf(c.player, v);
    EXPECT_EQ(float{v[2]}, -100.0f * (c.expected + 1) - 2);
    EXPECT_EQ(PlayerGetShortText(c.player), GuestPtrTo(PlayerRecordAt(c.expected)->short_text).address());
    PlayerSetType(c.player, 2);
    EXPECT_EQ(PlayerRecordAt(c.expected)->type, 2);
    // Back to 0 before the next case, because the check on the other record expects a type that no
    // earlier case left behind.
    PlayerRecordAt(c.expected)->type = 0;
    EXPECT_EQ(PlayerRecordAt(1 - c.expected)->type, 0);
  }
  // The last case left no current record, which this call depends on.
  EXPECT_EQ(PlayerGetId(), 0) << "only the id answers 0 without a current record";
}

TEST_F(PlayerAccessorsTest, NullOutputsAreSkippedAndResultsStillReturned) {
  PlayerRecord& r = *PlayerRecordAt(0);
  r.scalar_d2 = 2.0f;
  r.body_offset_length = 3.0f;
  r.vector_f[0] = 3.0f;
  r.vector_f[1] = 4.0f;
  r.mode_b = 2;
  r.state = 2;
  r.roll_angle = 0.5f;
  r.roll_amount = 0.25f;
  r.roll_sign = -1.0f;
  r.spin_values[1] = 7.0f;
  r.spin_values[2] = 8.0f;
  const GuestPtr<be_f32> none;
  EXPECT_EQ(PlayerGetVectorD(none), 2.0f);
  EXPECT_EQ(PlayerGetVectorE(none), 3.0f);
  // The result is the length of the vector: 3 and 4 were set and the third component is still 0,
  // so the root of 9 + 16 gives 5.
  EXPECT_EQ(PlayerGetVectorF(none), 5.0f);
  EXPECT_EQ(PlayerGetReticlePoint(none), 1u);
  EXPECT_EQ(PlayerGetTripleB(none, none, none), 2);
  EXPECT_EQ(PlayerGetHeightLimits(none, none, none), GuestPtrTo(PlayerRecordAt(0)).address());
  GuestStackScratch out(12);
  const GuestPtr<be_f32> a(out.address()), b(out.address() + 4), c(out.address() + 8);
  // One null output must not shift the others: the second still gets the roll amount and the third
  // the sign.
  EXPECT_EQ(PlayerGetTripleB(none, b, c), 2);
  EXPECT_EQ(float{b[0]}, 0.25f);
  EXPECT_EQ(float{c[0]}, -1.0f);
  PlayerGetTripleA(a, b, c);
  EXPECT_EQ(float{a[0]}, 7.0f);
  EXPECT_EQ(float{b[0]}, 8.0f);
  EXPECT_EQ(float{c[0]}, 7.0f) << "the first and third outputs get the same value";
  r.motion_params.words[kRiseCeiling] = 1.0f;
  r.motion_params.words[kCeiling] = 9.0f;
  r.motion_params.words[kHeightMargin] = 0.5f;
  PlayerGetHeightLimits(a, b, c);
  EXPECT_EQ(float{a[0]}, 1.0f);
  EXPECT_EQ(float{b[0]}, 9.0f);
  EXPECT_EQ(float{c[0]}, 0.5f);
}

TEST_F(PlayerAccessorsTest, FlagsAndTheTopFlagsStateRule) {
  PlayerRecord& r = *PlayerRecordAt(0);
  r.play_state = 1;
  r.flags = kPlayerTopFlag;
  // With the flag set throughout, states 2, 3 and 7 let it through and the other states up to 7
  // mask it.
  for (auto [state, top] : {std::pair{0, 0u}, {1, 0u}, {2, 1u}, {3, 1u}, {4, 0u}, {5, 0u}, {6, 0u}, {7, 1u}}) {
    r.state = state;
    EXPECT_EQ(PlayerTestTopFlag(), top) << "state " << state;
  }
  r.play_state = 3;
  EXPECT_EQ(PlayerTestTopFlag(), 0u) << "out of lives";
  PlayerSetMarkFlag(3);
  EXPECT_EQ(PlayerGetMarkFlag(), 1u);
  PlayerSetMarkFlag(2);
  EXPECT_EQ(PlayerGetMarkFlag(), 0u) << "only bit 0 counts";
  r.flags = kPlayerStatus;
  // The answer is 1 while the two status bits differ and 0 once both are set.
  EXPECT_EQ(PlayerSpecialModeChanged(), 1u);
  r.flags = kPlayerStatus | kPlayerStatusBefore;
  EXPECT_EQ(PlayerSpecialModeChanged(), 0u);
  r.motion_params.words[kSpecialSpeedFactor] = 1.5f;
  EXPECT_EQ(PlayerGetSpecialSpeedFactor(), 1.5f);
  r.flags = 0;
  // Outside the special mode the factor is a neutral 1, although the parameter word still holds
  // 1.5.
  EXPECT_EQ(PlayerGetSpecialSpeedFactor(), 1.0f);
  PlayerSetBothFlag21(1);
  PlayerSetBothFlag21(0);
  EXPECT_EQ(PlayerRecordAt(0)->flags, 0u);
  EXPECT_EQ(PlayerRecordAt(1)->flags, 0u);
}

TEST_F(PlayerAccessorsTest, StageFlagIsLeftAloneInApplicationModeSeven) {
  app_modes::gAppModeRecord->current_mode = 7;
  PlayerSetStageFlag(1);
  EXPECT_EQ(PlayerRecordAt(0)->flags & kPlayerStageFlag, 0u);
  app_modes::gAppModeRecord->current_mode = 3;
  PlayerSetStageFlag(1);
  EXPECT_NE(PlayerRecordAt(0)->flags & kPlayerStageFlag, 0u);
  // 2 has bit 0 clear, so it switches the flag off although it is not zero.
  PlayerSetStageFlag(2);
  EXPECT_EQ(PlayerRecordAt(0)->flags & kPlayerStageFlag, 0u);
  // The mode record is global and outlives this test, so later tests would otherwise run in mode
  // 3.
  app_modes::gAppModeRecord->current_mode = 0;
}

TEST_F(PlayerAccessorsTest, FillLevelIsClampedAndTallyAdds) {
  for (auto [value, stored] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
    PlayerSetFillLevel(value);
    EXPECT_EQ(float{PlayerRecordAt(0)->fill_level}, stored) << value;
  }
  PlayerAddTally(2.0f);
  PlayerAddTally(0.5f);
  EXPECT_EQ(float{PlayerRecordAt(0)->tally}, 2.5f);
}

TEST_F(PlayerAccessorsTest, ScaledBodyOffsetUsesTheSideSpeedsMagnitude) {
  PlayerRecord& r = *PlayerRecordAt(0);
  r.motion_params.words[kSideSpeed] = -2.0f;
  r.motion_params.words[kClimbRatio] = 4.0f;
  r.body_offset[0] = 1.0f;
  r.body_offset[1] = 16.0f;
  r.body_offset[2] = 6.0f;
  GuestStackScratch out(12);
  const GuestPtr<be_f32> v(out.address());
  PlayerGetScaledBodyOffset(v);
  // The side speed is -2, yet the result is positive: 1 / 2 gives 0.5. The height also takes in
  // the climb ratio: 16 / (2 * 4) gives 2.
  EXPECT_EQ(float{v[0]}, 0.5f);
  EXPECT_EQ(float{v[1]}, 2.0f);
  EXPECT_EQ(float{v[2]}, -4.0f);
  // There is no result to compare; the call has to return without writing through the null output.
  PlayerGetScaledBodyOffset(GuestPtr<be_f32>());
}

}  // namespace
}  // namespace korvend::player
