// The model instances' update: the pose step a flags word picks, each
// feature made, kept and let go as its bit comes and goes, the features a
// view level drops for one call, the entry table's holds, and what the update
// leaves behind (transform slot, state word, flags).

#include "game/effects/effect_calls.h"
#include "game/effects/linked_objects.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "tests/support/active_scene_layer.h"
#include "game/collision/collision_block.h"
#include "game/collision/transform_slots.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/effect_entries.h"
#include "game/scene/effect_entry_states.h"
#include "game/scene/model_feature_dispatch.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_point_effects.h"
#include "game/scene/part_point_effects.h"
#include "game/scene/pivot_attachment_effects.h"
#include "game/scene/linked_effect_slots.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/scene/model_draw_fixture.h"
#include "tests/game/scene/model_feature_fixture.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/effect_model_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace korvend::scene::test {
namespace {

using effects::EffectCallKind;

// Row-major, with the translation (5, 6, 7) in elements 3, 7 and 11.
constexpr Matrix kOwnerMatrix = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};

// Guest memory of the fixture's lists, from Lists().
constexpr uint32_t kAttachmentsAt = 0x40;
// A list must end before the next offset begins; the points, for example, have 0x80 bytes before
// the mounts at 0x180.
constexpr uint32_t kPointsAt = 0x100;
constexpr uint32_t kMountsAt = 0x180;
constexpr uint32_t kEntriesAt = 0x200;
// The emit points are reached in three steps: the type entry's type_word holds the address of the
// emit slot, and the slot's list holds the address of the points.
constexpr uint32_t kTypeEntryAt = 0x300;
constexpr uint32_t kEmitSlotAt = 0x320;
constexpr uint32_t kEmitListAt = 0x330;
constexpr uint32_t kOverridesAt = 0x380;
constexpr uint32_t kPivotsAt = 0x400;

