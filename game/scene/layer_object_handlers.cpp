/*
 * Starts, updates, draws and ends the scene object a layer keeps in its buffer, along with the
 * pool layout, slot bank and layer effects that go with it. Start routines push a layout and,
 * depending on the form, attach the buffer, create the object, clear link slots or create the
 * effects. Update and draw find the object again through BufferHandle. End routines let go of what
 * was made and pop the layout, so a mode needs an end routine that matches its start.
 */
#include "game/scene/layer_object_handlers.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/draw/image_constants_draw.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/flow/key_table.h"
#include "game/math/image_constants_math.h"
#include "game/effects/linked_objects.h"
#include "game/score/slot_bank_operations.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/views/view_values.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_effects.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {
namespace {

// The key whose value in the game's key table is the layer object's model.
constexpr uint32_t kLayerModelKey = 0x20004;
constexpr uint32_t kLoopFlag = 0x10000;

// Task-11 presets of the family.
constexpr int32_t kPresetAnimA = 13;
// Shared by the link-slot starts, StartLayerObjectWithEffects and StartLayerEffectsOnly, so a
// change reaches all of them.
constexpr int32_t kPresetEffects = 23;
constexpr int32_t kPresetWithBank = 24;
constexpr int32_t kPresetAnimB = 27;
constexpr int32_t kPresetAnimCD = 28;
constexpr int32_t kPresetPlain = 29;

constexpr uint32_t kObjectBufferSize = 4;
// Start and end must use the same count: 13 slots take a buffer of 52 bytes, 6 slots take 24.
constexpr int32_t kLinkSlots13 = 13;
constexpr int32_t kLinkSlots6 = 6;

// Null when the layer has no buffer; the update, draw and end routines test for that before
// touching the object.
SceneHandlePtr BufferHandle(LayerWorkPtr work) { return SceneHandlePtr(stage::GetSceneLayerBuffer(work)); }

void CreateObjectFromData(SceneHandlePtr handle, uint32_t node_name) {
  CreateSceneObject(handle);
  CreateSceneObjectFromData(handle, flow::LookupKeyTable(kLayerModelKey), *draw::kDefaultLayer);
  SelectSceneObjectNode(handle, node_name);
}

void CreateAnimObject(SceneHandlePtr handle, uint32_t node_name) {
  GuestStackScratch scratch(sizeof(SceneObjectDesc));
  InitSceneObjectDescFull(scratch.address());
  SceneObjectDesc& desc = *scratch.as<SceneObjectDesc>();
  desc.model_id = flow::LookupKeyTable(kLayerModelKey);
  // The flag is added to those the full initialisation set, so that call has to come first.
  desc.flags = desc.flags | kLoopFlag;
  desc.layer = *flow::kPromptItemLayer;
  SetupSceneObject(handle, GuestPtr<SceneObjectDesc>(scratch.address()));
  SelectSceneObjectNode(handle, node_name);
  SetSceneObjectAnimations(handle, flow::kIntroStartMarker.address(), flow::kIntroEndMarker.address(),
                           flow::kLoopStartMarker.address(), flow::kLoopEndMarker.address());
}

// Forms C and D: the animated object, preset 28, the second bank level and
// three items shown with the values 0, 1, 2, then the layer effects.
void StartAnimObjectWithItems(LayerWorkPtr work, uint32_t node_name, const int32_t (&items)[3]) {
  const SceneHandlePtr handle{stage::AttachSceneLayerBuffer(work, kObjectBufferSize)};
  if (!handle) return;
  CreateAnimObject(handle, node_name);
  object_pool::PushPoolLayout(kPresetAnimCD);
  score::SetSlotBankLevel(*kLayerSlotBankLevelB);
  // The position in items decides the value: {13, 11, 12} gives entry 13 the value 0, entry 11 the
  // value 1 and entry 12 the value 2.
  for (uint32_t value = 0; value < 3; ++value) stage::SetSceneElementObjectFlag(work, items[value], 1, value);
  CreateLayerEffects();
}

void StartLinkSlots(LayerWorkPtr work, int32_t slots) {
  const uint32_t buffer = stage::AttachSceneLayerBuffer(work, 4u * static_cast<uint32_t>(slots));
  // Pushed before the buffer test because EndLinkSlots pops in any case.
  object_pool::PushPoolLayout(kPresetEffects);
  if (buffer == 0u) return;
  // A slot of zero holds no object, so earlier content of the buffer cannot pass for a handle.
  for (int32_t slot = 0; slot < slots; ++slot) *GuestRecord<be_u32>(buffer + 4u * static_cast<uint32_t>(slot)) = 0;
}

void EndLinkSlots(LayerWorkPtr work, int32_t slots) {
  const uint32_t buffer = stage::GetSceneLayerBuffer(work);
  if (buffer != 0u) {
    for (int32_t slot = 0; slot < slots; ++slot) {
      const uint32_t slot_address = buffer + 4u * static_cast<uint32_t>(slot);
      // Detaching takes the slot's address and comes before the clear, which would lose the
      // handle.
      effects::DetachLinkedObject(slot_address);
      *GuestRecord<be_u32>(slot_address) = 0;
    }
  }
  object_pool::PopPoolLayout();
}

// Enables the bank and selects slot 0 as well, where InitLayerSceneObject and
// StartAnimObjectWithItems set just the level.
void BankOnAtLevel(float level) {
  score::SetSlotBankEnabled(1);
  score::SetSlotBankLevel(level);
  score::SelectSlotBankSlot(0);
}

}  // namespace

