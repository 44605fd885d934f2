// The growable array over the general game heap: elements of a size that is
// not a power of two keep their bytes across growth, and destroying gives
// every block back.

#include "game/data/growable_array.h"
#include "archive_test_support.h"
#include "tests/game/memory/heap_set_test_support.h"

#include <gtest/gtest.h>

namespace korvend::data {
namespace {

constexpr uint32_t kArray = kTestRecordRegion;
constexpr uint32_t kElementSize = 28;

class GrowableArrayTest : public ArchiveTest {
 protected:
  void SetUp() override { core::InitHeapSet(); }
};

TEST_F(GrowableArrayTest, AppendedElementsKeepTheirBytesAndDestroyFreesAll) {
  // Usage is taken before construction because constructing already allocates the owner record,
  // which destroying must give back too.
  auto before = core::UsageOfAllHeaps();
  ConstructGrowableArray(kArray);
  // The header is a reference into guest memory, so the checks below see the current fields after
  // every call.
  const GrowableArray& header = *GuestRecord<GrowableArray>(kArray);
  ASSERT_NE(header.owner, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(header.owner), kArray) << "the owner record points back at the header";
  EXPECT_EQ(GrowableArrayCount(kArray, kElementSize), 0u);

  constexpr uint32_t kCount = 40;
  for (uint32_t i = 0; i < kCount; ++i) {
    uint32_t element = AppendGrowableArray(kArray, kElementSize);
    EXPECT_EQ(Bytes(element, kElementSize), std::vector<uint8_t>(kElementSize, 0)) << "appended zero-filled";
    // Filling with i + 1 gives each element its own non-zero byte, so a lost or misplaced element
    // cannot pass for zero-filled storage. The address is not kept, because the next append may
    // move the array.
    std::memset(GuestRecord<uint8_t>(element), static_cast<int>(i + 1), kElementSize);
    ASSERT_GE(header.capacity, header.end);
  }
  ASSERT_EQ(GrowableArrayCount(kArray, kElementSize), kCount);
  for (uint32_t i = 0; i < kCount; ++i) {
    uint32_t element = GrowableArrayAt(kArray, kElementSize, static_cast<int32_t>(i));
    EXPECT_EQ(element, header.begin + i * kElementSize);
    EXPECT_EQ(Bytes(element, kElementSize), std::vector<uint8_t>(kElementSize, static_cast<uint8_t>(i + 1)));
  }

  uint32_t storage = header.begin;
  ClearGrowableArray(kArray);
  EXPECT_EQ(GrowableArrayCount(kArray, kElementSize), 0u);
  EXPECT_EQ(header.begin, storage) << "clearing keeps the storage";
  // Clearing resets the count but not the start, so the next append returns the first slot again.
  EXPECT_EQ(AppendGrowableArray(kArray, kElementSize), storage);

  DestroyGrowableArray(kArray);
  EXPECT_EQ(header.owner, 0u);
  EXPECT_EQ(header.begin, 0u);
  EXPECT_EQ(header.end, 0u);
  EXPECT_EQ(header.capacity, 0u);
  EXPECT_EQ(core::UsageOfAllHeaps(), before);
}

TEST_F(GrowableArrayTest, ReservedRoomIsFilledWithoutMovingAndKeepsTheElements) {
  auto before = core::UsageOfAllHeaps();
  ConstructGrowableArray(kArray);
  const GrowableArray& header = *GuestRecord<GrowableArray>(kArray);
  std::memset(GuestRecord<uint8_t>(AppendGrowableArray(kArray, kElementSize)), 7, kElementSize);
  // The count is a total and not an addition: 5 elements of 28 bytes make 140 bytes of room
  // including the one already present, which leaves space for the four appends below.
  ReserveGrowableArray(kArray, kElementSize, 5);
  const uint32_t storage = header.begin;
  EXPECT_EQ(header.capacity - header.begin, 5 * kElementSize);
  EXPECT_EQ(Bytes(storage, kElementSize), std::vector<uint8_t>(kElementSize, 7)) << "moved with its bytes";
  ReserveGrowableArray(kArray, kElementSize, 2);
  EXPECT_EQ(header.capacity - header.begin, 5 * kElementSize) << "never shrinks";
  for (int i = 0; i < 4; ++i) AppendGrowableArray(kArray, kElementSize);
  EXPECT_EQ(header.begin, storage) << "the reserved room takes the appends";
  DestroyGrowableArray(kArray);
  EXPECT_EQ(core::UsageOfAllHeaps(), before);
}

// With one element only index 0 is valid. The index is signed, so -1 is reported as such and not
// as a huge number.
TEST_F(GrowableArrayTest, IndexOutsideTheArrayIsFatal) {
  ConstructGrowableArray(kArray);
  AppendGrowableArray(kArray, kElementSize);
  // A death test runs its statement in a child process, so the array here survives both failures
  // and still has to be destroyed.
  EXPECT_DEATH(GrowableArrayAt(kArray, kElementSize, 1), "index 1 outside its 1 elements");
  EXPECT_DEATH(GrowableArrayAt(kArray, kElementSize, -1), "index -1 outside its 1 elements");
  DestroyGrowableArray(kArray);
}

}  // namespace
}  // namespace korvend::data
