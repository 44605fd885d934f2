#pragma once
// The node state registry: per node id, whether a node of the stage layout
// was destroyed, so the spawn script does not place it again. The work
// area's `nodeStates` word holds a small game-heap object; the ordered map
// behind it lives on the host, found by that object's address. Entries are
// only ever added while the task lives.

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

struct NodeStateEntry {
  int32_t id;
  uint8_t destroyed;
  uint8_t reserved[3];
  int32_t damage;  // -1 once destroyed; what else the spawn script subtracts
};

// An empty map object from operator new, and its release with every entry.
uint32_t CreateNodeStateMap();
void DestroyNodeStateMap(uint32_t map);
// Entries in the map (0 for no map).
uint32_t NodeStateCount(uint32_t map);

// The entry of id, or null (also without a map).
NodeStateEntry* FindNodeState(const NodeManagerWork& work, int32_t id);
// The entry of id, inserted as {id, 0, 0} when absent; null without a map.
NodeStateEntry* GetOrAddNodeState(const NodeManagerWork& work, int32_t id);
// The destroyed byte of the node's entry in the live task's registry (the
// module pointer's); 0 for a null node or no entry, and nothing is added.
uint8_t IsNodeDestroyed(const Task7Node* node);
// For each of the count ids of the live task 7: the entry marked destroyed.
void MarkNodesDestroyed(GuestPtr<be_i32> ids, int32_t count);
// Forgets the marks of the work area's current layout: every layer-0 id
// of its records and descriptors that has an entry goes back to {0, 0}.
void ResetLayoutNodeStates(NodeManagerWork& work);

}  // namespace korvend::nodes
