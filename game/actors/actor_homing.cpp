/*
 * Runs one pass of a homing actor: steer, turn, move, test arrival, then carry the attached effect
 * along. The order matters, because the turn reads the steering point and writes the angles and
 * direction that the motion step turns into velocity and the local matrix. State lives on the node
 * between passes, chiefly the turn accumulator and the held, finished and expire bits. Both
 * handlers share these steps and differ in how the flight ends: one marks the node to expire, the
 * other ends the flight near the player and then lingers.
 */
#include "game/actors/actor_homing.h"

#include "game/actors/actor_arrival.h"
#include "game/actors/actor_effects.h"
#include "game/actors/actor_frames.h"
#include "game/actors/actor_hits.h"
#include "game/actors/actor_linger.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_steering.h"
#include "game/actors/image_constants_actor_homing.h"
#include "game/flow/ltet_points.h"
#include "game/math/angles.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"
#include "game/player/player_records.h"
#include "game/player/player_vector_queries.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::actors {
namespace {

constexpr int32_t kLtetCategory = 0;
constexpr int32_t kScannedKind = 2;
constexpr int32_t kCatchRadius = 1;  // kind_values index
constexpr int32_t kEndRadius = 2;
constexpr uint32_t kPlayerIdOutOfMask = 0x20u;

// The catching linger: the homing sound distances, the shrink and mode word 1.
constexpr ActorLingerRule kCatchLinger{&ActorHomingSoundRange, &ActorBlendPad, &ActorRampRate, &ActorShrinkPhase, 1u,
                                       false};

float Clear() { return ClearFloat->get(); }
bool Held(const ActorNode& n) { return (n.node_flags & kActorHeld) != 0u; }
bool Finished(const ActorNode& n) { return (n.node_flags & kActorFinished) != 0u; }
bool OwnerHoming(const ActorNode& n) { return (n.spawn.kind_mask & kClassOwner) != 0u; }

// Bounds a signed turn to k: with k = 0.1, a difference of 0.25 gives 0.1, -0.25 gives -0.1 and
// 0.05 passes unchanged. A turn rate of 0 therefore holds the angles.
float ClampTurn(float d, float k) {
  if (d >= k) return k;
  if (d < -k) return -k;
  return d;
}

float Limit(float a, float limit) { return std::fabs(a) > limit ? SignOf(a) * limit : a; }

// The new direction: MatrixPushIdentity, MatrixRotateZYXVec(a), the -z axis
// of the top (MatrixGetForward) and MatrixPop, row by row in registers with
// the builders' own steps, so the bits are the stack's.
KORVEND_FMA_CLONES void RotatedForward(float ax, float ay, float az, float (&f)[3]) {
  const be_f32* identity = math::IdentityMatrix->data();
  const math::SinCosValues z = math::SinCosOfAngle(az);
  const math::SinCosValues y = math::SinCosOfAngle(ay);
  const math::SinCosValues x = math::SinCosOfAngle(ax);
  const float zero = ClearFloat->get();
  for (int r = 0; r < 3; ++r) {
    float c0 = identity[4 * r + 0], c1 = identity[4 * r + 1], c2 = identity[4 * r + 2];
    math::matrix_steps::RotateRowXZ(c0, c1, z.sin, z.cos);
    math::matrix_steps::RotateRowY(c0, c2, y.sin, y.cos);
    math::matrix_steps::RotateRowXZ(c1, c2, x.sin, x.cos);
    // The product with zero looks removable, but without it a zero result can change sign and a
    // NaN in c0 or c1 would be lost, so the bits would no longer match the stack's.
    f[r] = std::fma(c0 + c1, zero, -c2);
  }
}

// VectorToAngles of (x, y, z) into t, in registers: t is left as it is
// for a vector shorter than the epsilon on every axis.
void TargetAngles(float x, float y, float z, float (&t)[2]) {
  const float epsilon = math::kEpsilon.value();
  if (std::fabs(x) < epsilon && std::fabs(y) < epsilon && std::fabs(z) < epsilon) return;
  // Both angles are 0 for a target straight along -z, which agrees with the forward axis
  // RotatedForward returns.
  const float h = std::sqrt(std::fma(z, z, x * x));
  t[0] = math::Atan2Angle(y, h);
  t[1] = math::Atan2Angle(-x, -z);
}

// The turn-step accumulator; `turns` = false holds it (and the turn) back.
void AccumulateTurn(uint32_t node, ActorNode& n, bool turns) {
  // Time is summed even while turns are held back. With steps of 0.4 the sums are 0.4, 0.8 and
  // 1.2, so the third pass turns; the sum then restarts from 0, not 0.2, and a long step still
  // gives one turn.
  n.turn_accumulator = n.turn_accumulator + n.time_step;
  if (n.turn_accumulator >= UnitFloat->get() && turns) {
    ActorTurnStep(node);
    n.turn_accumulator = Clear();
  }
}

// Expire once the last target is reached and once the actor leaves the
// view; both tests run.
KORVEND_FMA_CLONES void ExpireWithoutOwner(uint32_t node, ActorNode& n) {
  GuestStackScratch scratch(96);
  const GuestPtr<be_f32> sphere(scratch.address());
  const GuestPtr<be_f32> m(scratch.address() + 16u);
  const GuestPtr<be_f32> w(scratch.address() + 80u);
  for (uint32_t i = 0; i < 3; ++i) sphere[i] = n.aim_point[i];
  // The aim point is in the actor's frame unless the mode is 0, while the sphere test compares
  // world positions. The push and pop must stay paired.
  if (n.attach_mode != 0) {
    math::MatrixPushLoadUnchecked(GuestPtrTo(n.frame_matrix));
    math::MatrixTransformPoint(sphere, sphere);
    math::MatrixPop();
  }
  const float radius = ActorAttachedDepth->get();
  sphere[3] = radius;
  if (TestActorSphereHit(node, sphere.address()) != 0) n.node_flags = n.node_flags | kActorExpire;
  for (uint32_t i = 0; i < 16; ++i) m[i] = Clear();
  views::CopyViewMatrix(m);
  const float x = n.world_position[0], y = n.world_position[1], z = n.world_position[2];
  // Takes the world position into view space by the matrix's three rows, with the translation in
  // the fourth column. The same radius serves the reach test and the view test.
  for (uint32_t row = 0; row < 3; ++row) {
    const uint32_t r = 4u * row;
    w[row] = std::fma(m[r + 2].get(), z, std::fma(m[r + 1].get(), y, m[r] * x)) + m[r + 3];
  }
  const GuestPtr<const be_f32> centre(w.address());
  if (views::IsSphereInViewScaled(centre, radius) == 0u) n.node_flags = n.node_flags | kActorExpire;
}

// The attached effect follows; its position goes to e.
void MoveAttachedEffect(uint32_t node, GuestPtr<be_f32> e) {
  for (uint32_t i = 0; i < 3; ++i) e[i] = Clear();
  UpdateActorEffectObject(node, e);
}

}  // namespace

