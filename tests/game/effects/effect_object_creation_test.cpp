// Creating placed effect objects from descriptors, applying descriptors, and
// the flag helpers their owners call.

#include "game/effects/effect_calls.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/effects/object_flags.h"
#include "game/effects/particle_emission.h"
#include "game/player/player_records.h"
#include "game/tasks/game_clock.h"
#include "generated/default/function_table.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

int32_t gInitCalls = 0;
int32_t gAppliedCalls = 0;
uint32_t RejectObject(uint32_t) { return 0; }
uint32_t CountInit(uint32_t) {
  ++gInitCalls;
  return 1;
}
void CountApplied(uint32_t) { ++gAppliedCalls; }
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(RejectObject), GUEST_FUNCTION(CountInit),
                                               GUEST_FUNCTION(CountApplied)};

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
    player::gPlayerModuleState->flags = 0u;
    gInitCalls = 0;
    gAppliedCalls = 0;
    ClearEffectCalls();
  }
  void TearDown() override {
    *kEffectRoutineTable = saved_routines_;
    player::gPlayerModuleState->flags = 0u;
    InstanceRecordFixture::TearDown();
  }
  // Descriptor i in scratch: every address 0 and the given flags.
  static uint32_t Descriptor(int32_t i, uint32_t flags = 0) {
    const uint32_t d = Scratch(14) + static_cast<uint32_t>(i) * sizeof(EffectTransformSource);
    std::memset(GuestRecord<uint8_t>(d), 0, sizeof(EffectTransformSource));
    GuestRecord<EffectTransformSource>(d)->word = flags;
    return d;
  }
  // Descriptor i with a position whose x is `x`.
  static uint32_t PlacedDescriptor(int32_t i, float x) {
    const uint32_t d = Descriptor(i);
    Floats(20 + i)[0] = x;
    GuestRecord<EffectTransformSource>(d)->position = Scratch(20 + i);
    return d;
  }
  static PlacedEffectObject& O(uint32_t object) { return *GuestRecord<PlacedEffectObject>(object); }

  TestEffectPool pool_;
  EffectRoutineTableRecords saved_routines_{};
};

TEST_F(EffectObjectCreationTest, RefusedArgumentsTakeNoObject) {
  struct Case {
    uint32_t definition;
    int32_t kind;
    bool descriptor;
    bool paused;
  };
  for (const Case& c : {Case{90, 0, true, false}, Case{0, 12, true, false}, Case{0, -2, true, false},
                        Case{0, 0, false, false}, Case{0, 0, true, true}}) {
    player::gPlayerModuleState->flags = c.paused ? 1u : 0u;
    EXPECT_EQ(CreateEffectObject(c.definition, c.kind, c.descriptor ? Descriptor(0) : 0u), 0u) << c.definition;
    EXPECT_EQ(pool_.LinkedCount(), 0u);
  }
}

TEST_F(EffectObjectCreationTest, AnEmptyDescriptorGivesTheDefaults) {
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0, 0x4));
  ASSERT_NE(object, 0u);
  const PlacedEffectObject& o = O(object);
  EXPECT_EQ(o.kind_entry, -1);
  EXPECT_EQ(o.position[0], 0.0f);
  EXPECT_EQ(o.direction[2], 0.0f);
  EXPECT_EQ(o.scale, 1.0f);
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
  EXPECT_EQ(gInitCalls, 4);
}

TEST_F(EffectObjectCreationTest, MultiEndsWithTheLastPlacement) {
  const uint32_t first = PlacedDescriptor(0, 1.0f);
  PlacedDescriptor(1, 2.0f);
  PlacedDescriptor(2, 3.0f);
  const uint32_t object = CreateEffectObjectMulti(0, -1, first, 3);
  ASSERT_NE(object, 0u);
  EXPECT_EQ(O(object).position[0], 3.0f);
  EXPECT_EQ(Record(O(object).record_index).live_count, 3);  // the emitting init ran three times
}

