// The GPU lock and locked mode: who owns the device, what the entry frame
// takes and gives, and the register split and constant marks on the way.

#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_shader_constants.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/storage.h"
#include "platform/d3d/thread_ownership.h"
#include "platform/xapi/physical_memory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace korvend::render::test {
namespace {

// The two switches are called by guest address in one test and directly in the others; both ways
// must leave the same state.
constexpr uint32_t kEnableGpuLockingAddress = 0x82170158;
constexpr uint32_t kDisableGpuLockingAddress = 0x82170208;

// The taken split shares out 48 + 80 = 128 registers; the reset one passes zero for both counts.
const std::string kSplitTaken = "SetShaderGPRAllocation(flags=0, vertex_count=48, pixel_count=80)";
const std::string kSplitReset = "SetShaderGPRAllocation(flags=0, vertex_count=0, pixel_count=0)";

constexpr uint64_t kAllOnes = ~0ull;
// Claimed: the managed groups are clear apart from the ones the device sends.
constexpr uint64_t kVertexClaimed = 0x00000001FFFFFFFFull | (1ull << 47) | (3ull << 37) | (3ull << 33);
// Bits 0 to 52 lie outside the managed pixel groups and keep their value. Of the managed bits 53
// to 63, a claim leaves 54, 55 and 60 set. On the vertex side the managed bits are 33 to 63, and
// 33, 34, 37, 38 and 47 stay set.
constexpr uint64_t kPixelClaimed = 0x001FFFFFFFFFFFFFull | (1ull << 60) | (3ull << 54);

// The allocator interface passes an attributes word, which both callbacks ignore; every block gets
// the same fixed protection value.
uint32_t PhysicalAlloc(uint32_t size, uint32_t /*attributes*/) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); }
void PhysicalFree(uint32_t block, uint32_t /*attributes*/) { xapi::XPhysicalFree(block); }

// A device as the set-up leaves it: in `current_device`, owned by this
// thread, normal mode.
class GpuLockTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    d3d::SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    d3d::FailNextD3DCreations(0);
    GlDeviceGlobals& globals = DeviceGlobals();
    globals.present_params = {};
    globals.present_params.back_buffer_width = 1280;
    globals.present_params.back_buffer_height = 720;
    // These globals outlive a test, so handles left by the previous one are cleared before a new
    // device is created.
    globals.current_device = 0;
    globals.parked_device = 0;
    // Creation takes guest addresses, not host pointers, so the address of each field is the
    // record's address plus its offset. The new device's handle is written into `current_device`
    // through `out`.
    uint32_t params = gGlDeviceGlobals.address() + offsetof(GlDeviceGlobals, present_params);
    uint32_t out = gGlDeviceGlobals.address() + offsetof(GlDeviceGlobals, current_device);
    ASSERT_EQ(d3d::D3DCreateDevice(0, d3d::kDeviceTypeHardware, 0, d3d::kBehaviourNoThreadOwnership, params, out),
              d3d::kD3DOk);
    device_ = globals.current_device;
    // Creation does not make this thread the owner, so ownership is taken explicitly. The tests
    // compare the owner with this thread's token.
    d3d::D3DAcquireThreadOwnership(device_);
    GlDeviceState& state = DeviceState();
    state.lock_mode = 0;
    state.lock_depth = 0;
    state.swap_pacing = 1;
    // Installed last, so that neither the creation nor the acquire above appears among a test's
    // recorded calls.
    d3d::SetD3DBackend(&recorder_);
  }
  void TearDown() override {
    // The recorder is a member and dies with the fixture, so the backend must let go of it first.
    // The release that follows is therefore not recorded.
    d3d::SetD3DBackend(nullptr);
    d3d::D3DReleaseThreadOwnership(device_);
  }

  d3d::D3DDevice& device() const { return *GuestRecord<d3d::D3DDevice>(device_); }
  static GlDeviceGlobals& globals() { return DeviceGlobals(); }
  static GlDeviceState& state() { return DeviceState(); }
  // Zero means that no thread owns the device.
  uint32_t owner() const { return device().owner_thread; }
  // What the backend is told when a thread takes or gives up the device.
  std::string Acquired() const { return fmt::format("ThreadOwnershipAcquired(device=0x{:X})", device_); }
  std::string Released() const { return fmt::format("ThreadOwnershipReleased(device=0x{:X})", device_); }
  // Reading also clears, so each check covers the calls since the previous one, and a test that
  // skips a check must still drain the list before the next.
  std::vector<std::string> TakeTexts() {
    std::vector<std::string> texts = recorder_.Texts();
    recorder_.Clear();
    return texts;
  }

  uint32_t device_ = 0;
  d3d::D3DRecorder recorder_;
};

