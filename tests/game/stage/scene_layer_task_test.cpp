// Task 39's state machine, frame-stepped on image-held scenes: starts, ends,
// holds, repeats, chains, skips, interrupts, speed channels, the level fade,
// aliases and the stop.

#include "game/flow/game_state.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/pad_input.h"
#include "tests/game/stage/scene_layer_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvend::stage::test {
namespace {

using tools::LayerChannelSpec;
using tools::LayerElementSpec;
using tools::SceneLayerSpec;

// Modes without handlers of their own.
constexpr int32_t kModeA = 40;
constexpr int32_t kModeB = 41;
constexpr int32_t kModeC = 42;

// Holds the timer's factors at 1 and the pad unpressed, so that with a frame rate of 1 each update
// moves the scene's time by one. The numbers in the tests below rest on this.
class SceneLayerStateTest : public SceneLayerTest {
 protected:
  void SetUp() override {
    SceneLayerTest::SetUp();
    flow::ConstructGameStateGlobal();
    flow::gGameState->mask_word = 0u;
    // Copied whole before the factors are overwritten, because the timer is global and would carry
    // the changes into later tests.
    saved_timer_ = *tasks::gFrameTimer;
    tasks::gFrameTimer->step_factor = 1.0f;
    tasks::gFrameTimer->rate_factor = 1.0f;
    tasks::PadStateSlot(0)->pressed = 0u;
  }
  void TearDown() override {
    tasks::PadStateSlot(0)->pressed = 0u;
    *tasks::gFrameTimer = saved_timer_;
    SceneLayerTest::TearDown();
  }

  // A scene of `length` frames at one frame per unit.
  static SceneLayerSpec Scene(int32_t length) {
    SceneLayerSpec spec;
    spec.length = length;
    spec.frame_rate = 1.0f;
    return spec;
  }
  // Fills the mode's table entry before selecting it, since the next update resolves the mode
  // through that entry. Nothing is built or run until then, and the layer must be idle or holding,
  // or the request is ignored.
  void Start(int32_t mode, const SceneLayerSpec& spec, uint16_t options = 0, int32_t follow_up = 0) {
    SetImageMode(mode, Converted(spec), options, follow_up);
    SetSceneLayerMode(mode);
  }
  // Updates until the layer is idle; the number of updates.
  int UpdatesUntilIdle(int limit = 1000) {
    // Steps before it looks, so a layer that is already idle gives 1, not 0. Gives -1 when the
    // limit runs out.
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (work_->state == kLayerIdle) return n;
    }
    return -1;
  }

  tasks::FrameTimer saved_timer_{};
};

TEST_F(SceneLayerStateTest, ModeZeroAndARunningSceneAreLeftAloneAHoldingOneIsReplaced) {
  SetSceneLayerMode(0);
  EXPECT_EQ(work_->flags, 0u);
  EXPECT_EQ(work_->state, kLayerIdle);
  SceneLayerSpec spec = Scene(3);
  Start(kModeA, spec);
  SetImageMode(kModeB, Converted(spec));
  Step();
  EXPECT_EQ(work_->state, kLayerRunning);
  SetSceneLayerMode(kModeB);
  EXPECT_EQ(work_->mode_id, kModeA) << "a running scene is never replaced";
  // Set after the first update because selecting a mode resets the flags. The scene is at time 1
  // here; two of the next five updates bring it to 3, and the other three must leave it there.
  work_->flags = work_->flags | kLayerHoldAtEnd;
  Step(5);
  EXPECT_EQ(work_->state, kLayerHolding);
  EXPECT_EQ(work_->time, 3.0f) << "the time is frozen at the end";
  SetSceneLayerMode(kModeB);
  EXPECT_EQ(work_->mode_id, kModeB);
  EXPECT_EQ(work_->state, kLayerModeSelected);
  EXPECT_EQ(work_->last_mode, kModeA) << "the holding scene was stopped";
  // The hold flag set on the old scene must not survive into the new one. The chain flag is masked
  // out, so either value of it passes.
  EXPECT_EQ(work_->flags & ~kLayerChainAtEnd, kLayerStartFlags);
}

