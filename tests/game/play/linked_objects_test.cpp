// Releasing linked objects and effect handles: the object's bits, the slot
// word, and the instance record a handle reaches.

#include "game/play/linked_objects.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::play {
namespace {

class LinkedObjectsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(static_cast<void*>(gEffectObjectPool->data()), 0, sizeof(*gEffectObjectPool));
    std::memset(static_cast<void*>(gEffectInstanceRecords->data()), 0, sizeof(*gEffectInstanceRecords));
    ClearLinkedObjectCalls();
  }
  // Pool object n, linked, with the instance record given.
  static uint32_t Object(int32_t n, int8_t record) {
    EffectObject& o = (*gEffectObjectPool)[n];
    o.flags = kEffectObjectLinked | 0x1;
    o.instance_record = record;
    return GuestPtrTo(&o).address();
  }
  static EffectObject& At(uint32_t address) { return *GuestRecord<EffectObject>(address); }
};

TEST_F(LinkedObjectsTest, DetachEmptiesTheSlotAndMarksTheObject) {
  const uint32_t object = Object(0, -1);
  be_u32& slot = (*gEffectObjectPool)[1].flags;  // any guest word serves as a slot
  slot = object;
  DetachLinkedObject(GuestPtrTo(&slot).address());
  EXPECT_EQ(slot, 0u);
  EXPECT_EQ(At(object).flags, kEffectObjectDetached | 0x1);
  DetachLinkedObject(GuestPtrTo(&slot).address());  // an empty slot is left alone
  EXPECT_EQ(slot, 0u);
  EXPECT_EQ(GetLinkedObjectCalls().size(), 2u);
}

TEST_F(LinkedObjectsTest, MarkUsedAndPairReachTheInstanceRecord) {
  const uint32_t with_record = Object(0, 2);
  const uint32_t without = Object(1, -1);
  const uint32_t stray = Object(2, 40);  // past the records: refused, not read
  EffectInstanceRecord& record = (*gEffectInstanceRecords)[2];
  record.pending = 7;

  EXPECT_EQ(MarkInstanceUsed(0, 0), 0);
  EXPECT_EQ(MarkInstanceUsed(without, 0), 0);
  EXPECT_EQ(MarkInstanceUsed(stray, 0), 0);
  EXPECT_EQ(MarkInstanceUsed(with_record, 0), 1);
  EXPECT_EQ(record.used, 1u);
  EXPECT_EQ(record.taken, 7);
  EXPECT_EQ(record.pending, 0);
  EXPECT_EQ(At(with_record).flags, kEffectObjectLinked | kEffectObjectUsed | 0x1);

  EXPECT_EQ(MarkInstanceUsed(without, 1), 1) << "release detaches";
  EXPECT_EQ(At(without).flags, kEffectObjectDetached | 0x1);

  SetInstancePair(with_record, 5, 6);
  EXPECT_EQ(record.pair[0], 5u);
  EXPECT_EQ(record.pair[1], 6u);
  SetInstancePair(without, 8, 8);
  SetInstancePair(0, 8, 8);
  EXPECT_EQ(record.pair[0], 5u);
}

}  // namespace
}  // namespace korvend::play
