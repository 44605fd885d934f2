/*
 * Steps through a stage's list of records and turns one record at a time into nodes.
 * RunStageSpawnScript resets on a stage event or stage change, tests whether the next record is
 * due, hands it to SpawnScriptRecord and then works out the following threshold. The place in the
 * script, the indices and the counters live in NodeManagerWork; the record, entry and child
 * indices must be set before AddTask7Node, which receives nothing but that work block.
 */
#include "game/nodes/stage_spawn_script.h"

#include "game/flow/game_state.h"
#include "game/nodes/child_template.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_event_list.h"
#include "game/nodes/node_pairing.h"
#include "game/nodes/node_release.h"
#include "game/nodes/node_states.h"
#include "game/nodes/stage_script_entry.h"
#include "game/score/record_counts.h"
#include "game/player/player_records.h"
#include "game/stage_events/stage_event_accessors.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::nodes {
namespace {

const StageScriptRecord& RecordAt(uint32_t record) { return *GuestRecord<StageScriptRecord>(record); }

uint32_t LevelBit(int32_t level) {
  const uint32_t shift = static_cast<uint32_t>(level);
  // Levels 0 to 7 give 0x01000000 to 0x80000000, and 8 to 31 shift out to 0. The range test covers
  // larger and negative levels, for which the shift itself would be undefined.
  return shift < 32u ? 0x01000000u << shift : 0u;
}

bool Allowed(const NodeManagerWork& work, const NodeDescriptor& d, uint32_t level_bit) {
  // No level bits means that every level may spawn it. Under restricted spawning, only objective
  // descriptors and kind 0 pass.
  const uint32_t levels = d.flags & kDescriptorLevelBits;
  if (levels != 0u && (levels & level_bit) == 0u) return false;
  if ((work.control_flags & kRestrictedSpawning) != 0u && (d.flags & kDescriptorObjective) == 0u && d.kind != 0) {
    return false;
  }
  return true;
}

void WarnPoolFull(const NodeManagerWork& work, bool& warned) {
  // The flag lives for one record, so a full pool logs at most once per record, not once per child
  // set.
  if (warned) return;
  warned = true;
  VELA_LOG("nodes", spdlog::level::warn,
           "SpawnScriptRecord: the node pool is full; stage {} record {} is cut at descriptor {} (child {})",
           static_cast<int32_t>(work.stage_number), static_cast<int32_t>(work.record_index),
           static_cast<int32_t>(work.entry_index), static_cast<int32_t>(work.child_index));
}

// The children of a carrier: ordinals from 0, linked to the carrier's id,
// not tallied.
void SpawnChildSet(NodeManagerWork& work, Task7Node& parent, uint32_t child_set, bool& warned) {
  const NodeChildSet& set = *GuestRecord<NodeChildSet>(child_set);
  parent.attached_count = set.child_count;
  const uint32_t templ = RebuildChildTemplate();
  for (int32_t j = 0; j < set.child_count; ++j) {
    // The parent has child_index 0 and its children count from 1, while released_count starts from
    // 0.
    work.child_index = work.child_index + 1;
    Task7Node* child = AddTask7Node(work);
    if (child == nullptr) {
      WarnPoolFull(work, warned);
      return;
    }
    SetUpNodeFromDescriptor(work, *child, templ);
    child->released_count = j;
    child->link_target_id = parent.id;
    child->flags = child->flags | kNodeCarrying;
  }
}

// One placed parent's bookkeeping; false when the registry retired it.
bool Register(NodeManagerWork& work, Task7Node& n, const NodeDescriptor& d, uint32_t record_flags) {
  if ((n.flags & (kNodeUntallied | kNodeSwitchedOff)) == 0u && (d.flags & kDescriptorUntallied) == 0u) {
    score::CountRecordPairA(player::PlayerGetId());
  }
  if (NodeStateEntry* e = GetOrAddNodeState(work, n.id)) {
    if (e->destroyed != 0) {
      RetireNode(n);
      return false;
    }
    // A damage of -1 leaves the strength alone; a recorded 30 takes a strength of 100 down to 70.
    if (e->damage != -1) n.strength = n.strength - e->damage;
  }
  if ((record_flags & (kRecordRequiredA | kRecordRequiredB)) != 0u) n.flags = n.flags | kNodeRequired;
  LinkNodePair(&work, n);
  // Equality with the objective bit alone under this mask excludes untallied objectives.
  if ((d.flags & (kDescriptorObjective | kDescriptorUntallied)) == kDescriptorObjective) {
    work.objective_placed_count = static_cast<int16_t>(work.objective_placed_count + 1);
  }
  return true;
}

}  // namespace

