#include "game/core/float_truncation.h"
#include "game/flow/game_frame_record.h"
#include "game/memory/memory_hooks.h"
#include "game/memory/xmem_alloc.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/vblank_counter.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/video_interrupt.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvend::tasks {
namespace {

// Far from 0: a tick stamp of 0 would read as "no tick yet".
constexpr int64_t kStartTime = 0x1'0000'1000;
constexpr uint32_t kPeriod = kDefaultFramePeriod;

int64_t gFakeTime = kStartTime;
int64_t FakeNow() { return gFakeTime; }

class FrameTimerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    GuestThreadContext thread;
    core::InstallRuntimeAllocator();
    core::InitMemoryHooks();
    ASSERT_EQ(render::InitGraphicsDevice(), 1u);
  }

  // D3DSwap calls on the renderer's device so far.
  static uint32_t SwapsQueued() { return GuestRecord<d3d::D3DDevice>(render::CurrentDevice())->swaps_queued; }

  void SetUp() override {
    gFakeTime = kStartTime;
    SetFrameTimeSource(&FakeNow);
    render::StartVblankCounting();
    *flow::gGameFrameRecord = flow::GameFrameRecord{};
    InitFrameTimer();
    gFrameTimer->vblank_callback = GuestAddressOf<&render::CountFrameVblank>();
  }
  void TearDown() override { SetFrameTimeSource(nullptr); }

  // One frame that took `elapsed` microseconds.
  static void TickAfter(uint32_t elapsed) {
    gFakeTime += elapsed;
    TickFrameTimer();
  }

  GuestThreadContext thread_;
};

struct CatchUpCase {
  std::string name;
  uint32_t renderer_interval;  // 0: the renderer has measured none
  std::vector<uint32_t> elapsed;
  std::vector<std::pair<int32_t, uint32_t>> count_and_remainder;  // after each frame
};

