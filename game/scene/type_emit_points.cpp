#include "game/scene/type_emit_points.h"

#include "game/flow/ltet_points.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/actors/actor_kind_flags.h"
#include "game/effects/effect_objects.h"
#include "game/effects/one_frame_model_effects.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/effects/linked_objects.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/model_mount_matrix.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::scene {
namespace {

// The LTET list that fired points offer their position to.
constexpr int32_t kEmitLightList = 1;

struct EmitScratch {
  be_f32 frame[16];
  be_f32 point[3];
  be_f32 local_z[3];
  be_f32 direction[3];
  be_f32 light_point[3];
  be_f32 countdown_vector[3];
  effects::EffectTransformSource source;
};

GuestPtr<be_f32> Floats(be_f32* host) { return GuestPtrTo(host); }
uint32_t AddressOf(const be_f32* host) { return vela::GuestMemory::GuestAddress(host); }

// The frame a point fires from: the mount frame of node 49 for the mounted
// types (the owner matrix unchanged when the owner names no overrides or
// either search fails), else the owner matrix itself.
uint32_t FireFrame(ModelInstance& instance, ModelUpdateParams& owner, EmitScratch& s) {
  if (!TypeEmitsFromMount(instance.type)) return AddressOf(owner.matrix);
  math::MatrixPushLoadUnchecked(Floats(owner.matrix));
  if (owner.overrides) ApplyMountMatrix(owner.overrides, instance.model);
  math::MatrixStore(Floats(s.frame));
  math::MatrixPop();
  return AddressOf(s.frame);
}

void SpawnGroupAlongZ(uint32_t frame, TypeEmitPoint& point, EmitScratch& s) {
  math::MatrixPushLoadUnchecked(GuestPtr<be_f32>(frame));
  math::MatrixTransformPointAlt(Floats(s.point), Floats(point.offset));
  s.local_z[0] = *math::kZero;
  s.local_z[1] = *math::kZero;
  s.local_z[2] = *kEmitDirectionZ;
  math::MatrixTransformVector(Floats(s.direction), Floats(s.local_z));
  math::MatrixPop();
  const float length = *kEmitLength;
  for (be_f32& d : s.direction) d = d * length;
  camera::SpawnEffectGroup(kEmitEffectGroupKind, AddressOf(s.point), AddressOf(s.direction), 1);
}

void FirePoint(ModelInstance& instance, ModelUpdateParams& owner, uint32_t kind_flags, TypeEmitPoint& point,
               EmitScratch& s) {
  instance.countdown = *kEmitCountdownStart;
  const uint32_t frame = FireFrame(instance, owner, s);
  if (kind_flags & kActorKindMatrixEffect) {
    effects::SpawnEffectObjectAtMatrix(frame, AddressOf(point.offset), point.factor);
  } else if (kind_flags & kActorKindEffectGroup) {
    SpawnGroupAlongZ(frame, point, s);
  }
  if (instance.flags & kModelKindA) {
    // The light follows the owner's own frame, also where the point fired
    // from the mount.
    math::MatrixPushLoad(Floats(owner.matrix));
    math::MatrixTransformPoint(Floats(s.light_point), Floats(point.offset));
    flow::OfferLtetLight(kEmitLightList, Floats(s.light_point));
    math::MatrixPop();
  }
}

// The countdown object lives while the countdown is above zero. Whole steps
// from a start that is not a whole number never meet zero exactly, so
// anything not above zero ends it.
void StepCountdown(ModelInstance& instance, ModelUpdateParams& owner, TypeEmitPoint& point, EmitScratch& s) {
  s.countdown_vector[0] = *math::kZero;
  s.countdown_vector[1] = *kCountdownVectorY;
  s.countdown_vector[2] = *kCountdownVectorZ;
  s.source = {};
  s.source.position = AddressOf(point.offset);
  s.source.second = AddressOf(s.countdown_vector);
  s.source.matrix = AddressOf(owner.matrix);
  const uint32_t source = GuestPtrTo(&s.source).address();

  const bool running = float{instance.countdown} > float{*math::kZero};
  if (instance.countdown_slot == 0u && running) {
    instance.countdown_slot = effects::CreateEffectObject(kCountdownEffectId, -1, source);
  } else if (running) {
    effects::ApplyObjectTransform(instance.countdown_slot, source);
    instance.countdown = float{instance.countdown} - float{*math::kOne};
  } else {
    effects::MarkInstanceUsed(instance.countdown_slot, 0);
    instance.countdown_slot = 0u;
  }
}

}  // namespace

bool TypeEmitsFromMount(int32_t type) {
  if (type == 10) return true;
  return type >= 19 && type <= 30 && type != 27;
}

void UpdateTypeEmitPoints(GuestPtr<ModelInstance> instance, GuestPtr<TypeEmitSlot> slot,
                          GuestPtr<ModelUpdateParams> owner) {
  if (!instance || !slot || slot->list == 0u) return;
  const uint32_t kind_flags = actors::GetActorKindFlags(owner->actor_kind);
  TypeEmitPoint* point = GuestRecord<TypeEmitPoint>(slot->list);
  if (point->marker == -1) return;

  GuestStackScratch scratch(sizeof(EmitScratch));
  EmitScratch& s = *scratch.as<EmitScratch>();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  const bool fire = (uint32_t{owner->flags} & kParamsFireEmitPoint) != 0u;
  for (int32_t k = 0;; ++k, ++point) {
    if (fire && k == owner->emit_index) FirePoint(*instance, *owner, kind_flags, *point, s);
    if (instance->flags & kModelKindA) {
      StepCountdown(*instance, *owner, *point, s);
      return;
    }
    if (point[1].marker == -1) return;
  }
}

}  // namespace korvend::scene
