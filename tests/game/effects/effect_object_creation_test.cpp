// Creating placed effect objects from descriptors, applying descriptors, and
// the flag helpers their owners call.

#include "game/app_modes/app_mode_record.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/effects/object_flags.h"
#include "game/effects/particle_emission.h"
#include "game/player/player_records.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"
#include "game/tasks/game_clock.h"
#include "generated/default/function_table.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

// Drives creation, placement, drawing and ending of placed effect objects against a pool in guest
// memory. A test builds descriptors in scratch memory, may put the address of a counting or
// rejecting routine into entry 0 of the effect routine table, calls the code under test, then
// reads back the object, its instance record and the pool's list. The counters and the drawn list
// are globals because the routines are plain functions reached by address, with no fixture to
// write to. SetUp clears them and copies the routine table, and TearDown puts the table back, so a
// test may overwrite entries without restoring them.
int32_t gInitCalls = 0;
int32_t gAppliedCalls = 0;
std::vector<int32_t> gDrawnRecords;
// The init routine's result decides the creation: this 0 makes the creator return 0, while the 1
// of CountInit lets it go on.
uint32_t RejectObject(uint32_t) { return 0; }
int32_t RecordDrawn(int32_t index) {
  gDrawnRecords.push_back(index);
  return 1;
}
uint32_t CountInit(uint32_t) {
  ++gInitCalls;
  return 1;
}
void CountApplied(uint32_t) { ++gAppliedCalls; }
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(RejectObject), GUEST_FUNCTION(CountInit),
                                               GUEST_FUNCTION(CountApplied), GUEST_FUNCTION(RecordDrawn)};

class EffectObjectCreationTest : public InstanceRecordFixture {
 protected:
  static void SetUpTestSuite() {
    InstanceRecordFixture::SetUpTestSuite();
    static const GuestFunctionTable table = TitleFunctionsWith(kTestFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    saved_routines_ = *kEffectRoutineTable;
    SetFloat(definition::kParticleLife, 10.0f);
    SetWord(definition::kFrameCount, 1);
    // Bit 0 makes the create and apply calls refuse. It is cleared before and after a test, so one
    // that ends with the bit set does not spoil the next.
    player::gPlayerModuleState->flags = 0u;
    gInitCalls = 0;
    gAppliedCalls = 0;
    gDrawnRecords.clear();
    ClearEffectCalls();
  }
  void TearDown() override {
    *kEffectRoutineTable = saved_routines_;
    player::gPlayerModuleState->flags = 0u;
    InstanceRecordFixture::TearDown();
  }
  // Descriptor i in scratch: every address 0 and the given flags.
  static uint32_t Descriptor(int32_t i, uint32_t flags = 0) {
    // Descriptors lie back to back from Scratch(14), so the address of descriptor 0 also serves as
    // an array for the calls that take a count. Building index i again wipes what it held, its
    // position address included.
    const uint32_t d = Scratch(14) + static_cast<uint32_t>(i) * sizeof(EffectTransformSource);
    std::memset(GuestRecord<uint8_t>(d), 0, sizeof(EffectTransformSource));
    GuestRecord<EffectTransformSource>(d)->word = flags;
    return d;
  }
  // Descriptor i with a position whose x is `x`.
  static uint32_t PlacedDescriptor(int32_t i, float x) {
    const uint32_t d = Descriptor(i);
    // Index i has its own float block, 20 + i, so three descriptors can hold three positions at
    // once. Just x is written here; y and z stay as the block has them.
    Floats(20 + i)[0] = x;
    GuestRecord<EffectTransformSource>(d)->position = Scratch(20 + i);
    return d;
  }
  static PlacedEffectObject& O(uint32_t object) { return *GuestRecord<PlacedEffectObject>(object); }

  // Built with the fixture object, after SetUpTestSuite and before SetUp, and destroyed after
  // TearDown, so the pool's list is there during both.
  TestEffectPool pool_;
  EffectRoutineTableRecords saved_routines_{};
  EffectCallWatch call_watch_;  // the checks read the effect call log
};

TEST_F(EffectObjectCreationTest, RefusedArgumentsTakeNoObject) {
  struct Case {
    uint32_t definition;
    int32_t kind;
    bool descriptor;
    bool paused;
  };
  // One bad argument per case: definition 90, kinds 12 and -2 on either side of the accepted
  // range, a null descriptor, and the paused bit. Kind -1 is not among them, since it is a valid
  // value that other tests create with.
  for (const Case& c : {Case{90, 0, true, false}, Case{0, 12, true, false}, Case{0, -2, true, false},
                        Case{0, 0, false, false}, Case{0, 0, true, true}}) {
    player::gPlayerModuleState->flags = c.paused ? 1u : 0u;
    EXPECT_EQ(CreateEffectObject(c.definition, c.kind, c.descriptor ? Descriptor(0) : 0u), 0u) << c.definition;
    // A refusal comes before a node is taken. This differs from a rejecting init, which runs later
    // and leaves its object linked.
    EXPECT_EQ(pool_.LinkedCount(), 0u);
  }
}

TEST_F(EffectObjectCreationTest, AnEmptyDescriptorGivesTheDefaults) {
  // A zero address in the descriptor means "use the default", not "read from 0"; the flags word
  // 0x4 is the one thing given, and it must arrive unchanged.
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0, 0x4));
  ASSERT_NE(object, 0u);
  const PlacedEffectObject& o = O(object);
  EXPECT_EQ(o.kind_entry, -1);
  EXPECT_EQ(o.position[0], 0.0f);
  EXPECT_EQ(o.direction[2], 0.0f);
  EXPECT_EQ(o.scale, 1.0f);
  // The pair is stored as raw words, so it is compared with the bit pattern of 1.0f and not with a
  // float.
  EXPECT_EQ(o.pair[0], std::bit_cast<uint32_t>(1.0f));
  EXPECT_EQ(o.pair[1], std::bit_cast<uint32_t>(1.0f));
  EXPECT_EQ(o.matrix[0], 1.0f);
  EXPECT_EQ(o.matrix[1], 0.0f);
  EXPECT_EQ(o.descriptor_flags, 0x4u);
  EXPECT_EQ(o.type, kPlacedEffectLayout);
  EXPECT_EQ(o.update_handler, GuestAddressOf<&RunEffectInstance>());
  EXPECT_EQ(o.draw_handler, GuestAddressOf<&DrawEffectInstance>());
}

