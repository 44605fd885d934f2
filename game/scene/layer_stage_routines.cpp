/*
 * Switches the scene layer's entries on and off, restarts their model instances, sets view clip
 * ranges and brings up or ends the buffers of the link-slot modes. The routines keep no state of
 * their own here: they act through the layer's work record, the pushed view, the pool layout and
 * the slot bank. A link-slot start has to be paired with the exit for the same slot count, which
 * also releases the sprite package the start loaded. The distance-band update works everything out
 * from the current layer frame and needs no earlier call.
 */
#include "game/scene/layer_stage_routines.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/draw/image_constants_draw.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/score/slot_bank_operations.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/views/view_values.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_effects.h"
#include "game/scene/layer_object_handlers.h"
#include "game/scene/layer_timelines.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_package_load.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::scene {
namespace {

// To switch an entry on is to show its object with a value; off hides it.
void SwitchEntry(LayerWorkPtr work, int32_t entry, bool on, uint32_t value) {
  stage::SetSceneElementObjectFlag(work, entry, on ? 1 : 0, value);
}

// The value handed over with an entry is its own number, so entry 2 is shown with value 2.
void SwitchEntries012On(LayerWorkPtr work) {
  for (int32_t entry = 0; entry < 3; ++entry) SwitchEntry(work, entry, true, static_cast<uint32_t>(entry));
}

// Sets the entry's model instance up again for its own type in `mode`.
void RestartEntryInstance(LayerWorkPtr work, int32_t entry, int32_t mode) {
  // An entry word of 0 means there is no instance to set up; the restart is skipped, but the
  // callers still switch the entry on.
  const GuestPtr<ModelInstance> instance(stage::GetSceneLayerEntryWord(work, entry));
  if (!instance) return;
  ReinitModelInstance(instance, GetModelInstanceType(instance), mode, 0);
}

// Starts a link-slot mode: sprite package 7, a buffer of `words` cleared
// words and task 11's preset.
void InitLinkSlots(LayerWorkPtr work, uint32_t words) {
  sprites::LoadSpritePackage(kLayerLinkSlotPackage);
  // The buffer size is in bytes: 13 words ask for 52, 6 words for 24.
  const uint32_t buffer = stage::AttachSceneLayerBuffer(work, 4u * words);
  // The layout is pushed before the buffer test, so the preset is in place even when no buffer
  // could be had.
  object_pool::PushPoolLayout(kLayerLinkSlotPreset);
  if (buffer == 0u) return;
  be_u32* slots = GuestRecord<be_u32>(buffer);
  for (uint32_t k = 0; k < words; ++k) slots[k] = 0u;
}

}  // namespace

void ApplyLayerViewClipRange(LayerWorkPtr) {
  // The clip range goes to the pushed view, so it must be set between push and pop.
  views::PushView(static_cast<int32_t>(stage::GetSceneLayerWord()));
  views::SetViewClipRange(*kSpeedFollowFraction, *kLayerFarClip);
  views::PopView();
}

void ExitPlacedObjectsLayer(LayerWorkPtr) {
  ReleaseLayerEffects();
  object_pool::PopPoolLayout();
}

void RestartLayerInstance2(LayerWorkPtr work) {
  RestartEntryInstance(work, 2, 1);
  SwitchEntries012On(work);
}

void RestartLayerInstances012(LayerWorkPtr work) {
  for (int32_t entry = 0; entry < 3; ++entry) RestartEntryInstance(work, entry, 3);
  SwitchEntries012On(work);
}

void ShowLayerEntries012(LayerWorkPtr work) { SwitchEntries012On(work); }

void RestartLayerInstance22(LayerWorkPtr work) {
  RestartEntryInstance(work, 22, 1);
  SwitchEntry(work, 22, true, 0);
}

void ShowLayerEntry22(LayerWorkPtr work) { SwitchEntry(work, 22, true, 0); }

