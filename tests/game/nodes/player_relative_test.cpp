// Player-relative nodes: the update's hidden time, hiding and attack timer,
// the motion model frame-stepped with scripted player values, the motion
// reset and the call-outs.

#include "presentation_fixture.h"

#include "game/camera/effects/overlay_effect_task.h"
#include "game/math/image_constants_math.h"
#include "game/app_modes/app_mode_record.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/nodes/node_marker_arrow.h"
#include "game/nodes/player_relative_callouts.h"
#include "game/nodes/player_relative_motion.h"
#include "game/nodes/player_relative_reset.h"
#include "game/nodes/player_relative_update.h"
#include "tools/scene_package_writer.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object_records.h"
#include "game/score/view_settings.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/ui/front_end_mode.h"

#include "tests/support/cue_requests.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::nodes::test {
namespace {

// Passed to Make as a descriptor flag. It is what sends a node through the player-relative driver
// instead of the standard chain.
constexpr uint32_t kRelative = 0x4000;

// Gives every test a fixed frame, a cleared player record and a node built by Relative(). A test
// then changes just the fields it is about and calls either the whole update or the motion step
// alone, which takes its step as an argument.
class PlayerRelativeTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    rate_ = tasks::gGameClock->rate;
    tasks::gGameClock->rate = 1.0f;
    step_ = tasks::gFrameTimer->step_factor;
    scale_ = tasks::gFrameTimer->rate_factor;
    // The two factors are reciprocals and must be changed together. They stand for 60 frames a
    // second, which is why 600 frames count as ten seconds in the tests below.
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->rate_factor = 1.0f / 60.0f;
    // The record is global, so it is cleared here and again in TearDown to keep scripted flags,
    // rotations and vectors from reaching the next test.
    Player() = player::PlayerRecord{};
  }
  void TearDown() override {
    tasks::gGameClock->rate = rate_;
    tasks::gFrameTimer->step_factor = step_;
    tasks::gFrameTimer->rate_factor = scale_;
    Player() = player::PlayerRecord{};
    PresentationTest::TearDown();
  }


  // A set-up node of the standard form (or `motion` flags of its own) with
  // both scene objects, `offset` from the player at the origin's -100 z.
  Task7Node& Relative(uint32_t motion = kMotionSetUp, float oy = 30.0f, int32_t kind = 5) {
    Task7Node& n = Make(kind, kNodeScoring, kRelative);
    PlayerAt(0.0f, 0.0f, -100.0f);
    NodeMotionBlock& m = n.motion_block;
    m.motion_flags = motion;
    // Target and current offset start equal, and the position set below is the player's plus that
    // offset: (0, 0, -100) + (0, 30, 0) = (0, 30, -100). The node thus begins at rest with nothing
    // pulling it.
    Set(m.target_offset, 0.0f, oy, 0.0f);
    Set(m.offset, 0.0f, oy, 0.0f);
    m.weave_amplitude = *kRelativeWeaveMinimum;
    // So low that the depth part of the leave test cannot trigger. Tests about leaving put a real
    // depth here.
    m.leave_depth = -1.0e9f;
    Set(n.position, 0.0f, oy, -100.0f);
    n.screen_position[2] = -100.0f;
    // Indices 0, 5, 10 and 15 are the diagonal, so this writes an identity matrix.
    for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    Give(n.scene_object_d);
    Give(n.scene_object_e);
    return n;
  }
  // The work record holds the tracked node as a guest address. Without this call a node counts as
  // untracked, which changes how it dives, hides and retires.
  void Track(Task7Node& n) { work_->tracked_node = GuestPtrTo(&n).address(); }

  float rate_ = 1.0f, step_ = 0.0f, scale_ = 0.0f;
};

TEST_F(PlayerRelativeTest, AnUntrackedNodeWhoseHiddenTimeRunsIsRetiredUntouched) {
  Task7Node& n = Relative();
  n.motion_block.hidden_timer = 1.0f;
  // A full copy is compared byte by byte afterwards, so a write to any field fails the test, not
  // only one to the fields named here.
  Task7Node before = n;
  EXPECT_EQ(UpdatePlayerRelativeNode(n), 0u);
  EXPECT_EQ(std::memcmp(&before, &n, sizeof(Task7Node)), 0) << "nothing changes";
}

TEST_F(PlayerRelativeTest, TheTrackedNodeStaysHiddenWithBothObjectsAtZeroWhileItsTimerFalls) {
  Task7Node& n = Relative();
  Track(n);
  // Half the normal rate shows that the timer follows the game clock as well as the frame scale:
  // it loses half of one frame's share.
  tasks::gGameClock->rate = 0.5f;
  n.motion_block.hidden_timer = 1.0f;
  EXPECT_EQ(UpdatePlayerRelativeNode(n), 1u);
  EXPECT_EQ(Object(n.scene_object_d).alpha, 0.0f);
  EXPECT_EQ(Object(n.scene_object_e).alpha, 0.0f);
  EXPECT_EQ(n.motion_block.hidden_timer, 1.0f - tasks::ScaleByFrameRate(1.0f) * 0.5f);
  EXPECT_EQ(n.motion_block.motion_flags, kMotionSetUp) << "neither sent away nor moved";
}

