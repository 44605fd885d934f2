/*
 * Finds what has hit a node and leaves the outcome in the node itself: the amount, the point, the
 * hitter's player and the hit flags. Shots, chain elements and registered kills add to hit_amount,
 * whereas CheckNodeLinkHit assigns it and so replaces what was added before, for nodes that pass
 * its first test. FindShotHitOnNode does the shot work, switching the shared transform slots to
 * the shot mask for its scan and to the plain mask afterwards.
 */
#include "game/nodes/node_hit_tests.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_hits.h"
#include "game/actors/actor_kind_flags.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/transform_slots.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_lock_points.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_states.h"
#include "game/player/player_records.h"
#include "game/scene/model_instance_access.h"
#include "game/score/skwv_task.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kShotMask = kShotActorMask;
constexpr uint32_t kShotSlotMask = 2;
constexpr uint32_t kPlainSlotMask = 1;
constexpr uint32_t kPassesChildren = 0x1;
constexpr uint32_t kFixedDamage = 0x2;
constexpr uint32_t kActorHitNode = 0x4;
constexpr uint32_t kActorHitChild = 0x10;
constexpr uint32_t kGunHitCue = 0x10068;

int32_t OtherPlayer() { return player::PlayerGetId() == 0 ? 1 : 0; }

// Aimed nowhere, at this node, or at one of its children.
bool IsAimedHere(const Task7Node& node, int32_t t) {
  if (t == -1 || t == node.id) return true;
  const NodeManagerWork* work = FindTask7();
  const Task7Node* target = work != nullptr ? FindNodeById(*work, t) : nullptr;
  return target != nullptr && target->kind == kNodeChildKind && target->link_target_id == node.id;
}

// The locked point for a shot aimed at a locked node, else the position.
void SphereFor(const Task7Node& node, int32_t t, be_f32* sphere) {
  WorldLockPoint p{};
  // The lock point is used only when its lookup returns 1; otherwise the sphere falls back to the
  // node's position.
  if (t == node.id && (node.flags & kNodeLocked) != 0u && GetNodeLockPoint(node, node.point_index, &p) == 1) {
    for (int i = 0; i < 3; ++i) sphere[i] = static_cast<float>(p.point[i]);
  } else {
    for (int i = 0; i < 3; ++i) sphere[i] = static_cast<float>(node.position[i]);
  }
  sphere[3] = node.hit_radius * *kNodeShotRadiusFactor;
}

int32_t TakeShot(Task7Node& node, uint32_t a, uint32_t kind_flags, int32_t touched_model, be_f32* sphere) {
  actors::SetActorFlagBits(a, kActorHitNode);
  node.flags = node.flags | kNodeShotHit;
  node.motion_block.motion_flags = node.motion_block.motion_flags & ~0x100000u;
  node.hitting_actor_kind = actors::GetActorParamA(a);
  // With no model touch only the sphere was hit, so its centre stands in for the contact point.
  if (touched_model == 0) {
    for (int i = 0; i < 3; ++i) node.hit_point[i] = static_cast<float>(sphere[i]);
  } else {
    collision::GetSlotHitPointWorld(GuestPtrTo(&node.hit_point[0]));
  }
  node.hitting_actor = a;
  int32_t damage = actors::GetActorParamC(a);
  if (node.hitting_actor_kind == 0 || node.hitting_actor_kind == 1) PlaySoundUnlessMuted(kGunHitCue);
  // While the node is carrying, actors of these kinds do the damage GetActorKindInfo(0) gives in
  // place of their own.
  if ((node.flags & kNodeCarrying) != 0u && (kind_flags & kFixedDamage) != 0u) damage = actors::GetActorKindInfo(0);
  return damage;
}

}  // namespace

uint32_t FirstShotActor() {
  GuestStackScratch slot(4);
  actors::FindFirstActorByMask(slot.address(), kShotMask);
  return *slot.as<be_u32>();
}

void CheckNodeChainHits(Task7Node& node) {
  if (node.kind == kNodeChildKind || node.kind == 29 || TestNodeKindFlags(node.kind, 4) != 0u ||
      node.link_target_id == 0)
    return;
  GuestStackScratch scratch(16);
  be_f32* sphere = scratch.as<be_f32>();
  for (int i = 0; i < 3; ++i) sphere[i] = static_cast<float>(node.position[i]);
  // The plain radius, not the scaled one that shots are tested with.
  sphere[3] = static_cast<float>(node.hit_radius);
  const uint32_t c = score::FindSkwvOverlap(scratch.address(), node.link_target_id);
  if (c == 0u) return;
  // One overlap adds the node's whole strength, however many elements touch it in this call.
  node.hit_amount = node.hit_amount + node.strength;
  node.hitter_player = score::GetSkwvElementOwner(c);
  node.flags = node.flags | kNodeSphereHit;
  for (int i = 0; i < 3; ++i) node.hit_point[i] = static_cast<float>(node.position[i]);
}

