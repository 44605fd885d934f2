/*
 * Each update picks the point a homing node heads for, then blends the steering point towards it
 * by age. On the owner path owner_id decides: -1 keeps the stored aim, a lost owner or
 * kEventSurvive leads to TakeExit, and otherwise TrackOwner refreshes the aim and may lead it. The
 * aim, its start and the blend and ramp times stay in the node between updates. Aim points are
 * converted into the actor's frame space before they are compared with its position.
 */
#include "game/actors/actor_steering.h"

#include "game/actors/actor_aim.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_homing.h"
#include "game/math/fma_clones.h"
#include "game/math/random_numbers.h"
#include "game/math/vector_helpers.h"
#include "game/math/view_projection.h"
#include "game/nodes/node_queries.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::actors {
namespace {

constexpr int32_t kAttachedMode = 5;

float Clear() { return ClearFloat->get(); }
float Unit() { return UnitFloat->get(); }
bool LockedOn(const ActorNode& n) { return n.spawn.aim_weight >= Unit(); }

void ClearVec(GuestPtr<be_f32> v) {
  for (uint32_t i = 0; i < 3; ++i) v[i] = Clear();
}

// A point ahead of the player on the actor's side of the screen; the blend
// restarts from the actor's world position.
KORVEND_FMA_CLONES void TakeExit(uint32_t node, ActorNode& n, uint32_t scratch) {
  const GuestPtr<be_f32> e(scratch), s(scratch + 16u), p(scratch + 32u);
  for (GuestPtr<be_f32> v : {e, s, p}) ClearVec(v);
  // Full weight counts as locked on, so the turn-rate ramp below also runs for the exit, and owner
  // -1 stops later updates from looking the owner up again.
  n.spawn.aim_weight = Unit();
  n.spawn.owner_id = -1;
  player::PlayerGetPositionOf(n.spawn.player_index, p);
  math::ViewProjectPoint(GuestPtrTo(n.world_position), s);
  const float ahead = std::fma(n.max_speed.get(), ActorAimAhead->get(), p[2].get());
  const float world_z = n.world_position[2];
  e[0] = SignOf(s[0].get()) *
         math::RandomFloatRange(ActorFallbackOffsetXA->get(), ActorFallbackOffsetXB->get());
  e[1] = SignOf(s[1].get()) *
         math::RandomFloatRange(ActorFallbackOffsetYA->get(), ActorFallbackOffsetYB->get());
  e[2] = world_z + ahead;
  math::ViewUnprojectPoint(e, GuestPtrTo(n.aim_point));
  // The unprojected depth is replaced by the world z, which has to happen before ToActorFrameSpace
  // converts the point in place.
  n.aim_point[2] = ahead + world_z;
  ToActorFrameSpace(node, GuestPtrTo(n.aim_point));
  const float depth = n.attach_mode == kAttachedMode ? ahead * ActorAttachedDepth->get() : ahead;
  n.aim_start[0] = n.world_position[0];
  n.aim_start[1] = n.world_position[1];
  n.aim_start[2] = depth + world_z;
  ToActorFrameSpace(node, GuestPtrTo(n.aim_start));
  // An exit taken at age 60 ends its blend at 90 and its ramp at 105, so the turn rate leaves the
  // ramp when the blend ends.
  n.blend_time = ActorBlendPad->get() + n.age;
  n.ramp_time = n.age + ActorRampTime->get();
}

// The target moves along the owner's relative motion by the share of time
// the actor lacks to cover the lateral distance at its maximum speed.
KORVEND_FMA_CLONES void LeadOwner(ActorNode& n, float dx, float dy, float t, const float (&r)[3]) {
  const float reach = t * n.max_speed;
  // The share is how far the offset exceeds the reach, held to 0..1: with t 10 and max_speed 30
  // the reach is 300, so a dx of 450 gives 0.5 and moves the target by five time units of r[0].
  const float ex = UnitClamp(std::fabs(dx) / reach - Unit());
  const float ey = UnitClamp(std::fabs(dy) / reach - Unit());
  const float tolerance = ActorLeadTolerance->get();
  if (ex > Clear() && std::fabs(SignOf(dx) - SignOf(r[0])) < tolerance) {
    n.aim_point[0] = std::fma(ex * t, r[0], n.aim_point[0].get());
  }
  if (ey > Clear() && std::fabs(SignOf(dy) - SignOf(r[1])) < tolerance) {
    n.aim_point[1] = std::fma(ey * t, r[1], n.aim_point[1].get());
  }
  // Depth takes the larger share even if the sign tests above left x and y alone.
  if (ex > Clear() || ey > Clear()) {
    const float m = ex > ey ? ex : ey;
    n.aim_point[2] = std::fma(t * r[2], m, n.aim_point[2].get());
  }
}

void TrackOwner(uint32_t node, ActorNode& n, uint32_t scratch) {
  const GuestPtr<be_f32> v(scratch), u(scratch + 16u);
  ClearVec(v);
  ClearVec(u);
  const int32_t owner = n.spawn.owner_id;
  nodes::EvalTask7NodeVector(owner, GuestPtrTo(n.aim_point));
  ToActorFrameSpace(node, GuestPtrTo(n.aim_point));
  const double dz_exact = static_cast<double>(n.aim_point[2].get()) - static_cast<double>(n.position[2].get());
  const float dx = static_cast<float>(static_cast<double>(n.aim_point[0].get()) - n.position[0].get());
  const float dy = static_cast<float>(static_cast<double>(n.aim_point[1].get()) - n.position[1].get());
  const float dz = static_cast<float>(dz_exact);
  nodes::GetTask7NodeSecondary(owner, v);
  player::PlayerGetVectorE(u);
  float r[3] = {v[0], v[1] - u[1], v[2]};
  if (n.attach_mode == kAttachedMode) {
    r[0] = v[0] - u[0];
    r[2] = v[2] - u[2];
  }
  const float closing = -r[2] - n.max_speed;
  // This start value fails the t > ClearFloat test, so an owner that is not being closed on is
  // never led, yet shorten stays true. With a still owner, dz -300 and max_speed 30, closing is
  // -30 and t is 10.
  float t = FlipFloat->get();
  bool shorten = true;
  if (closing < Clear()) {
    t = dz / closing;
    shorten = t < ActorTurn->get();
  }
  // Pulling blend_time down to the age makes SteerActorAim copy the aim point directly and puts
  // the turn rate at UnitFloat.
  if (shorten && n.age < n.blend_time) n.blend_time = n.age;
  if (!LockedOn(n)) return;
  if (SignOf(dz_exact) == SignOf(n.travel_sign.get()) && t > Clear()) LeadOwner(n, dx, dy, t, r);
}

void SteerTowardOwner(uint32_t node, ActorNode& n) {
  if (n.spawn.owner_id != -1) {
    int32_t found = nodes::GetTask7NodeVector(n.spawn.owner_id, GuestPtrTo(n.aim_point));
    // The depth limit applies only before lock-on; a locked actor keeps its owner at any depth.
    if (found == 1 && n.spawn.aim_weight < Unit() && n.aim_point[2] > ActorLostDepth->get()) found = 0;
    GuestStackScratch scratch(48);
    if (found == 0 || (n.event_flags & kEventSurvive) != 0u) {
      TakeExit(node, n, scratch.address());
    } else {
      TrackOwner(node, n, scratch.address());
    }
  }
  if (!LockedOn(n)) return;
  if (n.age < n.blend_time && n.age <= n.ramp_time) {
    n.turn_rate = ActorTurnMax->get() * (n.age / n.ramp_time);
  } else {
    n.turn_rate = Unit();
  }
}

}  // namespace

void SteerActorAim(uint32_t node) {
  ActorNode& n = NodeAt(node);
  const uint32_t mask = n.spawn.kind_mask;
  if ((mask & kClassOwner) != 0u) {
    SteerTowardOwner(node, n);
  } else if ((mask & kClassPlayer) != 0u) {
    SteerActorTowardPlayer(node);
  }
  // Testing this first also keeps a blend time of zero out of the division; at age 15 of 30 the
  // lerp weight is 0.5.
  if (n.blend_time <= n.age) {
    for (uint32_t i = 0; i < 3; ++i) n.steer_point[i] = n.aim_point[i];
  } else {
    math::Vec3Lerp(GuestPtrTo(n.steer_point), GuestPtrTo(n.aim_start), GuestPtrTo(n.aim_point), n.age / n.blend_time);
  }
}

}  // namespace korvend::actors
