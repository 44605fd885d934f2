/*
 * Turns one frame's hits on a node into lost strength and, when that runs out, into its
 * destruction. ApplyNodeHits clears the previous hit fields, runs four checks and hands over to
 * ApplyNodeHitAmount, which lowers the strength and the lock counters by the gathered amount. At
 * zero or below, Destroy spawns the effect, plays the cue, adds the score objects, then credits
 * and registers the node. The node record itself carries the amount and the hitter between these
 * steps.
 */
#include "game/nodes/node_damage.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_kind_flags.h"
#include "game/audio/sound_calls.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_hit_tests.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_states.h"
#include "game/player/player_records.h"
#include "game/player/player_vector_queries.h"
#include "game/score/player_scores.h"
#include "game/score/score_markers.h"
#include "game/score/skwv_waves.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr int32_t kCommentInterval = 10;
constexpr int32_t kCommentA = 0x5500332F;
constexpr int32_t kCommentB = 0x55003330;
constexpr uint32_t kGroundBits = 0x28;
constexpr uint32_t kGroundBitSoft = 0x20;

uint32_t AddressOf(be_f32* p) { return GuestPtrTo(p).address(); }

bool IsGroundKind(int32_t kind) { return (kind >= 14 && kind <= 24) || kind == 29; }

void SetVec(be_f32* v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// Chain counts, then the lock counters lowered to the unit hits left.
void ApplyAmount(Task7Node& node, int32_t h) {
  node.damage_taken = node.damage_taken + h;
  node.strength = node.strength - h;
  const int32_t unit = NodeDamageUnit();
  if (node.kind != kNodeChildKind && !HasUntalliedDescriptor(node)) {
    node.chain_damage = node.chain_damage + h;
    // The chain count goes back to 0, not down by one unit: with a unit of 10, hits of 6 and 7
    // make 13, score once and drop the extra 3. A last hit scores even below a full unit.
    if (node.chain_damage >= unit || node.strength <= 0) {
      score::UpdateScoreBoardEntry(node.hitter_player, 1);
      node.chain_damage = 0;
    }
  }
  // A part unit still takes one more hit, so a positive strength rounds up: 25 with a unit of 10
  // gives 3.
  const int32_t s = node.strength;
  const int32_t u = s / unit + (s % unit != 0 ? 1 : 0);
  if (u < node.aimed_shot_limit) {
    node.aimed_shot_limit = u;
    if (u < node.aimed_shot_count) node.aimed_shot_count = u;
  }
}

// The ground rows run a probe; the others need no ground.
NodeDestructionEffect PickForNode(Task7Node& node, be_f32* scratch) {
  if (!IsGroundKind(node.kind)) return PickDestructionEffect(node, *math::kZero, 0u);
  SetVec(scratch, node.position[0], node.position[1] + *kNodeGroundProbeLift, node.position[2]);
  const float ground = collision::ProbeSlotGroundHeight(GuestPtrTo(scratch));
  // The flags call takes no argument and goes with the probe just made, so keep other probes from
  // coming between the two.
  const uint32_t bits = static_cast<uint32_t>(collision::GetSlotHitFaceFlags());
  // The height is measured from the lifted probe point: a node 6 above the ground gives 6 plus the
  // lift.
  return PickDestructionEffect(node, scratch[1] - ground, bits);
}

// Answers the row's default-effect flag.
uint32_t SpawnDestructionEffect(Task7Node& node, uint32_t velocity, be_f32* scratch) {
  const NodeDestructionEffect e = PickForNode(node, scratch);
  for (int i = 0; i < 3; ++i) scratch[i] = e.origin[i];
  if (e.default_effect != 0u) {
    camera::SpawnEffectGroupDefault(e.group_kind, AddressOf(scratch), velocity);
  } else {
    camera::SpawnEffectGroup(e.group_kind, AddressOf(scratch), velocity, 1);
  }
  return e.default_effect;
}

uint32_t ExplosionCue(Task7Node& node, be_f32* scratch) {
  if (node.kind >= 25 && node.kind <= 28) return 0x1003B;
  SetVec(scratch, *math::kZero, *math::kZero, *math::kZero);
  math::ViewProjectPoint(GuestPtrTo(&node.position[0]), GuestPtrTo(scratch));
  float d = std::sqrt(scratch[0] * scratch[0] + scratch[1] * scratch[1] + scratch[2] * scratch[2]);
  const float scale = node.display_scale;
  // A scale near zero is not divided by. Otherwise a distance of 30 at scale 2 grades as 15, so a
  // larger node gets its cue as if it were nearer.
  if (!(std::fabs(scale) < *kNodeScaleEpsilon)) d = d / scale;
  if (d < *kNodeExplosionNear) return 0x1000A;
  // A distance equal to the far limit takes the far cue; NaN fails both comparisons and ends with
  // 0x100C3.
  return d >= *kNodeExplosionFar ? 0x100C4 : 0x100C3;
}

void Destroy(Task7Node& node, uint32_t entry_flags) {
  GuestStackScratch scratch(32);
  be_f32* v = scratch.as<be_f32>();
  // The first four floats hold the debris velocity, whose address goes to the spawn call, and the
  // last four are for the helpers to overwrite. Handing them the first half would spoil the
  // velocity before it is used.
  be_f32* work = v + 4;
  const float base = *math::kZero;
  SetVec(v, base, base, base);
  player::PlayerGetVectorE(GuestPtrTo(v));
  for (int i = 0; i < 3; ++i) v[i] = v[i] * *kNodeDebrisSpeed;
  flow::GetGamePointAAtDepth(AddressOf(&node.position[0]), GuestPtrTo(v));
  const uint32_t velocity = scratch.address();
  const uint32_t default_effect = SpawnDestructionEffect(node, velocity, work);
  PlaySoundUnlessMuted(ExplosionCue(node, work));
  const bool untallied = HasUntalliedDescriptor(node);
  const int32_t k = node.kind;
  if (node.link_id > 0 && !untallied && !(k >= 22 && k <= 24) && k != 29) {
    score::SpawnSkwvWave(AddressOf(&node.position[0]), node.link_id, default_effect, node.hitter_player,
                         node.chain_object_scale);
    PlaySoundUnlessMuted(0x100D4);
  }
  if (flow::IsGameFlag23() != 0u && !untallied && node.hitter_player != -1) {
    SetVec(work, node.position[0], node.position[1], node.position[2]);
    score::AddScoreMarker(node.hitter_player, GuestPtrTo(work), (entry_flags & kNodeFrameRelative) != 0u ? 1 : 0);
  }
  // Credit comes before the registry mark because CreditNodeDestruction returns at once for a node
  // already destroyed.
  if (node.hitter_player == player::PlayerGetId()) CreditNodeDestruction(node);
  RegisterNodeDestruction(node);
}

}  // namespace