// The node is on screen in all three cases, so the plain one shows both objects at 1. With the
// hidden bit set the alpha is 0, and free flight beside it makes no difference.
TEST_F(PlayerRelativeTest, KeptHiddenGivesZeroWhateverTheScreenTestGives) {
  for (uint32_t extra : {0u, kMotionHidden, kMotionFreeFlight | kMotionHidden}) {
    SCOPED_TRACE(extra);
    Task7Node& n = Relative(kMotionSetUp | extra);
    Track(n);
    EXPECT_EQ(UpdatePlayerRelativeNode(n), 1u);
    const float expected = extra == 0u ? 1.0f : 0.0f;
    EXPECT_EQ(Object(n.scene_object_d).alpha, expected);
    EXPECT_EQ(Object(n.scene_object_e).alpha, expected);
  }
}

// The timer loses 1 a frame and the spawner flag is on from 0 downward. If n were 30, frames 2 to
// 31 would fire with the timer at 0 to -29, and frame 32 would reach -30, fire once more and
// re-arm.
TEST_F(PlayerRelativeTest, TheAttackTimerRunsOnScreenFallsToMinusNThenReArmsAndTheCueStartsOnce) {
  korvend::test::ResetCueRequests();
  Task7Node& n = Relative();
  Track(n);
  n.motion_block.attack_timer = 2.0f;
  const float n_frames = static_cast<float>(tasks::ScaleByFrameFactorToInt(*kRelativeHalfAngleFactor));
  const float rearm = static_cast<float>(tasks::ScaleByFrameFactorToInt(*kRelativeSpan));
  int fired = 0;
  bool rearmed = false;
  // The timer starts at 2, so the re-arming is due on frame n + 2. The limit leaves one spare
  // frame and keeps a timer that never re-arms from looping on.
  for (int frame = 1; frame <= static_cast<int>(n_frames) + 3; ++frame) {
    ASSERT_EQ(UpdatePlayerRelativeNode(n), 1u);
    const float t = n.motion_block.attack_timer;
    const bool spawner = (n.flags & kNodeLoopingSpawner) != 0u;
    if (t == rearm) {
      rearmed = true;
      // The loop ends here before the counter is raised, so the count of fired frames leaves out
      // the re-arming one and comes to exactly n.
      EXPECT_TRUE(spawner) << "the re-arming frame still fires";
      break;
    }
    EXPECT_EQ(t, 2.0f - static_cast<float>(frame));
    EXPECT_EQ(spawner, t <= 0.0f) << "frame " << frame;
    fired += spawner ? 1 : 0;
  }
  EXPECT_TRUE(rearmed);
  EXPECT_EQ(fired, static_cast<int>(n_frames)) << "at 0 down to -(n - 1), then the re-arming frame";
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{0x10117}) << "the start cue once";
  EXPECT_NE(n.one_shot_voice, 0u) << "the node keeps the start cue's voice";

  // Off screen the timer holds.
  Task7Node& away = Relative(kMotionSetUp, 5000.0f);
  Track(away);
  away.motion_block.attack_timer = 2.0f;
  UpdatePlayerRelativeNode(away);
  EXPECT_EQ(away.motion_block.attack_timer, 2.0f);
  EXPECT_EQ(away.flags & kNodeLoopingSpawner, 0u);
}

