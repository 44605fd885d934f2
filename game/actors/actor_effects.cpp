/*
 * Creates, moves and lets go of the effect objects tied to an actor node, whose handles are kept
 * in the node with 0 for none. Placement data is assembled in guest stack scratch and passed by
 * address, so it lasts no longer than the calling function. The instance effect also takes part in
 * the node's lifetime: attaching it sets the keep bit, and its end callback either drops that bit
 * or, for a held node, frees the slot. Update functions derive the emitter point again from the
 * node's current position, angles and variant, so motion has to be finished before they run.
 */
#include "game/actors/actor_effects.h"

#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/object_sounds.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_objects.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/linked_objects.h"
#include "game/effects/transform_model_effects.h"
#include "game/flow/game_state.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_stack.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr int32_t kNodeFrameEntry = 1;
constexpr uint32_t kInstanceEffect = 1;
constexpr uint32_t kOwnerAttachedInstanceEffect = 2;
constexpr uint32_t kOwnerPlacementWord = 4;
constexpr int32_t kAnyKind = -1;
constexpr int32_t kFinishEffectKind = 18;
constexpr int32_t kAttachedMode = 5;
// The owner kinds' fixed effect ids: class bit 0x1, then 0x2.
constexpr uint32_t kFixedIdsA[2] = {0x02250000u, 0x02250003u};
constexpr uint32_t kFixedIdsB[2] = {0x02260000u, 0x02260003u};
// OnActorInstanceEffectEnd's mask: in use, expire, keep and held cleared.
constexpr uint32_t kEndedMask = 0x78FFFFFFu;

bool IsOwnerKind(const ActorNode& n) { return (n.spawn.kind_mask & kClassOwner) != 0u; }

// Gives the address of the handle field inside the node rather than the handle itself, which is
// what the detach and sound release calls take.
uint32_t SlotAddress(be_u32& slot) { return GuestPtrTo(&slot).address(); }