bool HasUntalliedDescriptor(const Task7Node& node) {
  return node.descriptor != 0u &&
         (static_cast<uint32_t>(GuestRecord<NodeDescriptor>(node.descriptor)->flags) & kDescriptorUntallied) != 0u;
}

NodeDestructionEffect PickDestructionEffect(const Task7Node& node, float height_above_ground, uint32_t ground_bits) {
  const int32_t k = node.kind;
  const auto at = [](const be_f32* p, float lift) { return NodeDestructionEffect{0, 0u, {p[0], p[1] + lift, p[2]}}; };
  NodeDestructionEffect e = at(node.position, 0.0f);
  if (k >= 8 && k <= 10) return {16, 1u, e.origin[0], e.origin[1], e.origin[2]};
  if (k >= 25 && k <= 28) return {15, 0u, node.hit_point[0], node.position[1], node.hit_point[2]};
  if (k == 33) return {6, 0u, node.hit_point[0], node.hit_point[1], node.hit_point[2]};
  // Only ground kinds get past this line, so height and bits matter only below, and PickForNode
  // can pass fixed values for the others.
  if (!IsGroundKind(k)) return {5, 1u, e.origin[0], e.origin[1], e.origin[2]};
  const bool k19 = k == 19;
  if (height_above_ground > *kNodeNearGroundHeight) {
    return {5, 0u, node.hit_point[0], node.hit_point[1], node.hit_point[2]};
  }
  // 0x20 wins over 0x08 when both are set: kind 19 gives 15 with 0x28 and 13 with 0x08, other
  // ground kinds 14 and 12. Only ground with neither bit lifts the origin.
  if ((ground_bits & kGroundBits) == 0u) {
    e = at(node.position, k19 ? *kNodeKind19EffectLift : *kNodeGroundEffectLift);
    e.group_kind = k19 ? 8 : 9;
  } else {
    e.group_kind = (ground_bits & kGroundBitSoft) != 0u ? (k19 ? 15 : 14) : (k19 ? 13 : 12);
  }
  return e;
}

