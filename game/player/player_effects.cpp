/*
 * Keeps a record's attached effect objects in step with its flags. Each slot holds an object
 * handle, with zero meaning empty, and the same code both creates a missing object and refreshes
 * an existing one. The aura and the status effects exclude each other: the aura is dropped when
 * status begins, and the status slots are emptied when it ends. Growth values rise while the
 * status effects exist and return to their start values afterwards.
 */
#include "game/player/player_effects.h"

#include "game/audio/sound_calls.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/object_flags.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_model_instance.h"
#include "game/scene/model_instance_access.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cstring>

namespace korvend::player {
namespace {

constexpr uint32_t kShownInstanceFlags = 0x1078C;
constexpr uint32_t kAuraCue = 0x10025;
constexpr int32_t kEffectCView = 8;
constexpr uint32_t kRosterEffectA = 0x21F0000;
constexpr uint32_t kRosterEffectB = 0x2200000;
constexpr uint32_t kLocalEffectA = 0x2140000;
constexpr uint32_t kLocalEffectB = 0x2150000;
constexpr uint32_t kLocalEffectC = 0x2160000;

uint32_t Address(const be_u32& slot) { return GuestPtrTo(&slot).address(); }

// Zeroing the slot lets KeepEffect create a fresh object next time and makes repeated calls
// harmless.
void DetachSlot(be_u32& slot) {
  if (slot == 0u) return;
  effects::DetachLinkedObject(Address(slot));
  slot = 0u;
}

float Param(const PlayerRecord& r, StageParam k) { return r.motion_params.words[k]; }

void UpdateAura(PlayerRecord& r) {
  const GuestPtr<be_f32> matrix = GuestPtrTo(r.model_matrix);
  const bool status = (r.flags & kPlayerStatus) != 0;
  // With no aura and no status, a request creates one. An existing aura follows the model matrix
  // until its object flag is set or status begins, and either of those detaches it.
  if (r.aura_object == 0u && !status) {
    if ((r.flags & kPlayerAuraWanted) == 0) return;
    r.aura_object = effects::CreateModelEffectObjectB(matrix);
    r.aura_timer = *math::kZero;
    audio::PlaySound(kAuraCue);
    return;
  }
  if (effects::IsObjectFlagSet(r.aura_object) == 0 && !status) {
    effects::SetEffectStateParams(r.aura_object, 0, 0, matrix);
    return;
  }
  effects::DetachLinkedObject(Address(r.aura_object));
  r.aura_object = 0u;
}

// The effect's object: kept in place with `params` when it exists, else
// made from the matrix and then given `params` without a matrix.
struct EffectMake {
  GuestPtr<be_f32> matrix;
  uint32_t local_word;
  int32_t layer;
};

// Runs on each frame of the status, so an existing object gets the current matrix again. If
// creation returns zero the slot stays empty and the next call tries once more.
void KeepEffect(be_u32& slot, uint32_t kind, uint32_t params, const EffectMake& make) {
  if (slot != 0u) {
    effects::SetEffectStateParams(slot, 0, params, make.matrix);
    return;
  }
  slot = effects::CreateHandledEffectObjectB(kind, make.matrix, make.local_word, make.layer);
  if (params != 0u && slot != 0u) effects::SetEffectStateParams(slot, 0, params, GuestPtr<be_f32>());
}

void UpdateRosterEffects(PlayerRecord& r, const EffectMake& make) {
  KeepEffect(r.effect_a, kRosterEffectA, 0, make);
  KeepEffect(r.effect_b, kRosterEffectB, 0, make);
}

// The struct is passed by value, but its matrix pointer still refers to the caller's scratch copy.
void UpdateLocalEffects(PlayerRecord& r, EffectMake make) {
  *GuestRecord<be_u32>(make.local_word) = 1u;
  KeepEffect(r.effect_a, kLocalEffectA, kEffectParamsA.address(), make);
  KeepEffect(r.effect_b, kLocalEffectB, 0, make);
  views::PushView(kEffectCView);
  // Overwrites the shared scratch matrix with one taken from the view, so effects A and B, which
  // use the model matrix, must be handled before this.
  views::CopyInverseViewMatrix(make.matrix);
  views::PopView();
  math::ApplyTranslationXYZ(make.matrix, *math::kZero, *math::kZero, *kEffectCDepth);
  KeepEffect(r.effect_c, kLocalEffectC, kEffectParamsC.address(), make);
  const float radius = r.effect_radius;
  // Grows with the square of the radius from a base of one, up to the limit. With a radius of 2
  // and a scale of 0.25 the result before the limit is 2.
  r.effect_size = std::min(radius * radius * *kAuraSizeScale + *math::kOne, float{*kAuraSizeLimit});
}

void UpdateStatusEffects(PlayerRecord& r) {
  // Holds a copy of the model matrix with one extra word right behind it. The copy matters because
  // the local path rewrites the matrix, and the record's own must stay as it is.
  GuestStackScratch scratch(sizeof(r.model_matrix) + sizeof(be_u32));
  std::memcpy(scratch.as<uint8_t>(), r.model_matrix, sizeof(r.model_matrix));
  const uint32_t local_word = scratch.address() + sizeof(r.model_matrix);
  *GuestRecord<be_u32>(local_word) = 0u;
  const EffectMake make{GuestPtr<be_f32>(scratch.address()), local_word, r.effect_base - 1};
  if ((r.flags & kPlayerLocal) != 0) {
    UpdateLocalEffects(r, make);
  } else {
    UpdateRosterEffects(r, make);
  }
  // Growth waits until effect A exists. Each step is capped, so 0.9 plus 0.2 with a limit of 1
  // gives 1.
  if (r.effect_a != 0u) {
    r.grow_b = std::min(r.grow_b + Param(r, kGrowBStep), Param(r, kGrowBLimit));
    r.grow_a = std::min(r.grow_a + Param(r, kGrowAStep), Param(r, kGrowALimit));
  }
}

// Called on each update without status, so it also sets the growth start values before the first
// status begins.
void EndStatusEffects(PlayerRecord& r) {
  DetachSlot(r.effect_a);
  DetachSlot(r.effect_b);
  DetachSlot(r.effect_c);
  r.grow_b = Param(r, kGrowBStart);
  r.grow_a = Param(r, kGrowAStart);
}

}  // namespace

void UpdatePlayerEffects(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  const GuestPtr<scene::ModelInstance> instance(r.model_instance);
  if ((r.flags & kPlayerShowRequest) != 0) scene::SetModelInstanceFlags(instance, kShownInstanceFlags);
  // Comes after the show request, so leaving wins when both flags are set in one frame.
  if ((r.flags & kPlayerLeaving) != 0) scene::ClearModelInstanceFlags(instance, kShownInstanceFlags);
  UpdatePlayerModelInstance(record);
  UpdateAura(r);
  if ((r.flags & kPlayerStatus) != 0) {
    UpdateStatusEffects(r);
  } else {
    EndStatusEffects(r);
  }
  // Both requests last for one update; they are cleared last so that the steps above can still see
  // them.
  r.flags = r.flags & ~(kPlayerShowRequest | kPlayerLeaving);
}

void ReleasePlayerLinkedObjects(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  effects::DetachLinkedObject(Address(r.aura_object));
  // The per-frame step empties the three status slots alone, so the trail and wreck effects are
  // detached here.
  for (be_u32* slot : {&r.effect_a, &r.effect_b, &r.effect_c, &r.trail_effect, &r.wreck_effect}) DetachSlot(*slot);
}

}  // namespace korvend::player