// Builds a parts record with something in the list of each feature under test, so that setting a
// feature's bit is enough to have its object made. Tests go through Update(), which runs the whole
// by-type update rather than a single feature.
class ModelUpdateTest : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    StoreMatrix(Owner().matrix, kOwnerMatrix);
    Owner().main_input = 0.5f;
    // Speed 2 and pose scale 3 give the node level of 6 that the pose step test looks for.
    Owner().speed = 2.0f;
    Owner().pose_scale = 3.0f;
    StoreVec3(Owner().facing, 0.0f, 0.0f, -1.0f);  // the view-path points show
    StoreVec3(Owner().angles, 1.0f, 0.0f, 0.0f);    // moving: the part points stay
    // Active with the timed kinds: the kind-6 entry keeps its object.
    Owner().flags = kParamsFireEmitPoint | kOwnerActive | kOwnerTimedKinds;

    Instance().type = kVariantType;
    Instance().parts = PartsPtr();
    // Points at a hand-made type entry in Lists(), so the emit points come from this setup and not
    // from the game's type table.
    Instance().type_entry = GuestPtr<ModelInstanceTypeEntry>(Lists() + kTypeEntryAt);
    At<ModelInstanceTypeEntry>(Lists() + kTypeEntryAt)->type_word = Lists() + kEmitSlotAt;
    At<TypeEmitSlot>(Lists() + kEmitSlotAt)->list = Lists() + kEmitListAt;
    TypeEmitPoint* emit = At<TypeEmitPoint>(Lists() + kEmitListAt);
    emit[0].factor = 1.0f;
    // Lists end at a marked entry, not by a count, and the mark differs: marker -1 for emit and
    // part points, flags -1 for attachments, side for pivots and flags for effect entries. Leaving
    // one out would let the walk run on into the next list.
    emit[1].marker = -1;

    ModelInstanceParts& parts = *PartsPtr();
    parts.attachments = Lists() + kAttachmentsAt;
    parts.points = Lists() + kPointsAt;
    parts.mounts = Lists() + kMountsAt;
    parts.effect_entries = Lists() + kEntriesAt;
    parts.pivot_attachments = Lists() + kPivotsAt;
    PivotAttachmentEntry* pivots = At<PivotAttachmentEntry>(parts.pivot_attachments);
    pivots[0].direction[2] = 1.0f;
    pivots[1].side = kPivotListEnd;
    AttachmentEntry* attachments = At<AttachmentEntry>(parts.attachments);
    attachments[0].flags = 0x7;
    attachments[1].flags = -1;
    PartPoint* points = At<PartPoint>(parts.points);
    points[1].marker = -1;
    // The mounts have no end mark; four entries are filled in.
    for (int k = 0; k < 4; ++k) At<PartMount>(parts.mounts)[k].axes = 0xE;
    InstanceEffectEntry* entries = At<InstanceEffectEntry>(parts.effect_entries);
    entries[0].kind = 6u;
    entries[1].flags = kEffectEntryEnd;
  }
  void TearDown() override {
    // Tasks are destroyed while the base fixture's memory is still in place.
    tasks::DestroyAllTasks();
    ModelFeatureFixture::TearDown();
  }
  GuestPtr<ModelInstanceParts> PartsPtr() const { return GuestPtr<ModelInstanceParts>(Lists()); }
  void Update(uint32_t flags) {
    // The update may work on a reduced flags word while it runs, so this also checks that the
    // caller's word is back afterwards.
    Instance().flags = flags;
    UpdateModelInstanceByType(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Instance().flags, flags) << "the flags word is restored";
  }
  void SetSceneLayerFlag() {
    ASSERT_TRUE(korvend::test::MakeActiveSceneLayer(stage::kLayerActive, 1, 5));
  }
  // Copies the payload, so that it can be compared with the object's bytes after a later update.
  static std::vector<uint8_t> PayloadBytes(uint32_t object) {
    const uint8_t* payload = GuestRecord<uint8_t>(object) + offsetof(effects::EffectObject, payload);
    return {payload, payload + sizeof(effects::EffectObject::payload)};
  }
  // The object's memory stays readable after its slot has been cleared, which lets a test look for
  // the detach flag on an object it no longer holds.
  static bool Detached(uint32_t object) {
    return (GuestRecord<effects::EffectObject>(object)->flags & effects::kEffectDetached) != 0u;
  }
  // An object of the pool as if a creator had made it.
  uint32_t PoolObject(int n) const { return effect_pool_.FakeObject(n); }
};