void CheckNodeShotHits(Task7Node& node) {
  const int32_t d = FindShotHitOnNode(node);
  node.hit_amount = node.hit_amount + d;
  // A hit that does no damage leaves the earlier hitter in place.
  if (d > 0 && node.hitting_actor != 0u) node.hitter_player = actors::GetActorPlayerIndex(node.hitting_actor);
}

int32_t FindShotHitOnNode(Task7Node& node) {
  // Leaves before the slot mask is changed. From the next statement on, every path has to reach
  // the mask reset below the loop, so the loop is left with break, not return.
  if ((node.flags & kNodeScoring) == 0u || (node.flags & kNodeSwitchedOff) != 0u) return 0;
  collision::EnableTransformSlotsByMask(kShotSlotMask);
  GuestStackScratch scratch(16);
  be_f32* sphere = scratch.as<be_f32>();
  const uint32_t link = node.model_instance != 0u
                            ? scene::GetModelInstanceLink(GuestPtr<scene::ModelInstance>(node.model_instance))
                            : 0u;
  int32_t damage = 0;
  uint32_t hit = 0u;
  const actors::ActorHitDrift drift = actors::GetActorHitDrift();
  for (uint32_t a = FirstShotActor(); a != 0u; a = actors::FindActorByMask(a, kShotMask)) {
    const int32_t t = actors::GetActorParamB(a);
    const bool child = node.kind == kNodeChildKind;
    if (child && (actors::GetActorKindFlags(actors::GetActorParamA(a)) & kPassesChildren) != 0u) continue;
    if (!IsAimedHere(node, t)) continue;
    SphereFor(node, t, sphere);
    int32_t touched = actors::TestActorSphereHitWithDrift(a, scratch.address(), drift);
    int32_t m = 0;
    if (link != 0u) {
      // Runs even when the sphere was touched, since m alone decides whether TakeShot uses the
      // model's hit point.
      m = actors::TestActorSlotHitPrimary(a, static_cast<int32_t>(link));
      touched = touched | m;
    }
    if (touched == 0) continue;
    hit = a;
    // A child takes no damage here, yet the shot is marked and ends the scan like any other hit,
    // so one call handles one shot.
    if (child) {
      actors::SetActorFlagBits(a, kActorHitChild);
      damage = 0;
    } else {
      damage = TakeShot(node, a, actors::GetActorKindFlags(actors::GetActorParamA(a)), m, sphere);
    }
    break;
  }
  collision::EnableTransformSlotsByMask(kPlainSlotMask);
  if (hit != 0u) {
    const int32_t t = actors::GetActorParamB(hit);
    // Only a shot aimed at this very node uses up its counts; an unaimed one or one meant for its
    // child doesn't. The -1 test keeps an unaimed shot from matching a node whose id is -1.
    if (t != -1 && t == node.id) {
      node.aimed_shot_limit = node.aimed_shot_limit - 1;
      node.aimed_shot_count = node.aimed_shot_count - 1;
    }
  }
  return damage;
}

void CheckNodeLinkHit(Task7Node& node) {
  if (!HasUntalliedDescriptor(node) || node.link_id == -1) return;
  const Task7Node* o = FindNodeByLinkKey(node.link_id);
  node.hit_amount = o != nullptr && (o->flags & kNodeLinkDamage) != 0u ? 1 : 0;
}

void CheckNodeRegisteredKill(Task7Node& node) {
  if (IsNodeDestroyed(&node) == 0u) return;
  for (uint32_t a = FirstShotActor(); a != 0u; a = actors::FindActorByMask(a, kShotMask)) {
    // A shot still aimed here with positive weight holds the kill back; only without one is the
    // full strength added and the other player credited.
    if (actors::GetActorParamB(a) == node.id && actors::GetActorAimWeight(a) > *math::kZero) return;
  }
  node.hit_amount = node.hit_amount + node.strength;
  node.hitter_player = OtherPlayer();
}

Task7Node* FindNodeByLinkKey(int32_t key) {
  const NodeManagerWork* work = FindTask7();
  if (work == nullptr) return nullptr;
  const uint32_t sentinel = SentinelOf(work->container);
  // Walks backward from the sentinel, so of several nodes with the same key the one met first from
  // its prev side is returned.
  for (uint32_t e = ElementAt(sentinel).prev; e != sentinel; e = ElementAt(e).prev) {
    Task7Node& n = ElementAt(e).record;
    if (n.link_target_id == key) return &n;
  }
  return nullptr;
}

}  // namespace korvend::nodes
