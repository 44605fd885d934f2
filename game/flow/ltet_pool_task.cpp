/*
 * Sets up the light pool and advances it once per update. Each update first applies the lights
 * named by the current parameter set, then aims the low entries it did not name at black, and then
 * steps every fade in the active list. That order lets an entry armed for sinking take its first
 * step in the same update. The init handler builds the node lists before it resets the entries,
 * since the reset already switches entry 0 on.
 */
#include "game/flow/ltet_pool_task.h"

#include "game/flow/light_set_stack.h"

#include "game/flow/image_constants_game_state.h"
#include "game/flow/ltet_points.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/math/interpolation.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/score/shadow_receivers.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::flow {

namespace {

static_assert(sizeof(object_pool::ParamLightEntry) == sizeof(be_u32) + sizeof(LtetLightBlock),
              "a parameter-set light is an entry index and a light block");


LtetLightBlock DefaultLight() {
  LtetLightBlock block;
  std::memset(static_cast<void*>(&block), 0, sizeof(block));
  const float k0 = math::kZero->get();
  const float k1 = math::kOne->get();
  block.type = kLtetDirectionalLight;
  block.direction[0] = kPointScaleY->get();
  block.direction[1] = math::kCentringFactor->get();
  block.direction[2] = scene::kMirrorFactor->get();
  for (int i = 0; i < 4; ++i) {
    block.diffuse[i] = k1;
    block.specular[i] = k1;
    block.hemisphere[i] = k0;
    block.ambient[i] = k0;
  }
  // Unlike the diffuse colour, the default specular has its fourth component cleared.
  block.specular[3] = k0;
  return block;
}

void ResetLightSetStack(LtetPool& pool) {
  pool.entry_table = GuestPtr<LtetEntry>(kLtetEntryTableAddress);
  pool.reserved = 0;
  ResetContextStack();
}

// The parameter-set body is another subsystem's data: at most its 29
// records are read, and an index beyond the table is skipped.
void ApplyParamSetLights(uint8_t (&marks)[kLtetParamSetEntryCount]) {
  GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  // Without a set no entry is marked, so all the low entries sink towards black.
  if (!set) return;
  object_pool::ParamSetBody& body = *set.get();
  for (object_pool::ParamLightEntry& light : body.lights) {
    const uint32_t entry = light.slot.get();
    if (entry == object_pool::kParamSetLightEnd) return;
    if (entry >= kLtetEntryCount) {
      static bool logged = false;
      if (logged) continue;
      logged = true;
      VELA_LOG("flow", spdlog::level::warn, "parameter-set light names entry {}, outside 0..{}; skipped", entry,
               kLtetEntryCount - 1);
      continue;
    }
    SetLtetEntryActive(entry, 1);
    // The record holds the entry index followed by a complete light block that begins at its kind
    // field; the size assertion above backs this cast.
    auto* block = reinterpret_cast<LtetLightBlock*>(&light.kind);
    // Zero frames replace the current block and clear the fade, so a light that had been sinking
    // is back at full strength at once.
    SetLtetEntryTarget(entry, GuestPtrTo(block), 0);
    // Entries above the marked range are lit as well, but they are not swept by
    // SinkUnmarkedEntries when a later set leaves them out.
    if (entry < kLtetParamSetEntryCount) marks[entry] = 1;
  }
}

// Re-armed every frame while unnamed, so the light closes 1/30 of its
// distance to black per frame and this path never switches it off.
void SinkUnmarkedEntries(const uint8_t (&marks)[kLtetParamSetEntryCount]) {
  LtetPool& pool = *gLtetPool;
  for (int i = 0; i < kLtetParamSetEntryCount; ++i) {
    if (marks[i]) continue;
    LtetEntry& e = pool.entries[i];
    // Copies type and geometry so that only the colours move.
    e.target = e.current;
    e.flags = (e.flags.get() & ~kLtetFadingIn) | kLtetFadingOut;
    WriteLtetBlackPattern(e.target);
    // Setting the full count again each frame keeps the step at 29/30: a colour of 1.0 becomes
    // about 0.967, then 0.934, and never reaches the end of the fade.
    e.fade_frames = kLtetSinkFrames;
  }
}

// Fields move towards the target by 1 - f; current x f + target x (K1 - f)
// for direction and position, target + (current - target) x f for the rest.
void BlendTowards(be_f32* current, const be_f32* target, int count, float f, float k1) {
  for (int i = 0; i < count; ++i) current[i] = current[i].get() * f + target[i].get() * (k1 - f);
}

void BlendScalar(be_f32& current, const be_f32& target, float f) {
  current = target.get() + (current.get() - target.get()) * f;
}

void LerpColour(be_f32* current, be_f32* target, float f) {
  GuestPtr<be_f32> out = GuestPtrTo(current);
  // The current colour is both an input and the output.
  math::LerpVec4(out, GuestPtrTo(target), out, f);
}

void StepFade(uint32_t index, LtetEntry& e) {
  const int32_t n = e.fade_frames.get();
  // Since n counts down, the steps towards a fixed target are equal. From 1.0 to 0 with n = 4 the
  // factors 3/4, 2/3, 1/2 and 0 give 0.75, 0.5, 0.25 and 0. The caller guarantees n > 0, which the
  // division needs.
  const float f = static_cast<float>(n - 1) / static_cast<float>(n);
  const float k1 = math::kOne->get();
  LtetLightBlock& cur = e.current;
  LtetLightBlock& tgt = e.target;
  // The current type picks the fields to blend; a different type in the target takes over with the
  // final copy.
  switch (cur.type.get()) {
    case kLtetPointLight:
      BlendTowards(cur.position, tgt.position, 3, f, k1);
      BlendScalar(cur.near_distance, tgt.near_distance, f);
      BlendScalar(cur.far_distance, tgt.far_distance, f);
      LerpColour(cur.diffuse, tgt.diffuse, f);
      LerpColour(cur.specular, tgt.specular, f);
      break;
    case kLtetDirectionalLight:
      BlendTowards(cur.direction, tgt.direction, 3, f, k1);
      LerpColour(cur.diffuse, tgt.diffuse, f);
      LerpColour(cur.specular, tgt.specular, f);
      LerpColour(cur.hemisphere, tgt.hemisphere, f);
      LerpColour(cur.ambient, tgt.ambient, f);
      break;
    default:
      break;
  }
  e.fade_frames = n - 1;
  if (n - 1 >= 1) return;
  // The whole copy removes rounding left by the blends and brings over the fields that were not
  // blended.
  e.current = e.target;
  // The fade-out flag has to be read before the next line clears it.
  if (e.flags.get() & kLtetFadingOut) SetLtetEntryActive(index, 0);
  e.flags = e.flags.get() & ~kLtetFading;
}

// The successor is taken before the step may switch its entry off, so every
// entry active when the walk reaches it is stepped exactly once.
void StepActiveFades() {
  LtetPool& pool = *gLtetPool;
  GuestPtr<LtetNode> node = pool.active_head;
  while (node) {
    // Switching an entry off points its node's next into the free list, so reading it after the
    // step would lead the walk out of the active list.
    const GuestPtr<LtetNode> next = node->next;
    const uint32_t index = node->entry.get();
    LtetEntry& e = LtetEntryForRead(index);
    if (e.fade_frames.get() > 0) StepFade(index, e);
    node = next;
  }
}

}  // namespace

void CreateLtetPoolTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kLtetPoolTaskId, 0, kLtetPoolTaskGroup);
  const uint32_t null_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, GuestAddressOf<&LtetPoolTaskInit>(), GuestAddressOf<&LtetPoolTaskUpdate>(),
                         null_handler, null_handler);
  // LtetTaskInit allocates entries from the pool, so LtetPoolTaskInit must have run before it; run
  // later, it would wipe those allocations.
  CreateLtetTask();
}

void LtetPoolTaskInit() {
  LtetPool& pool = *gLtetPool;
  // Clears the entries' node pointers too, so the reset below finds no entry linked and does not
  // touch stale nodes.
  std::memset(static_cast<void*>(pool.entries), 0, sizeof(pool.entries));
  std::memset(static_cast<void*>(pool.nodes), 0, sizeof(pool.nodes));
  pool.free_head = GuestPtrTo(&pool.nodes[0]);
  pool.active_head = GuestPtr<LtetNode>();
  pool.active_tail = GuestPtr<LtetNode>();
  // Chains one node per entry into the free list; the last node's next stays null from the
  // clearing above.
  for (int k = 1; k < kLtetEntryCount; ++k) {
    pool.nodes[k].previous = GuestPtrTo(&pool.nodes[k - 1]);
    pool.nodes[k - 1].next = GuestPtrTo(&pool.nodes[k]);
  }
  ResetLtetEntries();
  ResetLightSetStack(pool);
}

// Allocation and kind bits survive, so owners keep their entries while every light returns to the
// default and its node to the free list.
void ResetLtetEntries() {
  const LtetLightBlock light = DefaultLight();
  for (uint32_t i = 0; i < kLtetEntryCount; ++i) {
    SetLtetEntryActive(i, 0);
    LtetEntry& e = gLtetPool->entries[i];
    e.target = light;
    e.flags = e.flags.get() & ~kLtetFading;
    e.fade_frames = 0;
    e.current = light;
  }
  // Entry 0 is the main light named by the light set that ResetContextStack installs, so it has to
  // be on.
  SetLtetEntryActive(0, 1);
}

void LtetPoolTaskUpdate() {
  uint8_t marks[kLtetParamSetEntryCount] = {};
  ApplyParamSetLights(marks);
  SinkUnmarkedEntries(marks);
  StepActiveFades();
  GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  // Runs after the fades, when the pool's current blocks have been stepped for this update.
  if (set) score::UpdateSlotFrameLights(set->key_light_slot.get());
}

}  // namespace korvend::flow
