/*
 * Drives the layer object handlers as start and exit pairs and checks what they leave in the
 * layer's buffer, task 11, the slot bank, the items and the scene object. A table describes the
 * modes, and one loop runs a row's start, compares the state, then runs its exit. The rows share
 * one layer, so the loop resets the bank, the item flags and the buffer before each start. Further
 * tests cover an exhausted game heap, repeated starts, the order in which link slots are detached,
 * the view range copy and the update at the origin.
 */
#include "game/scene/layer_object_handlers.h"

#include "game/views/view_table.h"
#include "tests/game/scene/scene_layer_fixture.h"

#include <string>
#include <vector>

namespace korvend::scene::test {
namespace {

using Handler = void (*)(LayerWorkPtr);

constexpr float kL1 = 0.5f;   // kLayerSlotBankLevel
constexpr float kL2 = 0.75f;  // kLayerSlotBankLevelB
constexpr float kV0 = 3.0f;   // the description's default draw layer
constexpr float kD1 = 2.0f;   // the animated object's draw layer

struct ShownItem {
  int32_t entry;
  uint32_t value;
};

// One start/exit pair and what its start leaves.
struct ModeCase {
  const char* name;
  Handler start;
  Handler exit;
  int32_t buffer_words;  // 0: no buffer
  int32_t preset;
  const char* node;      // nullptr: no scene object
  bool animated;
  // A row with bank_on 0 and level 0.0f expects the same values ResetSlotBank leaves. AnimB sets a
  // level without switching the soft shadow on.
  uint8_t bank_on;
  float level;
  // Expected Task11Active() after the start; after the exit it must be false for every row.
  bool active;
  std::vector<ShownItem> items;
};

// Built on the first call and kept until the program ends, so the loop can hold references to the
// rows.
const std::vector<ModeCase>& Cases() {
  static const std::vector<ModeCase> cases = {
      {"WithBank", StartLayerObjectWithBank, ExitLayerSceneObjectB, 1, 24, "bank", false, 1, kL1, true, {}},
      {"WithEffects", StartLayerObjectWithEffects, EndLayerObjectEffects, 1, 23, "effects", false, 1, kL2, false, {}},
      {"AnimA", StartLayerAnimObjectA, ExitLayerSceneObjectB, 1, 13, "anim_a", true, 0, 0.0f, false, {}},
      {"AnimB", InitLayerSceneObject, ExitLayerSceneObjectB, 1, 27, "layer", true, 0, kL1, true, {}},
      {"AnimC", StartLayerAnimObjectC, EndLayerObjectEffects, 1, 28, "anim_c", true, 0, kL2, false,
       {{13, 0}, {11, 1}, {12, 2}}},
      {"AnimD", StartLayerAnimObjectD, EndLayerObjectEffects, 1, 28, "layer", true, 0, kL2, false,
       {{15, 0}, {13, 1}, {14, 2}}},
      {"Preset29", StartLayerPreset29, ExitLayerSceneObjectB, 1, 29, nullptr, false, 0, 0.0f, false, {}},
      {"Preset13", StartLayerPreset13, EndLayerPreset, 0, 13, nullptr, false, 0, 0.0f, false, {}},
      {"LinkSlots13", StartLayerLinkSlots13, EndLayerLinkSlots13, 13, 23, nullptr, false, 0, 0.0f, false, {}},
      {"LinkSlots6", StartLayerLinkSlots6, EndLayerLinkSlots6, 6, 23, nullptr, false, 0, 0.0f, false, {}},
      {"EffectsOnly", StartLayerEffectsOnly, EndLayerObjectEffects, 0, 23, nullptr, false, 1, kL2, false, {}},
  };
  return cases;
}

class LayerObjectHandlersTest : public SceneLayerFixture {};

TEST_F(LayerObjectHandlersTest, EveryStartAndExitPairSetsUpAndReleasesItsMode) {
  for (const ModeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ResetSlotBank();
    // Only the flags are cleared. A value may stay from the row before, and the checks still
    // notice it: entry 13 must end with 0 in AnimC but with 1 in AnimD.
    for (int32_t k = 0; k < kEntryCount; ++k) Item(k).flags = 0;
    // Frees what the row before may have left, so that a nonzero buffer below can only come from
    // this start.
    if (work_->buffer != 0u) core::FreeToHeap(core::kGameHeapSlot, work_->buffer);
    work_->buffer = 0;

    c.start(work_);
    // This tells only whether a buffer exists; its size is not measured here.
    EXPECT_EQ(work_->buffer != 0u, c.buffer_words > 0);
    EXPECT_TRUE(Task11ObjectSet());
    EXPECT_EQ(PushedPreset(), c.preset);
    EXPECT_EQ(SlotBank().soft_shadow_enabled, c.bank_on);
    EXPECT_EQ(SlotBank().receiver_plane_height, c.level);
    EXPECT_EQ(SlotBank().selected_slot, 0);
    EXPECT_EQ(Task11Active(), c.active);
    for (const ShownItem& item : c.items) {
      EXPECT_TRUE(Shown(item.entry)) << "item " << item.entry;
      EXPECT_EQ(Item(item.entry).value, item.value) << "item " << item.entry;
    }
    if (c.node != nullptr) {
      ASSERT_TRUE(*Handle());
      const SceneObject& object = *Handle()->get();
      EXPECT_EQ(korvend::test::SelectedSceneNodeName(Handle()), c.node);
      EXPECT_EQ(object.model_id, 0x20004u);
      EXPECT_EQ(object.layer, c.animated ? kD1 : kV0);
      EXPECT_EQ((object.flags & 0x10000u) != 0u, c.animated) << "the animated form loops";
      if (c.animated) {
        // An animated object starts at label in_s with loop_s queued to follow. Both labels are
        // asserted before their names are read, since a null one would be dereferenced.
        ASSERT_TRUE(object.start_label);
        EXPECT_EQ(ReadGuestString(object.start_label->name), "in_s");
        ASSERT_TRUE(object.queued_start_label);
        EXPECT_EQ(ReadGuestString(object.queued_start_label->name), "loop_s");
      }
    } else if (work_->buffer != 0u && c.buffer_words == 1) {
      // Preset29 has a one-word buffer but no scene object, so its handle must be empty. The 13-
      // and 6-word buffers hold link slots and are not read as a handle.
      EXPECT_FALSE(*Handle());
    }

    // An exit run twice releases once.
    c.exit(work_);
    c.exit(work_);
    EXPECT_FALSE(Task11ObjectSet());
    EXPECT_FALSE(Task11ObjectSet());
    EXPECT_FALSE(Task11Active());
    if (c.buffer_words == 1) {
      EXPECT_FALSE(*Handle());
    }
  }
}

TEST_F(LayerObjectHandlersTest, FailedBufferSkipsWhatNeedsIt) {
  // With the heap used up the start's allocation fails and buffer stays 0, the condition the rest
  // of the test relies on.
  ExhaustGameHeap();
  StartLayerObjectWithBank(work_);
  EXPECT_EQ(work_->buffer, 0u);
  // The bank and the preset do not need the buffer.
  EXPECT_EQ(SlotBank().soft_shadow_enabled, 1);
  EXPECT_EQ(SlotBank().receiver_plane_height, kL1);
  EXPECT_EQ(PushedPreset(), 24);
  EXPECT_TRUE(Task11Active());
  // With buffer 0 the updates and the draw have no object to work on and must simply return. The
  // exit must still leave no task 11 object behind.
  UpdateLayerObject(work_);
  UpdateLayerObjectAtOrigin(work_);
  DrawLayerObject(work_);
  ExitLayerSceneObjectB(work_);
  EXPECT_FALSE(Task11ObjectSet());

  // The animated forms skip their preset, bank settings and items as well.
  ResetSlotBank();
  // The bank is reset just before this loop because StartLayerObjectWithBank had changed it, and
  // the zero checks below would otherwise fail.
  for (Handler start : {StartLayerObjectWithEffects, StartLayerAnimObjectA, InitLayerSceneObject,
                        StartLayerAnimObjectC, StartLayerAnimObjectD}) {
    start(work_);
    EXPECT_EQ(work_->buffer, 0u);
  }
  EXPECT_FALSE(Task11ObjectSet());
  EXPECT_EQ(SlotBank().receiver_plane_height, 0.0f);
  EXPECT_EQ(SlotBank().soft_shadow_enabled, 0);
  EXPECT_FALSE(Task11Active());
  // These are the items of AnimC (11, 12, 13) and AnimD (13, 14, 15) together.
  for (int32_t k : {11, 12, 13, 14, 15}) EXPECT_FALSE(Shown(k)) << k;

  // The link-slot forms still start their preset.
  StartLayerLinkSlots13(work_);
  EXPECT_EQ(work_->buffer, 0u);
  EXPECT_EQ(PushedPreset(), 23);
  EndLayerLinkSlots13(work_);
  EXPECT_FALSE(Task11ObjectSet());
}

TEST_F(LayerObjectHandlersTest, ARepeatedModeKeepsTheGameHeapSteady) {
  StartLayerObjectWithBank(work_);
  ASSERT_TRUE(*Handle());
  // Counted after the first start, so blocks allocated only once belong to the baseline. A cycle
  // that lost one block would read blocks + 1 on repeat 0.
  const uint32_t blocks = GameHeapBlocksInUse();
  for (int repeat = 0; repeat < 3; ++repeat) {
    ExitLayerSceneObjectB(work_);
    StartLayerObjectWithBank(work_);
    ASSERT_TRUE(*Handle());
    EXPECT_EQ(GameHeapBlocksInUse(), blocks) << "repeat " << repeat;
  }
}

TEST_F(LayerObjectHandlersTest, LinkSlotExitDetachesHeldObjectsInOrder) {
  StartLayerLinkSlots13(work_);
  // Kept because the recorded calls are compared with slot addresses in this buffer after the
  // exit.
  const uint32_t buffer = work_->buffer;
  ASSERT_NE(buffer, 0u);
  effects::EffectObject& first = *GuestRecord<effects::EffectObject>(effect_pool_.FakeObject(0));
  effects::EffectObject& last = *GuestRecord<effects::EffectObject>(effect_pool_.FakeObject(1));
  *GuestRecord<be_u32>(buffer) = GuestPtrTo(&first).address();
  *GuestRecord<be_u32>(buffer + 48) = GuestPtrTo(&last).address();
  // Drops the calls recorded so far, so the 13 counted below all come from the exit.
  effects::ClearLinkedObjectCalls();

  EndLayerLinkSlots13(work_);
  const std::vector<effects::LinkedObjectCall> calls = effects::GetLinkedObjectCalls();
  ASSERT_EQ(calls.size(), 13u);
  for (uint32_t k = 0; k < 13; ++k) {
    // Slots are four bytes apart and taken in rising order: slot 12 lies at buffer + 48, where
    // last was stored. Empty slots get a call too, hence 13 calls for two objects.
    EXPECT_EQ(calls[k].address, buffer + 4 * k);
    EXPECT_EQ(*GuestRecord<be_u32>(buffer + 4 * k), 0u);
  }
  EXPECT_EQ(calls[0].a, GuestPtrTo(&first).address());
  EXPECT_EQ(calls[12].a, GuestPtrTo(&last).address());
  // Detaching clears the live bit and sets the detached bit; the mask leaves the other flags out
  // of the comparison.
  EXPECT_EQ(first.flags & (effects::kEffectLive | effects::kEffectDetached), effects::kEffectDetached);
  EXPECT_EQ(last.flags & (effects::kEffectLive | effects::kEffectDetached), effects::kEffectDetached);
  first.flags = 0;
  last.flags = 0;
}

TEST_F(LayerObjectHandlersTest, CopyLayerViewRangeGivesTheLayerViewMainFar) {
  views::ViewTable& views = *views::gViewTable;
  views.views[0].near_dist = 1.0f;
  views.views[0].far_dist = 4321.0f;
  // Both distances start at 9 so that each must be overwritten. The near distance becomes the
  // default draw layer, 3.0, and not view 0's 1.0.
  views.views[3].near_dist = 9.0f;
  views.views[3].far_dist = 9.0f;
  work_->view_id = 3;
  CopyLayerViewRange(work_);
  EXPECT_EQ(views.views[3].near_dist, kV0);
  EXPECT_EQ(views.views[3].far_dist, 4321.0f);
  EXPECT_EQ(views.views[0].far_dist, 4321.0f);
  EXPECT_EQ(views.stack_count, 0);
}

TEST_F(LayerObjectHandlersTest, UpdateAtOriginZeroesGamePointAAndAdvancesTheObject) {
  InitLayerSceneObject(work_);
  ASSERT_TRUE(*Handle());
  // Copied before the update, since the handle leads to the live object whose time moves on.
  const float time = Handle()->get()->time;
  // Nonzero on all three axes, so the zeros below can only come from the update.
  flow::gGameState->point_a = {be_f32{1.0f}, be_f32{2.0f}, be_f32{3.0f}};
  UpdateLayerObjectAtOrigin(work_);
  for (const be_f32& axis : flow::gGameState->point_a) EXPECT_EQ(float{axis}, 0.0f);
  EXPECT_NE(float{Handle()->get()->time}, time);
}

}  // namespace
}  // namespace korvend::scene::test