TEST_F(ModelUpdateTest, EachFeatureIsMadeOnKeptAndLetGoWhenItsBitGoesOff) {
  // Ties a feature bit to the slot word its object is stored in. The accessor returns a reference,
  // so the same case can read the slot after further updates.
  struct Case {
    const char* name;
    uint32_t bits;
    be_u32& (*slot)(ModelInstance&);
  };
  const Case cases[] = {
      {"0x4 links", kModelFeatureLinks, [](ModelInstance& m) -> be_u32& { return m.link_slots[0]; }},
      {"0x40 effect object", kModelFeatureEffectObject,
       [](ModelInstance& m) -> be_u32& { return m.effect_object_slot; }},
      {"0x8 part points", kModelFeaturePartPoints,
       [](ModelInstance& m) -> be_u32& { return m.part_point_handles[0]; }},
      {"0x80 pairs", kModelFeaturePairs, [](ModelInstance& m) -> be_u32& { return m.pair_first[0]; }},
      {"0x100 pivots", kModelFeaturePivotsA, [](ModelInstance& m) -> be_u32& { return m.pivot_second[0]; }},
      {"0x400 entry states", kModelFeatureEntryTable, [](ModelInstance& m) -> be_u32& { return m.entry_slots[0]; }},
      {"0x800 linked slots", kModelFeatureLinkedSlots,
       [](ModelInstance& m) -> be_u32& { return m.linked_slots[kLinkedSlotB]; }},
      {"0x10000 emit countdown", kModelFeatureEmitPoints,
       [](ModelInstance& m) -> be_u32& { return m.countdown_slot; }},
  };
  // Kind A: the entry table's first form and the emit points' countdown.
  const uint32_t base = kModelKindA | kModelNoMotionStep;
  // Three updates per feature: bit on makes the object, bit still on keeps and refreshes it, bit
  // off clears the slot and detaches it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Update(base | c.bits);
    const uint32_t made = c.slot(Instance());
    ASSERT_NE(made, 0u) << "made on the first update";
    // A refresh either hands the object on to the effect routines that keep
    // a call log or rewrites its payload from the owner, which has moved.
    const size_t calls = effects::GetEffectCalls().size();
    const std::vector<uint8_t> before = PayloadBytes(made);
    const float x = Owner().matrix[3];
    // Moving the owner by one makes a payload rewritten from its matrix differ from the copy taken
    // above. The matrix is put back after the update so that the next case starts from the same
    // place.
    Owner().matrix[3] = x + 1.0f;
    Update(base | c.bits);
    Owner().matrix[3] = x;
    EXPECT_EQ(c.slot(Instance()), made) << "kept while the bit stays";
    // Either sign is enough, because some features refresh through logged calls and others write
    // the payload directly.
    EXPECT_TRUE(effects::GetEffectCalls().size() > calls || PayloadBytes(made) != before) << "refreshed";
    Update(base);
    EXPECT_EQ(c.slot(Instance()), 0u) << "let go once the bit is off";
    EXPECT_TRUE(Detached(made));
  }
}