void SetVec(GuestPtr<be_f32> v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// Rows 0 to 2 of a matrix held in registers; c3 is the translation.
struct MatrixRows {
  // Indexed by row, then column, so c[1][3] is the y of the translation.
  float c[3][4];
};

// The emitter frame: M x T(position) x Rzyx(angles) x T(0, 0, scaleZ x
// offsetFactorZ), M the frame matrix in mode 5 (when `under_frame`), else
// the identity; its translation is the emitter point. Row by row with the
// builders' own steps, so the bits are those of the matrix stack's push,
// translation, three rotations and translation (row 3 is never read).
KORVEND_FMA_CLONES MatrixRows EmitterFrame(const ActorNode& n, bool under_frame) {
  // kind_variant is followed without a check, so the node must have its variant record assigned
  // before any effect is placed.
  const ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(n.kind_variant);
  // Starting from the identity leaves the result in the node's own frame; callers that choose this
  // pass frame_matrix along in the placement instead.
  const be_f32* start = under_frame ? n.frame_matrix : math::IdentityMatrix->data();
  const float px = n.position[0], py = n.position[1], pz = n.position[2];
  const math::SinCosValues z = math::SinCosOfAngle(n.angles[2]);
  const math::SinCosValues y = math::SinCosOfAngle(n.angles[1]);
  const math::SinCosValues x = math::SinCosOfAngle(n.angles[0]);
  const float zero = ClearFloat->get();
  // Distance from the node to its emitter along its own z axis: a scale of 2 and an offset factor
  // of 1.5 give 3.
  const float ahead = v.scale[2] * v.offset_factor_z;
  MatrixRows m;
  for (int r = 0; r < 3; ++r) {
    float c0 = start[4 * r], c1 = start[4 * r + 1], c2 = start[4 * r + 2], c3 = start[4 * r + 3];
    // Comes before the rotations, while c0 to c2 still hold the starting axes; afterwards the
    // position would be applied along the turned ones.
    c3 = c3 + math::matrix_steps::TranslateRowSum(r, c0, c1, c2, px, py, pz);
    // The rotations change the columns in place, so their z, y, x order is part of the result and
    // can't be swapped.
    math::matrix_steps::RotateRowXZ(c0, c1, z.sin, z.cos);
    math::matrix_steps::RotateRowY(c0, c2, y.sin, y.cos);
    math::matrix_steps::RotateRowXZ(c1, c2, x.sin, x.cos);
    // Uses the columns as turned above, which makes the offset point where the actor faces.
    c3 = c3 + math::matrix_steps::TranslateRowSum(r, c0, c1, c2, zero, zero, ahead);
    m.c[r][0] = c0, m.c[r][1] = c1, m.c[r][2] = c2, m.c[r][3] = c3;
  }
  return m;
}

void StoreTranslation(const MatrixRows& m, GuestPtr<be_f32> out) {
  SetVec(out, m.c[0][3], m.c[1][3], m.c[2][3]);
}

// The frame's rotation applied to d, as MatrixTransformVector sums it.
KORVEND_FMA_CLONES void TransformDirection(const MatrixRows& m, GuestPtr<be_f32> d) {
  // All three inputs are copied first, because the result overwrites d. Column 3 is left out,
  // since a direction must not pick up the translation.
  const float x = d[0], y = d[1], z = d[2];
  float o[3];
  for (int r = 0; r < 3; ++r) {
    const float(&c)[4] = m.c[r];
    // Row 0 nests its terms differently from rows 1 and 2. Mathematically they are the same sum,
    // but the rounding differs, so unifying them could change the last bits.
    o[r] = r == 0 ? std::fma(c[0], x, std::fma(c[1], y, c[2] * z)) : std::fma(c[2], z, std::fma(c[0], x, c[1] * y));
  }
  SetVec(d, o[0], o[1], o[2]);
}

// The z of worldPosition in view space, summed as MatrixTransformPoint
// does under the current view's matrix (the top's own copy without a view).
KORVEND_FMA_CLONES float ViewDepth(const ActorNode& n) {
  const GuestPtr<be_f32> view = views::CopyViewMatrix(GuestPtr<be_f32>());
  const be_f32* m = view ? view.get() : math::MatrixTop();
  const float x = n.world_position[0], y = n.world_position[1], z = n.world_position[2];
  // Third row of a row-major matrix: with no rotation, an m[11] of -20 and a world z of 5 give
  // -15. UpdateActorEffectObject takes a negative result as in front of the view.
  return std::fma(m[10].get(), z, std::fma(m[8].get(), x, m[9] * y)) + m[11];
}

// frame x local x T(0, 0, scaleZ x offsetFactorZ), rows 0 to 2: the product
// summed as the matrix multiply does, then the builders' translation step.
KORVEND_FMA_CLONES MatrixRows AttachedFrame(const ActorNode& n) {
  // Relies on local_matrix matching the current position and angles, where EmitterFrame works from
  // those fields directly. frame_matrix is applied whatever the attach mode, so it must hold a
  // usable matrix in mode 0 too.
  const ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(n.kind_variant);
  const be_f32* a = n.frame_matrix;
  const be_f32* b = n.local_matrix;
  const float zero = ClearFloat->get();
  const float ahead = v.scale[2] * v.offset_factor_z;
  MatrixRows m;
  for (int r = 0; r < 3; ++r) {
    const float a0 = a[4 * r], a1 = a[4 * r + 1], a2 = a[4 * r + 2], a3 = a[4 * r + 3];
    float* c = m.c[r];
    for (int j = 0; j < 4; ++j) {
      // Row 3 of local_matrix takes part in the product, so that matrix must be complete even
      // though row 3 of the result is not formed.
      c[j] = std::fma(a3, b[12 + j].get(), std::fma(a2, b[8 + j].get(), std::fma(a1, b[4 + j].get(), a0 * b[j])));
    }
    c[3] = c[3] + math::matrix_steps::TranslateRowSum(r, c[0], c[1], c[2], zero, zero, ahead);
  }
  return m;
}

// The parameter set float the attached effects read, or 0 while no set is
// current.
uint32_t ParamFloatAddress() {
  // Returns an address rather than the value because the link block in UpdateActorEffectObject
  // carries a pointer; AttachActorEffectObject reads through it at once.
  const GuestPtr<object_pool::ParamSetBody> body = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  if (body.address() == 0u) return 0u;
  return body.address() + static_cast<uint32_t>(offsetof(object_pool::ParamSetBody, scene_effect_value));
}

// Placement words 0, the word +20 for owner kinds.
effects::EffectTransformSource& NewPlacement(uint32_t address, const ActorNode& n) {
  effects::EffectTransformSource& s = *GuestRecord<effects::EffectTransformSource>(address);
  // Clears the pointer fields as well, so position, matrix and second stay 0 unless the caller
  // fills them in.
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  if (IsOwnerKind(n)) s.word = kOwnerPlacementWord;
  return s;
}

}  // namespace

