// Model instances from creation to destruction: the creation flags, the
// type-table selections, the start values, re-initialisation in place and
// the order in which every attachment is released.

#include "game/math/image_constants_math.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "tests/game/scene/model_instance_fixture.h"
#include "tests/support/log_recorder.h"

#include <vector>

namespace korvend::scene::test {
namespace {

using effects::LinkedObjectCall;
using Kind = LinkedObjectCall::Kind;

using ModelInstanceLifeTest = ModelInstanceFixture;

// Follows model instances through creation, re-initialisation and destruction, and checks what
// these steps leave behind in the instance, the game heap and the transform-slot table. Creation
// picks a model and a parts record from the type's entry, fills in start values and registers a
// transform slot; re-initialisation empties the attachments, gives up the slot and repeats that
// selection in the same memory. Destruction releases the attachments, the slot and the heap block.
// Results are seen through block and slot counts and a log of linked-object calls, which is
// cleared just before the step under test.
TEST_F(ModelInstanceLifeTest, CreationAddsTheFeaturesOfItsKindOnly) {
  struct Case {
    uint32_t flags;
    uint32_t expected;
  };
  const Case cases[] = {
      {0x0, 0x0},
      {0x1, 0x1 | kModelKindAFeatures},
      {0x2, 0x2 | kModelKindBFeatures},
      {0x3, 0x3 | kModelKindAFeatures},  // kind A wins
      {0x2000, 0x2000},
  };
  for (const Case& c : cases) {
    GuestPtr<ModelInstance> m = CreateModelInstance(kPlainType, 0, 0, c.flags, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->flags, c.expected) << std::hex << c.flags;
    DestroyModelInstance(m);
  }
}

TEST_F(ModelInstanceLifeTest, TypesOutsideTheTableAllocateNothing) {
  // Counted before the attempts, so a block taken and not returned on the failure path would show.
  const uint32_t blocks = GameHeapBlocksInUse();
  for (int32_t type : {0, 43, -1}) EXPECT_FALSE(CreateModelInstance(type, 0, 0, 1, 0)) << type;
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
  EXPECT_EQ(SlotCount(), 0);
}

TEST_F(ModelInstanceLifeTest, TheTablesTypesPlaceResidentMeshesThatWaitForTheirEnable) {
  *ModelInstanceTypeTable = saved_table_;
  korvend::test::InstallResidentCollisionGroup();
  GuestPtr<ModelInstance> craft = CreateModelInstance(3, 0, 0, 0, 0);
  GuestPtr<ModelInstance> other = CreateModelInstance(20, 0, 0, 0, 0);
  ASSERT_TRUE(craft);
  ASSERT_TRUE(other);
  // A slot word holds the mesh number in its low six bits, the group from bit 6 and the slot
  // number from bit 10: 7 << 6 | 3 is 0x1C3, mesh 3 of group 7 with slot number 0.
  EXPECT_EQ(craft->transform_slot, 7u << 6 | 3u);
  EXPECT_EQ(other->transform_slot, 0u) << "type 20 has no collision mesh";
  ASSERT_EQ(SlotCount(), 1);
  // Word 3 of the group's data is the entry for mesh 3, so the slot must hold the mesh that the
  // key names.
  EXPECT_EQ(collision::SlotAt(0).mesh, GuestRecord<be_u32>(collision::GroupAt(7).data)[3]);
  EXPECT_EQ(collision::SlotAt(0).enable, 0u) << "mask 2 waits for the node manager";
  DestroyModelInstance(craft);
  DestroyModelInstance(other);
  EXPECT_EQ(SlotCount(), 0);
}

TEST_F(ModelInstanceLifeTest, StartValuesAndTransformSlot) {
  GuestPtr<ModelInstance> m = CreateModelInstance(kVariantType, 1, 2, 0x1, 0xFFFFFFFF);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->type, kVariantType);
  EXPECT_EQ(m->variant, 1);
  EXPECT_EQ(m->index, 2);
  EXPECT_EQ(m->owner_word, 0xFFFFFFFFu);
  EXPECT_EQ(m->pose[kPosePivot], static_cast<float>(*kModelPivotStart));
  EXPECT_EQ(m->pulse_rate, static_cast<float>(*kModelPulseRateStart));
  EXPECT_EQ(m->level, 1.0f);
  EXPECT_EQ(m->draw_mode, 6);
  EXPECT_EQ(m->type_entry.address(), GuestPtrTo(&Entry(kVariantType)).address());
  EXPECT_EQ(m->model.address(), kVariantModel + 6);  // index 2 + 4 x variant 1
  EXPECT_EQ(m->parts.address(), Parts());
  // The entry's key with the first free slot number.
  EXPECT_EQ(m->transform_slot, 0x47u);
  EXPECT_EQ(GetModelInstanceLink(m), 0x47u);
  GuestPtr<ModelInstance> second = CreateModelInstance(kVariantType, 0, 0, 0, 0);
  // Same type and same key, but slot number 1 goes in at bit 10: 0x47 | 0x400 is 0x447.
  EXPECT_EQ(second->transform_slot, 0x47u | 1u << 10);
  EXPECT_EQ(SlotCount(), 2);
  DestroyModelInstance(m);
  DestroyModelInstance(second);
  EXPECT_EQ(SlotCount(), 0);
}

TEST_F(ModelInstanceLifeTest, ModelSelection) {
  struct Case {
    int32_t type;
    int32_t variant;
    int32_t index;
    uint32_t model;
  };
  // The element is index + 4 x variant with the variant held to 0..3, and it must lie below the
  // table's count; otherwise the default model is used. Types outside the type table give null.
  const Case cases[] = {
      {kVariantType, 0, 3, kVariantModel + 3},
      {kVariantType, -5, 1, kVariantModel + 1},  // negative variants read as 0
      {kVariantType, 1, 0, kVariantModel + 4},
      {kVariantType, 9, 0, kDefaultModel},  // variant 3: element 12, past the table's 8
      {kVariantType, 0, 8, kDefaultModel},  // an index past the count
      {kVariantType, 0, -1, kDefaultModel},
      {kPlainType, 9, 7, kDefaultModel},  // no variant table: variant and index ignored
      {0, 0, 0, 0},
      {43, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectTypeModelData(c.type, c.variant, c.index).address(), c.model)
        << c.type << " " << c.variant << " " << c.index;
  }
  // Variant 9 clamps to 3: with a table that long it selects element 12.
  GuestRecord<ModelVariantTable>(VariantTable())->count = 16;
  GuestRecord<ModelVariantTable>(VariantTable())->models[12] = kVariantModel + 12;
  EXPECT_EQ(SelectTypeModelData(kVariantType, 9, 0).address(), kVariantModel + 12);
}

TEST_F(ModelInstanceLifeTest, AnElementOutsideTheVariantTableIsLogged) {
  korvend::test::LogRecorder log;
  // Variant 2 gives element 8, the first one past a count of 8, so the default model comes back
  // with one warning.
  EXPECT_EQ(SelectTypeModelData(kVariantType, 2, 0).address(), kDefaultModel);
  EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 1u);
}

