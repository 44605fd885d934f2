#pragma once
// Nodes in a live task 7, for the tests and benchmarks of the node
// manager's callers: the task made with its init run at once (over a task
// manager the caller set up), then nodes added to its list, in use and
// active, with the id, vectors and lock a test needs.

#include "game/memory/memory_api.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_records.h"
#include "game/tasks/task_manager.h"

#include <array>
#include <cstdint>

namespace korvend::nodes::test {

using Vec3 = std::array<float, 3>;

inline NodeManagerWork& StartLiveTask7() {
  CreateNodeManagerTask(0);
  tasks::RunTaskInitNow(tasks::FindLiveTask(kNodeManagerTaskId));
  return *FindNodeManagerWork();
}

// The live task 7's work area, its init run now when it has not yet run
// (a task the stage start made this frame).
inline NodeManagerWork& LiveTask7() {
  NodeManagerWork* work = FindNodeManagerWork();
  if (work->container == 0u) tasks::RunTaskInitNow(tasks::FindLiveTask(kNodeManagerTaskId));
  return *work;
}

inline void SetVec3(be_f32* to, const Vec3& v) {
  for (int i = 0; i < 3; ++i) to[i] = v[static_cast<size_t>(i)];
}

// A node with this id at `position`, in use and active, strength 1, of
// kind 0 with a zero descriptor of its own; the live task 7 must exist.
inline Task7Node& PlaceLiveNode(int32_t id, const Vec3& position = {}) {
  Task7Node& node = *AddTask7Node(LiveTask7());
  node.id = id;
  node.flags = kNodeInUse | kNodeActive;
  node.strength = 1;
  node.kind_entry = GetTask7TableEntry(0);
  node.descriptor = core::OperatorNew(sizeof(NodeDescriptor));
  *GuestRecord<NodeDescriptor>(node.descriptor) = NodeDescriptor{};
  SetVec3(node.position, position);
  return node;
}

// As PlaceLiveNode, with a descriptor that makes it an objective node (the
// node the objective kinds scan for).
inline Task7Node& PlaceLiveObjectiveNode(int32_t id, const Vec3& position = {}) {
  Task7Node& node = PlaceLiveNode(id, position);
  const uint32_t descriptor = core::OperatorNew(sizeof(NodeDescriptor));
  *GuestRecord<NodeDescriptor>(descriptor) = NodeDescriptor{};
  GuestRecord<NodeDescriptor>(descriptor)->flags = kDescriptorObjective;
  node.descriptor = descriptor;
  return node;
}

// The node with this id, placed first when the list has none, moved to
// `position` with these rotation and secondary vectors; like an activated
// moving node it answers the secondary-vector queries (flag 0x01000000).
inline Task7Node& SetLiveNode(int32_t id, const Vec3& position, const Vec3& rotation = {}, const Vec3& secondary = {}) {
  Task7Node* node = FindNodeById(LiveTask7(), id);
  Task7Node& n = node != nullptr ? *node : PlaceLiveNode(id);
  SetVec3(n.position, position);
  SetVec3(n.rotation, rotation);
  SetVec3(n.secondary_vector, secondary);
  n.flags = n.flags | kNodeVectorRequired;
  return n;
}

// How many nodes the live task 7 lists.
inline int32_t CountLiveNodes() {
  int32_t count = 0;
  ForEachNode(LiveTask7().container, [&](Task7Node&) { ++count; });
  return count;
}

// Every node unlinked and its slot given back, the locked-node list emptied.
inline void RemoveLiveNodes() {
  NodeManagerWork& work = LiveTask7();
  ForEachNode(work.container, [&](Task7Node& n) { RemoveNodeElement(work.container, ElementOf(n)); });
  work.locked_node_count = 0;
}

// Every listed node's descriptor given back and cleared, for a caller whose
// nodes all carry the ones PlaceLiveNode made; the nodes stay listed.
inline void FreeLiveNodeDescriptors() {
  ForEachNode(LiveTask7().container, [](Task7Node& n) {
    core::OperatorDelete(n.descriptor);
    n.descriptor = 0u;
  });
}

// The node locked (flag 0x08000000, listed at the end of the locked-node
// list as the frame end lists it) with `limit` shots allotted.
inline void LockLiveNode(Task7Node& node, int32_t limit, int32_t selection = 0) {
  NodeManagerWork& work = *FindNodeManagerWork();
  node.flags = node.flags | kNodeLocked;
  node.aimed_shot_limit = limit;
  node.selection_value = selection;
  work.locked_node_list[work.locked_node_count] = GuestPtrTo(&node).address();
  work.locked_node_count = work.locked_node_count + 1;
}

}  // namespace korvend::nodes::test