void ActorTurnStep(uint32_t node) {
  ActorNode& n = NodeAt(node);
  // TargetAngles may leave these untouched, so an actor sitting on its steering point turns toward
  // angles of 0.
  float t[2] = {Clear(), Clear()};
  TargetAngles(n.steer_point[0] - n.position[0], n.steer_point[1] - n.position[1], n.steer_point[2] - n.position[2],
               t);
  const float k = n.turn_rate * ActorTurnScale->get();
  float a[3];
  a[0] = math::WrapAngle(n.angles[0] + ClampTurn(math::AngleDelta(n.angles[0], t[0]), k));
  a[1] = math::WrapAngle(n.angles[1] + ClampTurn(math::AngleDelta(n.angles[1], t[1]), k));
  a[2] = Clear();
  // The limits apply to the wrapped angle itself, not to the size of this turn.
  if ((n.spawn.kind_mask & kClassPlayer) != 0u) {
    a[0] = Limit(a[0], ActorPitchMax->get());
    a[1] = Limit(a[1], ActorYawMax->get());
  }
  float f[3];
  RotatedForward(a[0], a[1], a[2], f);
  // A refused turn changes neither angles nor direction, yet the caller still restarts the
  // accumulator, so the next try waits for another full unit of time.
  if (!SameSign(n.travel_sign, f[2])) return;
  n.angles[0] = a[0];
  n.angles[1] = a[1];
  for (uint32_t i = 0; i < 3; ++i) n.direction[i] = f[i];
}

void UpdateHandlerHoming(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (Held(n)) {
    UpdateActorWorldFrame(node);
    UpdateActorInstanceEffect(node);
    return;
  }
  SteerActorAim(node);
  AccumulateTurn(node, n, true);
  AdvanceActorMotion(node);
  UpdateActorArrivalAfterMotion(node);
  if (OwnerHoming(n) && n.spawn.owner_id == -1) ExpireWithoutOwner(node, n);
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> e(scratch.address());
  MoveAttachedEffect(node, e);
  if (OwnerHoming(n)) {
    const int32_t id = player::PlayerGetId();
    // Player 3 gives the mask 0x8. An id with bit 0x20 set, such as 33 or -1, gives no mask and so
    // no light; the 0x1F keeps the shift below 32.
    const uint32_t mask = (id & kPlayerIdOutOfMask) != 0 ? 0u : 1u << (static_cast<uint32_t>(id) & 0x1Fu);
    if ((n.spawn.kind_mask & mask) != 0u) flow::OfferLtetLight(kLtetCategory, e);
  }
  UpdateActorInstanceEffect(node);
}

void UpdateHandlerHomingProximitySound(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (Held(n)) {
    UpdateActorWorldFrame(node);
  } else {
    SteerActorAim(node);
    // A finished actor no longer turns, though its time steps are still summed.
    AccumulateTurn(node, n, !Finished(n));
    AdvanceActorMotion(node);
    UpdateActorArrivalAfterMotion(node);
    // The linger branch also runs for an unfinished actor whose end radius is not above 0, so its
    // linger time counts during flight. A catch sets the finished bit here, and lingering starts
    // on the next pass.
    if (!Finished(n) && n.spawn.kind_values[kEndRadius] > Clear()) {
      GuestStackScratch scratch(16);
      const GuestPtr<be_f32> sphere(scratch.address());
      player::PlayerGetPosition(sphere);
      sphere[3] = n.spawn.kind_values[kCatchRadius];
      if (TestActorSphereHit(node, sphere.address()) != 0) EndActorFlight(node);
    } else {
      LingerActor(node, kCatchLinger);
    }
  }
  // Tested again because the catch above may have just ended the flight and detached the effect. A
  // held, finished node also leaves here, without advancing its linger time.
  if (Finished(n)) return;
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> e(scratch.address());
  MoveAttachedEffect(node, e);
  if (n.spawn.kind_index == kScannedKind) flow::OfferLtetLight(kLtetCategory, e);
}

}  // namespace korvend::actors