void AttachActorInstanceEffect(uint32_t node) {
  ActorNode& n = NodeAt(node);
  // Layout: the placement from 0, the direction at 24 and the point at 40. The placement record
  // must therefore fit in 24 bytes.
  GuestStackScratch scratch(64);
  const uint32_t placement = scratch.address();
  const GuestPtr<be_f32> d(scratch.address() + 24u);
  const GuestPtr<be_f32> p(scratch.address() + 40u);
  effects::EffectTransformSource& s = NewPlacement(placement, n);
  SetVec(d, ClearFloat->get(), ClearFloat->get(), ClearFloat->get());
  SetVec(p, ClearFloat->get(), ClearFloat->get(), ClearFloat->get());
  effects::SetEffectKindMatrix(kNodeFrameEntry, GuestPtrTo(n.frame_matrix).address());
  uint32_t id = kInstanceEffect;
  // In this mode the point already includes the frame, so no matrix is passed. In the others the
  // point is relative to the frame and s.matrix supplies the rest; setting both would apply the
  // frame twice.
  if (n.attach_mode == kAttachedMode) {
    if (IsOwnerKind(n)) id = kOwnerAttachedInstanceEffect;
    StoreTranslation(EmitterFrame(n, true), p);
    s.position = p.address();
  } else {
    StoreTranslation(EmitterFrame(n, false), p);
    s.position = p.address();
    s.matrix = GuestPtrTo(n.frame_matrix).address();
    if (IsOwnerKind(n)) {
      d[2] = UnitFloat->get();
      s.second = d.address();
    }
  }
  const uint32_t object = effects::CreateEffectObject(id, kAnyKind, placement);
  // Stored even when it is 0, so that ReleaseHandlerEffects sees there is nothing to end.
  n.instance_effect = object;
  if (object == 0u) {
    VELA_LOG("actors", spdlog::level::debug,
             "AttachActorInstanceEffect: no effect {} made for node 0x{:08X}; the node is not kept", id, node);
    return;
  }
  // Set before the callback is registered, because OnActorInstanceEffectEnd returns at once for a
  // node without this bit.
  n.node_flags = n.node_flags | kActorKeep;
  effects::SetInstancePair(object, GuestAddressOf<&OnActorInstanceEffectEnd>(), node);
}

void OnActorInstanceEffectEnd(uint32_t node) {
  // Must come before the node is touched: nodes lie inside the pool's work block, so their
  // addresses mean something just as long as the task lives.
  if (!tasks::FindLiveTask(kActorPoolTaskId)) return;
  ActorNode& n = NodeAt(node);
  if ((n.node_flags & kActorKeep) == 0u) return;
  n.instance_effect = 0u;
  // An effect that ends before its node was released finds the node still
  // in the pool's active list: freeing it there would let a spawn link it a
  // second time and close the list into a ring. The node then only stops
  // being kept, and its own release frees it.
  if ((n.node_flags & kActorHeld) == 0u) {
    n.node_flags = n.node_flags & ~kActorKeep;
    return;
  }
  const uint32_t sound = n.spawn.sound_handle;
  // Clears the top bit and the three lowest bits of the high byte and keeps the rest: 0x85000001
  // becomes 0x00000001. With in-use gone, ReleaseAllActors passes over the slot.
  n.node_flags = n.node_flags & kEndedMask;
  if (sound != 0u) audio::ReleaseObjectSound(SlotAddress(n.spawn.sound_handle));
}

