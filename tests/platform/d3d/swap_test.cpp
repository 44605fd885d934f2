/*
 * Checks that a swap queued with D3DSwap is presented once, at a vertical blank, and reported
 * through a guest routine stored on the device. The fixture installs that routine, a 64x64 texture
 * and a recording backend. Each test then steps the blanks by hand, lets the source tick on its
 * own thread, or leaves it stopped. A stopped source must not hang the caller: after two periods
 * without a blank a pending swap counts as presented. Reports land in a global list under a mutex,
 * because the routine can run on the source's thread.
 */
#include "platform/d3d/swap.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/texture.h"
#include "platform/kernel/video_interrupt.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <chrono>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace korvend::d3d::test {
namespace {

using namespace std::chrono_literals;

// One notification. The values are copied out of the guest record during the call, so the entry
// stays valid whatever happens to that record later.
struct SwapReportCall {
  uint32_t frame_counter;
  uint32_t swaps_presented;
  std::thread::id thread;
};

// Guards g_reports: a ticking source appends from its own thread while the test thread polls.
std::mutex g_reports_lock;
std::vector<SwapReportCall> g_reports;

// The renderer's side: the swap-notification routine.
void RecordSwapReport(GuestPtr<D3DSwapReport> report) {
  std::lock_guard guard(g_reports_lock);
  g_reports.push_back({report->frame_counter.get(), report->swaps_presented.get(), std::this_thread::get_id()});
}

const GuestFunctionDef kSwapFunctions[] = {GUEST_FUNCTION(RecordSwapReport)};

// Built on the first call and kept until the process ends, so each SetUp installs the same table.
const GuestFunctionTable& SwapFunctionTable() {
  static const GuestFunctionTable table = [] {
    const std::span<const GuestFunctionDef> lists[] = {kSwapFunctions};
    auto built = GuestFunctionTable::Build(lists);
    EXPECT_EQ(built.error, "");
    return std::move(built.table);
  }();
  return table;
}

class SwapTest : public D3DTest {
 protected:
  void SetUp() override {
    D3DTest::SetUp();
    InstallGuestFunctionTable(SwapFunctionTable());
    {
      // The list is global and outlives a test, so entries of an earlier test would spoil the
      // counts.
      std::lock_guard guard(g_reports_lock);
      g_reports.clear();
    }
    // A ticking source would present swaps at moments the tests do not choose.
    ASSERT_FALSE(kernel::SystemVblankSource().IsTicking());
    D3DStoreSwapSetting(device_, GuestAddressOf<&RecordSwapReport>());
    texture_ = D3DCreateTexture(64, 64, 1, 1, 0, 0x28280106, 0, kResourceTypeTexture);
    ASSERT_NE(texture_, 0u);
    // Set after the texture is created, so the recorder does not list that creation and the tests
    // can compare its whole text with Present lines alone.
    SetD3DBackend(&recorder_);
  }

  // Returns a copy, so a later read into the same scratch record leaves earlier results alone.
  // Reading is not passive: with a swap pending and the source stopped, it sleeps a period and may
  // end up counting the swap as presented.
  D3DFrameCounters ReadCounters() {
    D3DReadFrameCounters(device_, Scratch(kCounters));
    return *GuestRecord<D3DFrameCounters>(Scratch(kCounters));
  }

  // Copies under the lock, so the caller can inspect the result while the source's thread goes on
  // appending.
  static std::vector<SwapReportCall> Reports() {
    std::lock_guard guard(g_reports_lock);
    return g_reports;
  }

  std::string PresentText() const { return fmt::format("Present(texture=0x{:X})", texture_); }