TEST_F(EffectObjectCreationTest, MultiAppliesEachDescriptorAndRunsTheInitAgain) {
  (*kEffectRoutineTable)[0].object_init = GuestAddressOf<&CountInit>();
  const uint32_t one = CreateEffectObjectMulti(0, 0, PlacedDescriptor(0, 1.0f), 1);
  ASSERT_NE(one, 0u);
  EXPECT_EQ(gInitCalls, 1);
  EXPECT_EQ(O(one).position[0], 1.0f);
  const uint32_t first = PlacedDescriptor(0, 1.0f);
  PlacedDescriptor(1, 2.0f);
  PlacedDescriptor(2, 3.0f);
  ASSERT_NE(CreateEffectObjectMulti(0, 0, first, 3), 0u);
  // The counter is not cleared between the two creations: 1 call for the single descriptor plus 3
  // for the run of three gives 4.
  EXPECT_EQ(gInitCalls, 4);
}

TEST_F(EffectObjectCreationTest, MultiEndsWithTheLastPlacement) {
  const uint32_t first = PlacedDescriptor(0, 1.0f);
  PlacedDescriptor(1, 2.0f);
  PlacedDescriptor(2, 3.0f);
  const uint32_t object = CreateEffectObjectMulti(0, -1, first, 3);
  ASSERT_NE(object, 0u);
  // The descriptors are applied in order to the same object, so x goes 1, 2, 3 and the last one
  // stays.
  EXPECT_EQ(O(object).position[0], 3.0f);
  EXPECT_EQ(Record(O(object).record_index).live_count, 3);  // the emitting init ran three times
}

TEST_F(EffectObjectCreationTest, ARejectingInitLeavesADeadObject) {
  (*kEffectRoutineTable)[0].object_init = GuestAddressOf<&RejectObject>();
  EXPECT_EQ(CreateEffectObject(0, -1, Descriptor(0)), 0u);
  // The creator reports failure, yet the node stays in the list. Its live flag and update handler
  // are cleared, which marks it for the manager to collect.
  ASSERT_EQ(pool_.LinkedCount(), 1u);
  const uint32_t object = pool_.NodeObject(0);
  EXPECT_EQ(O(object).flags & kEffectLive, 0u);
  EXPECT_EQ(O(object).update_handler, 0u);
}