TEST_F(SceneLayerStateTest, AModeWithoutAFileStopsInTheNextUpdate) {
  SetSceneLayerMode(3);  // a file mode that names no file
  EXPECT_EQ(GetSceneLayerMode(), 3);
  // The mode takes three updates to fade from view: the first moves to the stop state and already
  // reports mode 0, the second goes idle and records 3 as the last mode, and the third clears that
  // record.
  Step();
  EXPECT_EQ(work_->state, kLayerStop);
  EXPECT_EQ(GetSceneLayerMode(), 0);
  EXPECT_EQ(IsSceneLayerFlagSet(), 1u) << "still active until the stop";
  Step();
  EXPECT_EQ(work_->state, kLayerIdle);
  EXPECT_EQ(work_->last_mode, 3);
  EXPECT_EQ(IsSceneLayerFlagSet(), 0u);
  Step();
  EXPECT_EQ(work_->last_mode, 0);
}

TEST_F(SceneLayerStateTest, AtTheEndTheSceneStopsHoldsOrRepeats) {
  struct Case {
    const char* name;
    bool hold;
    int32_t repeats;
    int updates;  // until idle, -1: never within the limit
  };
  // With length 4, updates 1 to 4 bring the time to 4 and the fifth goes idle. A repeat count of 2
  // means two further plays, so 3 * 4 + 1 = 13 updates. A count of -1 never runs out.
  const Case cases[] = {{"stops", false, 0, 5},
                        {"holds", true, 0, -1},
                        {"plays three times", false, 2, 13},
                        {"repeats for ever", false, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kModeA, Scene(4));
    Step();
    EXPECT_EQ(work_->time, 1.0f);
    if (c.hold) work_->flags = work_->flags | kLayerHoldAtEnd;
    work_->repeat_count = c.repeats;
    const int more = UpdatesUntilIdle(200);
    // The update made before the flags were set is added back, but a -1 for the limit must stay
    // -1.
    EXPECT_EQ(more < 0 ? -1 : more + 1, c.updates);
    if (c.updates < 0) {
      EXPECT_EQ(work_->state, c.hold ? kLayerHolding : kLayerRunning);
      // The endless cases are stopped by hand, because the next round's start would be ignored
      // while a scene still runs.
      RequestSceneLayerStop();
      Step();
    }
    EXPECT_EQ(work_->state, kLayerIdle);
  }
}

TEST_F(SceneLayerStateTest, TheEndChainsIntoTheFollowUpModeInOneUpdate) {
  SetImageMode(kModeB, Converted(Scene(10)));
  Start(kModeA, Scene(2), 0, kModeB);
  // The second update reaches the end at 2 and only notes the follow-up. The switch itself happens
  // in the third, with no idle update between the scenes.
  Step(2);
  EXPECT_EQ(work_->next_mode, kModeB);
  EXPECT_EQ(work_->state, kLayerChainNext);
  Step();
  EXPECT_EQ(work_->mode_id, kModeB);
  EXPECT_EQ(work_->state, kLayerRunning);
  EXPECT_EQ(work_->time, 1.0f) << "resolved, built and run in the chaining update";
  EXPECT_NE(work_->flags & kLayerChained, 0u);
  EXPECT_EQ(work_->letterbox_level, 1.0f) << "a chain with the level fading up jumps to one";
}

TEST_F(SceneLayerStateTest, ASkipToTheEndComesOneFrameShortThenReachesTheEnd) {
  Start(kModeA, Scene(10));
  Step();
  // From time 1 the skip jumps to 10 - 1 = 9, and an ordinary step then reaches the end.
  work_->flags = work_->flags | kLayerSkipToEnd;
  Step();
  EXPECT_EQ(work_->time, 9.0f);
  Step();
  EXPECT_EQ(work_->time, 10.0f);
  EXPECT_EQ(work_->state, kLayerStop);
}

TEST_F(SceneLayerStateTest, ASkipWithAFollowUpFollowsTheLinksToTheLast) {
  SetImageMode(kModeC, Converted(Scene(6)));
  // The links run 40 to 41 to 42, and mode 42 has no follow-up, which ends the walk. Mode 41 is
  // passed over without playing.
  SetImageMode(kModeB, Converted(Scene(6)), 0, kModeC);
  Start(kModeA, Scene(50), 0, kModeB);
  Step();
  work_->flags = work_->flags | kLayerSkipToEnd;
  Step();
  EXPECT_EQ(work_->next_mode, kModeC);
  EXPECT_EQ(work_->state, kLayerChainNext);
  Step();
  EXPECT_EQ(work_->mode_id, kModeC);
}