void StartLayerObjectWithBank(LayerWorkPtr work) {
  const SceneHandlePtr handle{stage::AttachSceneLayerBuffer(work, kObjectBufferSize)};
  // Layout, bank and active flag are set up even without a buffer; only the object needs one.
  object_pool::PushPoolLayout(kPresetWithBank);
  BankOnAtLevel(*kLayerSlotBankLevel);
  object_pool::SetTask11ActiveFlag(1);
  if (handle) CreateObjectFromData(handle, kLayerNodeWithBank.address());
}

void StartLayerObjectWithEffects(LayerWorkPtr work) {
  const SceneHandlePtr handle{stage::AttachSceneLayerBuffer(work, kObjectBufferSize)};
  if (!handle) return;
  CreateObjectFromData(handle, kLayerNodeWithEffects.address());
  object_pool::PushPoolLayout(kPresetEffects);
  CreateLayerEffects();
  BankOnAtLevel(*kLayerSlotBankLevelB);
}

void StartLayerAnimObjectA(LayerWorkPtr work) {
  const SceneHandlePtr handle{stage::AttachSceneLayerBuffer(work, kObjectBufferSize)};
  if (!handle) return;
  CreateAnimObject(handle, kLayerNodeAnimA.address());
  object_pool::PushPoolLayout(kPresetAnimA);
}

void InitLayerSceneObject(LayerWorkPtr work) {
  const SceneHandlePtr handle{stage::AttachSceneLayerBuffer(work, kObjectBufferSize)};
  if (!handle) return;
  CreateAnimObject(handle, kLayerObjectNode.address());
  object_pool::PushPoolLayout(kPresetAnimB);
  score::SetSlotBankLevel(*kLayerSlotBankLevel);
  // ExitLayerSceneObjectB clears this flag again.
  object_pool::SetTask11ActiveFlag(1);
}

void StartLayerAnimObjectC(LayerWorkPtr work) {
  StartAnimObjectWithItems(work, kLayerNodeAnimC.address(), {13, 11, 12});
}

void StartLayerAnimObjectD(LayerWorkPtr work) {
  // Uses the same node as InitLayerSceneObject; entry 15 takes the value 0, entry 13 the value 1
  // and entry 14 the value 2.
  StartAnimObjectWithItems(work, kLayerObjectNode.address(), {15, 13, 14});
}

void StartLayerPreset29(LayerWorkPtr work) {
  stage::AttachSceneLayerBuffer(work, kObjectBufferSize);
  object_pool::PushPoolLayout(kPresetPlain);
}

void StartLayerPreset13(LayerWorkPtr) { object_pool::PushPoolLayout(kPresetAnimA); }

void StartLayerLinkSlots13(LayerWorkPtr work) { StartLinkSlots(work, kLinkSlots13); }

void StartLayerLinkSlots6(LayerWorkPtr work) { StartLinkSlots(work, kLinkSlots6); }

// Attaches no buffer and creates no scene object, so its end has to call ReleaseLayerEffects and
// pop the layout.
void StartLayerEffectsOnly(LayerWorkPtr) {
  object_pool::PushPoolLayout(kPresetEffects);
  CreateLayerEffects();
  BankOnAtLevel(*kLayerSlotBankLevelB);
}

void CopyLayerViewRange(LayerWorkPtr) {
  GuestStackScratch scratch(8);
  const GuestPtr<be_f32> near_distance(scratch.address());
  const GuestPtr<be_f32> far_distance(scratch.address() + 4);
  *near_distance.get() = *math::kZero;
  *far_distance.get() = *math::kZero;
  // Each view is current only between its push and pop: the range is read from view 0 and written
  // to the view that the layer word names.
  views::PushView(0);
  views::GetViewClipRange(near_distance, far_distance);
  views::PopView();
  views::PushView(static_cast<int32_t>(stage::GetSceneLayerWord()));
  // Only the far distance is carried over; the near one comes from a constant, so view 0's near
  // value is dropped.
  views::SetViewClipRange(*draw::kDefaultLayer, *far_distance.get());
  views::PopView();
}

void UpdateLayerObjectAtOrigin(LayerWorkPtr work) {
  GuestStackScratch origin(12);
  for (int32_t axis = 0; axis < 3; ++axis) origin.as<be_f32>()[axis] = *math::kZero;
  flow::SetGamePointA(GuestPtr<be_f32>(origin.address()));
  UpdateLayerObject(work);
}

void UpdateLayerObject(LayerWorkPtr work) {
  const SceneHandlePtr handle = BufferHandle(work);
  if (handle) AdvanceSceneObjectAnimation(handle);
}

void DrawLayerObject(LayerWorkPtr work) {
  const SceneHandlePtr handle = BufferHandle(work);
  if (handle) DrawSceneObject(handle);
}

// Counterpart of a start that pushes a layout and creates nothing, such as StartLayerPreset13.
void EndLayerPreset(LayerWorkPtr) { object_pool::PopPoolLayout(); }

void ExitLayerSceneObjectB(LayerWorkPtr work) {
  object_pool::SetTask11ActiveFlag(0);
  // Flag and layout are undone before the buffer test, so this happens even when there is no
  // object.
  object_pool::PopPoolLayout();
  const SceneHandlePtr handle = BufferHandle(work);
  if (handle) DestroySceneObject(handle);
}

void EndLayerObjectEffects(LayerWorkPtr work) {
  const SceneHandlePtr handle = BufferHandle(work);
  if (handle) DestroySceneObject(handle);
  // Runs whether or not there is a scene object, as the effects live in a block of their own.
  ReleaseLayerEffects();
  object_pool::PopPoolLayout();
}

void EndLayerLinkSlots13(LayerWorkPtr work) { EndLinkSlots(work, kLinkSlots13); }

void EndLayerLinkSlots6(LayerWorkPtr work) { EndLinkSlots(work, kLinkSlots6); }

}  // namespace korvend::scene
