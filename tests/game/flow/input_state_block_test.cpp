// The input-state block: its pinned layout, the per-frame refresh of the
// controller snapshots, the store operations and the sticky status code.

#include "game/core/save_image_check.h"
#include "game/flow/input_state_block.h"
#include "game/settings/save_work_area.h"
#include "game/settings/settings_records.h"
#include "game/tasks/input_map.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace korvend::flow {
namespace {

// Checks the input-state block both through its C++ functions and through calls to guest
// addresses, which reach the same memory. Set-up zeroes the settings block, the save image and its
// dirty flag before InitInputStateBlock runs, so each test starts from a cleared block. The tests
// then plant values or byte patterns, call one operation and compare whole records byte by byte.
// The input map's sources are restored afterwards, because the refresh test rewrites them.
constexpr uint32_t kStorePadSnapshotA = 0x821DDA08;
constexpr uint32_t kSetSystemStatusCode = 0x821DDAF8;

class InputStateBlockTest : public ::testing::Test {
 protected:
  // CallGuest finds a function by its guest address, so the table has to be installed before any
  // test calls through it.
  static void SetUpTestSuite() { InstallGuestFunctionTable(LoadTitleImage().functions); }
  void SetUp() override {
    saved_sources_[0] = tasks::gInputMap->sources[0];
    saved_sources_[1] = tasks::gInputMap->sources[1];
    std::memset(static_cast<void*>(settings::gSettingsBlockA.get()), 0, sizeof(settings::SettingsBlock));
    std::memset(static_cast<void*>(settings::gSaveWorkImage.get()), 0, sizeof(core::SaveImage));
    *settings::gSaveImageDirty = 0;
    InitInputStateBlock();
  }
  void TearDown() override {
    tasks::gInputMap->sources[0] = saved_sources_[0];
    tasks::gInputMap->sources[1] = saved_sources_[1];
  }

  // The pattern has no zero byte, so a byte that an operation should have cleared but missed
  // stands out.
  static void Fill(void* bytes, size_t size) { std::memset(bytes, 0xA5, size); }
  // Compares raw bytes and not fields, so a float holding negative zero would not count as zero.
  static bool IsZero(const PadSnapshot& snapshot) {
    static const PadSnapshot zero{};
    return std::memcmp(&snapshot, &zero, sizeof(PadSnapshot)) == 0;
  }

