/*
 * Keeps a working copy of the parameter set in force, which other code reads through
 * GetCurrentParamSet, and a second copy that is made equal to it after each change. Task 55 runs
 * UpdateParamSetBlend, which picks the mode and scene, morphs the working body while a stage event
 * plays, and then copies a whole set if the selected key has changed. The working key links the
 * two steps: the blend leaves it alone, so the copy does not undo the morph while the scene's key
 * stays the same.
 */
#include "game/object_pool/param_sets/current_param_set.h"

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/interpolation.h"
#include "game/object_pool/param_sets/param_set_blend.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::object_pool {
namespace {

constexpr int32_t kGameplayMode = 7;
// The pool key that leaves the flow's stage number in force.
constexpr int32_t kNoPoolSceneKey = -1;

GuestPtr<ParamSetBody> WorkingBody() { return GuestPtrTo(&gCurrentParamSet->body); }

// LerpVec4 works on four floats, so fog_color must be the first of four in a row.
GuestPtr<be_f32> FogColour(GuestPtr<ParamSetBody> body) {
  return GuestPtr<be_f32>(body.address() + uint32_t{offsetof(ParamSetBody, fog_color)});
}

void RefreshPreviousCopy() { *gPreviousParamSet = *gCurrentParamSet; }

// A stage event in play: the working body morphs from the scene's set to
// the next stage's at the event's progress. The working key stays.
void BlendStageEvent(int32_t scene) {
  GuestStackScratch keys(2 * sizeof(be_i32));
  const GuestPtr<be_i32> from_key(keys.address());
  const GuestPtr<be_i32> to_key(keys.address() + 4);
  const GuestPtr<ParamSetBody> from = LookupParamSet(kGameplayMode, scene, from_key);
  const GuestPtr<ParamSetBody> to = LookupParamSet(kGameplayMode, flow::GetNextStageNumber(), to_key);
  // One key means one set, so there is nothing to morph and both copies stay as they are.
  if (from_key->get() == to_key->get()) return;
  const float t = stage_events::GetStageEventFloat();
  const GuestPtr<ParamSetBody> dst = WorkingBody();
  BlendParamSets(dst, from, to, t);
  math::LerpVec4(FogColour(dst), FogColour(from), FogColour(to), t);
  dst->fog_start = BlendParamValue(from->fog_start, to->fog_start, t);
  dst->fog_end = BlendParamValue(from->fog_end, to->fog_end, t);
  dst->fog_density = BlendParamValue(from->fog_density, to->fog_density, t);
  // Switches, indices and counts have no halfway value, so they come from the next stage's set as
  // soon as the blend runs, whatever t is.
  dst->scene_to_render_target = to->scene_to_render_target.get();
  dst->vertex_block_index = to->vertex_block_index.get();
  dst->scene_effect_value = BlendParamValue(from->scene_effect_value, to->scene_effect_value, t);
  if (stage_events::IsStageEventFlagA() != 0) BlendParamSetAuxBlock(dst, from, to, t);
  dst->key_light_slot = to->key_light_slot.get();
  dst->colour7_a = to->colour7_a.get();
  dst->colour7_b = to->colour7_b.get();
  dst->colour7_c = to->colour7_c.get();
  dst->blur_pass_count = to->blur_pass_count.get();
  dst->blur_spread = to->blur_spread.get();
  RefreshPreviousCopy();
}

// The selected set copied whole when its key differs from the working one.
void CopySelectedSet(int32_t mode, int32_t scene) {
  GuestStackScratch key(sizeof(be_i32));
  const GuestPtr<be_i32> key_out(key.address());
  const GuestPtr<ParamSetBody> set = LookupParamSet(mode, scene, key_out);
  CurrentParamSetRecord& current = *gCurrentParamSet;
  const uint32_t selected = static_cast<uint32_t>(key_out->get());
  // During an event from key 3 to key 5 the working key stays 3, so this returns and the morph
  // survives. Once the scene itself selects 5, the set is copied whole.
  if (selected == current.key.get()) return;
  current.key = selected;
  current.body_address = set.address();
  // The body is copied by value, so later blends change the working copy and not the set it came
  // from.
  current.body = *set;
  RefreshPreviousCopy();
}

}  // namespace

GuestGlobal<CurrentParamSetRecord> gCurrentParamSet{"CurrentParamSet", PinnedAt{kCurrentParamSetAddress}};
GuestGlobal<CurrentParamSetRecord> gPreviousParamSet{"PreviousParamSet", PinnedAt{kPreviousParamSetAddress}};

GuestPtr<ParamSetBody> GetCurrentParamSet(GuestPtr<be_u32> key_out) {
  if (key_out) *key_out = gCurrentParamSet->key.get();
  return WorkingBody();
}

// Sets only the vectors to zero; the body's other fields keep what they held.
void ConstructParamSetBody(GuestPtr<ParamSetBody> body) {
  const float fade = math::kZero->get();
  auto fill = [fade](be_f32(&vector)[3]) {
    for (be_f32& v : vector) v = fade;
  };
  for (ParamLightEntry& light : body->lights) {
    fill(light.direction);
    fill(light.position);
  }
  fill(body->shade_vector);
  fill(body->sdcl_eye);
  fill(body->sdcl_scroll_rate);
}

void ConstructParamSetCopies() {
  ConstructParamSetBody(WorkingBody());
  ConstructParamSetBody(GuestPtrTo(&gPreviousParamSet->body));
}

void UpdateParamSetBlend(uint32_t /*work*/) {
  const int32_t mode = app_modes::GetAppMode();
  int32_t scene = flow::GetStageNumber();
  // A pool key other than -1 replaces the stage number for both the blend and the copy.
  if (const int32_t pool_key = object_pool::GetTask11ParamKey(); pool_key != kNoPoolSceneKey) scene = pool_key;
  if (mode == kGameplayMode && stage_events::IsStageEventFlagB() != 0) BlendStageEvent(scene);
  CopySelectedSet(mode, scene);
}

uint32_t CreateParamBlendTask() {
  const tasks::TaskPtr record = tasks::CreateTask(kParamBlendTaskId, 0, kParamBlendTaskGroup);
  if (!record) {
    VELA_LOG("object_pool", spdlog::level::err, "CreateParamBlendTask: no task record for task {}",
             kParamBlendTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(record, 0, GuestAddressOf<&UpdateParamSetBlend>(), 0,
                         GuestAddressOf<&tasks::NullTaskHandler>());
  return 1;
}

void ResetParamSetBlend() {
  std::memset(GuestRecord<uint8_t>(kCurrentParamSetAddress), 0, kParamSetCopiesBytes);
  // The clear leaves a key of 0, which would match a lookup that gives 0 and make CopySelectedSet
  // skip the copy, leaving an empty body. The no-set key is written after the clear for that
  // reason.
  gCurrentParamSet->key = kNoParamSetKey;
  ResetParamSetOverride();
  // Run directly so that the working body is filled before this returns, and after the override is
  // reset so that an old forced index does not steer the lookup.
  UpdateParamSetBlend(0);
}

}  // namespace korvend::object_pool
