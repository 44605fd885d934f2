/*
 * Chooses where a homing actor heads when it spawns and from which point its aim blends in.
 * InitActorAim selects owner, player or fallback aim from the kind mask and lends the helpers two
 * guest scratch vectors, which they reuse for several values. Points are worked out in world space
 * and then taken through ToActorFrameSpace, so an attached node needs its frame_inverse built
 * beforehand. The spawn handlers run the aim first and then attach effects.
 */
#include "game/actors/actor_aim.h"

#include "game/actors/actor_effects.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/math/fma_clones.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/math/view_projection.h"
#include "game/nodes/node_queries.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::actors {
namespace {

constexpr int32_t kAttachedMode = 5;

void SetVec(GuestPtr<be_f32> v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

float Clear() { return ClearFloat->get(); }

// aimStart's z, scaled in the attached mode.
void SetAimDepth(ActorNode& n, float z) {
  n.aim_start[2] = n.attach_mode == kAttachedMode ? z * ActorAttachedDepth->get() : z;
}

// Aims at the owner node's current position. On entry v and e are plain buffers; v then holds the
// owner's world position, which stays unconverted because the frame change is made on the copy in
// aim_point.
void OwnerAim(uint32_t node, ActorNode& n, float s, float sign, GuestPtr<be_f32> v, GuestPtr<be_f32> e) {
  const int32_t owner = n.spawn.owner_id;
  nodes::EvalTask7NodeVector(owner, v);
  for (uint32_t i = 0; i < 3; ++i) n.aim_point[i] = v[i];
  ToActorFrameSpace(node, GuestPtrTo(n.aim_point));
  // The spread scales the horizontal draw: an aim_spread of 2 and a draw of 0.5 give 1.0. The
  // vertical draw gets a sign alone.
  const float ex = s * math::RandomFloatRange(ActorOwnerOffsetXA->get(), ActorOwnerOffsetXB->get());
  const float ey = sign * math::RandomFloatRange(ActorOwnerOffsetYA->get(), ActorOwnerOffsetYB->get());
  SetVec(e, ex, ey, v[2]);
  math::ViewUnprojectPoint(e, GuestPtrTo(n.aim_start));
  // Replaces the depth that came out of the unprojection with the owner's own. This has to happen
  // before the frame change, while both are still world values.
  n.aim_start[2] = v[2];
  if (n.attach_mode == kAttachedMode) {
    n.blend_time = Clear();
    n.aim_start[2] = v[2] * ActorAttachedDepth->get();
  } else {
    n.blend_time = ActorTurn->get();
  }
  ToActorFrameSpace(node, GuestPtrTo(n.aim_start));
  // The depth must be read here, since c below reuses v's storage and overwrites it.
  if (ActorOwnerDepth->get() < v[2]) {
    const GuestPtr<be_f32> b = e;
    const GuestPtr<be_f32> c = v;
    SetVec(b, Clear(), Clear(), Clear());
    SetVec(c, Clear(), Clear(), Clear());
    nodes::GetTask7NodeAngles(owner, b);
    nodes::GetTask7NodeSecondary(owner, c);
    if ((b[1] < ActorAngleB->get() || b[1] > ActorAngleA->get()) && c[2] > 0.0f) {
      // Reaches two later steps: InitActorAim multiplies turn_rate by this weight, and
      // OwnerArrival compares it with UnitFloat to decide on a snap.
      n.spawn.aim_weight = ActorLockOnWeight->get();
    }
  }
}

KORVEND_FMA_CLONES void FallbackAim(uint32_t node, ActorNode& n, float s, float sign, GuestPtr<be_f32> p,
                                    GuestPtr<be_f32> e) {
  player::PlayerGetPositionOf(n.spawn.player_index, p);
  // Puts the target ahead of the player by a distance that grows with speed: a max_speed of 2, a
  // factor of 30 and a player z of 10 give 70.
  const float z = std::fma(n.max_speed.get(), ActorAimAhead->get(), p[2].get());
  const float ex = s * math::RandomFloatRange(ActorFallbackOffsetXA->get(), ActorFallbackOffsetXB->get());
  const float ey = sign * math::RandomFloatRange(ActorFallbackOffsetYA->get(), ActorFallbackOffsetYB->get());
  SetVec(e, ex, ey, z);
  math::ViewUnprojectPoint(e, GuestPtrTo(n.aim_point));
  n.aim_point[2] = z;
  ToActorFrameSpace(node, GuestPtrTo(n.aim_point));
  // The start point lies at the same depth as the target but takes no random offset, so the blend
  // opens from an unscattered point.
  SetVec(e, Clear(), Clear(), z);
  math::ViewUnprojectPoint(e, GuestPtrTo(n.aim_start));
  SetAimDepth(n, z);
  ToActorFrameSpace(node, GuestPtrTo(n.aim_start));
  n.blend_time = ActorBlendPad->get();
}

void PlayerAim(uint32_t node, ActorNode& n, GuestPtr<be_f32> e, GuestPtr<be_f32> limits) {
  // Written as a negated comparison so that a NaN depth leaves here too. On this path aim_point
  // and aim_start keep their earlier contents; blend_time is the one field written.
  if (n.attach_mode == kAttachedMode || !(n.position[2] < ActorPlayerDepthLimit->get())) {
    n.blend_time = Clear();
    return;
  }
  player::PlayerGetPosition(GuestPtrTo(n.aim_point));
  ToActorFrameSpace(node, GuestPtrTo(n.aim_point));
  // The x sign follows the side the node is on, while the y sign is flipped for a node above
  // ActorTurn.
  const float sx = n.position[0] > Clear() ? UnitFloat->get() : FlipFloat->get();
  const float sy = n.position[1] > ActorTurn->get() ? FlipFloat->get() : UnitFloat->get();
  const float ex = sx * math::RandomFloatRange(ActorPlayerOffsetXA->get(), ActorPlayerOffsetXB->get());
  const float ey = sy * math::RandomFloatRange(ActorFarDepth->get(), ActorPlayerOffsetYB->get());
  SetVec(e, ex, ey, ActorPlayerAimDepth->get());
  math::ViewUnprojectPoint(e, GuestPtrTo(n.aim_start));
  n.aim_start[2] = ActorPlayerAimDepth->get();
  SetVec(limits, Clear(), Clear(), Clear());
  // The three outputs are consecutive floats in one scratch vector. The first serves as the lower
  // bound for the start height, compared before the frame change because it is a world height.
  player::PlayerGetHeightLimits(limits, GuestPtr<be_f32>(limits.address() + 4u), GuestPtr<be_f32>(limits.address() + 8u));
  if (n.aim_start[1] < limits[0]) n.aim_start[1] = limits[0];
  ToActorFrameSpace(node, GuestPtrTo(n.aim_start));
  n.blend_time = ActorBlendPad->get();
}

}  // namespace

void ToActorFrameSpace(uint32_t node, GuestPtr<be_f32> point) {
  ActorNode& n = NodeAt(node);
  if (n.attach_mode == 0 || !point) return;
  // The push must be matched by the pop below, or later users of the matrix stack would work under
  // this node's inverse frame. The point is transformed in place.
  math::MatrixPushLoadUnchecked(GuestPtrTo(n.frame_inverse));
  math::MatrixTransformPoint(point, point);
  math::MatrixPop();
}

void InitActorAim(uint32_t node) {
  ActorNode& n = NodeAt(node);
  const uint32_t mask = n.spawn.kind_mask;
  GuestStackScratch scratch(32);
  const GuestPtr<be_f32> v(scratch.address());
  const GuestPtr<be_f32> e(scratch.address() + 16u);
  SetVec(v, Clear(), Clear(), Clear());
  SetVec(e, Clear(), Clear(), Clear());
  // Owner aim wins when both class bits are set. Player kinds and kinds with neither bit return
  // here, so their turn_rate and ramp_time are not written by this function.
  if ((mask & kClassOwner) == 0u) {
    if ((mask & kClassPlayer) != 0u) PlayerAim(node, n, e, v);
    return;
  }
  float sign = UnitFloat->get();
  if ((math::RandomInt() & 1) != 0) sign = FlipFloat->get();
  const float s = static_cast<float>(n.spawn.aim_spread.get());
  if (nodes::GetTask7NodeVector(n.spawn.owner_id, v) != 0) {
    OwnerAim(node, n, s, sign, v, e);
  } else {
    FallbackAim(node, n, s, sign, v, e);
  }
  // Has to follow the aim helpers, as OwnerAim may just have replaced aim_weight.
  n.turn_rate = n.spawn.aim_weight * ActorTurnWeight->get();
  n.ramp_time = ActorRampTime->get();
}

void SpawnHandlerAimEffectsInstance(uint32_t node) {
  InitActorAim(node);
  AttachActorEffectObject(node);
  AttachActorInstanceEffect(node);
}

void SpawnHandlerAimEffect(uint32_t node) {
  InitActorAim(node);
  AttachActorEffectObject(node);
  // Zero marks the absence of a loop sound, which ReleaseHandlerEffectsAndSound checks before
  // releasing one.
  NodeAt(node).loop_sound_handle = 0u;
}

void SpawnHandlerEffect(uint32_t node) {
  AttachActorEffectObject(node);
  NodeAt(node).loop_sound_handle = 0u;
}

}  // namespace korvend::actors
