/*
 * Checks that one thread at a time owns the device. Acquiring blocks while another thread is the
 * owner and then stores the caller's token in owner_thread, which is 0 when nobody owns the
 * device. A release counts only from the owner, and one is enough however often that thread
 * acquired. The remaining tests cover the ownership mode flag and the split of shader registers.
 */
#include "platform/d3d/thread_ownership.h"

#include "platform/d3d/recorder.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvend::d3d::test {
namespace {

using namespace std::chrono_literals;
using ThreadOwnershipTest = D3DTest;

TEST_F(ThreadOwnershipTest, AcquireWaitsWhileAnotherThreadOwnsTheDevice) {
  // Both threads append to the events, so each append takes this lock.
  std::mutex events_lock;
  std::vector<std::string> events;
  auto note = [&](std::string event) {
    std::lock_guard guard(events_lock);
    events.push_back(std::move(event));
  };

  D3DAcquireThreadOwnership(device_);
  EXPECT_EQ(device().owner_thread.get(), CurrentOwnershipToken());
  // Written by the other thread and read here only after the join, so it needs no lock.
  uint32_t other_token = 0;
  std::thread other([&] {
    D3DAcquireThreadOwnership(device_);
    note("other acquired");
    other_token = device().owner_thread.get();
    EXPECT_EQ(other_token, CurrentOwnershipToken());
    D3DReleaseThreadOwnership(device_);
  });
  // Gives the other thread time to block; the order below holds either way.
  std::this_thread::sleep_for(20ms);
  // Noted before the release: the other thread can add its event only once the device is free,
  // which fixes the order. Noted afterwards, the two could swap places.
  note("main released");
  D3DReleaseThreadOwnership(device_);
  other.join();

  EXPECT_EQ(events, (std::vector<std::string>{"main released", "other acquired"}));
  EXPECT_NE(other_token, CurrentOwnershipToken());
  EXPECT_EQ(device().owner_thread.get(), 0u);
}

TEST_F(ThreadOwnershipTest, OwnershipIsAStateNotACount) {
  korvend::test::LogRecorder log;
  D3DRecorder recorder;
  SetD3DBackend(&recorder);
  D3DReleaseThreadOwnership(device_);  // nobody owns it: nothing to give up
  D3DAcquireThreadOwnership(device_);
  D3DAcquireThreadOwnership(device_);
  // Joined at once, so the foreign release is over before the owner is checked.
  std::thread([&] { D3DReleaseThreadOwnership(device_); }).join();
  EXPECT_EQ(device().owner_thread.get(), CurrentOwnershipToken()) << "a release by another thread is ignored";
  D3DReleaseThreadOwnership(device_);
  EXPECT_EQ(device().owner_thread.get(), 0u) << "one release gives up a twice-acquired device";

  // The backend hears of every take and give-up but the ignored one.
  std::string acquired = fmt::format("ThreadOwnershipAcquired(device=0x{:X})", device_);
  std::string released = fmt::format("ThreadOwnershipReleased(device=0x{:X})", device_);
  // Five calls leave four entries. The first release, made with no owner, is passed on without a
  // warning, while the other thread's release is warned about and not passed on.
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{released, acquired, acquired, released}));

  std::vector<std::string> warnings = log.Texts("d3d", spdlog::level::warn);
  ASSERT_EQ(warnings.size(), 1u);
  std::string expected = fmt::format("D3DReleaseThreadOwnership: device 0x{:08X} is owned by thread", device_);
  // Only the start is compared, because the thread named after it can differ from run to run.
  EXPECT_TRUE(warnings[0].starts_with(expected)) << warnings[0];
}

TEST_F(ThreadOwnershipTest, OwnershipModeTogglesOnlyBehaviourFlag4) {
  // 0x104 is 0x100 | 4: the bit 0x100 is there to show that the mode leaves other flags alone.
  device().behaviour_flags = 0x104;
  D3DSetThreadOwnershipMode(device_, 0);
  EXPECT_EQ(device().behaviour_flags.get(), 0x100u);
  D3DSetThreadOwnershipMode(device_, 1);
  EXPECT_EQ(device().behaviour_flags.get(), 0x104u);
}

TEST_F(ThreadOwnershipTest, RegisterSplitIsKeptAndSentUnlessItExceedsTheFile) {
  D3DRecorder recorder;
  SetD3DBackend(&recorder);
  korvend::test::LogRecorder log;
  // 48 + 80 uses exactly the 128 registers and is accepted. 100 + 29 = 129 is one too many, and
  // the refused split must leave the stored counts at 48 and 80.
  D3DSetShaderGPRAllocation(device_, 0, 48, 80);
  D3DSetShaderGPRAllocation(device_, 0, 100, 29);

  EXPECT_EQ(device().vertex_gpr_count.get(), 48u);
  EXPECT_EQ(device().pixel_gpr_count.get(), 80u);
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{"SetShaderGPRAllocation(flags=0, vertex_count=48, pixel_count=80)"});
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            std::vector<std::string>{
                "D3DSetShaderGPRAllocation: split 100 vertex / 29 pixel registers exceeds the 128 registers; refused"});
}

}  // namespace
}  // namespace korvend::d3d::test
