/*
 * Moves a node one update, or only refreshes its world frame while it is held, and then applies
 * the kind's rule for the end of its flight. Two of the handlers compare travelled with the flight
 * range after the move; the ballistic one does its own integration and has no range test. The
 * proximity handler switches from flying to lingering on the finished flag.
 */
#include "game/actors/actor_update_handlers.h"

#include "game/actors/actor_effects.h"
#include "game/actors/actor_frames.h"
#include "game/actors/actor_linger.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/flow/ltet_points.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr int32_t kFlightRange = 1;  // kind_values index
constexpr int32_t kScannedKind = 2;
constexpr int32_t kLtetCategory = 0;

// The flight-range lingering: its own sound distances, no shrink, mode word 2,
// and the pan.
constexpr ActorLingerRule kRangeLinger{&ActorNearDistance, &ActorFarDepth, &ActorVolumeSlope, nullptr, 2u, true};

bool Held(const ActorNode& n) { return (n.node_flags & kActorHeld) != 0u; }
bool Finished(const ActorNode& n) { return (n.node_flags & kActorFinished) != 0u; }

}  // namespace

void UpdateHandlerExpireByRange(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (Held(n)) {
    UpdateActorWorldFrame(node);
    return;
  }
  AdvanceActorMotion(node);
  // The negated test also expires the node at exactly the range, and when the comparison is
  // unordered because of a NaN.
  if (!(n.travelled < n.spawn.kind_values[kFlightRange])) n.node_flags = n.node_flags | kActorExpire;
}

KORVEND_FMA_CLONES void UpdateHandlerBallistic(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (!Held(n)) {
    const float dt = n.time_step;
    const float a = n.acceleration;
    // The new speed is used for velocity, distance and position in this same update.
    const float v = std::fma(a, dt, n.speed.get());
    n.speed = v;
    for (int i = 0; i < 3; ++i) n.acceleration_vector[i] = a * n.direction[i];
    n.velocity[0] = v * n.direction[0];
    // The fall grows with age and is kept out of speed and travelled: at age 40 and gravity 0.05
    // it takes 2.0 off the y velocity.
    n.velocity[1] = std::fma(n.direction[1].get(), v, -(n.age * ActorGravity->get()));
    n.velocity[2] = v * n.direction[2];
    n.travelled = std::fma(v, dt, n.travelled.get());
    for (int i = 0; i < 3; ++i) n.position[i] = std::fma(n.velocity[i].get(), dt, n.position[i].get());
    // The matrix is rebuilt from identity each time so nothing accumulates; translation comes
    // first, then Z, Y, X, and the roll as a last turn about the local Z.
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
  if (!Finished(n)) {
    if (!(n.travelled < n.spawn.kind_values[kFlightRange])) EndActorFlight(node);
  } else {
    LingerActor(node, kRangeLinger);
  }
  // The flag is read again, so a finish set by the calls above already counts in this update.
  if (Finished(n)) return;
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> q(scratch.address());
  // Cleared so that the light offer never reads an unset position.
  for (uint32_t i = 0; i < 3; ++i) q[i] = ClearFloat->get();
  UpdateActorEffectObject(node, q);
  if (n.spawn.kind_index == kScannedKind) flow::OfferLtetLight(kLtetCategory, q);
}

}  // namespace korvend::actors