TEST_F(ModelInstanceLifeTest, PartsRecordSelection) {
  struct Case {
    int32_t type;
    int32_t index;
    uint32_t offset;
  };
  // Among these rows only types 3 and 42 with index 2 take the second record, 24 bytes on; the
  // others stay on the first.
  const Case cases[] = {{3, 2, 24}, {42, 2, 24}, {3, 1, 0}, {42, 0, 0}, {kPlainType, 2, 0}, {kVariantType, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SelectTypePartsRecord(c.type, c.index).address(), Parts() + c.offset) << c.type << " " << c.index;
  }
  GuestPtr<ModelInstance> m = CreateModelInstance(42, 0, 2, 0, 0);
  EXPECT_EQ(m->parts.address(), Parts() + 24);
  DestroyModelInstance(m);
  Entry(kPlainType).parts = 0;
  EXPECT_FALSE(SelectTypePartsRecord(kPlainType, 0));
  EXPECT_FALSE(SelectTypePartsRecord(0, 0));
}

TEST_F(ModelInstanceLifeTest, ReinitKeepsFlagsAndOwnerAndTakesANewSlot) {
  GuestPtr<ModelInstance> m = CreateModelInstance(kVariantType, 0, 0, 0x2, 0x80000000);
  // 0x2000 is added by hand so that flags kept from before can be told from flags built anew.
  const uint32_t flags = m->flags | 0x2000;
  m->flags = flags;
  m->link_slots[3] = Scratch();
  m->stored_point_count = 4;
  m->level = 0.25f;
  const uint32_t old_slot = m->transform_slot;
  // Another instance takes the next number, so the freed one comes back.
  GuestPtr<ModelInstance> other = CreateModelInstance(kPlainType, 0, 0, 0, 0);

  const uint32_t slot = ReinitModelInstance(m, kPlainType, 3, 1);
  EXPECT_EQ(m->flags, flags) << "the creation bits are not added again";
  EXPECT_EQ(m->owner_word, 0x80000000u);
  EXPECT_EQ(m->type, kPlainType);
  EXPECT_EQ(m->variant, 3);
  EXPECT_EQ(m->index, 1);
  EXPECT_EQ(m->link_slots[3], 0u);
  EXPECT_EQ(m->stored_point_count, 0);
  EXPECT_EQ(m->level, 1.0f);
  // The old slot was number 0 and the other instance holds 1. Releasing first frees 0 for the new
  // slot, giving 2 << 6 = 0x80; registering before releasing would not find 0 free.
  EXPECT_EQ(slot, 0x80u) << "key of the new type, slot number 0 freed by the release";
  EXPECT_EQ(m->transform_slot, slot);
  EXPECT_NE(slot, old_slot);
  EXPECT_EQ(SlotCount(), 2);
  EXPECT_EQ(ReinitModelInstance(GuestPtr<ModelInstance>{}, 1, 0, 0), 0u);
  {
    korvend::test::LogRecorder log;
    // The instance itself survives a type without an entry, only without model and slot, so it
    // still has to be destroyed below.
    EXPECT_EQ(ReinitModelInstance(m, 43, 0, 0), 0u) << "no entry, no slot";
    EXPECT_FALSE(m->model);
    EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 1u);
  }
  DestroyModelInstance(m);
  DestroyModelInstance(other);
}