void ShowLayerEntryByGameValue(LayerWorkPtr work) {
  // A value of 6 picks entry 7, a value of 7 picks entry 6; the entry not picked is left as it
  // was.
  stage::SetSceneElementDisabled(work, flow::GetGameValueC() < 7 ? 7 : 6, 1);
}

void SetSceneLayerMarker(LayerWorkPtr work) {
  if (work) work->use_clamped_pair = 1;
}

void ExitLayerSceneObject(LayerWorkPtr work) {
  const uint32_t buffer = stage::GetSceneLayerBuffer(work);
  // Without a buffer there is no object to destroy, but the layout is popped all the same, so this
  // exit belongs to a mode whose start pushed one.
  if (buffer != 0u) DestroySceneObject(SceneHandlePtr(buffer));
  object_pool::PopPoolLayout();
}

void UpdateLayerDistanceBands(LayerWorkPtr work) {
  const int32_t t = GetSceneLayerFrame();
  // Each entry keeps its value whether on or off; the band decides which
  // pair is on.
  struct Switch {
    int32_t entry;
    uint32_t value;
    int32_t band;
  };
  static constexpr Switch kSwitches[] = {{0, 1, 0}, {1, 0, 0}, {4, 1, 1}, {2, 0, 1}, {3, 1, 2}, {5, 0, 2}};
  // Frame 1240 is still band 0, 1241 starts band 1 and 1600 band 2, where entries 3 and 5 are on.
  // Band 3, from 2310, matches no row, so all six entries go off.
  const int32_t band = t <= 1240 ? 0 : t <= 1599 ? 1 : t <= 2309 ? 2 : 3;
  for (const Switch& s : kSwitches) SwitchEntry(work, s.entry, s.band == band, s.value);

  // This span does not follow the bands: it begins inside band 0 at frame 901 and ends together
  // with band 2.
  score::SetSlotBankSlotValues(t >= 901 && t <= 2309 ? 1024u : 512u);

  // The view call writes through guest pointers, so both floats need guest stack memory, near at
  // +0 and far at +4.
  GuestStackScratch range(8);
  const GuestPtr<be_f32> near_distance(range.address());
  const GuestPtr<be_f32> far_distance(range.address() + 4u);
  *near_distance = *math::kZero;
  *far_distance = *math::kZero;
  views::PushView(0);
  views::GetViewClipRange(near_distance, far_distance);
  views::PopView();
  // A null work record falls back to view 0. Only the far distance read above is carried over.
  views::PushView(work ? int32_t{work->view_id} : 0);
  views::SetViewClipRange(*draw::kDefaultLayer, *far_distance);
  views::PopView();
}

void InitLayerLinkSlots13(LayerWorkPtr work) { InitLinkSlots(work, 13); }

void ExitLayerLinkSlots13(LayerWorkPtr work) {
  // The slots are ended before the sprite package is released, the reverse of the start, which
  // loads the package first.
  EndLayerLinkSlots13(work);
  sprites::ReleaseSpritePackage(kLayerLinkSlotPackage);
}

void InitLayerLinkSlots6(LayerWorkPtr work) { InitLinkSlots(work, 6); }

void ExitLayerLinkSlots6(LayerWorkPtr work) {
  EndLayerLinkSlots6(work);
  sprites::ReleaseSpritePackage(kLayerLinkSlotPackage);
}

uint32_t LookupStageValueTable(int32_t key, int32_t column) {
  // Tested ahead of the scan because column indexes row.values directly.
  if (column < 0 || column > 4) {
    VELA_LOG("scene", spdlog::level::warn, "LookupStageValueTable: column {} outside 0..4 (key {})", column, key);
    return 0;
  }
  for (const StageValueRow& row : *StageValueTable) {
    // A row with key 0 ends the table early, so a lookup of key 0 answers 0.
    if (row.key == 0) break;
    if (row.key == key) return row.values[column];
  }
  return 0;
}

}  // namespace korvend::scene
