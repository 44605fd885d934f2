/*
 * Walks task 7's whole node container to collect objective ids or to write one flag bit across
 * nodes. Without task 7 the scan gives 0 and the flag setters do nothing.
 */
#include "game/nodes/node_list_accessors.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_lookup.h"

namespace korvend::nodes {
namespace {

constexpr int32_t kSwitchableKind = 29;

void WriteBit(Task7Node& n, uint32_t bit, uint32_t on) {
  // Only bit 0 of `on` counts, so 1 and 3 set the bit while 0 and 2 clear it.
  n.flags = (on & 1u) != 0u ? n.flags | bit : n.flags & ~bit;
}

}  // namespace

int32_t ScanTask7NodeList(int32_t max, GuestPtr<be_i32> out) {
  const NodeManagerWork* w = FindTask7();
  if (w == nullptr) return 0;
  int32_t n = 0;
  ForEachNode(w->container, [&](Task7Node& node) {
    if ((node.flags & kNodeRemovalPending) != 0u || node.descriptor == 0u) return;
    if ((GuestRecord<NodeDescriptor>(node.descriptor)->flags & kDescriptorObjective) == 0u) return;
    // Once `max` ids are written the walk goes on but stores nothing, so later objectives are
    // dropped and the result never shows that there were more.
    if (n < max) out[n++] = node.id;
  });
  return n;
}

void SetTask7AllNodesFlag20(uint32_t on) {
  if (const NodeManagerWork* w = FindTask7()) {
    ForEachNode(w->container, [&](Task7Node& n) { WriteBit(n, kNodeStepsSuppressed, on); });
  }
}

void SetTask7Kind29NodesFlag1000(uint32_t on) {
  if (const NodeManagerWork* w = FindTask7()) {
    ForEachNode(w->container, [&](Task7Node& n) {
      if (n.kind == kSwitchableKind) WriteBit(n, kNodeLoopingSpawner, on);
    });
  }
}

}  // namespace korvend::nodes