TEST_F(ModelInstanceLifeTest, DestroyingAnEmptyInstanceStillRemovesItsSlot) {
  const uint32_t blocks = GameHeapBlocksInUse();
  GuestPtr<ModelInstance> kept = CreateModelInstance(kPlainType, 0, 0, 0, 0);
  GuestPtr<ModelInstance> m = CreateModelInstance(kVariantType, 0, 0, 0x1, 0);
  const uint32_t kept_slot = kept->transform_slot;
  effects::ClearLinkedObjectCalls();
  DestroyModelInstance(m);
  for (const LinkedObjectCall& call : effects::GetLinkedObjectCalls()) {
    EXPECT_NE(call.kind, Kind::kDetach) << "empty slots are not detached";
    EXPECT_EQ(call.address, 0u) << "only empty handles reach the release services";
  }
  EXPECT_EQ(SlotCount(), 1);
  // The key shows that the right one of the two slots was removed.
  EXPECT_EQ(collision::SlotAt(0).key, kept_slot);
  DestroyModelInstance(kept);
  DestroyModelInstance(GuestPtr<ModelInstance>{});
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
  EXPECT_EQ(SlotCount(), 0);
}

// Every slot and handle word holds its own fake object; destruction must
// release them in the one fixed order and leave every word empty.
TEST_F(ModelInstanceLifeTest, ReleaseOrder) {
  GuestPtr<ModelInstance> m = CreateModelInstance(kPlainType, 0, 0, 0, 0);
  ModelInstance& r = *m;
  int32_t next = 0;
  // Hands out the next fake object on each call, so two swapped releases cannot look alike in the
  // log.
  auto object = [this, &next] { return effect_pool_.FakeObject(next++); };
  std::vector<LinkedObjectCall> expected;
  // Fills a word and notes the call its release must make, so the order of the statements below is
  // the expected release order. A detach is logged with the word's address and the object it held.
  auto slot = [&](be_u32& word) {
    word = object();
    expected.push_back({Kind::kDetach, GuestPtrTo(&word).address(), word, 0});
  };
  // Handles are not detached: their object is marked used with 1.
  auto handle = [&](be_u32& word) {
    word = object();
    expected.push_back({Kind::kMarkUsed, word, 1, 0});
  };
  for (be_u32& w : r.link_slots) slot(w);
  slot(r.effect_object_slot);
  for (be_u32& w : r.part_point_handles) {
    w = object();
    // Part-point objects have their pair set to 0, 0 first and are marked used after that.
    expected.push_back({Kind::kSetPair, w, 0, 0});
    expected.push_back({Kind::kMarkUsed, w, 1, 0});
  }
  slot(r.part_point_slot);
  // First and second handles alternate for each k; releasing one whole array before the other
  // would fail the comparison.
  for (int32_t k = 0; k < 6; ++k) {
    handle(r.pair_first[k]);
    handle(r.pair_second[k]);
  }
  for (int32_t k = 0; k < 10; ++k) {
    handle(r.pivot_first[k]);
    handle(r.pivot_second[k]);
  }
  slot(r.countdown_slot);
  for (int32_t k = 0; k < 12; ++k) {
    slot(r.entry_slots[k]);
    r.entry_levels[k] = 5.0f;
  }
  for (be_u32& w : r.linked_slots) slot(w);
  r.link_value = 2.0f;
  const uint32_t first_object = effect_pool_.NodeObject(0);

  effects::ClearLinkedObjectCalls();
  ReleaseModelInstanceAttachments(m);
  // Whole lists are compared, so a missing, extra or misplaced call fails.
  EXPECT_EQ(effects::GetLinkedObjectCalls(), expected);
  const ModelInstance zeroed{};
  // Compares 228 bytes from link_slots on, which is 57 four-byte words, with those of a zeroed
  // instance.
  EXPECT_EQ(std::memcmp(&r.link_slots, &zeroed.link_slots, 300 - 72), 0) << "every attachment word empty";
  EXPECT_EQ(r.countdown_slot, 0u);
  for (be_f32 level : r.entry_levels) EXPECT_EQ(level, 0.0f);
  EXPECT_EQ(r.link_value, 0.0f);
  const effects::EffectObject& o = *GuestRecord<effects::EffectObject>(first_object);
  EXPECT_EQ(o.flags, effects::kEffectDetached);

  effects::ClearLinkedObjectCalls();
  // The words are already empty, so a detach here would mean that one was released twice.
  ClearModelInstanceAttachments(m);
  for (const LinkedObjectCall& call : effects::GetLinkedObjectCalls()) EXPECT_NE(call.kind, Kind::kDetach);
  DestroyModelInstance(m);
}

}  // namespace
}  // namespace korvend::scene::test
