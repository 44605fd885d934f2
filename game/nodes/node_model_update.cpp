/*
 * Composes a parameter record and a three-entry part list in one block of guest scratch memory,
 * then passes the record to the scene's update by model type. The record points at the list, so
 * both have to stay alive until that call returns; the scratch block therefore belongs to the
 * outer function. Composing does more than read the node: it advances the yaw of one model type
 * and sets a flag on the instance, so composing twice in a frame turns that yaw twice.
 */
#include "game/nodes/node_model_update.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_kinds.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_update_params.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <bitset>
#include <cstring>

namespace korvend::nodes {
namespace {

constexpr uint32_t kInstanceTurretParts = 0x2000;
constexpr uint32_t kMotionParamsFlag = 0x00100000;
constexpr int32_t kSpinningType = 25;
constexpr int32_t kPairedType = 27;
constexpr int32_t kShownType = 33;
constexpr int32_t kPairedSecondKind = 23;
constexpr int32_t kTurretBase = 48;
constexpr int32_t kTurretBarrel = 49;
constexpr uint32_t kTurnAboutY = scene::kNodeOverrideAngleY;
constexpr uint32_t kTurnAboutXY = scene::kNodeOverrideAngleX | scene::kNodeOverrideAngleY;

// The range takes in the spinning type 25 and the paired type 27, while type 28 has no part list.
bool HasTurretParts(int32_t type) {
  return type == 10 || (type >= 19 && type <= 27) || type == 29 || type == 30;
}

// The base turns about y alone; the barrel takes the same yaw plus the pitch, so the two stay
// aligned. The third entry names no part and closes the list with id -1.
void BuildPartList(const Task7Node& n, GuestPtr<scene::NodeOverride> list) {
  const float unit = *kNodeAngleUnit;
  const float yaw = unit * (n.part_yaw + n.part_yaw_offset);
  const float pitch = unit * (n.part_pitch + n.part_pitch_offset);
  const float base = *math::kZero;
  for (int k = 0; k < 3; ++k) list[k] = scene::NodeOverride{};
  list[0].node_id = kTurretBase;
  list[0].flags = kTurnAboutY;
  list[0].angles[0] = base;
  list[0].angles[1] = yaw;
  list[0].angles[2] = base;
  list[1].node_id = kTurretBarrel;
  list[1].flags = kTurnAboutXY;
  list[1].angles[0] = pitch;
  list[1].angles[1] = yaw;
  list[1].angles[2] = base;
  list[2].node_id = -1;
  list[2].flags = 0xFFFFFFFFu;
}

// The strength over the kind's full strength; a full strength of 0 gives
// the unit value, logged once per kind.
float StrengthRatio(const Task7Node& n, const NodeKindEntry& kind) {
  // Guards the division below.
  if (kind.full_strength == 0) {
    static std::bitset<kNodeKindCount> logged;
    // A kind outside the table shares the last bit, which keeps the index inside the set; after
    // the first such kind is logged, the others stay silent.
    const size_t k = static_cast<size_t>(n.kind < 0 || n.kind >= kNodeKindCount ? kNodeKindCount - 1 : n.kind.get());
    if (!logged.test(k)) {
      logged.set(k);
      VELA_LOG("nodes", spdlog::level::warn, "UpdateNodeModelInstance: kind {} has full strength 0", n.kind.get());
    }
    return *math::kOne;
  }
  // Both sides become floats before the division, so 30 of 120 gives 0.25 and not an integer 0.
  return static_cast<float>(n.strength.get()) / static_cast<float>(kind.full_strength.get());
}

// StepNode clears the path-launched flag before the node's update and refreshes the model after
// it, so the emit bit marks a launch of the current frame. The second capture bit comes only on
// top of the first.
uint32_t RecordFlags(const Task7Node& n, int32_t type) {
  uint32_t flags = scene::kParamsPrimary;
  if ((n.flags & kNodeShotHit) != 0u) flags |= 0x20000000u;
  if ((n.flags & kNodePathLaunched) != 0u) flags |= scene::kParamsFireEmitPoint;
  if ((n.motion_block.motion_flags & kMotionParamsFlag) != 0u) flags |= 0x00200000u;
  if ((n.flags & kNodeLoopingSpawner) != 0u) {
    if (type == kPairedType && n.link_id != 0) {
      flags |= scene::kParamsCapture;
      if (n.kind == kPairedSecondKind) flags |= scene::kParamsCaptureSecond;
    }
    if (type == kShownType) flags |= scene::kParamsVisible;
  }
  return flags;
}

}  // namespace

void ComposeNodeModelParams(Task7Node& node, GuestPtr<scene::ModelUpdateParams> params,
                            GuestPtr<scene::NodeOverride> parts) {
  scene::ModelUpdateParams& p = *params;
  // Fields that are filled for some types only, such as the part list pointer and the pair offset,
  // rely on this to read as zero for the others.
  std::memset(static_cast<void*>(&p), 0, sizeof(p));
  // Both sides hold big-endian words: copied as they are.
  std::memcpy(p.matrix, node.world_matrix, sizeof(p.matrix));
  std::memcpy(p.position, node.position, sizeof(p.position));
  std::memcpy(p.angles, node.rotation, sizeof(p.angles));
  std::memcpy(p.facing, node.secondary_vector, sizeof(p.facing));
  player::PlayerGetPosition(GuestPtrTo(&p.player_position[0]));
  const NodeKindEntry& kind = *GuestRecord<NodeKindEntry>(node.kind_entry);
  const int32_t type = kind.model_type;
  // Has to come before the part list is built: type 25 is also a turret type, and its list should
  // carry this frame's yaw.
  if (type == kSpinningType) node.part_yaw = math::WrapAngle(node.part_yaw + tasks::ScaleByFrameRate(*kNodeYawSpinRate));
  if (HasTurretParts(type)) {
    BuildPartList(node, parts);
    p.overrides = parts;
    scene::SetModelInstanceFlags(GuestPtr<scene::ModelInstance>(node.model_instance), kInstanceTurretParts);
  }
  p.key_index = node.hitting_actor_kind;
  std::memcpy(p.point, node.hit_point, sizeof(p.point));
  p.fade = StrengthRatio(node, kind);
  p.actor_kind = node.last_launch_kind;
  p.emit_index = node.last_launch_point;
  std::memcpy(p.local_matrix, node.local_matrix, sizeof(p.local_matrix));
  std::memcpy(p.view_offset, node.anchor_point, sizeof(p.view_offset));
  p.flags = RecordFlags(node, type);
  // The same test as for the capture bit in RecordFlags; keep the two in step. With the offset
  // LinkNodePair stores, a node at x 10 paired with one at x 25 holds 15, so the sum gives 25.
  if (type == kPairedType && (node.flags & kNodeLoopingSpawner) != 0u && node.link_id != 0) {
    for (int i = 0; i < 3; ++i) p.offset[i] = node.position[i] + node.pair_offset[i];
  }
}

void UpdateNodeModelInstance(Task7Node& node) {
  if ((node.flags & kNodeScoring) == 0u) return;
  GuestStackScratch scratch(sizeof(scene::ModelUpdateParams) + 3 * sizeof(scene::NodeOverride));
  const GuestPtr<scene::ModelUpdateParams> params(scratch.address());
  // The part list starts directly behind the record in the same block.
  const GuestPtr<scene::NodeOverride> parts(scratch.address() + static_cast<uint32_t>(sizeof(scene::ModelUpdateParams)));
  ComposeNodeModelParams(node, params, parts);
  scene::UpdateModelInstanceByType(GuestPtr<scene::ModelInstance>(node.model_instance), params);
}

}  // namespace korvend::nodes
