/*
 * Keeps host-side maps of node states, each tied to a small game-heap object whose address is the
 * key. CreateNodeStateMap must run before entries can be added, and DestroyNodeStateMap drops both
 * halves. Lookups go from the work area's node_states word through MapOf to the entry, and an
 * unknown address gives null instead of a new map.
 */
#include "game/nodes/node_states.h"

#include "game/memory/memory_api.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_manager_task.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace korvend::nodes {
namespace {

using StateMap = std::map<int32_t, NodeStateEntry>;

// The map object in game memory: the entry count, kept for whoever reads it.
struct NodeStateMapObject {
  be_u32 count;
  be_u32 reserved;
};

// One live task at a time, so the list holds one map nearly always.
std::vector<std::pair<uint32_t, std::unique_ptr<StateMap>>>& Maps() {
  static std::vector<std::pair<uint32_t, std::unique_ptr<StateMap>>> maps;
  return maps;
}

StateMap* MapOf(uint32_t map) {
  if (map == 0u) return nullptr;
  for (auto& [address, states] : Maps()) {
    if (address == map) return states.get();
  }
  return nullptr;
}

NodeManagerWork* LiveWork() {
  const uint32_t work = *gLiveNodeManagerWork;
  return work != 0u ? GuestRecord<NodeManagerWork>(work) : nullptr;
}

}  // namespace

uint32_t CreateNodeStateMap() {
  const uint32_t map = core::OperatorNew(sizeof(NodeStateMapObject));
  *GuestRecord<NodeStateMapObject>(map) = {};
  // The heap may hand out an address again, so a leftover map under it is dropped first; otherwise
  // MapOf would find the old entries.
  std::erase_if(Maps(), [map](const auto& m) { return m.first == map; });
  Maps().emplace_back(map, std::make_unique<StateMap>());
  return map;
}

void DestroyNodeStateMap(uint32_t map) {
  if (map == 0u) return;
  std::erase_if(Maps(), [map](const auto& m) { return m.first == map; });
  core::OperatorDelete(map);
}

uint32_t NodeStateCount(uint32_t map) {
  const StateMap* states = MapOf(map);
  return states != nullptr ? static_cast<uint32_t>(states->size()) : 0u;
}

NodeStateEntry* FindNodeState(const NodeManagerWork& work, int32_t id) {
  StateMap* states = MapOf(work.node_states);
  if (states == nullptr) return nullptr;
  const auto it = states->find(id);
  // std::map keeps its elements in place, so this pointer outlives later insertions and ends with
  // the map.
  return it != states->end() ? &it->second : nullptr;
}

NodeStateEntry* GetOrAddNodeState(const NodeManagerWork& work, int32_t id) {
  StateMap* states = MapOf(work.node_states);
  if (states == nullptr) return nullptr;
  // An entry that already exists is left as it is, marks included, and the game-side count is
  // rewritten only when one was added.
  const auto [it, added] = states->try_emplace(id, NodeStateEntry{id, 0, {}, 0});
  if (added) GuestRecord<NodeStateMapObject>(work.node_states)->count = static_cast<uint32_t>(states->size());
  return &it->second;
}

uint8_t IsNodeDestroyed(const Task7Node* node) {
  if (node == nullptr) return 0;
  const NodeManagerWork* work = LiveWork();
  const NodeStateEntry* entry = work != nullptr ? FindNodeState(*work, node->id) : nullptr;
  return entry != nullptr ? entry->destroyed : 0;
}

void MarkNodesDestroyed(GuestPtr<be_i32> ids, int32_t count) {
  NodeManagerWork* work = FindNodeManagerWork();
  if (work == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    NodeStateEntry* entry = GetOrAddNodeState(*work, ids[static_cast<uint32_t>(i)]);
    if (entry == nullptr) return;
    entry->destroyed = 1;
    entry->damage = -1;
  }
}

void ResetLayoutNodeStates(NodeManagerWork& work) {
  if (work.script_entry == 0u) return;
  const uint32_t script = GuestRecord<StageScriptEntry>(work.script_entry)->script;
  if (script == 0u) return;
  const int32_t stage = work.stage_number & 0xFF;
  int32_t group = 0;
  // Rebuilds the ids from positions in the script. The group rises before use, also for records
  // without descriptors: the first record is group 1, the 255th is 255 and the 256th wraps to 0.
  // Descriptors count from 0 within their record. Skipping a record without counting it would
  // shift the ids of all later ones.
  for (uint32_t r = script; GuestRecord<StageScriptRecord>(r)->flags != kNodeDataEnd; r += sizeof(StageScriptRecord)) {
    group = (group + 1) & 0xFF;
    const uint32_t descriptors = GuestRecord<StageScriptRecord>(r)->descriptors;
    if (descriptors == 0u) continue;
    int32_t entry = 0;
    for (uint32_t d = descriptors; GuestRecord<NodeDescriptor>(d)->flags != kNodeDataEnd;
         d += sizeof(NodeDescriptor), ++entry) {
      // Looked up without adding, so nodes that have no entry gain none and the count stays right.
      if (NodeStateEntry* state = FindNodeState(work, MakeNodeId(0, stage, group, entry))) {
        state->destroyed = 0;
        state->damage = 0;
      }
    }
  }
}

}  // namespace korvend::nodes