TEST_F(SceneLayerStateTest, AnInterruptSkipsStopsOrChainsToTheAlternate) {
  struct Case {
    const char* name;
    uint16_t options;
    int32_t alternate;
    uint32_t flag;  // set by the interrupt
    int32_t state;  // after the interrupting update
  };
  // The options 0x5 are 0x4 added to the 0x1 that each case has. The alternate case expects no
  // flag, so its flag check holds for any value and its state is what decides it.
  const Case cases[] = {{"option 0x4 skips", 0x5, 0, kLayerSkipToEnd, kLayerRunning},
                        {"without it the scene stops", 0x1, 0, kLayerStopRequest, kLayerRunning},
                        {"an alternate mode is chained", 0x1, kModeB, 0, kLayerChainAlternate}};
  SetImageMode(kModeB, Converted(Scene(10)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kModeA, Scene(50), c.options);
    Step(2);
    work_->alternate_mode = c.alternate;
    // Pressed for exactly one update, so the following step shows the result of a single
    // interrupt.
    tasks::PadStateSlot(0)->pressed = 1u;
    Step();
    tasks::PadStateSlot(0)->pressed = 0u;
    EXPECT_NE(work_->flags & kLayerClockLeftAlone, 0u);
    EXPECT_EQ(work_->flags & c.flag, c.flag);
    EXPECT_EQ(work_->state, c.state);
    Step();
    if (c.alternate != 0) {
      EXPECT_EQ(work_->mode_id, kModeB);
    }
    // Brings the layer to idle whatever the case left running, so that the next start is accepted.
    RequestSceneLayerStop();
    UpdatesUntilIdle();
  }
}

TEST_F(SceneLayerStateTest, TheSpeedChannelsSetTheRateAndTheClock) {
  SceneLayerSpec spec = Scene(100);
  LayerElementSpec speed;
  speed.kind = 5;
  // Constant channels of 2 and 3. The scene's rate becomes 2 and the clock's request 2 * 3 = 6,
  // but only after the first update has moved the time by 1. The second update then adds 2 and
  // gives 3.
  speed.channels = {LayerChannelSpec{{{0.0f, 2.0f, 0.0f, 0.0f}}}, LayerChannelSpec{{{0.0f, 3.0f, 0.0f, 0.0f}}}};
  spec.elements = {speed};
  Start(kModeA, spec);
  Step();
  EXPECT_EQ(work_->time, 1.0f) << "the first run steps by the build's rate";
  EXPECT_EQ(work_->rate, 2.0f);
  EXPECT_EQ(tasks::gGameClock->requested_rate, 6.0f);
  Step();
  EXPECT_EQ(work_->time, 3.0f);
  work_->flags = work_->flags | kLayerHalted;
  Step();
  EXPECT_EQ(work_->time, 3.0f) << "halted";
  RequestSceneLayerStop();
  Step();
  EXPECT_EQ(tasks::gGameClock->requested_rate, 1.0f) << "the stop puts the clock back";
}

TEST_F(SceneLayerStateTest, TheLetterboxLevelStepsOncePerUpdate) {
  Start(kModeA, Scene(100));
  Step();
  EXPECT_FLOAT_EQ(work_->letterbox_level, float{*kLevelStepUp}) << "the build fades up";
  // With the build's update this makes 41 steps up, enough to reach 1, where the level is capped.
  Step(40);
  EXPECT_EQ(work_->letterbox_level, 1.0f);
  work_->flags = work_->flags & ~kLayerFadeUp;
  Step();
  EXPECT_FLOAT_EQ(work_->letterbox_level, 1.0f - float{*kLevelStepDown});
  SetSceneLayerOptionFlag(0);
  Step();
  EXPECT_EQ(work_->letterbox_level, 0.0f);
}

