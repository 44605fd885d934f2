/*
 * Stops an actor at the end of its flight and then runs its timed fade-out, pass by pass.
 * EndActorFlight is the one-time switch, and LingerActor is the repeated step that advances
 * linger_time and derives the radius and expiry from it. The radius written here is the one the
 * hit tests read, so growth and shrinking also change what the actor touches. The rule supplies
 * what differs between callers.
 */
#include "game/actors/actor_linger.h"

#include "game/actors/actor_effects.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/camera/state/option_forwards.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/linked_objects.h"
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

constexpr uint32_t kLoopCue = 0x10083u;
constexpr int32_t kEndRadius = 2;  // kind_values index

uint32_t SlotAddress(be_u32& slot) { return GuestPtrTo(&slot).address(); }

KORVEND_FMA_CLONES void UpdateLoopSound(ActorNode& n, float r, GuestPtr<be_f32> p, const ActorLingerRule& rule) {
  // Written as a negated comparison so that a NaN distance also releases the sound.
  if (!(r < (*rule.sound_range)->get())) {
    if (n.loop_sound_handle != 0u) audio::ReleaseObjectSound(SlotAddress(n.loop_sound_handle));
    return;
  }
  const float u = std::max(r - (*rule.sound_margin)->get(), ClearFloat->get());
  // This is 1 - u * slope: with a margin of 10 and a slope of 0.05, a distance of 16 gives 0.7.
  // Nothing here stops it falling below 0, so range, margin and slope must be tuned together.
  const float volume = -std::fma(u, (*rule.volume_slope)->get(), -UnitFloat->get());
  if (n.loop_sound_handle == 0u) {
    n.loop_sound_handle = audio::PlaySoundCounted(kLoopCue, volume);
    return;
  }
  audio::SetObjectSoundVolume(n.loop_sound_handle, volume);
  if (rule.pans && camera::ForwardOptionQuery() != 0u) {
    // Overwrites p, the caller's player offset, so the distance must be taken before this call.
    math::ViewTransformPoint(GuestPtrTo(n.position), p);
    audio::SoundHelperForward(n.loop_sound_handle, p);
  }
}

}  // namespace

void EndActorFlight(uint32_t node) {
  ActorNode& n = NodeAt(node);
  n.node_flags = n.node_flags | kActorFinished;
  n.speed = ClearFloat->get();
  // Speed alone isn't enough: AdvanceActorMotion adds acceleration while speed is below its
  // maximum and would set the actor moving again.
  n.acceleration = ClearFloat->get();
  if (n.attached_effect != 0u) effects::DetachLinkedObject(SlotAddress(n.attached_effect));
  AttachActorFinishEffect(node);
}

KORVEND_FMA_CLONES void LingerActor(uint32_t node, const ActorLingerRule& rule) {
  ActorNode& n = NodeAt(node);
  GuestStackScratch scratch(96);
  const GuestPtr<be_f32> d(scratch.address());
  const GuestPtr<be_f32> m(scratch.address() + 16u);
  const uint32_t word = scratch.address() + 80u;
  for (uint32_t i = 0; i < 3; ++i) d[i] = ClearFloat->get();
  player::PlayerGetPosition(d);
  for (uint32_t i = 0; i < 3; ++i) d[i] = d[i] - n.world_position[i];
  const float r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  UpdateLoopSound(n, r, d, rule);
  n.linger_time = n.linger_time + n.time_step;
  const float end_radius = n.spawn.kind_values[kEndRadius];
  // Blends from the kind's radius to the end radius: from 1 to 5, a product of 0.5 gives 3. Past
  // ActorBlendPad the last value stays. That constant is a time here but a sound distance in the
  // catching rule, so changing it affects both.
  if (!(n.linger_time > ActorBlendPad->get())) {
    const float r0 = KindOf(n).radius;
    n.radius = std::fma(end_radius - r0, n.linger_time * ActorRate->get(), r0);
  }
  if (rule.shrink_phase != nullptr && !(n.linger_time < (*rule.shrink_phase)->get())) n.radius = ClearFloat->get();
  if (!(n.linger_time < ActorExpirePhase->get())) n.node_flags = n.node_flags | kActorExpire;
  // The placement goes nowhere without a finish effect (the setter ignores
  // a null object).
  if (n.finish_effect == 0u) return;
  std::memcpy(static_cast<void*>(m.get()), math::IdentityMatrix.get(), 64);
  math::ApplyTranslation(m, GuestPtrTo(n.world_position));
  const float scale = end_radius * ActorFinishScale->get();
  // Scales the 3x3 part alone; scaling the fourth column would shift the effect away from the
  // actor.
  for (uint32_t row = 0; row < 3; ++row) {
    for (uint32_t col = 0; col < 3; ++col) m[row * 4 + col] = m[row * 4 + col] * scale;
  }
  *GuestRecord<be_u32>(word) = n.sticky_flags != 0u ? rule.sticky_mode : 0u;
  effects::SetEffectStateParams(n.finish_effect, word, 0u, m);
}

}  // namespace korvend::actors
