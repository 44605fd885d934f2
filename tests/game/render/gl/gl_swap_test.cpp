// The frame's end: front buffers in turn, the frame rings moving on, the
// pacing that waits for the last present, and the swap timing that the
// device's notification keeps.

#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_swap.h"
#include "platform/kernel/video_interrupt.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace korvend::render::test {
namespace {

class GlSwapTest : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    ASSERT_FALSE(kernel::SystemVblankSource().IsTicking());
  }

  // Position of the first recorded text that starts with `prefix` and holds
  // `handle`, or -1.
  static int IndexOf(const std::vector<std::string>& texts, std::string_view prefix, uint32_t handle) {
    std::string value = fmt::format("0x{:X}", handle);
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].starts_with(prefix) && texts[i].find(value) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(GlSwapTest, SwapsPresentTheFrontBuffersInTurnAndRewindOnlyTheNewRingEntry) {
  GlDeviceState& s = state();
  ASSERT_EQ(s.front_index, 0u) << "the set-up presents front buffer 0";
  uint32_t start_frame = s.frame_index;
  uint32_t queued = device().swaps_queued;
  const uint32_t expected_front[] = {1, 0, 1};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(fmt::format("swap {}", i + 1));
    // Every entry holds something; the swap may empty only the one it moves to.
    for (uint32_t frame = 0; frame < kGlFrameCount; ++frame) {
      for (GlRingRecord* ring : {&s.vertex_ring[frame], &s.index_ring[frame]}) {
        ring->used = 48u;
        ring->cursor = ring->base + 48;
      }
    }
    uint32_t next_frame = (s.frame_index + 1) % kGlFrameCount;
    // The last present is shown at this blank, so the pacing has nothing to wait for.
    kernel::SystemVblankSource().StepVblank();
    TakeTexts();

    SwapBuffers();

    uint32_t front = s.front_buffers[expected_front[i]];
    EXPECT_EQ(s.front_index, expected_front[i]);
    std::vector<std::string> texts = TakeTexts();
    EXPECT_NE(IndexOf(texts, "Resolve(", front), -1);
    EXPECT_EQ(device().pending_swap_texture, front);
    EXPECT_EQ(s.frame_index, next_frame);
    for (uint32_t frame = 0; frame < kGlFrameCount; ++frame) {
      uint32_t used = frame == next_frame ? 0 : 48;
      EXPECT_EQ(s.vertex_ring[frame].used, used) << "frame " << frame;
      EXPECT_EQ(s.index_ring[frame].used, used) << "frame " << frame;
      EXPECT_EQ(s.vertex_ring[frame].cursor, s.vertex_ring[frame].base + used) << "frame " << frame;
    }
  }
  EXPECT_EQ(s.frame_index, start_frame);
  EXPECT_EQ(device().swaps_queued, queued + 3);
  EXPECT_EQ(device().vertex_gpr_count, kGlVertexGprCount);
  EXPECT_EQ(device().pixel_gpr_count, kGlPixelGprCount);
}

// Normal mode waits until the last present was shown before it resolves the
// next frame; the blank that shows it also sends the notification whose
// frame counter the renderer keeps.
TEST_F(GlSwapTest, PacingWaitsForTheBlankThatShowsTheLastPresent) {
  uint32_t shown = state().front_buffers[0];
  uint32_t next = state().front_buffers[1];
  korvend::test::LogRecorder log;
  std::atomic<bool> done = false;
  std::jthread blanks([&] {
    while (!done) {
      kernel::SystemVblankSource().StepVblank();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  SwapBuffers();
  done = true;
  blanks.join();

  std::vector<std::string> texts = TakeTexts();
  int present = IndexOf(texts, "Present(", shown);
  ASSERT_NE(present, -1);
  EXPECT_LT(present, IndexOf(texts, "Resolve(", next));
  EXPECT_TRUE(log.Texts("d3d", spdlog::level::warn).empty()) << "the blanks came; nothing was presented by force";
  GuestStackScratch counter(4);
  GetGraphicsFrameCounter(GuestPtr<be_u32>(counter.address()));
  EXPECT_NE(*counter.as<be_u32>(), 0u);
  EXPECT_LE(*counter.as<be_u32>(), kernel::VdGetVblankCount());
}

// Locked mode does not poll for the present: it resolves the next frame at
// once (the device waits for the earlier present only when the new one is
// queued). The source is stopped, so that present is forced after its wait.
TEST_F(GlSwapTest, LockedModeResolvesWithoutWaitingForThePresent) {
  uint32_t shown = state().front_buffers[0];
  uint32_t next = state().front_buffers[1];
  EnableGpuLocking();
  SwapBuffers();
  DisableGpuLocking();

  std::vector<std::string> texts = TakeTexts();
  int resolve = IndexOf(texts, "Resolve(", next);
  ASSERT_NE(resolve, -1);
  EXPECT_LT(resolve, IndexOf(texts, "Present(", shown));
  EXPECT_EQ(state().front_index, 1u);
}

TEST_F(GlSwapTest, TheSwapIntervalNeedsTwoNotifications) {
  GuestStackScratch words(16);
  auto* report = words.as<d3d::D3DSwapReport>();
  GuestPtr<be_u32> out(words.address() + 8);
  *out = 0xDEADu;
  EXPECT_EQ(GetSwapInterval(out), 0u) << "none yet after the set-up";

  report->frame_counter = 41u;
  report->swaps_presented = 7u;
  SwapCallback(GuestPtr<d3d::D3DSwapReport>(words.address()));
  EXPECT_EQ(GetSwapInterval(out), 0u) << "one notification gives no interval";
  EXPECT_EQ(*out, 0xDEADu);

  // A clock step the microsecond clock always sees.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  report->frame_counter = 42u;
  SwapCallback(GuestPtr<d3d::D3DSwapReport>(words.address()));
  EXPECT_EQ(GetSwapInterval(out), 1u);
  EXPECT_EQ(*out, state().last_swap_time - state().previous_swap_time);
  EXPECT_GE(*out, 2000u);
  EXPECT_EQ(GetSwapInterval(GuestPtr<be_u32>()), 0u) << "no place to store it";

  GetGraphicsFrameCounter(out);
  EXPECT_EQ(*out, 42u);
  GetGraphicsFrameCounter(GuestPtr<be_u32>());  // nothing to store into; must not fault
  const GlDeviceGlobals& globals = DeviceGlobals();
  EXPECT_EQ((std::array<uint32_t, 3>{globals.swap_report[0], globals.swap_report[1], globals.swap_report[2]}),
            (std::array<uint32_t, 3>{42, 7, 0}));
}

}  // namespace
}  // namespace korvend::render::test
