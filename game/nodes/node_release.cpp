/*
 * Takes nodes out of play: a scoring node is first paid out, then every node has its scene
 * objects, model, sounds, trail and pool entry given up. Payout has to come first, because
 * teardown clears the lock bits and the linked record. The record is only marked for removal here,
 * so walking the container while retiring its nodes does not free them from this code. Retiring by
 * id, for a whole container or for the live task all ends in the same routine.
 */
#include "game/nodes/node_release.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_kind_flags.h"
#include "game/audio/object_sounds.h"
#include "game/effects/linked_objects.h"
#include "game/flow/ltet_pool.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_off_view_finish.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_manager_task.h"
#include "game/score/object_holder_task.h"
#include "game/score/player_scores.h"
#include "game/score/record_counts.h"
#include "game/player/player_records.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_pointer.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kLtetNodeEntryKind = 5;
constexpr uint32_t kNoLtetEntry = 255;

// A node without a descriptor counts as having no flags, so it is neither untallied nor an
// objective.
uint32_t DescriptorFlags(const Task7Node& node) {
  return node.descriptor != 0u ? static_cast<uint32_t>(GuestRecord<NodeDescriptor>(node.descriptor)->flags) : 0u;
}

// The sum is done unsigned, so 32767 goes to -32768 without signed overflow.
void Raise(be_i16& counter) { counter = static_cast<int16_t>(static_cast<uint16_t>(counter) + 1u); }

// A hit from an actor's shot pays its owner, with the statistics the
// shot's kind and spawn bits earn.
void PayShotHit(const Task7Node& node) {
  const uint32_t actor = node.hitting_actor;
  const int32_t player = actors::GetActorPlayerIndex(actor);
  score::CountRecordTally(player);
  score::AddScoreForKind(player, node.kind);
  if ((actors::GetActorKindFlags(actors::GetActorParamA(actor)) & 0x1u) != 0u) score::CountRecordStat2(player);
  if (actors::TestActorSpawnBitA(actor) != 0u || actors::TestActorSpawnBitB(actor) != 0u) score::CountRecordStat3(player);
  if (actors::TestActorSpawnBitC(actor) != 0u) score::CountRecordStat4(player);
}

// The player's counts and the overall counts are kept apart. An untallied descriptor takes
// precedence over the node's linked bit in the overall split, but the player's flagged count looks
// at the linked bit alone.
void CountObjective(NodeManagerWork& work, const Task7Node& node, uint32_t descriptor_flags) {
  if (node.hitter_player == player::PlayerGetId()) {
    Raise(work.player_destroyed_count);
    if ((node.flags & kNodeLinkedUntallied) != 0u) Raise(work.player_flagged_destroyed_count);
  }
  Raise(work.destroyed_count);
  if ((descriptor_flags & kDescriptorUntallied) != 0u) {
    Raise(work.untallied_destroyed_count);
  } else if ((node.flags & kNodeLinkedUntallied) != 0u) {
    Raise(work.flagged_destroyed_count);
  }
}

void PayOut(Task7Node& node) {
  // The finishing call can change the strength, hence the second test: only a node that is then at
  // zero or below is paid.
  if (node.strength > 0) {
    FinishAimedNodeOffView(node);
    if (node.strength > 0) return;
  }
  const uint32_t descriptor_flags = DescriptorFlags(node);
  if ((node.flags & kNodeShotHit) != 0u) {
    // The untallied and child-kind exclusions apply just to this branch; a shot hit pays before
    // they are looked at.
    PayShotHit(node);
  } else if ((descriptor_flags & kDescriptorUntallied) == 0u && node.kind != kNodeChildKind) {
    score::CountRecordTally(node.hitter_player);
    score::AddScoreForKind(node.hitter_player, node.kind);
  }
  NodeManagerWork* work = LiveNodeManagerWork();
  // Objectives are counted apart from the score, so a node that paid nothing above can still be
  // counted here.
  if ((descriptor_flags & kDescriptorObjective) != 0u && work != nullptr) CountObjective(*work, node, descriptor_flags);
}

void TearDown(Task7Node& node) {
  // One write drops both lock bits and raises the removal bit, leaving the other flags, scoring
  // included, as they were.
  node.flags = (node.flags & ~(kNodeLocked | kNodeFullyLocked)) | kNodeRemovalPending;
  node.linked_record = score::SetRecordFlagByte(node.linked_record);
  node.linked_record = 0u;
  for (scene::SceneObjectHandle* handle : {&node.scene_object_a, &node.scene_object_b, &node.scene_object_c,
                                           &node.scene_object_d, &node.scene_object_e}) {
    scene::DestroySceneObject(GuestPtrTo(handle));
  }
  scene::DestroyModelInstance(GuestPtr<scene::ModelInstance>(node.model_instance));
  // Cleared after the destroy call, so the node does not go on naming an instance that has been
  // destroyed.
  node.model_instance = 0u;
  if (node.one_shot_voice != 0u) audio::ReleaseObjectSound(GuestPtrTo(&node.one_shot_voice).address());
  if (node.loop_voice != 0u) audio::ReleaseObjectSound(GuestPtrTo(&node.loop_voice).address());
  if (node.trail_effect != 0u) {
    effects::MarkInstanceUsed(node.trail_effect, 0);
    node.trail_effect = 0u;
  }
  // The entry is unlinked by kind and id together, so the id must still be intact here and is
  // replaced by 255 only afterwards.
  flow::UnlinkLtetEntry(kLtetNodeEntryKind, static_cast<uint32_t>(node.entry_id));
  node.entry_id = static_cast<int32_t>(kNoLtetEntry);
  NodeManagerWork* work = LiveNodeManagerWork();
  // The manager lets go of its tracked node only if it is this one; tracking of another node
  // stays.
  if (work != nullptr && work->tracked_node == GuestPtrTo(&node).address()) work->tracked_node = 0u;
}

}  // namespace

void RetireNode(Task7Node& node) {
  if ((node.flags & kNodeScoring) != 0u) PayOut(node);
  TearDown(node);
}

// Answers 1 when a node was found and retired, whether or not it paid anything.
int32_t RetireNodeById(int32_t id) {
  if (id < 0) return 0;
  Task7Node* node = FindTask7NodeById(id);
  if (node == nullptr) return 0;
  RetireNode(*node);
  return 1;
}

void RetireAllNodes(NodeManagerWork& work) {
  if (work.container == 0u) return;
  ForEachNode(work.container, [](Task7Node& node) { RetireNode(node); });
}

void ReleaseAllNodes() {
  if (NodeManagerWork* work = FindTask7()) RetireAllNodes(*work);
}

}  // namespace korvend::nodes