// Calls the motion step directly, so the result is its own and not the driver's. All three nodes
// are equally far out and differ only in the dive and variant bits.
TEST_F(PlayerRelativeTest, TheLeaveTestRetiresAStandardNodeButOnlyReleasesADiveOrVariant) {
  struct Case {
    uint32_t motion;
    uint32_t result;
  };
  const Case cases[] = {{kMotionFreeFlight | kMotionBankStarted, 0u},
                        {kMotionFreeFlight | kMotionBankStarted | kMotionDive, 1u},
                        {kMotionFreeFlight | kMotionBankStarted | kMotionVariant, 1u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    Task7Node& n = Relative(kMotionSetUp | c.motion);
    // The node is at depth -100, which lies beyond a leave depth of 0, so the test triggers on the
    // first step.
    n.motion_block.leave_depth = 0.0f;  // beyond the leave depth
    // Taken before the step to show that a node which leaves is not moved any further in that
    // frame.
    const float x = n.position[0], y = n.position[1], z = n.position[2];
    EXPECT_EQ(StepPlayerRelativeMotion(n, 1.0f), c.result);
    const uint32_t f = n.motion_block.motion_flags;
    if (c.result == 0u) {
      EXPECT_NE(f & kMotionLeft, 0u);
      EXPECT_EQ(n.motion_block.hidden_timer, *kRelativeSpan);
      EXPECT_EQ(n.flags & kNodeScoring, 0u);
      EXPECT_EQ(n.position[0], x);
      EXPECT_EQ(n.position[1], y);
      EXPECT_EQ(n.position[2], z);
    } else {
      // Both bits are masked but only one is expected, so this also proves that the node was not
      // marked as having left.
      EXPECT_EQ(f & (kMotionLeft | kMotionReleased), kMotionReleased);
      EXPECT_NE(n.flags & kNodeScoring, 0u);
    }
  }
}

// A node that is not tracked is sent into the dive at once. Frame-stepped
// through the whole update (the test view looks down the height axis, so
// the dive carries it beyond its leave depth) it falls away, its position
// and projection stay finite, the leave test releases it, and the next
// frame retires it. Both forms, and a standard node that had
// been released by an earlier climb.
TEST_F(PlayerRelativeTest, ADivingNodeThatIsNotTrackedStaysFiniteAndIsRetiredTheFrameAfterItLeaves) {
  constexpr int kFrames = 600;  // ten seconds
  for (uint32_t motion : {kMotionVariant, kMotionBlend, kMotionBlend | kMotionReleased}) {
    SCOPED_TRACE(motion);
    // The variant form is built as kind 30 and the others as kind 5, and each gets the leave depth
    // of its own form.
    Task7Node& n = Relative(kMotionSetUp | motion, 30.0f, motion == kMotionVariant ? 30 : 5);
    const float depth = motion == kMotionVariant ? *kRelativeVariantLeaveDepth : *kRelativeStandardLeaveDepth;
    n.motion_block.leave_depth = depth;
    const float start = n.position[2];
    // Reads the flags afresh at each call, because the update changes them while the loop runs.
    const auto released = [&n] { return (n.motion_block.motion_flags & kMotionReleased) != 0u; };
    // A node released before the loop starts at 0 instead of -1. It then counts as released, but
    // the "one frame later" check is skipped because no release frame was seen.
    int released_at = released() ? 0 : -1, retired_at = -1;
    for (int frame = 1; frame <= kFrames && retired_at < 0; ++frame) {
      // Worked out before the update, from the position and projection the last frame left behind.
      // Those are what the retiring decision goes by, and the update would overwrite them.
      const bool out = (n.position[2] < 0.0f && std::fabs(float{n.screen_position[0]}) > *kRelativeSideExitLimit) ||
                       n.screen_position[2] < depth;
      const bool was_released = released();
      if (UpdatePlayerRelativeNode(n) == 0u) {
        EXPECT_TRUE(out) << "retired only out of play; frame " << frame;
        retired_at = frame;
        break;
      }
      for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(std::isfinite(float{n.position[i]})) << "frame " << frame;
        ASSERT_TRUE(std::isfinite(float{n.screen_position[i]})) << "frame " << frame;
      }
      // Notes only the change from clear to set, so this is the frame of the release and not a
      // later frame that still carries the flag.
      if (!was_released && released()) released_at = frame;
    }
    EXPECT_LT(n.position[2], start) << "it dived";
    ASSERT_GT(retired_at, 0) << "never retired";
    ASSERT_GE(released_at, 0) << "never released";
    if (released_at > 0) {
      EXPECT_EQ(retired_at, released_at + 1) << "retired on the frame after it left";
    }
    EXPECT_EQ(n.motion_block.motion_flags & kMotionLeft, 0u) << "a diving node is not re-entered";
  }
}