TEST_F(ModelUpdateTest, FlagsPickOnePoseStep) {
  const uint32_t kOverrideFlag = kNodeOverrideTranslate;
  // One override, for node 7, held by the owner. It turns up in the instance only if the owner
  // step copies it.
  MakeOverrides(Lists() + kOverridesAt, {Override(7, kOverrideFlag, {1, 2, 3}, {0, 0, 0})});
  Owner().overrides = GuestPtr<NodeOverride>(Lists() + kOverridesAt);
  enum class Step { kOwner, kReset, kNone, kDefault };
  struct Case {
    uint32_t flags;
    Step step;
  };
  // The flags overlap on purpose to show which wins: the owner's overrides come before the reset,
  // the reset before no step, and the default runs when none of the three is set.
  const Case cases[] = {
      {kModelOwnerOverrides | kModelResetMotion | kModelNoMotionStep, Step::kOwner},
      {kModelResetMotion | kModelNoMotionStep, Step::kReset},
      {kModelNoMotionStep, Step::kNone},
      {0, Step::kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // The starting values 7 and 9 are ones the other steps do not produce, so finding them again
    // means the step left the pose alone.
    Instance().pose[1] = 7.0f;
    Instance().pose[kPoseNodeLevel] = 9.0f;
    Instance().overrides[7].flags = 0u;
    Update(c.flags);
    const float response = Instance().pose[1];
    const float level = Instance().pose[kPoseNodeLevel];
    EXPECT_EQ(Instance().overrides[7].flags, c.step == Step::kOwner ? kOverrideFlag : 0u);
    switch (c.step) {
      case Step::kOwner:
        // The owner step leaves this pose value as it was and writes the node level alone.
        EXPECT_EQ(response, 7.0f);
        EXPECT_EQ(level, 6.0f) << "speed 2 times the pose scale 3";
        break;
      case Step::kReset:
        EXPECT_EQ(response, 0.0f);
        EXPECT_EQ(level, 0.0f);
        break;
      case Step::kNone:
        EXPECT_EQ(response, 7.0f);
        EXPECT_EQ(level, 9.0f);
        break;
      case Step::kDefault:
        // Not 7 rules out a skipped step and not 0 rules out a reset.
        EXPECT_NE(response, 7.0f) << "the motion response smooths +24";
        EXPECT_NE(response, 0.0f);
        break;
    }
  }
}

TEST_F(ModelUpdateTest, CopiesTheOwnerWordsPlacesTheSlotAndRemembersTheStateWord) {
  StoreVec3(Owner().position, 1.5f, -2.0f, 3.0f);
  StoreVec3(Owner().angles, 0.25f, 0.5f, -0.75f);
  Instance().state_word = 12u;
  Instance().previous_state_word = 4u;
  const uint32_t key = collision::AddTransformSlot(0x47, 0, 0);
  // An id of zero stands for no slot, so the test needs a nonzero key before it can tell the two
  // cases apart.
  ASSERT_NE(key, 0u);
  Instance().transform_slot = key;
  Update(kModelNoMotionStep);

  const float expected[6] = {1.5f, -2.0f, 3.0f, 0.25f, 0.5f, -0.75f};
  // The six words are the position followed by the angles, compared as raw float bits, so even a
  // rounding difference would fail.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Instance().params[i], Bits(expected[i])) << i;
  // The update's last step copies the current word over the old one, here 12 over 4; the next
  // update compares against it to notice a change of state.
  EXPECT_EQ(Instance().previous_state_word, 12u);
  collision::TransformSlot& slot = collision::SlotAt(0);
  EXPECT_EQ(slot.has_matrix, 1u);
  EXPECT_EQ(LoadMatrix(slot.matrix), kOwnerMatrix);

  // Without a slot id the table is not touched.
  slot.matrix[3] = 0.0f;
  // The owner's matrix has 5 in element 3, so a write to the slot would replace the zero set
  // above.
  Instance().transform_slot = 0u;
  Update(kModelNoMotionStep);
  EXPECT_EQ(slot.matrix[3], 0.0f);
}

TEST_F(ModelUpdateTest, WithoutAPartsRecordOnlyTheEmitPointsAndTypeRoutinesRun) {
  Instance().parts = GuestPtr<ModelInstanceParts>();
  // The pairs bit is off, which would normally release this object. Keeping it shows that the
  // release pass needs a parts record too.
  const uint32_t held = PoolObject(200);
  Instance().pair_first[0] = held;
  Update(kModelKindA | kModelNoMotionStep | kModelFeatureEmitPoints | kModelFeatureEffectObject);
  EXPECT_NE(Instance().countdown_slot, 0u);
  // The bit for the effect object is set as well, yet nothing is made without the parts record.
  EXPECT_EQ(Instance().effect_object_slot, 0u);
  EXPECT_EQ(Instance().pair_first[0], held) << "no release without a parts record";
  EXPECT_FALSE(Detached(held));
}

TEST_F(ModelUpdateTest, AHeldOrEmptyEntryTableRunsNeitherFormNorReleases) {
  const uint32_t held = PoolObject(200);
  Instance().entry_slots[0] = held;
  const uint32_t flags = kModelKindA | kModelNoMotionStep | kModelFeatureEntryTable;

  // While the owner holds the table, a set bit neither runs the entries nor releases what they
  // made earlier. Clearing the bit releases the object even though the hold is still on.
  Instance().owner_word = kOwnerHoldsEntryTable;
  Update(flags);
  EXPECT_EQ(Instance().entry_slots[0], held);
  Update(kModelKindA | kModelNoMotionStep);
  EXPECT_EQ(Instance().entry_slots[0], 0u) << "with the bit off the table is released, held or not";
  EXPECT_TRUE(Detached(held));

  // A table whose first word ends it, given by the parts record or by default.
  Instance().owner_word = 0u;
  // The first address skips the kind-6 entry and lands on the end entry behind it; 0 names no
  // table in the parts record.
  for (uint32_t table : {Lists() + kEntriesAt + uint32_t{sizeof(InstanceEffectEntry)}, 0u}) {
    PartsPtr()->effect_entries = table;
    Update(flags);
    EXPECT_EQ(Instance().entry_slots[0], 0u);
    EXPECT_TRUE(CallsOf(EffectCallKind::kCreateSlottedModelEffect).empty()) << table;
    EXPECT_TRUE(CallsOf(EffectCallKind::kCreateEffectObject).empty()) << table;
  }
}

TEST_F(ModelUpdateTest, TheSceneLayerFlagSendsThePointFeatureToThePartPointPair) {
  PartPoint* points = At<PartPoint>(PartsPtr()->points);
  points[0].point[0] = 0.5f;
  const uint32_t flags = kModelKindB | kModelNoMotionStep | kModelFeaturePartPoints;
  // Kind B outside the scene layer: the view path's effect.
  Update(flags);
  auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].args[0], kModelPointEffectId);

  // Turning the bit off lets the view path's effect go, and the log is then cleared, so the calls
  // read after the next update belong to the scene layer's path.
  Update(kModelNoMotionStep);
  effects::ClearEffectCalls();
  SetSceneLayerFlag();
  Update(flags);
  created = CallsOf(EffectCallKind::kCreateEffectObject);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(created.empty());
  for (const auto& call : created) EXPECT_NE(call.args[0], kModelPointEffectId);
}

