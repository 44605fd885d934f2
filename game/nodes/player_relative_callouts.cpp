/*
 * Plays a node's numbered call-outs, with the motion block's `callout_count` as the next number.
 * RunNodeCallouts checks the gates, places the node in the player's frame and passes number, form
 * and placement to StartCallout. A false answer leaves the count alone, so the same number is
 * tried again on the next call.
 */
#include "game/nodes/player_relative_callouts.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_inverse.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/player_relative_motion.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

using camera::StartOverlayEffectRandomA;
using camera::StartOverlayEffectRandomC;

constexpr uint32_t kLastCallout = 3;

// Components of the node's offset along two axes of the player's frame; the call-outs use only
// their signs.
struct Placement {
  float side, depth;
};

// The node's side and depth in the player's own frame.
Placement PlaceInPlayerFrame(const Task7Node& n) {
  const NodeManagerWork* work = LiveNodeManagerWork();
  float d[3];
  // Without a live node manager the offset is measured from the origin.
  for (int i = 0; i < 3; ++i) d[i] = n.position[i] - (work != nullptr ? float{work->reference_point[i]} : 0.0f);
  GuestStackScratch scratch(16 * sizeof(be_f32));
  const GuestPtr<be_f32> m(scratch.address());
  player::PlayerCopyMatrix(m);
  math::InvertMatrix4x4(m);
  const float side = std::fmaf(m[2], d[2], std::fmaf(m[1], d[1], m[0] * d[0]));
  const float depth = std::fmaf(m[10], d[2], std::fmaf(m[9], d[1], m[8] * d[0]));
  return {side, depth};
}

// Starts call-out n; false while its time has not come.
bool StartCallout(uint32_t n, bool variant, const Placement& at, float clock) {
  const float z0 = *math::kZero;
  // Call-out 0 has no time to wait for, so the table starts with number 1: number 3 reads entry 2.
  if (n > 0u && clock < (*kRelativeCalloutTimes)[n - 1u]) return false;
  switch (n) {
    case 0:
      if (variant) {
        StartOverlayEffectRandomA(0x5501326D, 0x55013372);
      } else {
        StartOverlayEffectRandomC(0x5501326B, 0x55013370, 0x55013262, 0x55013367);
      }
      return true;
    case 1:
      if (at.depth <= z0) {
        StartOverlayEffectRandomA(0x55013264, 0x55013369);
      } else {
        StartOverlayEffectRandomA(0x55013263, 0x55013368);
      }
      return true;
    case 2:
      if (!variant) {
        if (at.side > z0) StartOverlayEffectRandomC(0x5500330C, 0x55003317, 0x5500333B, 0x55003316);
      } else if (at.side > z0) {
        StartOverlayEffectRandomC(0x5500331E, 0x5500331F, 0x55003320, 0x5500333B);
      } else {
        StartOverlayEffectRandomA(0x55003320, 0x5500333B);
      }
      // True even when nothing started; false would hold the sequence at this number until the
      // node changed sides.
      return true;
    default:
      if (variant) {
        StartOverlayEffectRandomA(0x5500331D, 0x5500333B);
      } else if (at.side > z0) {
        StartOverlayEffectRandomA(0x5500330B, 0x5500330D);
      }
      return true;
  }
}

}  // namespace

void RunNodeCallouts(Task7Node* node) {
  if (player::PlayerTestTopFlag() == 0u || node == nullptr) return;
  NodeMotionBlock& m = node->motion_block;
  if ((m.motion_flags & (kMotionClimb | kMotionFreeFlight)) != 0u) return;
  const Placement at = PlaceInPlayerFrame(*node);
  // The cast lets one comparison reject both ends, since a count of -1 becomes 0xFFFFFFFF.
  const uint32_t n = static_cast<uint32_t>(int32_t{m.callout_count});
  if (n > kLastCallout) return;
  if (!StartCallout(n, (m.motion_flags & kMotionVariant) != 0u, at, m.motion_clock)) return;
  m.callout_count = static_cast<int32_t>(n + 1u);
}

}  // namespace korvend::nodes