// The tracked node past its dive age and below the dive height dives the
// same way, but it is not retired: on the frame after the leave test
// releases it, it leaves as a node that flew off does (hidden, its hidden
// time set), stays hidden for that time, and then re-enters beside the
// player on its bank's side.
TEST_F(PlayerRelativeTest, TheTrackedNodeThatDivesOutOfPlayStaysFiniteLeavesAndReEntersAfterItsHiddenTime) {
  Task7Node& n = Relative(kMotionSetUp | kMotionBlend);
  Track(n);
  NodeMotionBlock& m = n.motion_block;
  m.leave_depth = *kRelativeStandardLeaveDepth;
  // Just past the dive age, so the tracked node dives at once instead of holding its place until
  // it is old enough.
  m.motion_age = *kRelativeDiveAge + 1.0f;
  const float start = n.position[2];
  constexpr int kFrames = 600;  // ten seconds
  int released_at = -1;
  for (int frame = 1; frame <= kFrames && released_at < 0; ++frame) {
    ASSERT_EQ(UpdatePlayerRelativeNode(n), 1u) << "frame " << frame;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(std::isfinite(float{n.position[i]})) << "frame " << frame;
      ASSERT_TRUE(std::isfinite(float{n.screen_position[i]})) << "frame " << frame;
    }
    if ((m.motion_flags & kMotionReleased) != 0u) released_at = frame;
  }
  ASSERT_GT(released_at, 0) << "never released";
  EXPECT_NE(m.motion_flags & kMotionDive, 0u);
  EXPECT_LT(n.position[2], start) << "it dived";
  EXPECT_EQ(m.motion_flags & kMotionLeft, 0u) << "released only";

  // Taken before the node leaves, since this bank decides the side it comes back on. A bank of 0
  // counts as the positive side, as it does in the reset test.
  const float side = m.bank < 0.0f ? -1.0f : 1.0f;
  EXPECT_EQ(UpdatePlayerRelativeNode(n), 1u) << "the tracked node is kept";
  // The leave is spread over two frames: the first sets only the released flag, and this one hides
  // the node and starts its hidden time. An untracked node would have been retired here with a
  // result of 0.
  EXPECT_NE(m.motion_flags & kMotionLeft, 0u) << "it left on the frame after its release";
  EXPECT_EQ(m.hidden_timer, *kRelativeSpan);
  EXPECT_EQ(n.flags & kNodeScoring, 0u);
  EXPECT_EQ(Object(n.scene_object_d).alpha, 0.0f);
  EXPECT_EQ(Object(n.scene_object_e).alpha, 0.0f);

  // The hidden time divided by what one frame takes off it gives the number of frames to wait.
  const float hidden_time = *kRelativeSpan / tasks::ScaleByFrameRate(1.0f);  // in frames
  int hidden_frames = 0;
  // The second condition stops the loop at twice the expected wait, so a timer that never falls
  // fails the count below instead of hanging the test.
  for (; m.hidden_timer > 0.0f && hidden_frames < 2 * hidden_time; ++hidden_frames) {
    ASSERT_EQ(UpdatePlayerRelativeNode(n), 1u);
    ASSERT_EQ(m.motion_flags & kMotionReentered, 0u) << "re-entered early; hidden frame " << hidden_frames;
    EXPECT_EQ(Object(n.scene_object_d).alpha, 0.0f);
    EXPECT_EQ(Object(n.scene_object_e).alpha, 0.0f);
  }
  // The timer falls by repeated float subtraction, so the count may be a frame or so off the exact
  // quotient.
  EXPECT_NEAR(hidden_frames, hidden_time, 2.0f) << "hidden for the hidden time";
  // The loop ended with the timer run out but the node still away. It takes one more update to see
  // this and start the node over.
  EXPECT_EQ(UpdatePlayerRelativeNode(n), 1u);
  EXPECT_NE(m.motion_flags & kMotionReentered, 0u) << "it started over";
  EXPECT_EQ(m.motion_flags & kMotionLeft, 0u);
  EXPECT_NE(n.flags & kNodeScoring, 0u);
  // The player is at x = 0, so the expected x is the re-entry distance with the sign of the bank.
  // The tolerance leaves room for motion within the same frame.
  EXPECT_NEAR(n.position[0], side * *kRelativeReentrySide, 8.0f) << "beside the player";
  // One further frame guards against a loop in which the node returns, is at once found out of
  // play and hides again.
  EXPECT_EQ(UpdatePlayerRelativeNode(n), 1u);
  EXPECT_EQ(m.motion_flags & kMotionLeft, 0u) << "back in play, it does not leave again at once";
  EXPECT_LE(m.hidden_timer, 0.0f) << "and its hidden time does not restart";
}

