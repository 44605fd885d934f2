// The timed-effect requests: channels started, extended and stopped, kinds
// and mask indexes clamped, one-frame settings stored, and every request
// ignored while task 53 does not exist.

#include "game/flow/timed_effects.h"

#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/bare_timed_effect_task.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvend::flow {
namespace {

using korvend::test::CreateBareTimedEffectTask;
using korvend::test::KindChannel;

// The mask stored when a request names no mask index, or a negative one.
constexpr uint32_t kEveryBit = 0xFFFFFFFF;

// What the one addressed channel must hold after a case's requests; the other channels must have a
// duration of 0.
struct ChannelState {
  int32_t channel;
  int32_t kind;
  uint32_t mask;
  int32_t duration;
  int32_t elapsed;
};

class TimedEffectRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallGuestFunctionTable(LoadTitleImage().functions); }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  // Read from the title's tables at run time, so the expected values follow the image instead of
  // being copied here.
  static uint32_t Mask(int32_t index) { return (*TimedEffectMaskTable)[index]; }
  static int32_t ChannelOf(int32_t kind) { return static_cast<int32_t>((*TimedEffectKindTable)[kind].channel); }

  GuestThreadContext thread_;
};

// The requests write straight into the work area and no update runs, so elapsed moves only where a
// case sets it by hand.
TEST_F(TimedEffectRequestTest, StartExtendStopAndClamp) {
  struct Case {
    std::string name;
    std::function<void(TimedEffectWork&)> requests;
    ChannelState expected;
  };
  // The request functions order their arguments differently. SetTimedEffectChannel(-2, 1, 4, 8)
  // means kind, mask index, channel, frames and leaves kind 0 on channel 4 for 8 frames, while
  // TriggerChannelTwoEffect(14, 3, 7) means kind, mask index, frames and leaves kind 10 on channel
  // 2 for 7.
  const Case cases[] = {
      {"an idle channel starts", [](TimedEffectWork&) { TriggerTimedEffect(4, 30); },
       {ChannelOf(4), 4, kEveryBit, 30, 0}},
      {"a running channel is extended from where it is",
       [](TimedEffectWork& w) {
         // A request for 30 frames at elapsed 10 sets the duration to 10 + 30 = 40 and leaves
         // elapsed alone.
         TriggerTimedEffect(4, 30);
         KindChannel(w, 4).elapsed = 10;
         TriggerTimedEffect(4, 30);
       },
       {ChannelOf(4), 4, kEveryBit, 40, 10}},
      {"0 frames stops a running channel",
       [](TimedEffectWork& w) {
         // By the extension rule, 0 frames at elapsed 10 would leave a duration of 10. Zero is a
         // stop instead and clears both duration and elapsed.
         TriggerTimedEffect(4, 30);
         KindChannel(w, 4).elapsed = 10;
         TriggerTimedEffect(4, 0);
       },
       {ChannelOf(4), 4, kEveryBit, 0, 0}},
      {"negative frames restart nothing",
       [](TimedEffectWork&) {
         // Only 0 is a stop. A negative count is stored like any other: from elapsed 0 the
         // duration becomes 0 - 5 = -5.
         TriggerTimedEffect(4, 30);
         TriggerTimedEffect(4, -5);
       },
       {ChannelOf(4), 4, kEveryBit, -5, 0}},
      {"a negative kind becomes 0", [](TimedEffectWork&) { TriggerTimedEffect(-3, 1); },
       {ChannelOf(0), 0, kEveryBit, 1, 0}},
      {"a kind above 10 becomes 10", [](TimedEffectWork&) { TriggerTimedEffect(12, 1); },
       {ChannelOf(10), 10, kEveryBit, 1, 0}},
      {"mask index 9 takes entry 7", [](TimedEffectWork&) { TriggerMaskedEffect(9, 5); }, {2, 2, Mask(7), 5, 0}},
      {"a negative mask index takes every bit", [](TimedEffectWork&) { TriggerMaskedEffect(-1, 5); },
       {2, 2, kEveryBit, 5, 0}},
      {"a mask index in range takes its entry", [](TimedEffectWork&) { TriggerMaskedEffect(6, 1); },
       {2, 2, Mask(6), 1, 0}},
      {"channel two takes the clamped kind", [](TimedEffectWork&) { TriggerChannelTwoEffect(14, 3, 7); },
       {2, 10, Mask(3), 7, 0}},
      {"a given channel takes the clamped kind", [](TimedEffectWork&) { SetTimedEffectChannel(-2, 1, 4, 8); },
       {4, 0, Mask(1), 8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimedEffectWork& work = CreateBareTimedEffectTask();
    c.requests(work);
    // Each channel is looked at, so a request that also lands in a second channel fails the case.
    // Only the duration is compared for the others, since 0 there means idle whatever the
    // remaining fields hold.
    for (int32_t i = 0; i < kTimedEffectChannelCount; ++i) {
      const TimedEffectChannel& channel = work.channels[i];
      if (i != c.expected.channel) {
        EXPECT_EQ(channel.duration, 0) << "channel " << i;
        continue;
      }
      EXPECT_EQ(channel.kind, c.expected.kind);
      EXPECT_EQ(channel.mask, c.expected.mask);
      EXPECT_EQ(channel.duration, c.expected.duration);
      EXPECT_EQ(channel.elapsed, c.expected.elapsed);
    }
    // The next case must not find the durations of this one still running. The manager is started
    // again so that the next case, and TearDown after the last one, have one to work on.
    tasks::DestroyAllTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
}

// Without an update the values stay in the pending fields, and those in effect are still 0.
TEST_F(TimedEffectRequestTest, OneFrameSettingsAreStoredForTheNextUpdate) {
  TimedEffectWork& work = CreateBareTimedEffectTask();
  HoldTimedEffectBlink(1);
  SetTimedEffectHideBits(kHidePrompt | kHideCountPanel);
  SetTimedEffectOffset(12.5f, -3.0f);
  EXPECT_EQ(work.blink_hold, 1);
  EXPECT_EQ(work.pending_hide_bits, kHidePrompt | kHideCountPanel);
  EXPECT_EQ(work.pending_offset_x, 12.5f);
  EXPECT_EQ(work.pending_offset_y, -3.0f);
  EXPECT_EQ(work.hide_bits, 0u) << "the update moves them into effect";
  EXPECT_EQ(work.offset_x, 0.0f);
}

TEST_F(TimedEffectRequestTest, NothingHappensWithoutTaskFiftyThree) {
  // A precondition: with a task present the requests below would be stored, and the test would say
  // nothing about a missing one.
  ASSERT_EQ(FindTimedEffectWork(), nullptr);
  TriggerTimedEffect(4, 30);
  SetTimedEffectChannel(2, 0, 2, 30);
  TriggerMaskedEffect(0, 30);
  TriggerChannelTwoEffect(3, 0, 30);
  HoldTimedEffectBlink(1);
  SetTimedEffectHideBits(3);
  SetTimedEffectOffset(1.0f, 1.0f);

  // A task created afterwards starts from nothing.
  const TimedEffectWork& work = CreateBareTimedEffectTask();
  // Idle channels here show that the earlier requests were dropped, not kept aside and handed to
  // the first task that appears.
  for (const TimedEffectChannel& channel : work.channels) EXPECT_EQ(channel.duration, 0);
  EXPECT_EQ(work.blink_hold, 0);
  EXPECT_EQ(work.pending_hide_bits, 0u);
}

// Unlike kinds and mask indexes, a channel number is not clamped: -1, 5 and 64 are refused
// outright, so not even channel 4, the nearest to 5, receives the 30 frames.
TEST_F(TimedEffectRequestTest, AChannelOutsideTheFiveIsRefusedWithAWarning) {
  TimedEffectWork& work = CreateBareTimedEffectTask();
  // The words just past the five channels would be the first victims.
  auto* after = reinterpret_cast<be_u32*>(&work + 1);
  const uint32_t guard = after[0];
  korvend::test::LogRecorder log;
  for (int32_t channel : {-1, 5, 64}) SetTimedEffectChannel(2, 0, channel, 30);
  for (const TimedEffectChannel& channel : work.channels) EXPECT_EQ(channel.duration, 0);
  EXPECT_EQ(work.previous_output_bits, 0u);
  EXPECT_EQ(work.output_bits, 0u);
  EXPECT_EQ(uint32_t{after[0]}, guard);
  // One warning per refused call, in call order, so index 1 belongs to channel 5.
  const auto warnings = log.Texts("flow", spdlog::level::warn);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[1].find("channel 5"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace korvend::flow