void AttachActorEffectObject(uint32_t node) {
  ActorNode& n = NodeAt(node);
  GuestStackScratch scratch(48);
  const GuestPtr<be_f32> position(scratch.address());
  const GuestPtr<be_f32> rotation(scratch.address() + 16u);
  const GuestPtr<be_f32> scale(scratch.address() + 32u);
  // Neutral starting transform; UpdateActorEffectObject supplies the real position, rotation and
  // scale.
  SetVec(position, ClearFloat->get(), ClearFloat->get(), ClearFloat->get());
  SetVec(rotation, ClearFloat->get(), ClearFloat->get(), ClearFloat->get());
  SetVec(scale, UnitFloat->get(), UnitFloat->get(), UnitFloat->get());
  const uint32_t param = ParamFloatAddress();
  const float f = param != 0u ? GuestRecord<be_f32>(param)->get() : ClearFloat->get();
  const ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(n.kind_variant);
  uint32_t id_a = v.effect_id_a;
  uint32_t id_b = v.effect_id_b;
  // Both conditions are needed: on a kind that is not an owner the flag has no effect and the
  // variant's ids stand.
  if ((n.spawn.spawn_flags & kSpawnFixedEffects) != 0u && IsOwnerKind(n)) {
    // Bit 0x1 is looked at first, so a mask of 0x3 gets the A pair.
    const uint32_t* ids = (n.spawn.kind_mask & 0x1u) != 0u ? kFixedIdsA : kFixedIdsB;
    id_a = ids[0];
    id_b = ids[1];
  }
  n.attached_effect =
      effects::CreateHandledEffectObjectD(id_a, id_b, position.address(), rotation.address(), scale.address(), f);
}

// Rebuilds the attached effect's transform from the node and passes it on as a block of addresses.
// out must not be null: the position is written there, and the block then points to it.
KORVEND_FMA_CLONES void UpdateActorEffectObject(uint32_t node, GuestPtr<be_f32> out) {
  ActorNode& n = NodeAt(node);
  const std::array<be_f32, 4>& t = IsOwnerKind(n) ? *ActorAttenuationA : *ActorAttenuationB;
  // Layout: rotation at 0, scale at 32, the fallback parameter at 44 and the four-word link block
  // at 48, which ends exactly at 64.
  GuestStackScratch scratch(64);
  const GuestPtr<be_f32> rotation(scratch.address());
  const GuestPtr<be_f32> scale(scratch.address() + 32u);
  const GuestPtr<be_f32> param_copy(scratch.address() + 44u);
  const uint32_t link = scratch.address() + 48u;
  for (uint32_t i = 0; i < 3; ++i) rotation[i] = n.world_angles[i];
  const float view_z = ViewDepth(n);
  float k;
  if (view_z < ClearFloat->get()) {
    const float d = view_z * FlipFloat->get();
    // Evaluates a = t1 + t2 * d + t3 * d * d, with d the distance in front of the view. For t =
    // (2, 1, 0.5, 0) and d = 2, a is 2, k is 0.5 and the scale is 1. The table must keep a away
    // from zero, since k divides by it.
    const float a = std::fma(std::fma(t[3].get(), d, t[2].get()), d, t[1].get());
    k = UnitFloat->get() - UnitFloat->get() / a;
  } else {
    // At or behind the view plane the distance counts as 0, which leaves t1 alone and joins the
    // other branch without a jump.
    k = UnitFloat->get() - UnitFloat->get() / t[1].get();
  }
  const float s = t[0] * k;
  SetVec(scale, s, s, s);
  StoreTranslation(AttachedFrame(n), out);
  uint32_t param = ParamFloatAddress();
  // Without a parameter set, the block points to a local cleared float, so its fourth word is a
  // readable address in both cases.
  if (param == 0u) {
    param_copy[0] = ClearFloat->get();
    param = param_copy.address();
  }
  // The order is fixed: position, rotation, scale, parameter. The entries are addresses in this
  // scratch block or the caller's memory, so both must stay alive through the call below.
  be_u32* block = GuestRecord<be_u32>(link);
  block[0] = out.address();
  block[1] = rotation.address();
  block[2] = scale.address();
  block[3] = param;
  effects::UpdateObjectLinkMotion(n.attached_effect, link);
}