  GuestThreadContext thread_;
  tasks::InputSource saved_sources_[2];
};

TEST_F(InputStateBlockTest, EveryPartLiesAtItsGuestAddress) {
  EXPECT_EQ(gInputStateBlock.address(), 0x84768558u);
  EXPECT_EQ(GuestPtrTo(&gInputStateBlock->status_code).address(), 0x8476855Cu);
  EXPECT_EQ(GetInputStatusRecord().address(), 0x847687D0u);
  EXPECT_EQ(gCurrentPadSnapshots.address(), 0x847688D8u);
  // A snapshot is 52 bytes long. Four of them take 0xD0 bytes, so array A, starting at 0x84768630,
  // ends exactly where B starts, at 0x84768700, and B ends at the status record, at 0x847687D0.
  for (int32_t i = 0; i < kPadSnapshotCount; ++i) {
    EXPECT_EQ(GetPadSnapshot(i).address(), 0x847688D8u + 52u * i) << i;
    // The empty source makes the store functions return the address without copying anything.
    EXPECT_EQ(StorePadSnapshotA(i, {}).address(), 0x84768630u + 52u * i) << i;
    EXPECT_EQ(StorePadSnapshotB(i, {}).address(), 0x84768700u + 52u * i) << i;
  }
}

TEST_F(InputStateBlockTest, StoreWithoutSourceOnlyAnswersTheAddress) {
  PadSnapshot& a2 = gInputStateBlock->snapshots_a.pads[2];
  a2.action_bits = 0x77u;
  // Entry 2 lies 2 * 52 = 0x68 bytes into array A: 0x84768630 + 0x68 = 0x84768698. The planted
  // action bits must survive the call.
  EXPECT_EQ(CallGuest<uint32_t>(kStorePadSnapshotA, 2, 0), 0x84768698u);
  EXPECT_EQ(a2.action_bits, 0x77u);

  PadSnapshot& source = gCurrentPadSnapshots->pads[0];
  Fill(&source, sizeof(source));
  EXPECT_EQ(StorePadSnapshotB(3, GuestPtrTo(&source)).get(), &gInputStateBlock->snapshots_b.pads[3]);
  EXPECT_EQ(std::memcmp(&gInputStateBlock->snapshots_b.pads[3], &source, sizeof(PadSnapshot)), 0);
}

// Outside 0..3 the arrays' neighbours would be reached: the block's key
// states, the other array, the status code.
TEST_F(InputStateBlockTest, ControllersOutsideTheArraysAnswerNullAndCopyNothing) {
  // The source is filled with a non-zero pattern, so a copy that landed anywhere in the block
  // would show in the comparison with the cleared block.
  PadSnapshot& source = gCurrentPadSnapshots->pads[1];
  Fill(&source, sizeof(source));
  const InputStateBlock before = *gInputStateBlock;
  // -1 and 4 are the nearest indices outside the range. INT32_MIN stands for values whose byte
  // offset would overflow if it were computed before the range check.
  for (int32_t controller : {-1, 4, 100, INT32_MIN}) {
    EXPECT_FALSE(GetPadSnapshot(controller)) << controller;
    EXPECT_FALSE(StorePadSnapshotA(controller, GuestPtrTo(&source))) << controller;
    EXPECT_FALSE(StorePadSnapshotB(controller, GuestPtrTo(&source))) << controller;
  }
  EXPECT_EQ(std::memcmp(&before, gInputStateBlock.get(), sizeof(InputStateBlock)), 0);
}

TEST_F(InputStateBlockTest, TheFirstStatusCodeHoldsUntilCleared) {
  struct Step {
    int32_t code;
    int32_t held;
  };
  // A non-zero code is accepted only while 0 is held, and 0 itself clears it. So -105 is refused
  // while -104 is held, is accepted after the clear and then keeps out 7.
  const Step steps[] = {{-104, -104}, {-105, -104}, {0, 0}, {-105, -105}, {7, -105}, {0, 0}, {0, 0}};
  for (const Step& step : steps) {
    EXPECT_EQ(CallGuest<int32_t>(kSetSystemStatusCode, step.code), step.held) << step.code;
    EXPECT_EQ(GetSystemStatusCode(), step.held) << step.code;
  }
}

TEST_F(InputStateBlockTest, BootClearsTheBlockAndLeavesAVerifiedSaveImage) {
  Fill(gInputStateBlock.get(), sizeof(InputStateBlock));
  Fill(gCurrentPadSnapshots.get(), sizeof(PadSnapshotArray));
  // The set-up of the fixture has already produced a valid save image here. It is wiped so that
  // the verification below can only pass through the second InitInputStateBlock call.
  std::memset(static_cast<void*>(settings::gSettingsBlockA.get()), 0, sizeof(settings::SettingsBlock));
  InitInputStateBlock();
  const InputStateBlock zero_block{};
  const PadSnapshotArray zero_array{};
  EXPECT_EQ(std::memcmp(gInputStateBlock.get(), &zero_block, sizeof(zero_block)), 0);
  EXPECT_EQ(std::memcmp(gCurrentPadSnapshots.get(), &zero_array, sizeof(zero_array)), 0);
  EXPECT_TRUE(core::VerifySaveImage(GuestPtrTo(&settings::gSettingsBlockA->save_image)));
}

// Source 0 is served from its own slot; source 1's slot 2 is not served, and
// controllers 2 and 3 have no source.
TEST_F(InputStateBlockTest, RefreshCopiesServedControllersAndClearsTheRest) {
  tasks::InputSource& source0 = tasks::gInputMap->sources[0];
  // A source counts as served when its output slot equals its own index, which holds for 0 and 0
  // here but not for source 1 with slot 2.
  source0.output_slot = 0;
  source0.output.action_bits = 0x9u;
  source0.output.values[2] = -0.5f;
  tasks::gInputMap->sources[1].output_slot = 2;
  Fill(gCurrentPadSnapshots.get(), sizeof(PadSnapshotArray));
  // The stored arrays are dirtied too, because the refresh has to clear all four entries of A and
  // B, including those of the served controller 0.
  Fill(&gInputStateBlock->snapshots_a, sizeof(PadSnapshotArray));
  Fill(&gInputStateBlock->snapshots_b, sizeof(PadSnapshotArray));
  // The status code lies in the same block as the cleared arrays, so a refresh that wiped the
  // whole block would lose it.
  gInputStateBlock->status_code = -104;
  *settings::gSaveImageDirty = 1;

  RefreshPadSnapshots();

  EXPECT_EQ(std::memcmp(GetPadSnapshot(0).get(), &source0.output, sizeof(PadSnapshot)), 0);
  for (int32_t i = 1; i < kPadSnapshotCount; ++i) {
    EXPECT_TRUE(IsZero(*GetPadSnapshot(i))) << "current " << i;
  }
  for (int32_t i = 0; i < kPadSnapshotCount; ++i) {
    EXPECT_TRUE(IsZero(gInputStateBlock->snapshots_a.pads[i])) << "A " << i;
    EXPECT_TRUE(IsZero(gInputStateBlock->snapshots_b.pads[i])) << "B " << i;
  }
  EXPECT_EQ(*settings::gSaveImageDirty, 0) << "the save image's upkeep ran";
  // The counter starts at 0 after initialisation and goes up by one with each refresh, whether or
  // not a controller is served.
  EXPECT_EQ(gInputStateBlock->frame_counter, 1u);
  EXPECT_EQ(GetSystemStatusCode(), -104) << "the refresh leaves the status code";
  RefreshPadSnapshots();
  EXPECT_EQ(gInputStateBlock->frame_counter, 2u);
}

}  // namespace
}  // namespace korvend::flow