TEST_F(EffectObjectCreationTest, TheObjectARejectingInitLeavesIsPurgedByTheNextUpdateUndrawn) {
  (*kEffectRoutineTable)[0].object_init = GuestAddressOf<&RejectObject>();
  (*kEffectRoutineTable)[0].draw_first = GuestAddressOf<&RecordDrawn>();
  (*kEffectRoutineTable)[0].draw_second = GuestAddressOf<&RecordDrawn>();
  ASSERT_EQ(CreateEffectObject(0, -1, Descriptor(0)), 0u);
  ASSERT_EQ(pool_.LinkedCount(), 1u);
  // Draw has to come before update here: the update unlinks the object, and an empty draw list
  // after that would prove nothing. Both draw routines record, so a call through either one would
  // show.
  EffectManagerDraw(pool_.work());
  EXPECT_TRUE(gDrawnRecords.empty());
  EffectManagerUpdate(pool_.work());
  EXPECT_EQ(pool_.LinkedCount(), 0u) << "the dead object is given back";
  (*kEffectRoutineTable)[0].object_init = GuestAddressOf<&EmitObjectParticleOnCreate>();
  // With an init that accepts, the creation succeeds and gets node 0 again, so the purge returned
  // the node to the free ones and did not merely unlink it.
  const uint32_t next = CreateEffectObject(0, -1, Descriptor(0));
  EXPECT_EQ(next, pool_.NodeObject(0)) << "its node is taken again";
}

// Option byte 10 at 3 in play hides every definition but 10-14, 18-26 and
// 73-76; the hidden flag, a record without particles or without a draw
// routine draw nothing whatever the option.
TEST_F(EffectObjectCreationTest, TheDrawHandlerHonoursTheOptionGateTheHiddenFlagAndTheRecord) {
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = 0;
  const uint32_t object = pool_.FakeObject(0);
  PlacedEffectObject& o = O(object);
  // FakeObject hands out index -1, which draws nothing, so a real record has to be set before the
  // gate can be tested.
  o.record_index = 5;
  InstanceRecord& r = Record(5);
  r.live_count = 1;
  r.draw_routine = GuestAddressOf<&RecordDrawn>();
  // Values on both sides of each edge of the ranges, plus the ends 0 and 89. With option 3, 14 is
  // drawn and 15 is not; 17 is not and 18 is.
  const int32_t definitions[] = {0, 9, 10, 14, 15, 17, 18, 26, 27, 72, 73, 76, 77, 89};
  const auto always = [](int32_t d) { return (d >= 10 && d <= 14) || (d >= 18 && d <= 26) || (d >= 73 && d <= 76); };
  // Options 0 and 4 surround 3 to show that the gate compares for equality and is not a threshold.
  for (const uint8_t option : {uint8_t{0}, uint8_t{3}, uint8_t{4}}) {
    settings::gSettingsBlockA->options.bytes[10] = option;
    for (const int32_t d : definitions) {
      r.definition = d;
      gDrawnRecords.clear();
      DrawEffectInstance(object);
      const bool drawn = option != 3 || always(d);
      EXPECT_EQ(gDrawnRecords, drawn ? std::vector<int32_t>{5} : std::vector<int32_t>{})
          << "definition " << d << ", option " << int{option};
    }
  }
  settings::gSettingsBlockA->options.bytes[10] = 3;
  r.definition = 0;
  // Definition 0 with option 3 is hidden in mode 7, so the draw that follows can come just from
  // the change of mode.
  app_modes::gAppModeRecord->current_mode = 4;  // outside play the option is not asked
  gDrawnRecords.clear();
  DrawEffectInstance(object);
  EXPECT_EQ(gDrawnRecords, std::vector<int32_t>{5});
  settings::gSettingsBlockA->options.bytes[10] = 0;
  struct Case {
    const char* what;
    uint32_t flags;
    int32_t live;
    uint32_t routine;
    int32_t index;
  };
  // Each case spoils one condition and keeps the rest drawable. The two bad indices leave record 5
  // itself fit to draw, so it is the index check that stops them.
  for (const Case& c : {Case{"hidden", kDescriptorHidden, 1, r.draw_routine, 5}, Case{"no particles", 0, 0, r.draw_routine, 5},
                        Case{"no draw routine", 0, 1, 0u, 5}, Case{"no record", 0, 1, r.draw_routine, -1},
                        Case{"record past the table", 0, 1, r.draw_routine, kInstanceRecordCount}}) {
    o.descriptor_flags = c.flags;
    o.record_index = c.index;
    const uint32_t routine = r.draw_routine;
    r.live_count = c.live;
    r.draw_routine = c.routine;
    gDrawnRecords.clear();
    DrawEffectInstance(object);
    EXPECT_TRUE(gDrawnRecords.empty()) << c.what;
    // Record 5 is shared by the cases, so what a case spoiled is put back before the next one
    // runs.
    r.draw_routine = routine;
    r.live_count = 1;
    o.descriptor_flags = 0u;
    o.record_index = 5;
  }
  app_modes::gAppModeRecord->current_mode = 0;
}