void UpdateActorInstanceEffect(uint32_t node) {
  ActorNode& n = NodeAt(node);
  GuestStackScratch scratch(80);
  const uint32_t placement = scratch.address();
  const GuestPtr<be_f32> d(scratch.address() + 24u);
  const GuestPtr<be_f32> p(scratch.address() + 40u);
  const GuestPtr<be_f32> w(scratch.address() + 56u);
  effects::EffectTransformSource& s = NewPlacement(placement, n);
  SetVec(d, ClearFloat->get(), ClearFloat->get(), UnitFloat->get());
  SetVec(p, ClearFloat->get(), ClearFloat->get(), ClearFloat->get());
  if (n.attach_mode == kAttachedMode) {
    const MatrixRows m = EmitterFrame(n, true);
    StoreTranslation(m, p);
    if (IsOwnerKind(n)) {
      // No matrix goes with the placement in this mode, so the direction has to be turned by the
      // frame here. The other branch leaves d along z and lets s.matrix accompany it.
      TransformDirection(m, d);
      s.second = d.address();
    }
    s.position = p.address();
    effects::ApplyObjectTransform(n.instance_effect, placement);
    SetVec(w, ClearFloat->get(), ClearFloat->get(), ClearFloat->get());
    flow::GetGamePointA(w);
    // Mirrors x and z and drops the height: a point of (12, 3, -7) becomes (-12, 0, 7).
    // FollowPointA mirrors the same game point for the mode 3 frame.
    SetVec(w, w[0] * FlipFloat->get(), 0.0f, w[2] * FlipFloat->get());
    effects::SetInstancePosition(n.instance_effect, w.address());
    return;
  }
  StoreTranslation(EmitterFrame(n, false), p);
  s.position = p.address();
  s.matrix = GuestPtrTo(n.frame_matrix).address();
  if (IsOwnerKind(n)) s.second = d.address();
  effects::ApplyObjectTransform(n.instance_effect, placement);
}

void AttachActorFinishEffect(uint32_t node) {
  ActorNode& n = NodeAt(node);
  GuestStackScratch scratch(64);
  const GuestPtr<be_f32> m(scratch.address());
  // Translation on top of the identity, so the effect takes the place of the actor but not its
  // rotation. world_position must be up to date when this runs.
  std::memcpy(static_cast<void*>(m.get()), math::IdentityMatrix.get(), 64);
  math::ApplyTranslation(m, GuestPtrTo(n.world_position));
  n.finish_effect = camera::SpawnEffectGroupWithMatrixDefault(kFinishEffectKind, 0u, 0u, m.address());
}

void ReleaseHandlerEffects(uint32_t node) {
  ActorNode& n = NodeAt(node);
  // The handle stays in the node here; it is OnActorInstanceEffectEnd that zeroes it, once the
  // effect has really ended.
  if (n.instance_effect != 0u) effects::MarkInstanceUsed(n.instance_effect, 0);
  if (n.attached_effect != 0u) effects::DetachLinkedObject(SlotAddress(n.attached_effect));
  if (n.finish_effect != 0u) effects::DetachLinkedObject(SlotAddress(n.finish_effect));
}

// Leaves instance_effect alone. The loop sound is also separate from spawn.sound_handle, which the
// instance effect's end callback releases.
void ReleaseHandlerEffectsAndSound(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (n.attached_effect != 0u) effects::DetachLinkedObject(SlotAddress(n.attached_effect));
  if (n.finish_effect != 0u) effects::DetachLinkedObject(SlotAddress(n.finish_effect));
  if (n.loop_sound_handle != 0u) audio::ReleaseObjectSound(SlotAddress(n.loop_sound_handle));
}

}  // namespace korvend::actors
