/*
 * Binds an animation to a pose rig: UpdatePoseRig copies the animation's header values into the
 * rig, then BindPoseChannels walks the channel list beside the nodes and calls LoadPoseChannel for
 * each node's channels.
 */
#include "game/figures/image_constants_pose.h"
#include "game/figures/pose/pose_rig.h"
#include "game/math/image_constants_math.h"

namespace korvend::figures {
namespace {

// The mask bit of channels 0-8: translation x, y, z, rotation x, y, z,
// scale x, y, z. Scale x has no bit in the 8-bit list.
constexpr uint32_t kChannelMaskBits[kPoseChannelsPerNode] = {0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x100, 0x80, 0x40};

struct ListPair {
  uint32_t node_index;
  uint32_t mask;
};

ListPair PairAt(uint32_t cursor, bool wide) {
  if (wide) {
    const be_u16* words = GuestRecord<const be_u16>(cursor);
    return {words[0], words[1]};
  }
  const uint8_t* bytes = GuestRecord<const uint8_t>(cursor);
  return {bytes[0], bytes[1]};
}

}  // namespace

// Returns 0 for a null rig, otherwise 1; animation must not be null.
uint32_t UpdatePoseRig(GuestPtr<PoseRig> rig, GuestPtr<PoseAnimation> animation) {
  if (!rig) return 0;
  PoseRig& r = *rig;
  const PoseAnimation& a = *animation;
  r.bind_word = kPoseRigBindWord->get();
  r.anim_flags = a.flags.get();
  r.frame_count = a.frame_count.get();
  r.frame_count_copy = a.frame_count.get();
  r.first_frame = 0;
  r.end_frame = a.frame_count.get();
  r.rate = math::kOne->get();
  r.frame_rate = kPoseRigFrameRate;
  if ((a.flags & kPoseAnimWideList) != 0) {
    r.wide_list = a.channel_list.get();
  } else {
    r.narrow_list = a.channel_list.get();
  }
  r.stream_position = a.key_stream.get();
  // Comes last because binding reads anim_flags and the list address set above.
  BindPoseChannels(r, r.nodes);
  return 1;
}

void BindPoseChannels(PoseRig& rig, GuestPtr<PoseRigNode> nodes) {
  const int32_t count = rig.node_count;
  if (count <= 0) return;
  const bool wide = (rig.anim_flags & kPoseAnimWideList) != 0;
  uint32_t cursor = wide ? rig.wide_list.get() : rig.narrow_list.get();
  const uint32_t pair_size = wide ? 4 : 2;
  for (int32_t k = 0; k < count; ++k) {
    const ListPair pair = PairAt(cursor, wide);
    uint32_t mask = 0;
    // The list may skip nodes but must ascend. With pairs for nodes 0 and 2, node 1 gets mask 0
    // while the cursor waits; a pair for a node already passed would hold it there, leaving later
    // nodes at mask 0.
    if (pair.node_index == static_cast<uint32_t>(k)) {
      mask = pair.mask;
      cursor += pair_size;
    }
    PoseRigNode& node = nodes[static_cast<uint32_t>(k)];
    // Unlisted channels are loaded too, with 0. Mask 0x24 selects channels 0 and 3.
    for (uint32_t c = 0; c < kPoseChannelsPerNode; ++c) LoadPoseChannel(node.channels[c], mask & kChannelMaskBits[c], rig);
  }
}

}  // namespace korvend::figures