TEST_F(GpuLockTest, NormalModeEntriesTouchNoOwnership) {
  // A claim would turn this mask into kVertexClaimed, so finding it still all ones afterwards
  // shows that no claim ran.
  device().vertex_constant_mask = kAllOnes;
  uint32_t seen = 0;
  uint32_t result = GlEntryFrame([&] {
    seen = CurrentDevice();
    return 7u;
  });
  // There is one unlock more than there are locks. In normal mode neither moves the depth, so it
  // is still 0 below; in locked mode the extra unlock would leave it at -1.
  GpuLock();
  GpuUnlock();
  GpuUnlock();

  EXPECT_EQ(result, 7u);
  EXPECT_EQ(seen, device_);
  EXPECT_EQ(globals().current_device, device_);
  EXPECT_EQ(state().lock_depth, 0);
  EXPECT_EQ(owner(), d3d::CurrentOwnershipToken());
  EXPECT_EQ(device().vertex_constant_mask, kAllOnes);
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_EQ(IsGpuLockingEnabled(), 0);
}

TEST_F(GpuLockTest, LockedModeParksTheDeviceAndTheSwitchesAreIdempotent) {
  GuestThreadContext thread;
  // Switching on moves the handle from `current_device` to `parked_device`, stops the swap pacing
  // and leaves the device without an owner until an entry takes it.
  CallGuest(kEnableGpuLockingAddress);
  EXPECT_EQ(IsGpuLockingEnabled(), 1);
  EXPECT_EQ(globals().parked_device, device_);
  EXPECT_EQ(globals().current_device, 0u);
  EXPECT_EQ(state().swap_pacing, 0);
  EXPECT_EQ(owner(), 0u);
  EXPECT_EQ(device().behaviour_flags & d3d::kBehaviourNoThreadOwnership, 0u);
  EXPECT_EQ(device().vertex_constant_mask, kAllOnes);
  // The order is part of the check: the register split is reset while the thread still owns the
  // device, and the ownership goes last.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{kSplitReset, Released()}));

  // Repeating the move would copy the 0 now in `current_device` over the parked handle and lose
  // the device, so a second switch must change nothing.
  EnableGpuLocking();
  EXPECT_EQ(globals().parked_device, device_);
  EXPECT_EQ(globals().current_device, 0u);
  EXPECT_TRUE(TakeTexts().empty());

  CallGuest(kDisableGpuLockingAddress);
  EXPECT_EQ(IsGpuLockingEnabled(), 0);
  EXPECT_EQ(globals().current_device, device_);
  EXPECT_EQ(globals().parked_device, 0u);
  EXPECT_EQ(state().swap_pacing, 1);
  EXPECT_EQ(owner(), d3d::CurrentOwnershipToken());
  EXPECT_NE(device().behaviour_flags & d3d::kBehaviourNoThreadOwnership, 0u);
  EXPECT_EQ(device().vertex_constant_mask, kVertexClaimed);
  EXPECT_EQ(device().pixel_constant_mask, kPixelClaimed);
  // The mirror image of the switch on: ownership comes first, then the split is set on a device
  // this thread owns.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{Acquired(), kSplitTaken}));

  DisableGpuLocking();
  EXPECT_EQ(globals().current_device, device_);
  EXPECT_EQ(owner(), d3d::CurrentOwnershipToken());
  EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(GpuLockTest, NestedLockedEntriesTakeTheDeviceOnlyAtTheOutermostLevel) {
  EnableGpuLocking();
  // Removes the calls of the switch itself, leaving those of the entries for the check below.
  TakeTexts();
  struct Seen {
    uint32_t device;
    uint32_t owner;
    int32_t depth;
  };
  std::vector<Seen> seen;
  // Runs three times: in the outer frame before the nested one, inside the nested one, and in the
  // outer frame after it.
  auto note = [&] { seen.push_back({CurrentDevice(), owner(), state().lock_depth}); };
  GlEntryFrame([&] {
    note();
    // The callable returns nothing here, while another test returns a number through the frame;
    // both forms have to compile.
    GlEntryFrame(note);
    note();
  });

  uint32_t self = d3d::CurrentOwnershipToken();
  ASSERT_EQ(seen.size(), 3u);
  // The inner frame raises the depth to 2 and its exit lowers it to 1. At that point the device
  // must still be current and owned, because the outer frame has work left.
  const int32_t depths[] = {1, 2, 1};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].device, device_) << i;
    EXPECT_EQ(seen[i].owner, self) << i;
    EXPECT_EQ(seen[i].depth, depths[i]) << i;
  }
  // Two frames give one acquire and one release: the take happens on the step from 0 to 1 and the
  // give on the step from 1 to 0.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{Acquired(), kSplitTaken, kSplitReset, Released()}));
  EXPECT_EQ(state().lock_depth, 0);
  EXPECT_EQ(globals().current_device, 0u);
  EXPECT_EQ(owner(), 0u);
  EXPECT_EQ(device().vertex_constant_mask, kAllOnes);
  EXPECT_EQ(device().pixel_constant_mask, kAllOnes);
}