TEST_F(ModelUpdateTest, TypesTwentyFourTwentySevenAndThirtyThreeRunTheirOwnStep) {
  // The step of these types depends on the owner's flags; these two replace the ones from SetUp.
  Owner().flags = kParamsCapture | kParamsVisible;
  for (int32_t type : {24, 27, 33, kVariantType}) {
    SCOPED_TRACE(type);
    // Cleared for each type, so bytes left by the type before cannot count as a touch.
    std::memset(Instance().type_area, 0, sizeof(Instance().type_area));
    Instance().type = type;
    Update(kModelNoMotionStep);
    const uint8_t* area = Instance().type_area;
    // A nonzero byte anywhere in the area is taken as proof that the type's own step ran.
    // kVariantType is the counterexample and must leave the area at zero.
    const bool touched = std::any_of(area, area + sizeof(Instance().type_area), [](uint8_t b) { return b != 0; });
    EXPECT_EQ(touched, type != kVariantType);
  }
}

// The view levels need a drawable model type and a view.
class ModelViewLevelDropTest : public ModelDrawFixture {
 protected:
  static constexpr int32_t kType = 5;
  void SetUp() override {
    ModelDrawFixture::SetUp();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    // The tests overwrite a live entry of the game's type table, so it is copied here and restored
    // in TearDown.
    saved_ = Entry();
    owner_ = Guest(std::vector<uint8_t>(sizeof(ModelUpdateParams)));
    parts_ = Guest(std::vector<uint8_t>(sizeof(ModelInstanceParts)));
    // Bytes of 0xFF read as -1, which ends an attachment list and a part point list alike, so one
    // block serves as both empty lists.
    const uint32_t empty = Guest(std::vector<uint8_t>(sizeof(AttachmentEntry), 0xFF));
    GuestRecord<ModelInstanceParts>(parts_)->attachments = empty;
    GuestRecord<ModelInstanceParts>(parts_)->points = empty;
  }
  void TearDown() override {
    Entry() = saved_;
    tasks::DestroyAllTasks();
    ModelDrawFixture::TearDown();
  }
  // Returns the table's own entry for type 5, found at the table address plus 5 entry sizes;
  // assigning to it changes what the game code sees.
  static ModelInstanceTypeEntry& Entry() {
    return *GuestRecord<ModelInstanceTypeEntry>(kModelInstanceTypeTableAddress +
                                                kType * sizeof(ModelInstanceTypeEntry));
  }
  uint32_t Object(int n) const {
    *GuestRecord<effects::EffectObject>(effect_pool_.NodeObject(n)) = effects::EffectObject{};
    // The node was blanked just above, because an earlier case may have detached the object that
    // used it.
    return effect_pool_.FakeObject(n);
  }
  ModelInstanceTypeEntry saved_{};
  effects::test::TestEffectPool effect_pool_;
  korvend::test::EffectModelBank effect_models_;  // what the model-bound effects make
  uint32_t owner_ = 0;
  uint32_t parts_ = 0;
};