// Two equal nodes are stepped, one with vector D at zero and one with it at (3, 4, 5). Equal
// target offsets show that the vector was ignored because the player's flags and their copy
// disagree.
TEST_F(PlayerRelativeTest, FlagsThatDifferMakeVectorDCountAsZeroButItsZStillReplaced) {
  Task7Node& still = Relative(kMotionSetUp | kMotionPlayerBound);
  Task7Node& moved = Relative(kMotionSetUp | kMotionPlayerBound);
  Player().flags = player::kPlayerStatus;  // its copy clear: the flags differ
  // Must run before vector D is set, since this node supplies the result for a zero vector.
  StepPlayerRelativeMotion(still, 1.0f);
  Set(Player().vector_d, 3.0f, 4.0f, 5.0f);
  StepPlayerRelativeMotion(moved, 1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(moved.motion_block.target_offset[i], still.motion_block.target_offset[i]);
  // The bound form's vecD z is the drift constant, then the height is forced.
  EXPECT_EQ(moved.motion_block.target_offset[2], *kRelativeLowestTargetHeight);
}

// The shift starts 0.1 under the limit, so one step carries it over by less than a step's rise.
// From then on it holds exactly, while each step still marks the node as released.
TEST_F(PlayerRelativeTest, TheClimbStopsAboveItsLimitAndReleasesTheNodeEveryFrame) {
  Task7Node& n = Relative(kMotionSetUp | kMotionClimb);
  n.motion_block.vertical_shift = *kRelativeClimbLimit - 0.1f;
  StepPlayerRelativeMotion(n, 1.0f);
  EXPECT_EQ(n.motion_block.vertical_shift, *kRelativeClimbLimit - 0.1f + tasks::ScaleByFrameRate(*kRelativeClimbRate));
  for (int i = 0; i < 3; ++i) {
    const float shift = n.motion_block.vertical_shift;
    // Cleared by hand before every step, otherwise the flag from the first one would satisfy the
    // check each time.
    n.motion_block.motion_flags = n.motion_block.motion_flags & ~kMotionReleased;
    StepPlayerRelativeMotion(n, 1.0f);
    EXPECT_EQ(n.motion_block.vertical_shift, shift);
    EXPECT_NE(n.motion_block.motion_flags & kMotionReleased, 0u);
  }
}

// The phase moves by the rate each step: -0.5 + 0.3 = -0.2, then 0.1. Having passed zero going up,
// the rate is set to 0 and the phase rests at 0.1, not at zero.
TEST_F(PlayerRelativeTest, TheDivesWeaveStopsAtItsFirstUpwardCrossing) {
  Task7Node& n = Relative(kMotionSetUp | kMotionFreeFlight | kMotionDive | kMotionBankStarted);
  NodeMotionBlock& m = n.motion_block;
  m.weave_rate = 0.3f;
  m.weave_phase = -0.5f;
  std::vector<float> phases;
  for (int i = 0; i < 6; ++i) {
    StepPlayerRelativeMotion(n, 1.0f);
    phases.push_back(m.weave_phase);
  }
  EXPECT_FLOAT_EQ(phases[0], -0.2f);
  EXPECT_FLOAT_EQ(phases[1], 0.1f) << "the crossing frame still moves";
  EXPECT_EQ(m.weave_rate, 0.0f);
  for (size_t i = 2; i < phases.size(); ++i) EXPECT_EQ(phases[i], phases[1]);
}

// At timer 0.5 the blend takes half the height off. Starting from 4 floors gives 2, which is
// accepted. Starting from 1.5 floors would give 0.75, below the floor, so the node keeps its 1.5.
TEST_F(PlayerRelativeTest, TheHeightBlendNeverLowersTheNodeBelowItsFloor) {
  const float floor = *kRelativeBlendFloor;
  for (float height : {4.0f * floor, 1.5f * floor}) {
    SCOPED_TRACE(height);
    Task7Node& n = Relative(kMotionSetUp | kMotionBlend, 0.0f);
    PlayerAt(0.0f, 0.0f, 0.0f);
    n.motion_block.offset[2] = height;
    n.motion_block.target_offset[2] = height;
    n.motion_block.blend_timer = 0.5f;
    StepPlayerRelativeMotion(n, 1.0f);
    const float blended = height * 0.5f;
    EXPECT_NEAR(n.position[2], blended > floor ? blended : height, 1e-4f);
  }
}

// The blend's weight rises to the unit value over the first unit of its
// timer and falls back to zero by the span value's end, so the node is
// drawn toward the player's height and never carried past it.
TEST_F(PlayerRelativeTest, TheHeightBlendNeverCarriesTheNodePastThePlayersHeight) {
  const float player = 100.0f, below = -40.0f;
  // The values sample the rise, the peak, a point just past it, the fall and the last moment
  // before the span ends. A step in the weight at either joint would carry the node outside its
  // range.
  for (float timer : {0.5f, 1.0f, 1.001f, 1.5f, *kRelativeSpan - 0.001f}) {
    SCOPED_TRACE(timer);
    Task7Node& n = Relative(kMotionSetUp | kMotionBlend, 0.0f);
    PlayerAt(0.0f, 0.0f, player);
    n.motion_block.offset[2] = below;
    n.motion_block.target_offset[2] = below;
    n.motion_block.blend_timer = timer;
    StepPlayerRelativeMotion(n, 1.0f);
    // With a weight of 0 the node sits at 100 - 40 = 60, and with a weight of 1 at the player's
    // 100, so every blend has to land between the two.
    EXPECT_GE(n.position[2], player + below - 1e-3f);
    EXPECT_LE(n.position[2], player + 1e-3f);
  }
}

TEST_F(PlayerRelativeTest, TheSideLeanIsGuardedByTheCosineItDividesBy) {
  Task7Node& n = Relative();
  n.motion_block.offset[2] = 10.0f;
  n.motion_block.target_offset[2] = 10.0f;
  // A quarter turn brings the cosine so close to zero that dividing by it would throw the node far
  // off to the side, which the limit of 100 below would catch.
  Set(Player().rotation, *math::kPositiveQuarterTurn, 0.0f, 0.0f);  // vecB x a quarter turn, vecC x 0
  StepPlayerRelativeMotion(n, 1.0f);
  EXPECT_EQ(n.motion_block.lean_offset[1], 0.0f) << "no division by a vanishing cosine";
  EXPECT_LT(std::fabs(float{n.position[1]}), 100.0f);
}

// The player is at (3, 4, 5) and the node at (7, 8, 9). A node that had not left keeps x = 7. One
// that had is placed at 3 minus the side distance for a negative bank and at 3 plus it for a bank
// of zero or more.
TEST_F(PlayerRelativeTest, AResetKeepsAFirstNodeInPlaceAndReEntersALeftOneOnItsBanksSide) {
  struct Case {
    bool left;
    float bank;
    float x;
  };
  const float side = *kRelativeReentrySide, lift = *kRelativeReentryLift;
  const Case cases[] = {{false, -1.0f, 7.0f}, {true, -0.25f, 3.0f - side}, {true, 0.0f, 3.0f + side},
                        {true, 0.5f, 3.0f + side}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.bank);
    Task7Node& n = Make(30, 0u, kRelative);
    PlayerAt(3.0f, 4.0f, 5.0f);
    Set(n.position, 7.0f, 8.0f, 9.0f);
    NodeMotionBlock& m = n.motion_block;
    // Extra bits are loaded on purpose and the whole word is compared afterwards. The reset must
    // keep the released flag and the low 0x5, drop the left flag, and end with the set-up and
    // variant flags on.
    m.motion_flags = 0x7C300000u | kMotionReleased | (c.left ? kMotionLeft : 0u) | 0x5u;
    m.bank = c.bank;
    m.motion_age = 3.0f;
    m.callout_count = 4;
    ResetNodeMotion(n);
    EXPECT_EQ(n.position[0], c.x);
    EXPECT_EQ(n.position[2], c.left ? 5.0f + lift : 9.0f);
    EXPECT_EQ(m.motion_age, c.left ? 3.0f : 0.0f) << "only a first set-up restarts the age";
    EXPECT_EQ(m.motion_flags, kMotionSetUp | kMotionReleased | kMotionVariant | 0x5u);
    EXPECT_EQ(m.offset[0], n.position[0] - 3.0f);
    // The lift is taken out of the target and carried by the vertical shift instead. For the first
    // node the target is 9 - 5 = 4 less the lift, and for a re-entered one it is exactly 0.
    EXPECT_EQ(m.target_offset[2], (n.position[2] - 5.0f) - lift);
    EXPECT_EQ(m.vertical_shift, lift);
    EXPECT_EQ(m.callout_count, 0);
    EXPECT_EQ(m.weave_amplitude, *kRelativeVariantWeave);
    EXPECT_EQ(m.drift_scale, 0.0f) << "a player value of 0 gives no drift scale";
    EXPECT_NE(n.flags & kNodeScoring, 0u);
  }
}