void RunStageSpawnScript(NodeManagerWork& work) {
  if (stage_events::IsStageEventActive() != 0u || flow::GetStageNumber() != work.stage_number) {
    RetireAllNodes(work);
    ResetStageSpawnScript(work);
  }
  const uint32_t next = work.next_record;
  if (next == 0u || RecordAt(next).flags == kNodeDataEnd || work.blocking_node_count > 0 ||
      !(static_cast<float>(static_cast<int32_t>(work.next_threshold)) <= work.progress)) {
    return;
  }
  work.current_record = next;
  // The reset leaves 0, so the first record runs with index 1.
  work.record_index = work.record_index + 1;
  SpawnScriptRecord(work, next);
  const uint32_t after = next + static_cast<uint32_t>(sizeof(StageScriptRecord));
  work.next_record = after;
  const StageScriptRecord& r = RecordAt(after);
  if (r.flags == kNodeDataEnd) {
    work.manager_flags = work.manager_flags | kScriptEndReached;
  } else if ((r.flags & kRecordAbsolute) != 0u || (r.flags & kRecordRelative) == 0u) {
    // A record with both bits, or neither, counts as absolute. After a threshold of 100, an
    // absolute 50 gives 50 and a relative 50 gives 150.
    work.next_threshold = r.threshold;
  } else {
    work.next_threshold = work.next_threshold + r.threshold;
  }
}

void ResetStageSpawnScript(NodeManagerWork& work) {
  const int32_t stage = flow::GetStageNumber();
  work.script_entry = GetStageScriptEntry(stage);
  work.manager_flags = 0u;
  // Without a script both record addresses become 0, which keeps RunStageSpawnScript from
  // spawning.
  const uint32_t first = work.script_entry != 0u ? static_cast<uint32_t>(GuestRecord<StageScriptEntry>(work.script_entry)->script) : 0u;
  work.current_record = first;
  work.next_record = first;
  if (first != 0u) work.next_threshold = RecordAt(first).threshold;
  work.record_index = 0;
  work.entry_index = 0;
  work.child_index = 0;
  work.stage_number = stage;
  for (be_i16* c : {&work.destroyed_count, &work.player_destroyed_count, &work.objective_placed_count,
                    &work.untallied_destroyed_count, &work.player_flagged_destroyed_count,
                    &work.flagged_destroyed_count}) {
    *c = 0;
  }
  // Without the request, the node states outlive the reset, and Register still retires nodes they
  // hold as destroyed.
  if (work.state_reset_pending != 0) ResetLayoutNodeStates(work);
  work.state_reset_pending = 0;
}

void SpawnScriptRecord(NodeManagerWork& work, uint32_t record) {
  const StageScriptRecord& r = RecordAt(record);
  const uint32_t level_bit = LevelBit(flow::GetGameLevelSetting());
  bool warned = false;
  uint32_t descriptor = r.descriptors;
  for (int32_t i = 0; descriptor != 0u && GuestRecord<NodeDescriptor>(descriptor)->flags != kNodeDataEnd;
       ++i, descriptor += static_cast<uint32_t>(sizeof(NodeDescriptor))) {
    const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
    // i also counts descriptors that Allowed turns away, so an entry keeps its index at every
    // level.
    work.entry_index = i;
    work.child_index = 0;
    if (!Allowed(work, d, level_bit)) continue;
    Task7Node* n = AddTask7Node(work);
    if (n == nullptr) {
      WarnPoolFull(work, warned);
      break;
    }
    SetUpNodeFromDescriptor(work, *n, descriptor);
    // A kind 0 node exists only to run its event list, so it is retired before it is tallied or
    // given children.
    if (n->kind == 0) {
      RunNodeEventList(*n);
      RetireNode(*n);
      continue;
    }
    if (!Register(work, *n, d, r.flags)) continue;
    const uint32_t child_set = GuestRecord<NodeKindEntry>(n->kind_entry)->child_set;
    if ((d.flags & kDescriptorChildSet) != 0u && child_set != 0u) SpawnChildSet(work, *n, child_set, warned);
  }
  work.manager_flags = work.manager_flags | kRecordSpawned;
}

}  // namespace korvend::nodes