  static constexpr uint32_t kCounters = 0x200;
  uint32_t texture_ = 0;
  D3DRecorder recorder_;
};

TEST_F(SwapTest, QueuedSwapIsPresentedAndReportedAtTheNextBlank) {
  D3DSwap(device_, texture_, 0);
  // Read only once here: a second silent period would count the swap as presented before the step
  // below.
  D3DFrameCounters before = ReadCounters();  // sleeps one period: the source is stopped
  EXPECT_EQ(before.swaps_queued.get(), 1u);
  EXPECT_EQ(before.swaps_presented.get(), 0u);
  EXPECT_EQ(before.swaps_pending.get(), 1u);
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(recorder_.Texts().empty());
  // Creation gives the texture one reference and the queued swap adds the second, which is given
  // back once the swap is presented.
  EXPECT_EQ(GuestRecord<D3DResourceHeader>(texture_)->reference_count.get(), 2u) << "the queued swap holds one";

  kernel::SystemVblankSource().StepVblank();

  D3DFrameCounters after = ReadCounters();
  EXPECT_EQ(after.swaps_queued.get(), 1u);
  EXPECT_EQ(after.swaps_presented.get(), 1u);
  EXPECT_EQ(after.swaps_pending.get(), 0u);
  std::vector<SwapReportCall> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // No blank comes between the step and this check, so the current count is still the one the
  // report carried.
  EXPECT_EQ(reports[0].frame_counter, kernel::VdGetVblankCount());
  EXPECT_EQ(reports[0].swaps_presented, 1u);
  EXPECT_EQ(recorder_.Texts(), std::vector<std::string>{PresentText()});
  EXPECT_EQ(GuestRecord<D3DResourceHeader>(texture_)->reference_count.get(), 1u);

  kernel::SystemVblankSource().StepVblank();
  EXPECT_EQ(Reports().size(), 1u) << "a blank without a queued swap reports nothing";
}

TEST_F(SwapTest, StoppedSourceCountsASwapPresentedAfterTwoSilentPeriods) {
  korvend::test::LogRecorder log;
  for (uint32_t swap = 1; swap <= 2; ++swap) {
    D3DSwap(device_, texture_, 0);
    int reads = 0;
    D3DFrameCounters counters;
    // The first read sleeps through one silent period and leaves the swap pending, the second
    // completes the two periods, so the loop ends with reads at 2. The limit of 5 ends the loop if
    // the swap is never presented.
    do {
      counters = ReadCounters();
      ++reads;
    } while (counters.swaps_pending.get() != 0 && reads < 5);
    EXPECT_EQ(reads, 2) << "swap " << swap;
    EXPECT_EQ(counters.swaps_presented.get(), swap);
  }

  std::vector<SwapReportCall> reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].swaps_presented, 2u);
  EXPECT_EQ(reports[1].frame_counter, kernel::VdGetVblankCount());
  EXPECT_EQ(recorder_.Texts(), (std::vector<std::string>{PresentText(), PresentText()}));
  // The second swap also waits out two silent periods, yet only swap 1 is named in a warning.
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            std::vector<std::string>{fmt::format(
                "D3DReadFrameCounters: no vertical blank for 2 periods; swap 1 of device 0x{:08X} counts as presented",
                device_)})
      << "one warning for the whole silence";
}

// A test stepping the blanks by hand may take seconds between two steps on
// a busy machine: the swap waits for the step and counts no silent period.
TEST_F(SwapTest, HandSteppedSourceKeepsTheSwapWaitingForItsStep) {
  korvend::test::LogRecorder log;
  kernel::VblankSource& source = kernel::SystemVblankSource();
  source.SetHandStepped(true);
  D3DSwap(device_, texture_, 0);
  // Needs its own thread: the first swap is still pending, so this call blocks until a step
  // presents it, and the test thread has to be free to make that step.
  std::thread second([&] { D3DSwap(device_, texture_, 0); });
  while (!source.IsNextBlankAwaited()) std::this_thread::sleep_for(100us);
  // With a stopped source two silent periods would be enough to present the swap, so six show that
  // hand stepping turns that count off.
  std::this_thread::sleep_for(100ms);  // six periods
  EXPECT_EQ(device().swaps_presented.get(), 0u) << "nothing presented before the step";
  source.StepVblank();
  // The second swap is sure to be queued only once its thread has ended, so the counts are read
  // after the join.
  second.join();
  EXPECT_EQ(device().swaps_presented.get(), 1u);
  EXPECT_EQ(device().swaps_queued.get(), 2u);
  source.StepVblank();
  // The source is shared by the tests, so the mode is put back.
  source.SetHandStepped(false);
  EXPECT_EQ(device().swaps_presented.get(), 2u);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn), std::vector<std::string>{});
}

TEST_F(SwapTest, SwapWithOneStillPendingWaitsForItSoNoneIsLost) {
  D3DSwap(device_, texture_, 0);
  // Waits two silent periods for the first swap, which is then presented and reported, and only
  // then queues its own. That leaves queued 2, presented 1, until the step below.
  D3DSwap(device_, texture_, 0);  // the source is stopped: the first counts as presented here

  EXPECT_EQ(device().swaps_queued.get(), 2u);
  EXPECT_EQ(device().swaps_presented.get(), 1u);
  ASSERT_EQ(Reports().size(), 1u);
  kernel::SystemVblankSource().StepVblank();
  EXPECT_EQ(device().swaps_presented.get(), 2u);
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(SwapTest, TickingSourceReportsOnItsOwnThread) {
  kernel::VblankSource& source = kernel::SystemVblankSource();
  source.Start();
  D3DSwap(device_, texture_, 0);
  // No reads: only a blank can present the swap.
  for (int blanks = 0; blanks < 5 && Reports().empty(); ++blanks) source.WaitForNextVblank(2s);
  // Stopped before the checks, so no further blank can change what they read.
  source.Stop();

  std::vector<SwapReportCall> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].thread, std::this_thread::get_id());
  EXPECT_EQ(ReadCounters().swaps_pending.get(), 0u);
}

TEST_F(SwapTest, BadHandlesQueueNothing) {
  korvend::test::LogRecorder log;
  D3DSwap(device_, device_, 0);
  D3DSwap(device_, 0, 0);
  D3DReadFrameCounters(device_, 0);
  // Nothing was queued, so this returns without adding a fourth warning to the three below.
  D3DBlockUntilIdle(device_);

  EXPECT_EQ(device().swaps_queued.get(), 0u);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            (std::vector<std::string>{
                fmt::format("D3DSwap: 0x{:08X} is a device, not a texture; ignored", device_),
                "D3DSwap: null texture ignored",
                fmt::format("D3DReadFrameCounters: null out record for device 0x{:08X} ignored", device_),
            }));
}

}  // namespace
}  // namespace korvend::d3d::test