TEST_F(EffectObjectCreationTest, PlacementMovesTheRecordAndRunsTheTransformRoutine) {
  (*kEffectRoutineTable)[0].transform_applied = GuestAddressOf<&CountApplied>();
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(object, 0u);
  EXPECT_EQ(ApplyObjectTransform(object, Descriptor(1, 0x8)), 1);
  EXPECT_EQ(O(object).descriptor_flags, 0x8u);
  // Creation does not run this routine, or the count would already be 2 after the first placement.
  EXPECT_EQ(gAppliedCalls, 1);
  Floats(5)[0] = 2.0f;
  const uint32_t scaled = Descriptor(2);
  GuestRecord<EffectTransformSource>(scaled)->factor = Scratch(5);
  EXPECT_EQ(ApplyObjectTransform(object, scaled), 1);
  EXPECT_EQ(Record(O(object).record_index).factor, 2.0f);
  player::gPlayerModuleState->flags = 1u;
  EXPECT_EQ(ApplyObjectTransform(object, Descriptor(1, 0x1)), 0);
  // The refused call leaves the object as the scaled descriptor made it, flags 0, and does not
  // take the 0x1 it was offered.
  EXPECT_EQ(O(object).descriptor_flags, 0u);
  EXPECT_EQ(gAppliedCalls, 2);
}

TEST_F(EffectObjectCreationTest, RepeatedPlacementTriesEveryDescriptor) {
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(object, 0u);
  Descriptor(0);
  Descriptor(1);
  Descriptor(2);
  // A count of 0 is not a failure: the result is 1, the same as for three placements that succeed.
  EXPECT_EQ(ApplyObjectTransformRepeated(object, Scratch(14), 0), 1);
  EXPECT_EQ(ApplyObjectTransformRepeated(object, Scratch(14), 3), 1);
  ClearEffectCalls();
  player::gPlayerModuleState->flags = 1u;
  EXPECT_EQ(ApplyObjectTransformRepeated(object, Scratch(14), 3), 0);
  // The log was cleared just before, so three entries mean that a refused placement does not end
  // the loop, although the overall result is 0.
  EXPECT_EQ(GetEffectCalls().size(), 3u);
}

TEST_F(EffectObjectCreationTest, DetachAndTheFinishedFlag) {
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(object, 0u);
  // A null object counts as finished, so an owner that waits on an empty slot does not wait for
  // ever.
  EXPECT_EQ(IsObjectFlagSet(0), 1u);
  EXPECT_EQ(IsObjectFlagSet(object), 0u);
  const uint32_t slot = Scratch(6);
  *GuestRecord<be_u32>(slot) = 0u;
  DetachLinkedObject(slot);
  EXPECT_EQ(*GuestRecord<be_u32>(slot), 0u);
  *GuestRecord<be_u32>(slot) = object;
  DetachLinkedObject(slot);
  // Detaching zeroes the owner's slot as well as marking the object. The object can still be read
  // through the local address because no manager update has run to collect it.
  EXPECT_EQ(*GuestRecord<be_u32>(slot), 0u);
  EXPECT_EQ(O(object).flags & kEffectLive, 0u);
  EXPECT_NE(O(object).flags & kEffectDetached, 0u);
  O(object).flags = O(object).flags | kEffectFinished;
  EXPECT_EQ(IsObjectFlagSet(object), 1u);
  ClearObjectLiveFlag(0);
}

TEST_F(EffectObjectCreationTest, EndRequestsEndAtOnceOrAfterTheFade) {
  SetFloat(definition::kStartAlpha, 40.0f);
  SetFloat(definition::kFadeRate, 30.0f);
  tasks::gGameClock->rate = 1.0f;
  const uint32_t fading = CreateEffectObject(0, -1, Descriptor(0));
  const uint32_t at_once = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(fading, 0u);
  ASSERT_NE(at_once, 0u);
  // The second argument picks the ending: 0 lets the object fade and sets the auto-remove flag, 1
  // clears the live flag at once.
  EXPECT_EQ(MarkInstanceUsed(fading, 0), 1);
  EXPECT_EQ(MarkInstanceUsed(at_once, 1), 1);
  EXPECT_EQ(O(at_once).flags & kEffectLive, 0u);
  EXPECT_NE(O(fading).flags & kEffectAutoRemove, 0u);
  RunEffectInstance(fading);  // alpha 40 - 30: one more pass
  EXPECT_EQ(O(fading).flags & kEffectFinished, 0u);
  EXPECT_EQ(EmitObjectParticle(fading), 1u);  // ending: nothing emitted
  EXPECT_EQ(Record(O(fading).record_index).live_count, 1);
  // The second pass takes alpha from 10 to 10 - 30 = -20, which is past zero, so the object is
  // finished and its record is marked drained.
  RunEffectInstance(fading);
  EXPECT_NE(O(fading).flags & kEffectFinished, 0u);
  EXPECT_EQ((*gInstanceOwnerTable)[O(fading).record_index].drained, 1);
}

}  // namespace
}  // namespace korvend::effects::test