TEST_F(SceneLayerStateTest, AnAliasPlaysItsTargetMovedByItsRecord) {
  SetImageMode(kModeB, Converted(Scene(10)));
  // The record is five big-endian words: the target mode as an integer, then x, y, z and one more
  // float, here 0. It is written through two views of the same block.
  const uint32_t alias = ui::AllocGameMemory(20, 0);
  be_u32* words = GuestRecord<be_u32>(alias);
  words[0] = kModeB;
  GuestRecord<be_f32>(alias)[1] = 5.0f;
  GuestRecord<be_f32>(alias)[2] = 6.0f;
  GuestRecord<be_f32>(alias)[3] = 7.0f;
  GuestRecord<be_f32>(alias)[4] = 0.0f;
  Mode(kModeA) = SceneModeEntry{};
  Mode(kModeA).kind = kModeKindAlias;
  Mode(kModeA).data = alias;
  SetSceneLayerMode(kModeA);
  Step();
  EXPECT_EQ(work_->alias_index, kModeB);
  // The entry in use is the target's, while the requested entry still names the alias. The
  // record's x, y and z land in entries 3, 7 and 11 of the base matrix.
  EXPECT_EQ(work_->mode_entry, SceneModeEntryAddress(kModeB));
  EXPECT_EQ(work_->requested_entry, SceneModeEntryAddress(kModeA));
  EXPECT_EQ(work_->state, kLayerRunning);
  EXPECT_EQ(work_->base_matrix[3], 5.0f);
  EXPECT_EQ(work_->base_matrix[7], 6.0f);
  EXPECT_EQ(work_->base_matrix[11], 7.0f);
}

TEST_F(SceneLayerStateTest, PendingFlagsLandAtTheNextUpdateAndTheOneUpdateFlagLastsOne) {
  Start(kModeA, Scene(100));
  Step();
  // Pending flags stay out of the live ones until an update merges and clears them. The one-update
  // flag can still be seen after that update and is gone after the next.
  work_->pending_flags = kLayerOneUpdate | kLayerHalted;
  EXPECT_EQ(work_->flags & kLayerHalted, 0u);
  Step();
  EXPECT_EQ(work_->flags & (kLayerOneUpdate | kLayerHalted), kLayerOneUpdate | kLayerHalted);
  EXPECT_EQ(work_->pending_flags, 0u);
  Step();
  EXPECT_EQ(work_->flags & kLayerOneUpdate, 0u);
}

TEST_F(SceneLayerStateTest, TheStopFinishesAnUnendedSceneAndASecondStopDoesNothing) {
  Start(kModeA, Scene(30));
  Step(3);
  RequestSceneLayerStop();
  EXPECT_EQ(GetSceneLayerMode(), 0) << "a stop request pending";
  Step();
  EXPECT_EQ(work_->state, kLayerIdle);
  EXPECT_EQ(work_->time, 30.0f) << "the elements were finished at the end frame";
  EXPECT_EQ(work_->last_mode, kModeA);
  // 77 is a value no mode here uses, so a write would show. The stop is called directly because an
  // idle update would clear the last mode itself.
  work_->last_mode = 77;
  StopSceneLayer(work_);
  EXPECT_EQ(work_->last_mode, 77) << "an inactive layer's stop does nothing";
}

TEST_F(SceneLayerStateTest, FrameCountsOfAHugeOrNonNumberTimeSaturate) {
  // As a float this length rounds up to 2^31, one more than a signed 32-bit count can hold. The
  // stop puts the time at the end frame, which forces that conversion without playing the scene.
  Start(kModeA, Scene(0x7FFFFFFF));
  Step();
  RequestSceneLayerStop();
  Step();
  EXPECT_EQ(work_->frame_counter, 0x7FFFFFFF) << "the end frame 2^31 as a count";
  Start(kModeA, Scene(100));
  Step();
  // Written after the first update, since the build sets its own rate. A time that is not a number
  // must give the lowest count.
  work_->rate = std::numeric_limits<float>::quiet_NaN();
  Step();
  EXPECT_EQ(work_->step_count, std::numeric_limits<int32_t>::min());
}

TEST_F(SceneLayerStateTest, AStopRequestNeedsARunningOrHoldingScene) {
  Start(kModeA, Scene(30));
  // The states are forced by hand and no update follows, so the layer never acts on them. Only the
  // request's own check of the state is tested.
  for (int32_t state : {1, 2, 3, 4}) {
    work_->state = state;
    RequestSceneLayerStop();
    EXPECT_EQ(work_->flags & kLayerStopRequest, 0u) << state;
  }
}

}  // namespace
}  // namespace korvend::stage::test