TEST_F(GpuLockTest, AnotherThreadsLockedEntryOwnsTheDeviceForItsCall) {
  EnableGpuLocking();
  uint32_t owner_inside = 0;
  uint32_t token = 0;
  // The join follows at once, so both variables are written before this thread reads them and the
  // entry has already given the device back.
  std::thread([&] {
    token = d3d::CurrentOwnershipToken();
    GlEntryFrame([&] { owner_inside = owner(); });
  }).join();
  EXPECT_EQ(owner_inside, token);
  EXPECT_NE(token, d3d::CurrentOwnershipToken());
  EXPECT_EQ(owner(), 0u);

  // The device goes to the thread that switches locked mode off, whichever thread used it last.
  DisableGpuLocking();
  EXPECT_EQ(owner(), d3d::CurrentOwnershipToken());
}

TEST_F(GpuLockTest, AnUnlockAtDepthZeroStaysNegativeUntilTheNextSwitch) {
  EnableGpuLocking();
  TakeTexts();
  // The depth steps from 0 to -1. That is not the return from 1 to 0 that gives the device up, so
  // nothing is sent.
  GpuUnlock();
  EXPECT_EQ(state().lock_depth, -1);
  EXPECT_EQ(globals().current_device, 0u);
  EXPECT_TRUE(TakeTexts().empty());

  // From -1 the lock does not reach the outermost level: no device either way.
  GpuLock();
  EXPECT_EQ(state().lock_depth, 0);
  EXPECT_EQ(globals().current_device, 0u);
  GpuUnlock();
  EXPECT_EQ(state().lock_depth, -1);
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_EQ(owner(), 0u);

  // The switch sets the depth back to 0 as well as restoring the device, so the imbalance does not
  // outlive locked mode.
  DisableGpuLocking();
  EXPECT_EQ(state().lock_depth, 0);
  EXPECT_EQ(globals().current_device, device_);
}

TEST_F(GpuLockTest, ConstantMarksTouchOnlyTheManagedGroups) {
  struct Case {
    uint64_t vertex_before, pixel_before;
    uint64_t vertex_claimed, pixel_claimed;
    uint64_t vertex_released, pixel_released;
  };
  // Each row is claimed and then released. Starting from 0, a claim sets just the bits that the
  // device sends, and the release then fills the whole managed range, bits 33 to 63 for vertex and
  // 53 to 63 for pixel. In the last row the low bits 0x5 and 0xA come through both steps.
  const Case cases[] = {
      {kAllOnes, kAllOnes, kVertexClaimed, kPixelClaimed, kAllOnes, kAllOnes},
      {0, 0, (1ull << 47) | (3ull << 37) | (3ull << 33), (1ull << 60) | (3ull << 54), 0xFFFFFFFE00000000ull,
       0xFFE0000000000000ull},
      {0x5, 0xA, 0x5 | (1ull << 47) | (3ull << 37) | (3ull << 33), 0xA | (1ull << 60) | (3ull << 54),
       0xFFFFFFFE00000005ull, 0xFFE000000000000Aull},
  };
  for (const Case& c : cases) {
    device().vertex_constant_mask = c.vertex_before;
    device().pixel_constant_mask = c.pixel_before;
    ClaimShaderConstants();
    EXPECT_EQ(device().vertex_constant_mask, c.vertex_claimed) << std::hex << c.vertex_before;
    EXPECT_EQ(device().pixel_constant_mask, c.pixel_claimed) << std::hex << c.pixel_before;
    // Works on the claimed mask, not on the starting one, so a starting value with managed bits
    // clear does not come back.
    ReleaseShaderConstants();
    EXPECT_EQ(device().vertex_constant_mask, c.vertex_released) << std::hex << c.vertex_before;
    EXPECT_EQ(device().pixel_constant_mask, c.pixel_released) << std::hex << c.pixel_before;
  }
}

}  // namespace
}  // namespace korvend::render::test