class PlayerRelativeCalloutTest : public PlayerRelativeTest {
 protected:
  void SetUp() override {
    PlayerRelativeTest::SetUp();
    // Callout() reads the work of this task, so set-up stops here if the task cannot be created.
    ASSERT_NE(camera::CreateOverlayEffectTask(0), 0u);
    Player().flags = player::kPlayerTopFlag;
    Player().state = 2;
    for (int i = 0; i < 16; ++i) Player().model_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // With the reference point at the origin, a node's x and z can be read directly as its side
    // and depth.
    Set(work_->reference_point, 0.0f, 0.0f, 0.0f);
  }
  // The effect the next call-out starts, 0 for none.
  int32_t Callout(Task7Node& n) {
    // The effect is put back to idle before each call, so a returned id belongs to this call-out
    // and 0 means that it started none.
    camera::FindOverlayEffectWork()->effect_id = 0;
    camera::FindOverlayEffectWork()->flags = 0u;
    camera::FindOverlayEffectWork()->phase = 0;
    RunNodeCallouts(&n);
    return camera::FindOverlayEffectWork()->effect_id;
  }
};

// The count selects the call-out. Count 0 goes by form alone, count 1 by whether the depth is
// above 0, and counts 2 and 3 by form and side. Count 2 at side 0 starts nothing for a standard
// node but still moves on to 3.
TEST_F(PlayerRelativeCalloutTest, EachCalloutPicksItsListByFormSideAndDepth) {
  struct Case {
    int32_t count;
    bool variant;
    float side, depth;
    std::vector<int32_t> ids;  // empty: none started
  };
  const Case cases[] = {
      {0, false, 1, 1, {0x5501326B, 0x55013370, 0x55013262, 0x55013367}},
      {0, true, 1, 1, {0x5501326D, 0x55013372}},
      {1, false, 1, 0, {0x55013264, 0x55013369}},
      {1, true, 1, -1, {0x55013264, 0x55013369}},
      {1, false, 1, 1, {0x55013263, 0x55013368}},
      {2, false, 1, 0, {0x5500330C, 0x55003317, 0x5500333B, 0x55003316}},
      {2, false, 0, 0, {}},
      {2, true, 1, 0, {0x5500331E, 0x5500331F, 0x55003320, 0x5500333B}},
      {2, true, 0, 0, {0x55003320, 0x5500333B}},
      {3, false, 1, 0, {0x5500330B, 0x5500330D}},
      {3, false, -1, 0, {}},
      {3, true, -1, 0, {0x5500331D, 0x5500333B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.variant << " " << c.side << " " << c.depth);
    Task7Node& n = Make(5, 0u, kRelative);
    Set(n.position, c.side, 0.0f, c.depth);  // side along x, depth along z
    n.motion_block.motion_flags = kMotionSetUp | (c.variant ? kMotionVariant : 0u);
    n.motion_block.callout_count = c.count;
    // Late enough for each call-out in the table, so the waiting time, which has its own test,
    // cannot be what silences one.
    n.motion_block.motion_clock = 100.0f;
    const int32_t shown = Callout(n);
    if (c.ids.empty()) {
      EXPECT_EQ(shown, 0);
    } else {
      // More than one id can be right, so the check is for membership in the list and not for a
      // particular entry.
      EXPECT_NE(std::find(c.ids.begin(), c.ids.end(), shown), c.ids.end()) << std::hex << shown;
    }
    EXPECT_EQ(n.motion_block.callout_count, c.count + 1) << "counted whether or not one started";
  }
}

TEST_F(PlayerRelativeCalloutTest, ACalloutWaitsForItsTimeWithoutCountingAndStopsAfterTheFourth) {
  Task7Node& n = Make(5, 0u, kRelative);
  n.motion_block.motion_flags = kMotionSetUp;
  n.motion_block.callout_count = 1;
  // With a count of 1 the first entry of the time table applies. Being 0.01 early must give no
  // effect and leave the count alone, so the same call-out is tried again later.
  n.motion_block.motion_clock = (*kRelativeCalloutTimes)[0] - 0.01f;
  EXPECT_EQ(Callout(n), 0);
  EXPECT_EQ(n.motion_block.callout_count, 1);
  // Both counts lie just outside the valid range of 0 to 3. They must start nothing and must not
  // be changed.
  for (int32_t count : {4, -1}) {
    n.motion_block.callout_count = count;
    n.motion_block.motion_clock = 100.0f;
    EXPECT_EQ(Callout(n), 0);
    EXPECT_EQ(n.motion_block.callout_count, count);
  }
  // Back to a count that does call out, with the clock still at 100, so only the climb or
  // free-flight flag can explain the silence.
  n.motion_block.callout_count = 0;
  for (uint32_t away : {kMotionClimb, kMotionFreeFlight}) {
    n.motion_block.motion_flags = kMotionSetUp | away;
    EXPECT_EQ(Callout(n), 0);
    EXPECT_EQ(n.motion_block.callout_count, 0);
  }
}

// Fixes the view at 1280 by 720 so that edges and centre are known pixel values, and restores the
// real size before the base fixture is torn down.
class NodeMarkerArrowTest : public PlayerRelativeTest {
 protected:
  void SetUp() override {
    PlayerRelativeTest::SetUp();
    width_ = score::gViewSettings->width;
    height_ = score::gViewSettings->height;
    score::gViewSettings->width = kW;
    score::gViewSettings->height = kH;
  }
  void TearDown() override {
    score::gViewSettings->width = width_;
    score::gViewSettings->height = height_;
    PlayerRelativeTest::TearDown();
  }
  // A node at this world point with its marker and arrow.
  Task7Node& At(float x, float y, float z) {
    Task7Node& n = Make(5, 0u, kRelative);
    Set(n.position, x, y, z);
    Give(n.scene_object_d);
    Give(n.scene_object_e);
    return n;
  }
  static void Screen(float x, float y, float z, float (&out)[3]) {
    // One block serves both points: the input takes the first 12 bytes and the projected result
    // the 12 after them.
    GuestStackScratch scratch(24);
    const GuestPtr<be_f32> in(scratch.address()), s(scratch.address() + 12u);
    in[0] = x;
    in[1] = y;
    in[2] = z;
    math::ScreenProjectPoint(in, s);
    for (int i = 0; i < 3; ++i) out[i] = s[i];
  }
  static constexpr float kW = 1280.0f, kH = 720.0f;
  float width_ = 0.0f, height_ = 0.0f;
};

TEST_F(NodeMarkerArrowTest, OnScreenBelowTheThresholdTheMarkerFollowsTheLiftedPointAndTheArrowHasNoAngle) {
  const float border = *kArrowBorder, lift = *kArrowBaseLift;
  // Well inside, and just inside the left border.
  for (float sx : {700.0f, border + 0.5f}) {
    SCOPED_TRACE(sx);
    const float depth = 2.0f * -*kArrowDepthLimit;  // the lift has faded
    float centre[3];
    Screen(0.0f, 0.0f, -depth, centre);
    // This is the number of world units per pixel at that depth. At a depth of 400 it would be 4,
    // so a marker wanted 50 pixels right of the centre needs a node at x = 200.
    const float scale = depth / 100.0f;  // the hand-made view's focal scale is 100
    Task7Node& n = At((sx - centre[0]) * scale, 0.0f, -depth);
    UpdateNodeScreenMarker(n);
    scene::SceneObject& marker = Object(n.scene_object_d);
    scene::SceneObject& arrow = Object(n.scene_object_e);
    EXPECT_NEAR(marker.position[0], sx, 1e-3f);
    EXPECT_NEAR(marker.position[1], centre[1] - lift, 1e-3f);
    // While the node is in view the arrow lies on the marker unturned. It gets an angle only when
    // the marker has to be held at an edge.
    EXPECT_EQ(arrow.rotation[2], 0.0f);
    EXPECT_EQ(arrow.position[0], marker.position[0]);
    EXPECT_EQ(arrow.position[1], marker.position[1]);
    EXPECT_EQ(arrow.pivot[0], kW * *math::kCentringFactor);
  }
}

// The first node is far to the left and must stop at the border with its arrow turned. The second
// is behind the view, where the division by a depth of the other sign mirrors the projection, so
// the raw point alone would send the marker to the wrong side.
TEST_F(NodeMarkerArrowTest, AnOffScreenNodeSlidesToTheEdgeWithTheArrowTurnedAndBehindTheViewItIsReflected) {
  const float border = *kArrowBorder, depth = 2.0f * -*kArrowDepthLimit;
  Task7Node& left = At(-100000.0f, 0.0f, -depth);
  UpdateNodeScreenMarker(left);
  EXPECT_NEAR(Object(left.scene_object_d).position[0], border, 1e-2f);
  EXPECT_NE(Object(left.scene_object_e).rotation[2], 0.0f);

  // Behind the view its projection lands right of the centre; reflected
  // through the centre, the ray from the centre leaves through the top
  // edge on the left.
  float raw[3];
  Screen(-100.0f, 0.0f, 500.0f, raw);
  // Confirms the mirrored projection first. Without it the check on the left half would pass even
  // if nothing had been reflected.
  ASSERT_GT(raw[0], kW / 2);
  Task7Node& behind = At(-100.0f, 0.0f, 500.0f);
  UpdateNodeScreenMarker(behind);
  EXPECT_LT(Object(behind.scene_object_d).position[0], kW / 2);
  EXPECT_NEAR(Object(behind.scene_object_d).position[1], border, 1e-2f);
}

TEST_F(NodeMarkerArrowTest, ALiftedPointAtTheCentreStaysFiniteAndTheOptionTouchesNothing) {
  // Half the depth limit is near enough for the lift not to have faded completely, so the
  // depth-dependent part takes part in the sum below.
  const float depth = -*kArrowDepthLimit / 2.0f;
  const float w = 1.0f - depth * *kArrowLiftFade;
  const float lift = std::fmaf(w, *kArrowLiftScale, *kArrowBaseLift);
  float centre[3];
  Screen(0.0f, 0.0f, -depth, centre);
  // The node is set as many pixels below the centre as the lift will raise it, so the lifted point
  // falls on the centre itself. The ray from the centre then has no length, and dividing by that
  // length would give values that are not finite.
  Task7Node& n = At(0.0f, -lift * depth / 100.0f, -depth);
  UpdateNodeScreenMarker(n);
  for (float v : {float{Object(n.scene_object_d).position[0]}, float{Object(n.scene_object_d).position[1]},
                  float{Object(n.scene_object_e).rotation[2]}, float{Object(n.scene_object_e).pivot[1]}}) {
    EXPECT_TRUE(std::isfinite(v));
  }

  settings::SettingsBlock& block = *settings::gSettingsBlockA;
  const uint8_t saved = block.options.bytes[10];
  const int32_t mode = app_modes::gAppModeRecord->current_mode, front = *ui::gFrontEndMode;
  app_modes::gAppModeRecord->current_mode = 7;  // in play, where the options count
  *ui::gFrontEndMode = 0;
  // This option value switches the marker update off. The marker is compared byte by byte with its
  // earlier copy, and the arrow is checked through its alpha.
  block.options.bytes[10] = 4;
  Task7Node& still = At(0.0f, 0.0f, -depth);
  const scene::SceneObject before = Object(still.scene_object_d);
  UpdateNodeScreenMarker(still);
  EXPECT_EQ(std::memcmp(&before, &Object(still.scene_object_d), sizeof(scene::SceneObject)), 0);
  EXPECT_EQ(Object(still.scene_object_e).alpha, 0.5f);
  // These globals are put back by hand. Only EXPECT checks follow the save, so a failure cannot
  // skip the restore.
  block.options.bytes[10] = saved;
  app_modes::gAppModeRecord->current_mode = mode;
  *ui::gFrontEndMode = front;
}

// The demo data's bank 2 entry 0 names both marker forms and the arrow
// with its two animation labels, as the set-up selects them.
TEST_F(NodeMarkerArrowTest, TheDemoMarkerModelHoldsTheNamesTheSetUpSelects) {
  const auto banks = tools::DemoSceneBanks();
  const tools::SceneModelSpec& model = banks[2].second.models[0];
  const auto find = [&](const std::string& name) -> const tools::NodeSpec* {
    // Only the last node list of the model is searched, so a name that occurs in an earlier list
    // alone counts as missing.
    for (const tools::NodeSpec& n : model.lists.back().nodes) {
      if (n.name == name) return &n;
    }
    return nullptr;
  };
  const auto text = [](const ImageConstant<core::ImageText<16>>& name) { return std::string(name->data()); };
  EXPECT_NE(find(text(kRelativeMarkerName)), nullptr);
  EXPECT_NE(find(text(kRelativeVariantMarkerName)), nullptr);
  const tools::NodeSpec* arrow = find(text(kRelativeArrowName));
  // Asserted rather than expected, because the labels are read through this pointer next.
  ASSERT_NE(arrow, nullptr);
  std::vector<std::string> labels;
  for (const tools::LabelSpec& l : arrow->labels) labels.push_back(l.name);
  // Compares the complete list, so the arrow must carry exactly these two labels with the start
  // before the end.
  EXPECT_EQ(labels, (std::vector<std::string>{text(kRelativeArrowStart), text(kRelativeArrowEnd)}));
}

}  // namespace
}  // namespace korvend::nodes::test
