// Releasing linked objects and effect handles: the object's bits, the slot
// word, and the end request and finish callback on the instance record an
// object reaches.

#include "game/effects/instance_records.h"
#include "game/effects/linked_objects.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "tests/game/effects/effect_pool_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::effects::test {
namespace {

class LinkedObjectsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    InitInstanceRecords();
    ClearLinkedObjectCalls();
  }
  // Pool node n's object, live, with the instance record given.
  uint32_t Object(int32_t n, int32_t record) const {
    const uint32_t object = pool_.NodeObject(n);
    PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
    o.flags = kEffectLive | 0x1;
    o.record_index = record;
    return object;
  }
  static EffectObject& At(uint32_t address) { return *GuestRecord<EffectObject>(address); }

  TestEffectPool pool_;
};

TEST_F(LinkedObjectsTest, DetachEmptiesTheSlotAndMarksTheObject) {
  const uint32_t object = Object(0, -1);
  be_u32& slot = At(pool_.NodeObject(1)).flags;  // any guest word serves as a slot
  slot = object;
  DetachLinkedObject(GuestPtrTo(&slot).address());
  EXPECT_EQ(slot, 0u);
  EXPECT_EQ(At(object).flags, kEffectDetached | 0x1);
  DetachLinkedObject(GuestPtrTo(&slot).address());  // an empty slot is left alone
  EXPECT_EQ(slot, 0u);
  EXPECT_EQ(GetLinkedObjectCalls().size(), 2u);
}

TEST_F(LinkedObjectsTest, EndRequestsAndThePairReachTheInstanceRecord) {
  const uint32_t with_record = Object(0, 2);
  const uint32_t without = Object(1, -1);
  const uint32_t stray = Object(2, 600);  // past the records: refused, not read
  InstanceRecord& record = InstanceRecordAt(2);
  record.emitting = 1;

  EXPECT_EQ(MarkInstanceUsed(0, 0), 0);
  EXPECT_EQ(MarkInstanceUsed(without, 0), 0);
  EXPECT_EQ(MarkInstanceUsed(stray, 0), 0);
  EXPECT_EQ(MarkInstanceUsed(with_record, 0), 1);
  EXPECT_EQ(record.ending, 1);
  EXPECT_EQ(record.was_emitting, 1);
  EXPECT_EQ(record.emitting, 0);
  EXPECT_EQ(At(with_record).flags, kEffectLive | kEffectAutoRemove | 0x1);

  EXPECT_EQ(MarkInstanceUsed(without, 1), 1) << "an immediate end detaches";
  EXPECT_EQ(At(without).flags, kEffectDetached | 0x1);

  SetInstancePair(with_record, 5, 6);
  EXPECT_EQ(record.finish_callback, 5u);
  EXPECT_EQ(record.finish_argument, 6u);
  SetInstancePair(without, 8, 8);
  SetInstancePair(0, 8, 8);
  EXPECT_EQ(record.finish_callback, 5u);
}

}  // namespace
}  // namespace korvend::effects::test
