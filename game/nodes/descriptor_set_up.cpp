/*
 * Fills a new node from its spawn descriptor: first the placement and raw fields, then the kind
 * entry, the node flags, the position and last the kind's own rules. Later steps read what earlier
 * ones wrote, so the order matters: the flag table needs the kind entry, the second player's shift
 * needs the finished flags, and Place needs the shifted placement. PlaceScreenSpaceNode does the
 * projection for Place and can also be called from outside.
 */
#include "game/nodes/descriptor_set_up.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_activation.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/score/view_settings.h"
#include "game/player/player_records.h"
#include "game/settings/option_predicates.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr int32_t kStageWithOffset = 9;
constexpr int32_t kRaisedKind = 16;
constexpr uint32_t kVisibleAtStart = 0x40000000;

struct FlagRule {
  uint32_t descriptor;
  uint32_t node;
};

// Applied in this order (0x1 and 0x8 share a rule, as do 0x40000 and
// 0x80000 below).
constexpr FlagRule kFlagRules[] = {
    {0x10, 0x02080000},   {0x1 | 0x8, kNodeFrameRelative}, {0x40, 0x00400000}, {0x2000, 0x00020000},
    {0x1000, 0x02040000}, {0x80, 0x00200000},              {0x800, kNodeUntallied}, {0x400, kNodeCarrying},
};

// Both x and y take the pair's second value, so their ratio is kept; z is a depth and stays as it
// is.
void ScaleForScreen(Task7Node& n) {
  float pair[2] = {*math::kZero, *math::kZero};
  score::GetViewSizeScale(pair);
  n.placement[0] = n.placement[0] * pair[1];
  n.placement[1] = n.placement[1] * pair[1];
}

// Returns the bits to add but writes the visibility bit straight into the node. Descriptor flag
// 0x10000 without the stage flag gives 0x02550400 | 0x00200000 = 0x02750400 and the visibility
// bit; with the stage flag it gives 0x02550400 alone.
uint32_t LaterFlags(uint32_t d, bool stage_flag, Task7Node& n) {
  uint32_t flags = 0;
  if ((d & 0x10000) != 0u) {
    flags |= 0x02550400;
    if (!stage_flag) {
      flags |= 0x00200000;
      n.visibility_flags = n.visibility_flags | kVisibleAtStart;
    }
  }
  if ((d & 0x20000) != 0u) flags |= 0x02450000;
  if ((d & 0x40000) != 0u) flags |= 0x02040000;
  if ((d & 0x80000) != 0u) {
    flags |= 0x02250400;
    n.visibility_flags = n.visibility_flags | kVisibleAtStart;
  }
  if ((d & 0x100000) != 0u) flags |= 0x02440000;
  return flags;
}

// Only adds flags, so the order of the rules does not change the result. Scoring is given to every
// kind here, and ApplyKindRules takes it away again where it does not belong.
void ApplyFlagTable(Task7Node& n, uint32_t d, bool stage_flag) {
  uint32_t flags = n.flags | kNodeScoring;
  for (const FlagRule& rule : kFlagRules) {
    if ((d & rule.descriptor) != 0u) flags |= rule.node;
  }
  flags |= LaterFlags(d, stage_flag, n);
  const uint32_t kind_flags = GuestRecord<NodeKindEntry>(n.kind_entry)->kind_flags;
  // A kind that fades with distance loses the fade only when the stage flag is set and the
  // descriptor is also screen space or player relative.
  if ((kind_flags & kKindDistanceFade) != 0u &&
      !(stage_flag && (d & (kDescriptorScreenSpace | kDescriptorPlayerRelative)) != 0u)) {
    flags |= kNodeDistanceFade;
  }
  if (stage_flag && (d & kDescriptorFrameRelative) != 0u) flags |= kNodeIgnoresSpeed;
  if ((d & 0x200000) != 0u) flags |= kNodeRequired;
  n.flags = flags;
}

void AsLauncherKind(Task7Node& n) {
  n.behaviour_state = 6;
  uint32_t flags = n.flags | kNodeLoopingSpawner;
  if ((flags & kNodeVectorRequired) != 0u) flags |= kNodeNoVectorQuery;
  n.flags = flags;
}

void ApplyKindRules(Task7Node& n) {
  const int32_t k = n.kind;
  if (k == 0) {
    n.flags = (n.flags & ~kNodeScoring) | kNodeSwitchedOff;
  } else if ((k >= 14 && k <= 21) || k == 25 || k == 26 || k == 27 || k == 30 || k == 31) {
    AsLauncherKind(n);
  } else if (k >= 22 && k <= 24) {
    n.flags = n.flags | 0x00020400;
    if (settings::OptionByteNineFromThree() == 0u) AsLauncherKind(n);
  } else if (k == 29) {
    n.flags = (n.flags & ~kNodeLoopingSpawner) | 0x00020420;
  } else if (k == kNodeChildKind) {
    n.flags = n.flags & ~kNodeScoring;
  }
  // Comes after the branches so that it holds for every kind.
  if ((n.flags & kNodeFrameRelative) != 0u) n.flags = n.flags | 0x00100000;
}

