/*
 * Draws a sprite model in one pass over its flat, pre-order node list, using the shared matrix
 * stack. A node pushes a matrix, adds its own placement and then its override, submits the result,
 * draws unless hidden, and pops as many levels as its record says. The pop counts alone encode the
 * tree, so over the list they must add up to the node count for the stack to end as the caller
 * left it.
 */
#include "game/scene/model_part_list.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/sprites/sprite_draw_entries.h"

namespace korvend::scene {
namespace {

void RotateZYX(const be_f32 angles[3]) {
  const float unit = *kAngleScale;
  math::MatrixRotateZ(unit * angles[2]);
  math::MatrixRotateY(unit * angles[1]);
  math::MatrixRotateX(unit * angles[0]);
}

// The override's placement in the order the walk applies it; answers the
// node's own level (one without the level flag).
float ApplyOverride(const NodeOverride& entry) {
  const uint32_t flags = entry.flags;
  const float unit = *kAngleScale;
  if (flags & kNodeOverrideTranslate) {
    math::MatrixTranslate(entry.translation[0], entry.translation[1], entry.translation[2]);
  }
  if (flags & kNodeOverrideAngleZ) math::MatrixRotateZ(unit * entry.angles[2]);
  if (flags & kNodeOverrideAngleY) math::MatrixRotateY(unit * entry.angles[1]);
  if (flags & kNodeOverrideAngleX) math::MatrixRotateX(unit * entry.angles[0]);
  return (flags & kNodeOverrideLevel) ? float{entry.level} : float{*math::kOne};
}

void DrawNode(const SpriteModelNode& node, float model_level, float node_level) {
  const uint32_t element = static_cast<uint32_t>(int32_t{node.element});
  // A model level below one wins: the random table and the node level are then ignored. Otherwise
  // the node level reaches only the sequence draw.
  if (model_level < *math::kOne) {
    sprites::DrawSpriteByIdAlt(element, 0, model_level);
  } else if (const uint32_t table = node.random_table) {
    const RandomSpriteTable& random = *GuestRecord<RandomSpriteTable>(table);
    sprites::DrawSpriteSequence(table + 4, static_cast<int32_t>(uint32_t{random.count}), node_level);
  } else {
    sprites::DrawSpriteById(element);
  }
}

}  // namespace

void DrawModelPartList(GuestPtr<SpriteModelNode> nodes, GuestPtr<NodeOverride> overrides, float level) {
  if (!nodes) return;
  bool visible = true;
  int32_t hidden_depth = 0;
  for (const SpriteModelNode* node = nodes.get(); node->element != kSpriteModelNodeListEnd; ++node) {
    math::MatrixPush();
    const uint32_t node_id = node->node_id;
    if (node_id != kSpriteModelRootNodeId) {
      math::MatrixTranslate(node->translation[0], node->translation[1], node->translation[2]);
      RotateZYX(node->angles);
    }
    float node_level = *math::kOne;
    // Indexed directly by node id. The root skips its own placement but can still be moved by its
    // override.
    const NodeOverride* entry = overrides ? &overrides[node_id] : nullptr;
    if (entry) node_level = ApplyOverride(*entry);
    math::MatrixSubmitTop();
    if (entry && (uint32_t{entry->flags} & kNodeOverrideHidden)) visible = false;
    if (visible) {
      DrawNode(*node, level, node_level);
    } else {
      ++hidden_depth;
    }
    // Pops lower the count for visible nodes too, hence the reset below. A hidden node without
    // pops, followed by a child with two, counts 1, 2, then 0, and drawing resumes at the next
    // node.
    for (int32_t pops = node->pop_count; pops > 0; --pops) {
      math::MatrixPop();
      --hidden_depth;
    }
    // The subtree of a hidden node ends once the pops are back at its parent.
    if (hidden_depth < 1) {
      hidden_depth = 0;
      visible = true;
    }
  }
}

}  // namespace korvend::scene
