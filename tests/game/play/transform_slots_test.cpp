// The transform-slot table as model instances use it: keys with the smallest
// free slot number, a full table, removal that closes the gap, and the
// placement matrix with its inverse.

#include "game/play/transform_slots.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::play {
namespace {

class TransformSlotsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { ResetTransformSlotTables(); }
  static TransformSlotTable& Table() { return *gTransformSlotTable; }
};

TEST_F(TransformSlotsTest, KeysTakeTheSmallestFreeNumberUntilTheTableIsFull) {
  for (uint32_t n = 0; n < 64; ++n) ASSERT_EQ(AddTransformSlotSwapped(0x47, 0, 2), 0x47u | n << 10) << n;
  EXPECT_EQ(AddTransformSlotSwapped(0x47, 0, 2), 0u) << "64 slots in use";
  EXPECT_EQ(Table().count, 64);
  // Mask 2 waits for its enable; the swapped entry point puts the mask third.
  EXPECT_EQ(Table().slots[0].enable, 0u);
  EXPECT_EQ(Table().slots[0].mask, 2u);
  EXPECT_EQ(Table().slots[0].group, 1u);

  FindTransformSlot(0x47u | 5u << 10);
  EXPECT_EQ(Table().count, 63);
  EXPECT_EQ(Table().slots[5].key, 0x47u | 6u << 10) << "the slots after it moved down";
  EXPECT_EQ(Table().slots[63].key, 0u) << "the freed last entry is cleared";
  EXPECT_EQ(AddTransformSlotSwapped(0x11, 1, 1), 0x11u | 5u << 10) << "number 5 is free again";
  EXPECT_EQ(Table().slots[63].transient, 1u);
  EXPECT_EQ(Table().slots[63].enable, 1u);
  EXPECT_EQ(RemoveTransformSlot(0x47u | 5u << 10), 0) << "no slot with that key any more";
}

TEST_F(TransformSlotsTest, MatrixAndInverse) {
  GuestThreadContext thread;
  const uint32_t key = AddTransformSlotSwapped(3, 0, 1);
  EXPECT_EQ(Table().slots[0].matrix[0], 1.0f) << "starts at the identity";
  GuestStackScratch scratch(64);
  GuestPtr<be_f32> m{scratch.address()};
  for (int32_t i = 0; i < 16; ++i) m.get()[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  m.get()[3] = 4.0f;  // a translation by (4, 0, 0)
  EXPECT_EQ(SetTransformSlotMatrix(key + 1, m), 0);
  EXPECT_EQ(SetTransformSlotMatrix(key, GuestPtr<be_f32>{}), 0);
  EXPECT_EQ(Table().slots[0].has_matrix, 0u);
  EXPECT_EQ(SetTransformSlotMatrix(key, m), 1);
  EXPECT_EQ(Table().slots[0].has_matrix, 1u);
  EXPECT_EQ(Table().slots[0].matrix[3], 4.0f);
  EXPECT_EQ(Table().slots[0].inverse[3], -4.0f);
}

}  // namespace
}  // namespace korvend::play
