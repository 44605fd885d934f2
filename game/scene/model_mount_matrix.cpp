/*
 * Places the matrix top at a model's mount node. The node is looked up twice, in the owner's
 * override list and in the model's mode-0 node list, and the matrix is changed only when the
 * combined lookup succeeds. The model's node gives the base placement and the override record adds
 * to it.
 */
#include "game/scene/model_mount_matrix.h"

#include "game/math/matrix_stack.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::scene {
namespace {

// Walks until a negative node id or the record limit, so a list without an end marker cannot run
// on. A match in the last allowed record returns before the warning.
GuestPtr<NodeOverride> FindMountOverride(GuestPtr<NodeOverride> overrides) {
  NodeOverride* record = overrides.get();
  for (int32_t i = 0; record && i < kOwnerOverrideLimit; ++i, ++record) {
    const int32_t id = record->node_id;
    if (id < 0) break;
    if (static_cast<uint32_t>(id) == kMountNodeId) return GuestPtrTo(record);
    if (i + 1 == kOwnerOverrideLimit) {
      VELA_LOG("scene", spdlog::level::warn, "Owner override list 0x{:08X}: no end marker within {} records",
               overrides.address(), kOwnerOverrideLimit);
    }
  }
  return GuestPtr<NodeOverride>{};
}

// Searches list 0 whatever mode the model is drawn in, and relies on the list's -1 element to
// stop.
GuestPtr<SpriteModelNode> FindMountModelNode(GuestPtr<SpriteModel> model) {
  if (!model || model->lists[0] == 0u) return GuestPtr<SpriteModelNode>{};
  for (SpriteModelNode* node = GuestRecord<SpriteModelNode>(model->lists[0]); node->element != kSpriteModelNodeListEnd;
       ++node) {
    if (node->node_id == kMountNodeId) return GuestPtrTo(node);
  }
  return GuestPtr<SpriteModelNode>{};
}

}  // namespace

MountNodes FindMountNodes(GuestPtr<NodeOverride> overrides, GuestPtr<SpriteModel> model) {
  return MountNodes{FindMountOverride(overrides), FindMountModelNode(model)};
}

// Works on the current top without pushing, so a caller that needs the old matrix must push first.
// On false the matrix is unchanged. The transforms of nodes earlier in the list are not applied.
bool ApplyMountMatrix(GuestPtr<NodeOverride> overrides, GuestPtr<SpriteModel> model) {
  const MountNodes mount = FindMountNodes(overrides, model);
  if (!mount.Found()) return false;
  const float a = *kAngleScale;
  const SpriteModelNode& node = *mount.model_node;
  math::MatrixTranslate(node.translation[0], node.translation[1], node.translation[2]);
  math::MatrixRotateZ(a * float{node.angles[2]});
  math::MatrixRotateY(a * float{node.angles[1]});
  math::MatrixRotateX(a * float{node.angles[0]});
  const NodeOverride& record = *mount.override_record;
  const uint32_t flags = record.flags;
  // Applied after the node's own placement, so the override moves and turns within the node's
  // frame. Parts whose flag bit is clear are skipped and their stored values ignored.
  if (flags & kNodeOverrideTranslate) math::MatrixTranslate(record.translation[0], record.translation[1], record.translation[2]);
  if (flags & kNodeOverrideAngleZ) math::MatrixRotateZ(a * float{record.angles[2]});
  if (flags & kNodeOverrideAngleY) math::MatrixRotateY(a * float{record.angles[1]});
  if (flags & kNodeOverrideAngleX) math::MatrixRotateX(a * float{record.angles[0]});
  return true;
}

}  // namespace korvend::scene
