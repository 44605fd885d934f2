/*
 * Evaluates key curves into a model's node records, and composes those records on the matrix stack
 * to store world matrices by slot and to draw. The animating and the drawing walk share the
 * records, so visibility written by one decides what the other shows. Each node's transform goes
 * on top of its parent's and comes off after its children, so each path that pushes must also pop.
 * Animation composes just the node's own transform, while drawing also applies the absolute matrix
 * and the billboard.
 */
#include "game/stage/scene_layer/model_tree.h"

#include "game/flow/light_set_stack.h"
#include "game/flow/ltet_points.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/score/slot_bank_operations.h"
#include "game/scene/model_instance_render.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/tasks/key_curve.h"
#include "generated/default/guest_thread.h"

#include <cstddef>

namespace korvend::stage {
namespace {

constexpr int32_t kLtetListOrdinals = 14;
constexpr int32_t kVisibilityChannel = 9;
constexpr int32_t kFadeChannel = 10;
constexpr int32_t kInstanceRenderMode1 = 1;
constexpr int32_t kInstanceRenderMode6 = 6;

ModelNodeRecord* RecordOf(GuestPtr<ModelTreeNode> node) { return GuestRecord<ModelNodeRecord>(node->record); }

template <typename T>
GuestPtr<T> Field(uint32_t base, size_t offset) {
  return GuestPtr<T>(base + static_cast<uint32_t>(offset));
}

GuestPtr<ModelTreeNode> ChildOf(GuestPtr<ModelTreeNode> node, int32_t i) {
  return GuestPtr<ModelTreeNode>(node->children + static_cast<uint32_t>(sizeof(ModelTreeNode)) * static_cast<uint32_t>(i));
}

// A node that counts children but has none laid out is a leaf here, which keeps the walks from
// indexing up from address zero.
int32_t ChildCount(GuestPtr<ModelTreeNode> node) { return node->children != 0u ? int32_t{node->child_count} : 0; }

void PushOwnTransform(GuestPtr<ModelTreeNode> node) {
  const uint32_t record = node->record;
  math::MatrixPushTranslateRotateScaleVec(Field<be_f32>(record, offsetof(ModelNodeRecord, translation)),
                                          Field<be_f32>(record, offsetof(ModelNodeRecord, rotation)),
                                          Field<be_f32>(record, offsetof(ModelNodeRecord, scale)));
}

// The eleven curves lie kChannelSize apart: 0 to 2 translation, 3 to 5 rotation, 6 to 8 scale, 9
// visibility, 10 fade. Curve 7, for example, writes scale[1]. A curve without a header is skipped
// and its field keeps the value it had.
void EvaluateNodeChannels(LayerWorkPtr work, GuestPtr<ModelTreeNode> node) {
  ModelNodeRecord* record = RecordOf(node);
  if (record->channels == 0u) return;
  const float t = work->channel_time;
  for (int32_t c = 0; c <= kFadeChannel; ++c) {
    const auto channel = GuestPtr<tasks::KeyCurve>(record->channels + kChannelSize * static_cast<uint32_t>(c));
    if (channel->header == 0u) continue;
    const float value = tasks::EvaluateKeyCurve(channel, t);
    if (c < 3) {
      record->translation[c] = value;
    } else if (c < 6) {
      record->rotation[c - 3] = value;
    } else if (c < kVisibilityChannel) {
      record->scale[c - 6] = value;
    } else if (c == kVisibilityChannel) {
      // The test is strict, so a value equal to the threshold hides the node.
      record->flags = value > *kVisibilityThreshold ? record->flags | kNodeVisible : record->flags & ~kNodeVisible;
    } else {
      // Stored inverted, and on the tree node rather than its record: with kOne at 1, a curve
      // value of 0.25 gives a fade of 0.75.
      node->fade = *math::kOne - value;
    }
  }
}

void StoreNodeMatrix(LayerWorkPtr work, int32_t slot) {
  // A slot past the layer's matrices (image data) is not stored.
  if (slot < 0 || slot >= work->node_matrix_count || work->node_matrices == 0u) return;
  // Matrices are packed 64 bytes apart, so slot 3 starts at byte 192.
  math::MatrixStore(math::MatrixPtr(work->node_matrices + 64u * static_cast<uint32_t>(slot)));
}

}  // namespace

void PushModelNodeTransform(LayerWorkPtr work, GuestPtr<ModelTreeNode> node) {
  PushOwnTransform(node);
  // A load replaces the entry just pushed without changing the depth, so the caller's single pop
  // still undoes everything.
  if (node->matrix != 0u) math::MatrixLoad(math::MatrixPtr(node->matrix));
  if ((node->flags & kTreeNodeBillboard) != 0u) {
    // The composed top is saved first because the load below overwrites it; it is multiplied back
    // in last.
    GuestStackScratch top(64);
    math::MatrixStore(math::MatrixPtr(top.address()));
    math::MatrixLoad(Field<be_f32>(work.address(), offsetof(SceneLayerWork, projection_copy)));
    math::MatrixMultiply(Field<be_f32>(work.address(), offsetof(SceneLayerWork, view_matrix_a)));
    math::MatrixMultiply(math::MatrixPtr(top.address()));
  }
}

void AnimateModelTree(LayerWorkPtr work, GuestPtr<ModelTreeNode> node) {
  if (!node || node->record == 0u) return;
  // Channels run before the visibility test so that a hidden node's own curve can show it again.
  // The early return comes before the push and so owes no pop.
  EvaluateNodeChannels(work, node);
  const ModelNodeRecord* record = RecordOf(node);
  if ((record->flags & kNodeVisible) == 0u) return;  // its subtree stays as it was
  PushOwnTransform(node);
  // The parents' transforms are already on the stack, so the stored matrix includes them; slot -1
  // means the node keeps none.
  if (record->matrix_slot != -1) StoreNodeMatrix(work, record->matrix_slot);
  for (int32_t i = 0; i < ChildCount(node); ++i) AnimateModelTree(work, ChildOf(node, i));
  math::MatrixPop();
}

void DrawModelTreeNode(LayerWorkPtr work, GuestPtr<ModelTreeNode> node) {
  if (!node || node->record == 0u) return;
  // Pushed before visibility is known, so the pop at the end serves visible and hidden nodes
  // alike.
  PushModelNodeTransform(work, node);
  const ModelNodeRecord* record = RecordOf(node);
  if ((record->flags & kNodeVisible) != 0u) {
    // A hidden sprite suppresses just this node's own drawing; its children are still walked.
    if (record->sprite_id != -1 && (record->flags & kNodeSpriteHidden) == 0u) {
      math::MatrixSubmitTop();
      sprites::DrawSpriteById(static_cast<uint32_t>(int32_t{record->sprite_id}));
    }
    for (int32_t i = 0; i < ChildCount(node); ++i) DrawModelTreeNode(work, ChildOf(node, i));
  }
  math::MatrixPop();
}

void DrawModelElementInstance(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  const ModelElementObject* object = GuestRecord<ModelElementObject>(element->object);
  const auto root = GuestPtr<ModelTreeNode>(object->root);
  if (!root || root->record == 0u || (RecordOf(root)->flags & kNodeVisible) == 0u) return;
  // The root's transform is the one this function pushes; the child nodes are not walked on this
  // route.
  PushModelNodeTransform(work, root);
  scene::RenderModelInstanceByType(GuestPtr<scene::ModelInstance>(object->instance),
                                   (object->flags & kModelRenderMode1) != 0u ? kInstanceRenderMode1
                                                                              : kInstanceRenderMode6);
  math::MatrixPop();
}

void DrawModelElement(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  if (element->object == 0u) return;
  const ModelElementObject* object = GuestRecord<ModelElementObject>(element->object);
  // Read once, so the pops at the end follow the same bits as the pushes even if the object's
  // flags change during the draw.
  const uint32_t flags = object->flags;
  if ((flags & kModelHidden) != 0u) return;
  const auto root = GuestPtr<ModelTreeNode>(object->root);
  const bool root_visible = root && root->record != 0u && (RecordOf(root)->flags & kNodeVisible) != 0u;
  if ((flags & kModelInContextOne) != 0u) flow::ContextStackPushSet(1);
  // The flag bit alone cannot tell whether the push happened, since a hidden root skips it.
  bool slot_bank_pushed = false;
  if ((flags & kModelSlotBankPoint) != 0u && root_visible) {
    GuestStackScratch point(12);
    // The root's own transform is not on the stack yet, so its translation is carried through the
    // matrix the caller left on top.
    math::MatrixTransformPoint(math::Vec3Ptr(point.address()),
                               Field<be_f32>(root->record, offsetof(ModelNodeRecord, translation)));
    score::RefreshSlotBank(static_cast<int32_t>(uint32_t{object->slot_bank_key}), point.address());
    slot_bank_pushed = true;
  }
  if ((flags & kModelListContext) != 0u) {
    flow::ContextStackPush();
    const int32_t ordinal = object->list_ordinal;
    if (ordinal < kLtetListOrdinals && root) {
      GuestStackScratch position(12);
      // Pushed just long enough to read the root's place; the drawing below pushes it again, so
      // leaving it here would apply it twice.
      PushModelNodeTransform(work, root);
      math::MatrixGetTranslation(math::Vec3Ptr(position.address()));
      math::MatrixPop();
      flow::SetLtetPoint(ordinal, GuestPtr<be_f32>(position.address()));
      flow::ContextStackAddSubCode(flow::GetLtetListItem(ordinal, 0));
      flow::ContextStackAddSubCode(flow::GetLtetListItem(ordinal, 1));
    }
  }
  if ((flags & kModelThroughInstance) != 0u) {
    DrawModelElementInstance(work, element);
  } else {
    DrawModelTreeNode(work, root);
  }
  // Pops run in the reverse order of the pushes, as the list context sits above context one on the
  // same stack.
  if ((flags & kModelListContext) != 0u) flow::ContextStackPop();
  if (slot_bank_pushed) score::PopSlotBankRequest();
  if ((flags & kModelInContextOne) != 0u) flow::ContextStackPop();
}

}  // namespace korvend::stage