TEST_F(EffectObjectCreationTest, ARejectingInitLeavesADeadObject) {
  (*kEffectRoutineTable)[0].object_init = GuestAddressOf<&RejectObject>();
  EXPECT_EQ(CreateEffectObject(0, -1, Descriptor(0)), 0u);
  ASSERT_EQ(pool_.LinkedCount(), 1u);
  const uint32_t object = pool_.NodeObject(0);
  EXPECT_EQ(O(object).flags & kEffectLive, 0u);
  EXPECT_EQ(O(object).update_handler, 0u);
}

TEST_F(EffectObjectCreationTest, PlacementMovesTheRecordAndRunsTheTransformRoutine) {
  (*kEffectRoutineTable)[0].transform_applied = GuestAddressOf<&CountApplied>();
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(object, 0u);
  EXPECT_EQ(ApplyObjectTransform(object, Descriptor(1, 0x8)), 1);
  EXPECT_EQ(O(object).descriptor_flags, 0x8u);
  EXPECT_EQ(gAppliedCalls, 1);
  Floats(5)[0] = 2.0f;
  const uint32_t scaled = Descriptor(2);
  GuestRecord<EffectTransformSource>(scaled)->factor = Scratch(5);
  EXPECT_EQ(ApplyObjectTransform(object, scaled), 1);
  EXPECT_EQ(Record(O(object).record_index).factor, 2.0f);
  player::gPlayerModuleState->flags = 1u;
  EXPECT_EQ(ApplyObjectTransform(object, Descriptor(1, 0x1)), 0);
  EXPECT_EQ(O(object).descriptor_flags, 0u);
  EXPECT_EQ(gAppliedCalls, 2);
}

TEST_F(EffectObjectCreationTest, RepeatedPlacementTriesEveryDescriptor) {
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(object, 0u);
  Descriptor(0);
  Descriptor(1);
  Descriptor(2);
  EXPECT_EQ(ApplyObjectTransformRepeated(object, Scratch(14), 0), 1);
  EXPECT_EQ(ApplyObjectTransformRepeated(object, Scratch(14), 3), 1);
  ClearEffectCalls();
  player::gPlayerModuleState->flags = 1u;
  EXPECT_EQ(ApplyObjectTransformRepeated(object, Scratch(14), 3), 0);
  EXPECT_EQ(GetEffectCalls().size(), 3u);
}

TEST_F(EffectObjectCreationTest, DetachAndTheFinishedFlag) {
  const uint32_t object = CreateEffectObject(0, -1, Descriptor(0));
  ASSERT_NE(object, 0u);
  EXPECT_EQ(IsObjectFlagSet(0), 1u);
  EXPECT_EQ(IsObjectFlagSet(object), 0u);
  const uint32_t slot = Scratch(6);
  *GuestRecord<be_u32>(slot) = 0u;
  DetachLinkedObject(slot);
  EXPECT_EQ(*GuestRecord<be_u32>(slot), 0u);
  *GuestRecord<be_u32>(slot) = object;
  DetachLinkedObject(slot);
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
  EXPECT_EQ(MarkInstanceUsed(fading, 0), 1);
  EXPECT_EQ(MarkInstanceUsed(at_once, 1), 1);
  EXPECT_EQ(O(at_once).flags & kEffectLive, 0u);
  EXPECT_NE(O(fading).flags & kEffectAutoRemove, 0u);
  RunEffectInstance(fading);  // alpha 40 - 30: one more pass
  EXPECT_EQ(O(fading).flags & kEffectFinished, 0u);
  EXPECT_EQ(EmitObjectParticle(fading), 1u);  // ending: nothing emitted
  EXPECT_EQ(Record(O(fading).record_index).live_count, 1);
  RunEffectInstance(fading);
  EXPECT_NE(O(fading).flags & kEffectFinished, 0u);
  EXPECT_EQ((*gInstanceOwnerTable)[O(fading).record_index].drained, 1);
}

}  // namespace
}  // namespace korvend::effects::test
