// The player path of the steering: the turn-rate ramp, the target at the
// player, the weave that builds two lateral offsets from the player's input
// and pulls the target against it, and the depth pull toward the actor when
// it cannot cover the lateral distance in time.

#include "game/actors/actor_aim.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_steering.h"
#include "game/actors/image_constants_actor_homing.h"
#include "game/flow/game_state.h"
#include "game/math/fma_clones.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::actors {
namespace {

constexpr int32_t kMode4 = 4;
constexpr int32_t kAttachedMode = 5;
constexpr int32_t kStageWithoutRaisedGain = 19;

float Clear() { return ClearFloat->get(); }
float Unit() { return UnitFloat->get(); }

void ClearVec(GuestPtr<be_f32> v) {
  for (uint32_t i = 0; i < 3; ++i) v[i] = Clear();
}

// FlipFloat below it, UnitFloat from UnitFloat up (and for NaN).
float Bound(float v) {
  if (v < FlipFloat->get()) return FlipFloat->get();
  return v < Unit() ? v : Unit();
}
// A rate of 0 leaves ActorTurnStep no angle to turn by. This has to follow the ramp, which
// rewrites turn_rate each pass.
void CutTurnWhenHigh(ActorNode& n) {
  if (player::PlayerGetStatusFlag() != 0u && n.world_position[2] > ActorHighDepth->get()) n.turn_rate = Clear();
}

struct Gains {
  float h, v, limit;
};

// The raised set changes the vertical and limit gains; the horizontal gain is the same in both.
// ActorRampTime is a gain here and an age threshold in SteerActorTowardPlayer, so changing it
// affects both.
Gains WeaveGains(const ActorNode& n) {
  const float l = n.lateral_scale;
  const bool raised = n.attach_mode == kAttachedMode ||
                      (flow::GetStageTableFlag(-1) != 0u && flow::GetStageNumber() != kStageWithoutRaisedGain);
  if (raised) return {l * ActorLateralGainH->get(), l * ActorRampTime->get(), l * ActorLateralLimitGain->get()};
  return {l * ActorLateralGainH->get(), l * ActorLateralGainVAlt->get(), l * ActorLateralLimitGainAlt->get()};
}

// Works as a damped integrator kept on the node: player input feeds lateral_velocity, which feeds
// lateral_offset, and the offset shifts the aim point the opposite way. `pe` must not be 0, as the
// input is divided by it. The scratch needs 56 bytes.
KORVEND_FMA_CLONES void Weave(ActorNode& n, float pe, GuestPtr<be_f32> u, uint32_t scratch) {
  const GuestPtr<be_f32> m(scratch), f(scratch + 16u), q(scratch + 32u), limits(scratch + 48u);
  for (GuestPtr<be_f32> v : {m, f, q}) ClearVec(v);
  limits[0] = Clear();
  limits[1] = Clear();
  // An aim_weight of 1 makes this 0, so the offsets still evolve but no longer move the aim point.
  const float g = (Unit() - n.spawn.aim_weight) * ActorTurn->get();
  Gains gains = WeaveGains(n);
  player::PlayerGetVectorD(m);
  player::PlayerGetVectorF(f);
  for (uint32_t i = 0; i < 3; ++i) m[i] = m[i] + f[i];
  player::PlayerGetPosition(q);
  player::PlayerGetHeightLimits(limits, GuestPtr<be_f32>(limits.address() + 4u), GuestPtr<be_f32>());
  const float lower = limits[0], upper = limits[1];
  float my = m[1];
  float kv = ActorRampRate->get();
  // When the player is below the lower limit and u still points down, upward input is dropped and
  // the limit gain and decay replace the usual ones. The next block mirrors this at the upper
  // limit.
  if (lower > q[1] && u[1] < Clear()) {
    if (my > Clear()) my = Clear();
    kv = ActorLimitDecay->get();
    gains.v = gains.limit;
  }
  if (upper < q[1] && u[1] > Clear()) {
    if (my < Clear()) my = Clear();
    kv = ActorLimitDecay->get();
    gains.v = gains.limit;
  }
  const float s = static_cast<float>(1.0 / static_cast<double>(pe));
  float vh = Bound(std::fma(m[0] * s, gains.h, n.lateral_velocity[0].get()));
  float vv = Bound(std::fma(my * s, gains.v, n.lateral_velocity[1].get()));
  const float a = vh * ActorOffsetStep->get();
  const float b = vv * ActorOffsetStep->get();
  float oh = n.lateral_offset[0] + a;
  float ov = n.lateral_offset[1] + b;
  // Velocity loses what it hands to the offset: 0.5 with a step factor of 0.1 moves the offset by
  // 0.05 and leaves 0.45. An offset at full size stops its velocity, so it can't keep pushing
  // outward.
  vh = vh - a;
  vv = vv - b;
  if (std::fabs(oh) >= Unit()) vh = Clear();
  if (std::fabs(ov) >= Unit()) vv = Clear();
  // Offsets fade while the depth gap exceeds kind_values[0]: 0.8 with dt 1 and rate 0.25 becomes
  // 0.6. Closer in they are held, so the weave is kept for the final approach.
  if (std::fabs(n.aim_point[2] - n.position[2]) > n.spawn.kind_values[0]) {
    const float dt = n.time_step;
    oh = std::fma(-(dt * oh), ActorRampRate->get(), oh);
    ov = std::fma(-(dt * kv), ov, ov);
  }
  oh = Bound(oh);
  ov = Bound(ov);
  n.lateral_velocity[0] = vh;
  n.lateral_velocity[1] = vv;
  n.lateral_offset[0] = oh;
  n.lateral_offset[1] = ov;
  n.aim_point[0] = std::fma(-oh, g, n.aim_point[0].get());
  n.aim_point[1] = std::fma(-ov, g, n.aim_point[1].get());
}

// While the player's depth lies ahead: when the lateral distance is more
// than the actor covers before reaching that depth, the target's depth moves
// toward the actor by the share it lacks.
KORVEND_FMA_CLONES void PullDepth(ActorNode& n, GuestPtr<be_f32> g) {
  const double dz_exact = static_cast<double>(n.aim_point[2].get()) - static_cast<double>(n.position[2].get());
  const float dz = static_cast<float>(dz_exact);
  const float dx = n.aim_point[0] - n.position[0];
  const float dy = n.aim_point[1] - n.position[1];
  if (SignOf(n.travel_sign.get()) != SignOf(dz_exact)) return;
  const float ps = player::PlayerGetScalarB();
  ClearVec(g);
  // These defaults make the lateral reach below equal to the depth gap, so without an attachment
  // case the pull starts once the sideways distance exceeds the depth distance.
  float a = Clear();
  float b = Unit();
  if (n.attach_mode == kMode4) {
    const float e = n.time_step * ActorMode4Speed->get();
    a = std::fma(e * ps, ActorMode4Gain->get(), e);
    b = ActorMode4Reach->get();
  } else if (n.attach_mode == kAttachedMode) {
    flow::GetGamePointA(g);
    a = -g[2];
    // ActorMode4Gain is the reach factor in this mode but scales the player's speed term in mode
    // 4.
    b = ActorMode4Gain->get();
  }
  const float c = a + n.max_speed;
  const float t = std::fabs(dz) / c;
  const float w = b * t;
  const float reach = n.max_speed * w;
  // With max_speed 2, the default a and b, and dz = -40, the reach is 40. A dx of 60 lacks a share
  // of 0.5, which moves the target's depth halfway to the actor.
  const float ex = UnitClamp(std::fabs(dx) / reach - Unit());
  const float ey = UnitClamp(std::fabs(dy) / reach - Unit());
  if (ex > Clear() || ey > Clear()) {
    const float k = ex > ey ? ex : ey;
    n.aim_point[2] = std::fma(-k, dz, n.aim_point[2].get());
  }
}

}  // namespace

void SteerActorTowardPlayer(uint32_t node) {
  ActorNode& n = NodeAt(node);
  GuestStackScratch scratch(80);
  const GuestPtr<be_f32> u(scratch.address());
  ClearVec(u);
  const float pe = player::PlayerGetVectorE(u);
  n.turn_rate = ActorTurnBase->get();
  // A young actor turns at a fraction of the base rate: at age 4 with a ramp rate of 0.1 it gets
  // 40 percent.
  if (n.age < ActorRampTime->get()) n.turn_rate = (n.age * ActorRampRate->get()) * ActorTurnBase->get();
  CutTurnWhenHigh(n);
  player::PlayerGetPosition(GuestPtrTo(n.aim_point));
  // The steps below compare the aim point with the local position, so the player's world position
  // must be converted first.
  ToActorFrameSpace(node, GuestPtrTo(n.aim_point));
  if (pe != Clear()) Weave(n, pe, u, scratch.address() + 16u);
  // Reuses the weave's scratch area, whose values are no longer needed by now.
  PullDepth(n, GuestPtr<be_f32>(scratch.address() + 16u));
  CutTurnWhenHigh(n);
}

}  // namespace korvend::actors