// Screen space wins when both descriptor flags are set. With neither, the position is the plain
// placement and the motion is not set up here. For a frame-relative node with x 120 and a frame
// origin at x 100, the position gets x 20; y is never shifted.
void Place(NodeManagerWork& work, Task7Node& n, uint32_t d) {
  for (int i = 0; i < 3; ++i) n.position[i] = static_cast<float>(n.placement[i]);
  if ((d & kDescriptorScreenSpace) != 0u) {
    PlaceScreenSpaceNode(work, n.position, n.position);
    SetUpNodeMotion(n);
  } else if ((d & kDescriptorFrameRelative) != 0u) {
    n.position[0] = n.position[0] - work.frame_origin[0];
    n.position[2] = n.position[2] - work.frame_origin[2];
    SetUpNodeMotion(n);
  }
}

}  // namespace

void SetUpNodeFromDescriptor(NodeManagerWork& work, Task7Node& n, uint32_t descriptor) {
  const NodeDescriptor& D = *GuestRecord<NodeDescriptor>(descriptor);
  const uint32_t d = D.flags;
  n.descriptor = descriptor;
  n.descriptor_flags = d;
  for (int i = 0; i < 3; ++i) n.placement[i] = static_cast<float>(D.position[i]);
  if ((d & kDescriptorScreenSpace) != 0u) ScaleForScreen(n);
  // Follows the screen scaling, so the height offset is added unscaled.
  if (D.kind == kRaisedKind && flow::GetStageNumber() == kStageWithOffset) {
    n.placement[1] = n.placement[1] + *kNodeStage9HeightOffset;
  }
  for (int i = 0; i < 3; ++i) n.spawn_position[i] = static_cast<float>(D.position[i]);
  // Read as signed 16-bit values: stored bits 0xFFFF give -1, not 65535.
  n.start_delay = static_cast<float>(static_cast<int16_t>(D.start_delay));
  n.countdown = static_cast<float>(static_cast<int16_t>(D.countdown));
  n.kind = D.kind;
  n.kind_entry = GetTask7TableEntry(D.kind);
  n.event_cursor = D.events;
  n.link_id = D.link_id;
  n.trigger_range = *kNodeDefaultTriggerRange;
  n.link_target_id = D.link_target_id;
  n.child_state = 0;
  n.strength = GuestRecord<NodeKindEntry>(n.kind_entry)->full_strength;
  const bool stage_flag = flow::GetStageTableFlag(flow::GetStageNumber()) != 0u;
  ApplyFlagTable(n, d, stage_flag);
  if ((n.flags & kNodeFrameRelative) != 0u && player::PlayerGetId() == 1) {
    n.placement[0] = n.placement[0] - *kNodeSecondPlayerOffsetX;
  }
  // Runs before the kind rules, so SetUpNodeMotion sees the flags as the table left them.
  Place(work, n, d);
  ApplyKindRules(n);
}

// Undoes the view projection, then applies the three rows of the placement matrix, whose fourth
// entries are the translation. With centre x 320, scale 500 and z -1000, depth is -2, so a screen
// x of 420 becomes X = 100 * 2 = 200. The outputs are written after the last read of the input,
// which is what lets Place pass the same array twice.
void PlaceScreenSpaceNode(const NodeManagerWork& work, const be_f32* in, be_f32* out) {
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> pair(scratch.address());
  pair[0] = *math::kZero;
  pair[1] = *math::kZero;
  views::GetViewPair(pair);
  const float cx = pair[0];
  const float cy = pair[1];
  const float s = views::GetViewScale();
  const float z = in[2];
  const float depth = z / s;
  const float X = (static_cast<float>(in[0]) - cx) * -depth;
  const float Y = (static_cast<float>(in[1]) - cy) * -depth;
  const be_f32* m = work.placement_matrix;
  // Each fused step rounds once, and the third row nests its terms in a different order from the
  // first two. Regrouping the sums can change the last bits of the result.
  const float x = std::fmaf(m[0], X, std::fmaf(m[1], Y, m[2] * z)) + m[3];
  const float y = std::fmaf(m[4], X, std::fmaf(m[5], Y, m[6] * z)) + m[7];
  const float w = std::fmaf(m[10], z, std::fmaf(m[9], Y, m[8] * X)) + m[11];
  out[0] = x;
  out[1] = y;
  out[2] = w;
}

}  // namespace korvend::nodes
