/*
 * Moves a finished request's data from one heap to another, checks that a refused move changes
 * nothing, and destroys a request that was itself allocated. The fixture leaves request A holding
 * a completed 5000-byte load in the game heap, so both move tests begin from the same buffer.
 * Blocks taken from the physical heap are remembered and freed at teardown.
 */
#include "game/memory/memory_api.h"
#include "game/data/load_request.h"
#include "load_request_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::data {
namespace {

using testing_support::kPathA;
using testing_support::kRequestA;
using testing_support::kRequestB;
using testing_support::LoadRequestTest;

class MoveLoadRequestDataTest : public LoadRequestTest {
 protected:
  void SetUp() override {
    LoadRequestTest::SetUp();
    bytes_ = WriteFile("data/blob.bin", 5000);
    ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
    WaitLoadRequest(kRequestA);
  }
  void TearDown() override {
    for (uint32_t block : held_) core::FreeToHeap(core::kPhysicalHeapSlot, block);
    LoadRequestTest::TearDown();
  }

  // Takes blocks from the physical heap until not even a small one is left.
  void ExhaustPhysicalHeap() {
    // Falling sizes fill the gaps that larger blocks leave. 64 blocks of 1 MiB would need 64 MiB,
    // so a 32 MiB heap runs out before the count does.
    for (uint32_t size : {0x100000u, 0x10000u, 0x1000u, 0x100u}) {
      for (int i = 0; i < 64; ++i) {
        uint32_t block = core::AllocFromHeap(core::kPhysicalHeapSlot, size, 0, 0);
        if (block == 0) break;
        held_.push_back(block);
      }
    }
  }

  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> held_;
};

TEST_F(MoveLoadRequestDataTest, DataMovesToTheOtherHeap) {
  uint32_t old_data = GetLoadRequestData(kRequestA);
  ASSERT_TRUE(MoveLoadRequestData(kRequestA, 5000, core::kPhysicalHeapSlot));
  uint32_t data = GetLoadRequestData(kRequestA);
  EXPECT_NE(data, old_data);
  EXPECT_EQ(LoadRequestAt(kRequestA).heap, core::kPhysicalHeapSlot);
  EXPECT_EQ(core::FindOwningHeap(data), core::kPhysicalHeapSlot);
  EXPECT_EQ(Bytes(data, 5000), bytes_);

  uint32_t blocks = GameHeapBlocksInUse();
  ReleaseLoadRequest(kRequestA);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks - 2) << "only the names were left in the game heap";
}

TEST_F(MoveLoadRequestDataTest, RefusedMoveKeepsTheOldData) {
  LoadRequest& record = LoadRequestAt(kRequestA);
  // A full copy of the record, compared byte by byte after each refusal, so a change to a single
  // field is caught too.
  LoadRequest before = record;
  ExhaustPhysicalHeap();
  struct Case {
    const char* name;
    uint32_t request;
    uint32_t size;
    uint32_t heap;
  };
  // The 5000 bytes sit in a buffer of three 2048-byte granules, 6144 bytes, so 6145 is the
  // smallest size it cannot hold.
  const Case cases[] = {
      {"no room in the new heap", kRequestA, 5000, core::kPhysicalHeapSlot},
      {"more than the buffer holds", kRequestA, 6145, core::kGameHeapSlot},
      {"no data", kRequestB, 10, core::kGameHeapSlot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(MoveLoadRequestData(c.request, c.size, c.heap));
    EXPECT_EQ(std::memcmp(static_cast<const void*>(&record), static_cast<const void*>(&before), sizeof(record)), 0);
    EXPECT_EQ(Bytes(GetLoadRequestData(kRequestA), 5000), bytes_);
  }
}

TEST_F(LoadRequestTest, DestroyReleasesAndDeletesANewedRequest) {
  // Address 0 must be accepted as nothing to destroy.
  DestroyLoadRequest(0);
  WriteFile("data/blob.bin", 10);
  uint32_t request = core::OperatorNew(sizeof(LoadRequest));
  InitLoadRequest(request);
  ASSERT_TRUE(SubmitLoadRequest(request, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  WaitLoadRequest(request);
  uint32_t blocks = GameHeapBlocksInUse();

  DestroyLoadRequest(request);
  // A bound, not an exact count, because the record's own block from OperatorNew may be freed from
  // this heap as well.
  EXPECT_LE(GameHeapBlocksInUse(), blocks - 3) << "data, path and resolved name";
  EXPECT_EQ(QueueEntries(request), 0u);
}

}  // namespace
}  // namespace korvend::data
