/*
 * Chooses which attached children of a carrier leave next and moves them to the carrier's
 * placement. ArmChildNodes works out a budget and a delay from how many children have been
 * released, then walks the manager's container for children linked to this node's id. A non-zero
 * armed_child blocks further arming until it has been cleared.
 */
#include "game/nodes/node_child_arming.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>

namespace korvend::nodes {
namespace {

constexpr int32_t kChildKind = 34;
constexpr int32_t kAttached = 0;
constexpr int32_t kReleaseDelay = 2;

// Both arrays share the one deduced size, so fields of different lengths do not compile.
template <size_t N>
void Copy(be_f32 (&to)[N], const be_f32 (&from)[N]) {
  std::copy(from, from + N, to);
}

}  // namespace

void CopyParentPlacement(Task7Node& child, const Task7Node& parent) {
  Copy(child.position, parent.position);
  Copy(child.secondary_vector, parent.secondary_vector);
  Copy(child.rotation, parent.rotation);
  Copy(child.world_matrix, parent.world_matrix);
  Copy(child.screen_position, parent.screen_position);
  child.projection_scale = parent.projection_scale;
  Copy(child.anchor_vector, parent.anchor_vector);
  Copy(child.extra_rotation, parent.extra_rotation);
  // Only the frame-relative bit follows the parent; the child's other flags stay its own.
  child.flags = (child.flags & ~kNodeFrameRelative) | (parent.flags & kNodeFrameRelative);
}

void ArmChildNodes(Task7Node& node) {
  if (node.kind == kChildKind) return;
  if (node.attached_count <= 0) {
    if ((GuestRecord<NodeDescriptor>(node.descriptor)->flags & kDescriptorChildSet) != 0u) {
      node.flags = node.flags & ~kNodeCarrying;
    }
    return;
  }
  if (node.armed_child != 0u) {
    node.flags = node.flags | kNodeCarrying;
    return;
  }
  const int32_t released = node.released_count;
  int32_t budget = 1;
  int32_t delay = 0;
  const uint32_t set_address = GuestRecord<NodeKindEntry>(node.kind_entry)->child_set;
  if (released != 0 && set_address != 0u) {
    const NodeChildSet& set = *GuestRecord<NodeChildSet>(set_address);
    const int32_t volley = set.volley_size;
    // With a volley size of 4 and one child released, the other 3 are armed with no delay; once 4
    // or more are out, a full volley of 4 is armed with the interval as its delay.
    if (volley - released > 0) {
      budget = volley - released;
    } else {
      budget = volley;
      delay = tasks::ScaleByFrameFactorToInt(set.volley_interval);
    }
  }
  const NodeManagerWork* work = LiveNodeManagerWork();
  if (work != nullptr) {
    const int32_t id = node.id;
    const uint32_t parent = GuestPtrTo(&node).address();
    ForEachNode(work->container, [&](Task7Node& c) {
      if (budget <= 0 || c.kind != kChildKind || c.link_target_id != id || c.child_state != kAttached) return;
      // Each match overwrites the last, so armed_child ends as the final child armed in list
      // order.
      node.armed_child = GuestPtrTo(&c).address();
      // The very first child only loses its carrying bit and stays in the attached state; later
      // ones get a counter and the release state.
      if (released == 0) {
        c.flags = c.flags & ~kNodeCarrying;
      } else {
        c.release_counter = delay;
        c.child_state = kReleaseDelay;
      }
      CopyParentPlacement(c, *GuestRecord<Task7Node>(parent));
      budget = budget - 1;
    });
  }
  node.flags = node.flags | kNodeCarrying;
}

}  // namespace korvend::nodes
