/*
 * Two tests decide whether a node is pushed: a cheap overlap of the player's contact sphere with
 * the node's bounding sphere, then a query of the collision slots with the node's matrix. The
 * spheres and the contact point share one guest stack block, which the player and collision
 * queries fill by address. After a touch the node is moved and its transform rebuilt before the
 * world slots are enabled again.
 */
#include "game/nodes/node_push_out.h"

#include "game/collision/slot_hit_accessors.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/collision/transform_slots.h"
#include "game/math/image_constants_math.h"
#include "game/math/overlap_tests.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_transform.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance_access.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kNodeSlotMask = 2;
constexpr uint32_t kWorldSlotMask = 1;

// Two 16-byte spheres and a 12-byte point: the player's sphere at 0, the node's at 16, the contact
// at 32.
struct PushScratch {
  GuestStackScratch block{16 + 16 + 12};
  GuestPtr<math::Sphere> player() const { return GuestPtr<math::Sphere>(block.address()); }
  GuestPtr<math::Sphere> node() const { return GuestPtr<math::Sphere>(block.address() + 16u); }
  GuestPtr<be_f32> contact() const { return GuestPtr<be_f32>(block.address() + 32u); }
};

// The node moved out of the player's sphere along the contact normal.
void PushOut(Task7Node& node, const PushScratch& s) {
  const math::Sphere& p = *s.player();
  const float base = *math::kZero;
  for (int i = 0; i < 3; ++i) s.contact()[i] = base;
  collision::GetSlotHitPointWorld(s.contact());
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = s.contact()[i] - p.centre[i];
  const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // A contact at the player's very centre has no direction to push along.
  if (!(len > base)) return;
  float n[3];
  for (int i = 0; i < 3; ++i) n[i] = d[i] / len;
  // Depth is how far the contact lies inside the sphere: offsets of 3 and 4 give len 5, so with
  // radius 6 the push is 1 along (0.6, 0.8).
  const float depth = p.radius - len;
  const float push = depth >= base ? depth : base;
  float ny = n[1];
  // For a nearly level normal only the sign of the player's second triple value counts; the factor
  // sets the size, so the move is no longer along a unit vector.
  if (std::fabs(n[1]) < *kNodeContactEpsilon) {
    GuestStackScratch triple(12);
    const GuestPtr<be_f32> t(triple.address());
    for (int i = 0; i < 3; ++i) t[i] = base;
    player::PlayerGetTripleA(t, GuestPtrTo(&t[1]), GuestPtrTo(&t[2]));
    ny = *kNodeVerticalPushFactor * (static_cast<float>(t[1]) < base ? -1.0f : 1.0f);
  }
  const float move[3] = {push * n[0], push * ny, push * n[2]};
  for (int i = 0; i < 3; ++i) {
    // Both vectors take the same move, which keeps the gap between them unchanged.
    node.position[i] = node.position[i] + move[i];
    node.damped_vector[i] = node.damped_vector[i] + move[i];
  }
  UpdateNodeTransform(node);
  node.flags = node.flags | kNodeUndamped;
}

}  // namespace

uint32_t PushNodeFromPlayer(Task7Node& node) {
  const uint32_t link = scene::GetModelInstanceLink(GuestPtr<scene::ModelInstance>(node.model_instance));
  if (link == 0u) return 0u;
  PushScratch s;
  const GuestPtr<be_f32> centre = GuestPtrTo(&s.player()->centre[0]);
  for (int i = 0; i < 3; ++i) centre[i] = *math::kZero;
  player::PlayerGetContactCentre(centre);
  GuestStackScratch pair(8);
  const GuestPtr<be_f32> radius(pair.address());
  radius[0] = *math::kZero;
  radius[1] = *math::kZero;
  player::PlayerGetPairA(radius, GuestPtrTo(&radius[1]));
  s.player()->radius = radius[0] * *kNodeContactRadiusFactor;
  for (int i = 0; i < 3; ++i) s.node()->centre[i] = node.position[i];
  s.node()->radius = node.size_factor * node.display_scale;
  if (math::SpheresOverlap(s.player(), s.node()) == 0) return 0u;
  // The returns above come before this switch, so they leave the slot mask alone; from here on the
  // world mask has to be put back.
  collision::EnableTransformSlotsByMask(kNodeSlotMask);
  collision::SetSlotQueryKey(link);
  collision::SetTransformSlotMatrix(link, GuestPtrTo(&node.world_matrix[0]));
  if (collision::SphereTouchesSlots(centre, s.player()->radius) != 0) PushOut(node, s);
  collision::EnableTransformSlotsByMask(kWorldSlotMask);
  return 1u;
}

}  // namespace korvend::nodes
