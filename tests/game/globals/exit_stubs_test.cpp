// Exit: the stubs run in the reverse order of their registration, the
// service manager goes with the last of its thirteen releases whatever their
// order, and arrays of requests are released from the last one down.

#include "game/core/job_workers.h"
#include "game/core/service_manager.h"
#include "game/data/load_request.h"
#include "game/globals/initialiser_table.h"
#include "game/globals/load_request_rows.h"
#include "game/globals/object_rows.h"
#include "game/globals/service_manager_holders.h"
#include "game/sprites/sprite_package_records.h"
#include "tests/game/globals/globals_fixture.h"

#include <algorithm>
#include <random>

namespace korvend::globals::test {
namespace {

using ExitTest = GlobalsTest;

// Each initialiser records its tag and then registers its stub, so walking A before B registers
// stub A first. The last one registered runs first, which puts 0x5B before 0x5A.
TEST_F(ExitTest, StubsRunInTheReverseOrderOfTheirInitialisers) {
  GuestStackScratch table(8);
  *GuestRecord<be_u32>(table.address()) = GuestAddressOf<&InitRecordingRowA>();
  *GuestRecord<be_u32>(table.address() + 4) = GuestAddressOf<&InitRecordingRowB>();
  WalkInitialiserTable(table.address(), 2);
  RunExit();
  const std::vector<uint32_t>& calls = RecordedCalls();
  EXPECT_EQ(calls, (std::vector<uint32_t>{kTagA, kTagB, kTagStubB, kTagStubA}));
}

TEST_F(ExitTest, AfterTheWalksStubsTheManagerAndTheObjectsAreGone) {
  EnsureWalked();
  RunExit();
  EXPECT_EQ(uint32_t{*core::gServiceManagerRefs}, 0u);
  EXPECT_EQ(core::gServiceManager->address(), 0u);
  // A destructed object is not zeroed: its class word goes back to the base class's value.
  EXPECT_EQ(uint32_t{*kStaticBaseObject}, kStaticBaseObjectBaseClass);
  for (const core::JobList& list : core::gJobSystem->lists) EXPECT_EQ(uint32_t{list.begin}, 0u);
  for (uint32_t handle : kSpriteSceneHandleAddresses) {
    EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(handle)}, 0u) << "a handle never filled passes";
  }
}

TEST_F(ExitTest, TheManagerGoesWithTheLastReleaseWhateverTheOrder) {
  // A reference left over from an earlier test would keep the manager alive past the last release
  // below.
  ASSERT_EQ(uint32_t{*core::gServiceManagerRefs}, 0u);
  // The creation holds one reference of its own beside those of the holders, so its stub is
  // shuffled in with theirs and may come at any place, even last.
  std::vector<uint32_t> stubs = {kCreateManagerExitStub};
  for (const HolderRow& row : kHolderRows) stubs.push_back(row.exit_stub);
  // The fixed seed lets a failing order be repeated. The generator carries on from round to round
  // instead of being seeded again.
  std::mt19937 shuffle(59);
  for (int round = 0; round < 3; ++round) {
    core::CreateServiceManager();
    for (const HolderRow& row : kHolderRows) core::AcquireServiceManager(row.holder);
    ASSERT_EQ(uint32_t{*core::gServiceManagerRefs}, kServiceManagerReferences);
    std::shuffle(stubs.begin(), stubs.end(), shuffle);
    for (size_t i = 0; i < stubs.size(); ++i) {
      EXPECT_NE(core::gServiceManager->address(), 0u) << "round " << round << ", before release " << i;
      CallGuest(stubs[i]);
    }
    EXPECT_EQ(uint32_t{*core::gServiceManagerRefs}, 0u) << "round " << round;
    EXPECT_EQ(core::gServiceManager->address(), 0u) << "round " << round;
  }
}

// Within a slot the model request lies before the pack request (slot 0: 0x84A383C4, then
// 0x84A3841C). Expecting the pack first and the slots downwards means the whole array is released
// from its far end.
TEST_F(ExitTest, SpritePackageRequestsAreReleasedFromTheLastSlotDownTheSecondFirst) {
  std::vector<uint32_t> expected;
  for (int32_t slot = sprites::kSpritePackageSlotCount - 1; slot >= 0; --slot) {
    const uint32_t address = sprites::SpritePackageSlotAddress(slot);
    expected.push_back(sprites::SpritePackRequest(address));
    expected.push_back(sprites::SpriteModelRequest(address));
  }
  // Each request in flight, so that its release aborts it and calls back.
  for (uint32_t request : expected) {
    data::LoadRequest& record = data::LoadRequestAt(request);
    record = data::LoadRequest{};
    record.operation = data::kLoadOperationRead;
    record.state = data::kLoadReading;
    record.callbacks[data::kLoadCallbackAbort] = GuestAddressOf<&RecordAbort>();
    // With its own address as context, each aborted request records itself, so the recorded list
    // is the release order.
    record.contexts[data::kLoadCallbackAbort] = request;
  }
  // The exit stub of the row whose object is 0x84A383C4. Calling it directly keeps the other rows'
  // stubs out of the recorded list.
  CallGuest(0x82501340);
  EXPECT_EQ(RecordedCalls(), expected);
  for (uint32_t request : expected) EXPECT_EQ(uint32_t{data::LoadRequestAt(request).state}, 6u);
}

}  // namespace
}  // namespace korvend::globals::test