TEST_F(ModelViewLevelDropTest, LevelsDropFeaturesForTheCallOnly) {
  MakeView(100.0f, {0, 0, 0});
  const uint32_t list = NodeList({{3, 1, 1}});
  struct Case {
    // The sizes are the model's thresholds. The projected size is the focal scale over the depth,
    // 100 / 10 = 10.
    float size_a, size_b;  // against a projected size of 10
    bool links_kept, points_kept, pairs_kept;
  };
  // With both sizes at 10 nothing is dropped. Raising size_b to 30 drops the pairs, and raising
  // size_a to 20 drops the links and points as well. 21, just over twice the projected size,
  // reaches the next level with the same features dropped.
  const Case cases[] = {
      {10.0f, 10.0f, true, true, true},    // level 0
      {10.0f, 30.0f, true, true, false},   // level 1
      {20.0f, 30.0f, false, false, false}, // level 2
      {21.0f, 30.0f, false, false, false}, // level 3
  };
  const uint32_t flags =
      kModelKindB | kModelFeatureLinks | kModelFeaturePartPoints | kModelFeaturePairs | kModelNoMotionStep;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size_a);
    Entry() = ModelInstanceTypeEntry{};
    Entry().default_model = Model(1, {list, list, list, list}, c.size_a, c.size_b);
    ModelInstance& m = NewInstance();
    m.type = kType;
    m.parts = GuestPtr<ModelInstanceParts>(parts_);
    // The lowered point at z -10 through a focal scale of 100: size 10.
    *GuestRecord<be_f32>(GuestPtrTo(&m.params[2]).address()) = -9.0f;
    // The slots are filled by hand and the lists are empty, so the test sees purely whether a held
    // object is kept or let go. All three bits are set, which leaves the view level as the reason
    // for a cleared slot.
    m.link_slots[0] = Object(1);
    m.part_point_handles[0] = Object(2);
    m.pair_first[0] = Object(3);
    m.flags = flags;
    DispatchModelInstanceFeatures(GuestPtrTo(&m), GuestPtr<ModelUpdateParams>(owner_));
    // The dropped bits are back after the call, so a closer view can bring the features in again
    // on a later update.
    EXPECT_EQ(m.flags, flags);
    EXPECT_EQ(m.link_slots[0] != 0u, c.links_kept);
    EXPECT_EQ(m.part_point_handles[0] != 0u, c.points_kept);
    EXPECT_EQ(m.pair_first[0] != 0u, c.pairs_kept);
  }
}

TEST_F(ModelViewLevelDropTest, NoLevelInsideTheSceneLayer) {
  MakeView(100.0f, {0, 0, 0});
  const uint32_t list = NodeList({{3, 1, 1}});
  Entry() = ModelInstanceTypeEntry{};
  Entry().default_model = Model(1, {list, list, list, list}, 21.0f, 30.0f);  // level 3 outside
  // The layer goes up after the sizes are set; with the same thresholds the test above loses its
  // pairs.
  ASSERT_TRUE(korvend::test::MakeActiveSceneLayer(stage::kLayerActive, 1, 5));
  ModelInstance& m = NewInstance();
  m.type = kType;
  m.parts = GuestPtr<ModelInstanceParts>(parts_);
  *GuestRecord<be_f32>(GuestPtrTo(&m.params[2]).address()) = -9.0f;
  m.pair_first[0] = Object(3);
  m.flags = kModelKindB | kModelFeaturePairs;
  DispatchModelInstanceFeatures(GuestPtrTo(&m), GuestPtr<ModelUpdateParams>(owner_));
  // The pair object survives, which shows that no level was applied.
  EXPECT_NE(m.pair_first[0], 0u);
}

}  // namespace
}  // namespace korvend::scene::test
