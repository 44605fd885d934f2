/*
 * Detects that a homing actor has passed its target's depth and then ends the homing. The target
 * is brought into the node's frame, where position and travel_sign can be compared with it
 * directly. A test result of true means that position changed, and the two public functions differ
 * in whether they rebuild the derived matrices without it.
 */
#include "game/actors/actor_arrival.h"

#include "game/actors/actor_aim.h"
#include "game/actors/actor_frames.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_steering.h"
#include "game/audio/sound_calls.h"
#include "game/nodes/node_queries.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::actors {
namespace {

constexpr uint32_t kNearCue = 0x10065u;

// True when the node snapped onto its target.
bool OwnerArrival(uint32_t node, ActorNode& n, GuestPtr<be_f32> p) {
  const int32_t owner = n.spawn.owner_id;
  if (owner != -1 && nodes::GetTask7NodeVector(owner, p) != 0) {
    nodes::EvalTask7NodeVector(owner, p);
    ToActorFrameSpace(node, p);
  } else {
    // aim_point is already in the node's frame, so unlike the live owner position it must not be
    // converted again.
    for (uint32_t i = 0; i < 3; ++i) p[i] = n.aim_point[i];
  }
  // With a positive travel_sign, a target z of 50 and a node z of 48 leave 2, still ahead; at a
  // node z of 53 the difference is -3 and the target has been passed.
  if (SameSign(p[2] - n.position[2], n.travel_sign)) return false;
  if (n.spawn.aim_weight >= UnitFloat->get()) {
    for (uint32_t i = 0; i < 3; ++i) n.position[i] = p[i];
    return true;
  }
  // Answers false although the node changed: position is untouched, and that is what the result
  // reports.
  n.turn_rate = ClearFloat->get();
  return false;
}

void PlayerArrival(uint32_t node, ActorNode& n, GuestPtr<be_f32> p) {
  player::PlayerGetPosition(p);
  ToActorFrameSpace(node, p);
  const float dx = p[0] - n.position[0], dy = p[1] - n.position[1], dz = p[2] - n.position[2];
  const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Uses the full three-axis distance, unlike the depth test below. The flag is set along with the
  // sound, so staying inside the radius does not repeat it.
  if (r < ActorTurn->get() && (n.node_flags & kActorNearSoundPlayed) == 0u) {
    audio::PlaySound(kNearCue);
    n.node_flags = n.node_flags | kActorNearSoundPlayed;
  }
  if (!SameSign(dz, n.travel_sign)) n.turn_rate = ClearFloat->get();
}

// The arrival test; true when it moved the node.
bool TestActorArrival(uint32_t node, ActorNode& n) {
  const uint32_t mask = n.spawn.kind_mask;
  if ((mask & (kClassOwner | kClassPlayer)) == 0u) return false;
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> p(scratch.address());
  for (uint32_t i = 0; i < 3; ++i) p[i] = ClearFloat->get();
  // Owner homing takes precedence when both class bits are set, matching the choice in
  // InitActorAim.
  if ((mask & kClassOwner) != 0u) return OwnerArrival(node, n, p);
  PlayerArrival(node, n, p);
  return false;
}

void RefreshActor(uint32_t node, ActorNode& n) {
  RebuildActorLocalMatrix(n);
  UpdateActorWorldFrame(node);
}

}  // namespace

void UpdateActorArrival(uint32_t node) {
  ActorNode& n = NodeAt(node);
  // The result can be dropped here because the refresh runs either way.
  TestActorArrival(node, n);
  RefreshActor(node, n);
}

void UpdateActorArrivalAfterMotion(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (TestActorArrival(node, n)) RefreshActor(node, n);
}

}  // namespace korvend::actors