TEST_F(FrameTimerTest, LateTimeBecomesCatchUpStepsOfTheFramePeriod) {
  const std::vector<CatchUpCase> cases = {
      {"steady frames", 0, {kPeriod, kPeriod, kPeriod}, {{0, 0}, {0, 0}, {0, 0}}},
      {"three periods", 0, {50'001}, {{2, 0}}},
      {"two-blank frames take one extra step each", 0, {2 * kPeriod, 2 * kPeriod}, {{1, 0}, {1, 0}}},
      {"lateness adds up", 0, {kPeriod + 9'000, kPeriod + 9'000}, {{0, 9'000}, {1, 1'333}}},
      {"early frame pays back part", 0, {kPeriod + 9'000, 10'000}, {{0, 9'000}, {0, 2'333}}},
      {"early frame pays back all, never below 0", 0, {kPeriod + 5'000, 10'000}, {{0, 5'000}, {0, 0}}},
      {"count above 4 drops the rest after the next frame",
       0,
       {kPeriod, 7 * kPeriod + 5'000, kPeriod},
       {{0, 0}, {6, 5'000}, {0, 0}}},
      {"the drop follows the previous count, not the new one",
       0,
       {6 * kPeriod + 5'000, 3 * kPeriod},
       {{5, 5'000}, {2, 0}}},
      {"a count of 4 keeps the rest", 0, {5 * kPeriod + 5'000, kPeriod}, {{4, 5'000}, {0, 5'000}}},
      {"the renderer's interval is the period", 20'000, {60'001, 20'000}, {{2, 1}, {0, 1}}},
  };
  for (const CatchUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gFakeTime = kStartTime;
    render::gGlVblankState->interval = c.renderer_interval;
    TickFrameTimer();  // the first tick after the init never catches up
    EXPECT_EQ(GetFrameCatchUpCount(), 0);
    ASSERT_EQ(c.elapsed.size(), c.count_and_remainder.size());
    for (size_t i = 0; i < c.elapsed.size(); ++i) {
      TickAfter(c.elapsed[i]);
      EXPECT_EQ(GetFrameCatchUpCount(), c.count_and_remainder[i].first) << "frame " << i;
      EXPECT_EQ(gFrameTimer->remainder, c.count_and_remainder[i].second) << "frame " << i;
    }
  }
  render::gGlVblankState->interval = 0;
}

TEST_F(FrameTimerTest, FirstTickAfterInitNeverCatchesUpHoweverLate) {
  gFakeTime += 10 * kPeriod;
  TickFrameTimer();
  EXPECT_EQ(GetFrameCatchUpCount(), 0);
  EXPECT_EQ(gFrameTimer->remainder, 0u);
  TickAfter(3 * kPeriod);
  EXPECT_EQ(GetFrameCatchUpCount(), 2);
}

TEST_F(FrameTimerTest, TickMovesTheFramesBlanksAndTime) {
  TickFrameTimer();
  gFrameTimer->vblanks_counted = 2;
  TickAfter(2 * kPeriod);
  EXPECT_EQ(gFrameTimer->elapsed, 2 * kPeriod);
  EXPECT_EQ(gFrameTimer->vblanks_last_frame, 2);
  EXPECT_EQ(gFrameTimer->vblanks_counted, 0);
  EXPECT_EQ(gFrameTimer->total_time, 2 * kPeriod);
  // 30 frames a second against a step factor of 60 steps a second.
  EXPECT_NEAR(gFrameTimer->measured_rate, 30.0f, 0.01f);
  EXPECT_NEAR(gFrameTimer->step_ratio, 2.0f, 0.01f);
}

struct PacingCase {
  int32_t vblanks_per_frame;
  int32_t blanks_during_work;
  int32_t overrun;
};

// The blank source is stopped, as it is when no display delivers blanks: the
// pacing must still end, count only the blanks that came and say that it
// stopped waiting for the blank after the present.
TEST_F(FrameTimerTest, PacingWithAStoppedBlankSourceEndsCountsAndWarns) {
  ASSERT_FALSE(kernel::SystemVblankSource().IsTicking());
  const PacingCase cases[] = {{1, 0, 0}, {1, 3, 3}, {2, 1, 0}};
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.vblanks_per_frame << ", blanks " << c.blanks_during_work);
    SetUp();
    test::LogRecorder log;
    uint32_t presented = SwapsQueued();
    for (int32_t i = 0; i < c.blanks_during_work; ++i) kernel::SystemVblankSource().StepVblank();

    WaitFrameSync(c.vblanks_per_frame);
    EXPECT_EQ(gFrameTimer->overrun, c.overrun);
    // A blank counted before the present is not taken again for the wait after it.
    EXPECT_EQ(gFrameTimer->vblanks_counted, c.blanks_during_work);
    EXPECT_EQ(flow::gGameFrameRecord->vblank_count, static_cast<uint32_t>(c.blanks_during_work));
    EXPECT_EQ(gFrameTimer->last_vblank_counter, kernel::VdGetVblankCount());
    EXPECT_EQ(SwapsQueued(), presented + 1);
    EXPECT_EQ(log.Texts("tasks", spdlog::level::warn).size(), 1u);
  }
}

TEST_F(FrameTimerTest, AStallWarnsOnceUntilBlanksComeAgain) {
  test::LogRecorder log;
  WaitFrameSync(1);
  WaitFrameSync(1);
  EXPECT_EQ(log.Texts("tasks", spdlog::level::warn).size(), 1u);
  kernel::SystemVblankSource().StepVblank();
  kernel::SystemVblankSource().StepVblank();
  WaitFrameSync(1);
  EXPECT_EQ(gFrameTimer->vblanks_counted, 2);
  EXPECT_EQ(gFrameTimer->overrun, 2);
  EXPECT_EQ(log.Texts("tasks", spdlog::level::warn).size(), 2u);
}

TEST_F(FrameTimerTest, RendererCountsBlanksAndMeasuresTheirInterval) {
  GuestStackScratch scratch(sizeof(be_u32));
  GuestPtr<be_u32> word(scratch.address());
  *word = 7;
  EXPECT_EQ(render::GetVblankInterval(word), 0u);
  EXPECT_EQ(*word, 7u);
  kernel::SystemVblankSource().StepVblank();
  render::ReadVblankCounter(word);
  EXPECT_EQ(*word, kernel::VdGetVblankCount());

  // One blank is not an interval; two are, once set-up starts counting afresh.
  render::StartVblankCounting();
  kernel::SystemVblankSource().StepVblank();
  EXPECT_EQ(render::GetVblankInterval(word), 0u);
  render::gGlVblankState->blank_time = render::gGlVblankState->blank_time - 16'000;
  kernel::SystemVblankSource().StepVblank();
  EXPECT_EQ(render::GetVblankInterval(GuestPtr<be_u32>()), 0u);
  ASSERT_EQ(render::GetVblankInterval(word), 1u);
  EXPECT_GE(*word, 16'000u);
}

// The interval is measured on the frame timer's clock: a frame clock that
// moves one period a blank gives exactly that period, so the timer never
// finds a frame late.
TEST_F(FrameTimerTest, BlankIntervalIsMeasuredOnTheFrameClock) {
  static int64_t now = 0;
  SetFrameTimeSource([] { return now; });
  render::StartVblankCounting();
  GuestStackScratch scratch(sizeof(be_u32));
  GuestPtr<be_u32> word(scratch.address());
  for (int blank = 0; blank < 3; ++blank) {
    now += 16'667;
    kernel::SystemVblankSource().StepVblank();
  }
  SetFrameTimeSource(nullptr);
  ASSERT_EQ(render::GetVblankInterval(word), 1u);
  EXPECT_EQ(*word, 16'667u);
}

// The pacing sleeps until a blank instead of spinning; a blank from another
// thread must wake it. A missed wake-up would wait out the whole limit and
// come back with the old counter.
TEST_F(FrameTimerTest, WaitForTheCounterWakesOnABlankFromAnotherThread) {
  uint32_t seen = render::gGlVblankState->counter;
  std::thread blank([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kernel::SystemVblankSource().StepVblank();
  });
  uint32_t counter = render::AwaitVblankCounterChange(seen, std::chrono::seconds(30));
  blank.join();
  EXPECT_EQ(counter, seen + 1);
  EXPECT_EQ(render::AwaitVblankCounterChange(counter, std::chrono::milliseconds(1)), counter);
}

TEST_F(FrameTimerTest, ClockStampsAreThirtyTwoBitsAndLapsMoveTheirStamp) {
  gFakeTime = 0x2'0000'0010;
  EXPECT_EQ(ClockNow(), 0x10u);
  EXPECT_EQ(ClockElapsed(0x4), 12);
  EXPECT_EQ(ClockElapsed(0xFFFF'FFF0), 0x10 - 0xFFFF'FFF0LL) << "negative across a wrap";

  GuestStackScratch scratch(sizeof(be_u32));
  GuestPtr<be_u32> stamp(scratch.address());
  *stamp = 0x8;
  EXPECT_EQ(ClockLap(stamp), 8);
  EXPECT_EQ(*stamp, 0x10u);
  EXPECT_EQ(ClockLap(GuestPtr<be_u32>()), 0);
}

TEST_F(FrameTimerTest, FloatToIntTruncatesAndSaturates) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const std::pair<float, int32_t> cases[] = {
      {1.9f, 1},           {-1.9f, -1},          {2147483520.0f, 2147483520}, {2147483648.0f, kMax},
      {3.0e9f, kMax},      {-2147483648.0f, kMin}, {-3.0e9f, kMin},           {std::nanf(""), kMin},
      {std::numeric_limits<float>::infinity(), kMax}, {-std::numeric_limits<float>::infinity(), kMin},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(core::TruncateSaturating<int32_t>(value), expected) << value;
  EXPECT_EQ(ScaleByFrameFactorToInt(std::nanf("")), kMin);
  EXPECT_EQ(ScaleByFrameFactorToInt(1.0e9f), kMax);
}

TEST_F(FrameTimerTest, ProbesStoreTheTimeSinceTheirBegin) {
  BeginUpdateTiming();
  gFakeTime += 1'234;
  EndUpdateTiming();
  BeginDrawTiming();
  gFakeTime += 56;
  EndDrawTiming();
  EXPECT_EQ(gFrameTimer->update_time, 1'234u);
  EXPECT_EQ(gFrameTimer->draw_time, 56u);
  TickFrameTimer();
  gFakeTime += 700;
  MarkFrameStartTime();
  EXPECT_EQ(gFrameTimer->tick_to_frame_time, 700u);
}

}  // namespace
}  // namespace korvend::tasks
