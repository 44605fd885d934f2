/*
 * Projects a node into the view, refreshes its distance to the reference point and then decides
 * whether it stays. The depth tests read the screen position written at the start, so the
 * projection must come first.
 */
#include "game/nodes/node_culling.h"

#include "game/math/image_constants_math.h"
#include "game/math/vector_helpers.h"
#include "game/math/view_projection.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "generated/default/guest_pointer.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kNeverCulled = 0x40000000;  // visibilityFlags
constexpr uint32_t kNodeLoopsTrack = 0x00200000;
constexpr uint32_t kNodeStillTrack = 0x00040000;

}  // namespace

uint32_t ProjectAndCullNode(Task7Node& node) {
  const GuestPtr<be_f32> position = GuestPtrTo(&node.position[0]);
  node.projection_scale = math::ViewProjectPoint(position, GuestPtrTo(&node.screen_position[0]));
  NodeManagerWork* work = LiveNodeManagerWork();
  // Without live manager work the node keeps its previous reference distance.
  if (work != nullptr) node.reference_distance = math::Vec3Distance(GuestPtrTo(&work->reference_point[0]), position);
  if ((node.visibility_flags & kNeverCulled) != 0u) return 1u;
  const uint32_t descriptor_flags = node.descriptor != 0u ? GuestRecord<NodeDescriptor>(node.descriptor)->flags.get() : 0u;
  if ((descriptor_flags & kDescriptorTracked) != 0u) return 1u;
  const float depth = node.screen_position[2];
  const float base = *math::kZero;
  const uint32_t flags = node.flags;
  // Past the base depth a scoring node stays only with kind flag 0x2 and the loop bit clear and
  // the vector bit set; it must then still get through the next test.
  if (depth > base && (flags & kNodeScoring) != 0u) {
    if (TestNodeKindFlags(node.kind, 0x2) != 0u) return 0u;
    if ((flags & kNodeLoopsTrack) != 0u) return 0u;
    if ((flags & kNodeVectorRequired) == 0u) return 0u;
  }
  // Needs the vector and frame-relative bits set and the still bit clear. A NaN depth skips the
  // test above but fails the comparison here, so such a node gets 0.
  if (node.anim_rate == base && (flags & (kNodeVectorRequired | kNodeStillTrack | kNodeFrameRelative)) ==
                                    (kNodeVectorRequired | kNodeFrameRelative)) {
    return depth < *kNodeDepthLimit ? 1u : 0u;
  }
  return 1u;
}

}  // namespace korvend::nodes
