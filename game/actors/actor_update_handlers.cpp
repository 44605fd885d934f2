#include "game/actors/actor_update_handlers.h"

#include "game/actors/actor_effects.h"
#include "game/actors/actor_frames.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/camera/state/option_forwards.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/linked_objects.h"
#include "game/flow/ltet_points.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/view_projection.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr int32_t kFlightRange = 1;  // kind_values index
constexpr int32_t kEndRadius = 2;
constexpr uint32_t kLoopCue = 0x10083u;
constexpr int32_t kScannedKind = 2;
constexpr int32_t kLtetCategory = 0;
constexpr uint32_t kStickyEffectMode = 2;

bool Held(const ActorNode& n) { return (n.node_flags & kActorHeld) != 0u; }
bool Finished(const ActorNode& n) { return (n.node_flags & kActorFinished) != 0u; }
uint32_t SlotAddress(be_u32& slot) { return GuestPtrTo(&slot).address(); }

void EndFlight(uint32_t node, ActorNode& n) {
  n.node_flags = n.node_flags | kActorFinished;
  n.speed = ClearFloat->get();
  n.acceleration = ClearFloat->get();
  if (n.attached_effect != 0u) effects::DetachLinkedObject(SlotAddress(n.attached_effect));
  AttachActorFinishEffect(node);
}

KORVEND_FMA_CLONES void UpdateLoopSound(ActorNode& n, float r, GuestPtr<be_f32> p) {
  if (!(r < ActorNearDistance->get())) {
    if (n.loop_sound_handle != 0u) audio::ReleaseObjectSound(SlotAddress(n.loop_sound_handle));
    return;
  }
  const float u = std::max(r - ActorFarDepth->get(), ClearFloat->get());
  const float volume = -std::fma(u, ActorVolumeSlope->get(), -UnitFloat->get());
  if (n.loop_sound_handle == 0u) {
    n.loop_sound_handle = audio::PlaySoundCounted(kLoopCue, volume);
    return;
  }
  audio::SetObjectSoundVolume(n.loop_sound_handle, volume);
  if (camera::ForwardOptionQuery() != 0u) {
    math::ViewTransformPoint(GuestPtrTo(n.position), p);
    audio::SoundHelperForward(n.loop_sound_handle, p);
  }
}

KORVEND_FMA_CLONES void Linger(ActorNode& n, GuestStackScratch& scratch) {
  const GuestPtr<be_f32> d(scratch.address());
  const GuestPtr<be_f32> m(scratch.address() + 16u);
  const uint32_t word = scratch.address() + 80u;
  for (uint32_t i = 0; i < 3; ++i) d[i] = ClearFloat->get();
  player::PlayerGetPosition(d);
  for (uint32_t i = 0; i < 3; ++i) d[i] = d[i] - n.world_position[i];
  const float r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  UpdateLoopSound(n, r, d);
  n.linger_time = n.linger_time + n.time_step;
  const float end_radius = n.spawn.kind_values[kEndRadius];
  if (!(n.linger_time > ActorBlendPad->get())) {
    const float r0 = KindOf(n).radius;
    n.radius = std::fma(end_radius - r0, n.linger_time * ActorRate->get(), r0);
  }
  if (!(n.linger_time < ActorExpirePhase->get())) n.node_flags = n.node_flags | kActorExpire;
  // The placement goes nowhere without a finish effect (the setter ignores
  // a null object).
  if (n.finish_effect == 0u) return;
  std::memcpy(static_cast<void*>(m.get()), math::IdentityMatrix.get(), 64);
  math::ApplyTranslation(m, GuestPtrTo(n.world_position));
  const float scale = end_radius * ActorFinishScale->get();
  for (uint32_t row = 0; row < 3; ++row) {
    for (uint32_t col = 0; col < 3; ++col) m[row * 4 + col] = m[row * 4 + col] * scale;
  }
  *GuestRecord<be_u32>(word) = n.sticky_flags != 0u ? kStickyEffectMode : 0u;
  effects::SetEffectStateParams(n.finish_effect, word, 0u, m);
}

}  // namespace

void UpdateHandlerExpireByRange(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (Held(n)) {
    UpdateActorWorldFrame(node);
    return;
  }
  AdvanceActorMotion(node);
  if (!(n.travelled < n.spawn.kind_values[kFlightRange])) n.node_flags = n.node_flags | kActorExpire;
}

KORVEND_FMA_CLONES void UpdateHandlerBallistic(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (!Held(n)) {
    const float dt = n.time_step;
    const float a = n.acceleration;
    const float v = std::fma(a, dt, n.speed.get());
    n.speed = v;
    for (int i = 0; i < 3; ++i) n.acceleration_vector[i] = a * n.direction[i];
    n.velocity[0] = v * n.direction[0];
    n.velocity[1] = std::fma(n.direction[1].get(), v, -(n.age * ActorGravity->get()));
    n.velocity[2] = v * n.direction[2];
    n.travelled = std::fma(v, dt, n.travelled.get());
    for (int i = 0; i < 3; ++i) n.position[i] = std::fma(n.velocity[i].get(), dt, n.position[i].get());
    std::memcpy(static_cast<void*>(n.local_matrix), math::IdentityMatrix.get(), 64);
    const GuestPtr<be_f32> m = GuestPtrTo(n.local_matrix);
    math::ApplyTranslation(m, GuestPtrTo(n.position));
    math::ApplyRotationZ(m, n.angles[2]);
    math::ApplyRotationY(m, n.angles[1]);
    math::ApplyRotationX(m, n.angles[0]);
    math::ApplyRotationZ(m, n.roll);
  }
  UpdateActorWorldFrame(node);
}

void UpdateHandlerProximitySound(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (Held(n)) {
    UpdateActorWorldFrame(node);
  } else {
    AdvanceActorMotion(node);
  }
  GuestStackScratch scratch(96);
  if (!Finished(n)) {
    if (!(n.travelled < n.spawn.kind_values[kFlightRange])) EndFlight(node, n);
  } else {
    Linger(n, scratch);
  }
  if (Finished(n)) return;
  const GuestPtr<be_f32> q(scratch.address());
  for (uint32_t i = 0; i < 3; ++i) q[i] = ClearFloat->get();
  UpdateActorEffectObject(node, q);
  if (n.spawn.kind_index == kScannedKind) flow::OfferLtetLight(kLtetCategory, q);
}

}  // namespace korvend::actors