int32_t PlaySoundUnlessMuted(uint32_t cue) {
  if (flow::TestGameMaskWord(0x2) != 0u) return 0;
  audio::PlaySound(cue);
  return 1;
}

// ApplyAmount divides by this unit, so it must never be 0. The warning is logged once, though the
// fallback holds on every call.
int32_t NodeDamageUnit() {
  const int32_t unit = actors::GetActorKindInfo(2);
  if (unit >= 1) return unit;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("nodes", spdlog::level::warn, "NodeDamageUnit: actor kind 2's damage is {}; counting it as 1", unit);
  }
  return 1;
}

void CreditNodeDestruction(Task7Node& node) {
  if (IsNodeDestroyed(&node) != 0u) return;
  if (node.hitting_actor != 0u && actors::GetActorPlayerIndex(node.hitting_actor) != player::PlayerGetId()) return;
  NodeManagerWork* work = LiveNodeManagerWork();
  if (work == nullptr) return;
  work->destruction_comment_countdown = work->destruction_comment_countdown - 1;
  if (work->destruction_comment_countdown > 0) return;
  if ((math::RandomInt() & 1) == 0) camera::StartOverlayEffectRandomA(kCommentA, kCommentB);
  // The countdown restarts even when the random draw was odd and no overlay started, so the next
  // chance is ten credits away.
  work->destruction_comment_countdown = kCommentInterval;
}

void RegisterNodeDestruction(const Task7Node& node) {
  NodeManagerWork* work = LiveNodeManagerWork();
  NodeStateEntry* e = work != nullptr ? GetOrAddNodeState(*work, node.id) : nullptr;
  if (e == nullptr) return;
  e->destroyed = 1;
  e->damage = -1;
}

void ApplyNodeHits(Task7Node& node) {
  const uint32_t entry_flags = node.flags;
  node.hitting_actor = 0u;
  node.hitter_player = -1;
  node.flags = node.flags & ~(kNodeSphereHit | kNodeShotHit);
  node.hit_amount = 0;
  // Without a built transform the old hit is still cleared, but no check runs and no damage is
  // applied.
  if ((entry_flags & kNodeTransformBuilt) == 0u) return;
  CheckNodeChainHits(node);
  CheckNodeShotHits(node);
  CheckNodeLinkHit(node);
  CheckNodeRegisteredKill(node);
  ApplyNodeHitAmount(node, entry_flags);
}

void ApplyNodeHitAmount(Task7Node& node, uint32_t entry_flags) {
  const int32_t h = node.hit_amount;
  // Leaving here also keeps a node whose strength is already used up from being destroyed again by
  // a frame without hits.
  if (h == 0) return;
  ApplyAmount(node, h);
  if (node.strength > 0) return;
  Destroy(node, entry_flags);
}

}  // namespace korvend::nodes
