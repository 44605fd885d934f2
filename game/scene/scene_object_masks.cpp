// The mask hooks of the scene-object draw: the state word follows the walk
// from the mask node to the masked node, and each frame met on the way is
// stored, linked or drawn as a pass item by the kinds of the two nodes.

#include "game/scene/scene_object_masks.h"

#include "game/core/float_truncation.h"
#include "game/draw/draw_layer_render.h"
#include "game/draw/draw_submit.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {

namespace {

// The stored mask frame's mode, and the pass items' mode unless the node
// asks for a plain one.
constexpr uint32_t kMaskItemMode = 3;
constexpr uint32_t kPassItemMode = 9;
constexpr uint32_t kPlainPassMode = 0;

bool IsMaskNode(const data::ModelNodeDesc& desc) {
  const uint32_t anim = desc.anim;
  return anim != 0 && GuestRecord<data::NodeAnimRecord>(anim)->stored[2] != 0;
}

bool IsMeshMask(const SceneObject& object) { return object.mask_kind != data::kModelNodeGroup; }

void DrawPassItem(SceneObject& object, GuestPtr<draw::DrawItem> item, uint32_t pass) {
  item->target = pass;
  item->blend_mode = object.mask_pass_plain == 0 ? kPassItemMode : kPlainPassMode;
  draw::SubmitDrawItem(item);
  if (pass == draw::kDrawTargetFirst) {
    object.mask_first_passes = object.mask_first_passes + 1;
  } else {
    object.mask_second_passes = object.mask_second_passes + 1;
  }
  object.mask_items = object.mask_items + 1;
}

void StoreMaskFrame(SceneObject& object, GuestPtr<draw::DrawItem> item, float alpha) {
  item->blend_mode = kMaskItemMode;
  draw::CopyDrawItem(GuestPtrTo(&object.mask_item), item);
  object.mask_alpha = alpha;
  object.mask_item_drawn = 0;
}

// A masked frame over a mesh mask drawn with the stored mask linked behind
// it, at the product of the two alphas.
void DrawLinkedFrame(SceneObject& object, GuestPtr<draw::DrawItem> item, float alpha) {
  const float product = alpha * object.mask_alpha;
  const float scaled = *kAlphaByteScale * product;
  const uint32_t byte = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(scaled)) & 0xFF;
  item->colour = byte << 24 | 0xFFFFFF;
  draw::AppendDrawSubItem(item, GuestPtrTo(&object.mask_item));
  draw::SubmitDrawItem(item);
  object.mask_items = object.mask_items + 1;
}

// The stored mesh mask goes to the first target once per masked group.
void DrawStoredMaskAsPass(SceneObject& object) {
  if (object.mask_item_drawn != 0) return;
  object.mask_item_drawn = 1;
  object.mask_item.target = draw::kDrawTargetFirst;
  object.mask_item.blend_mode = kPassItemMode;
  draw::SubmitDrawItem(GuestPtrTo(&object.mask_item));
  object.mask_items = object.mask_items + 1;
  object.mask_first_passes = object.mask_first_passes + 1;
}

// The two auxiliary targets drawn as one chained item on the object's layer.
void DrawMaskComposite(const SceneObject& object) {
  GuestStackScratch scratch(2 * sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> first{scratch.address()};
  const GuestPtr<draw::DrawItem> second{scratch.address() + static_cast<uint32_t>(sizeof(draw::DrawItem))};
  for (GuestPtr<draw::DrawItem> item : {first, second}) {
    draw::InitDrawItemFull(item);
    draw::InitDrawItem(item);
  }
  draw::SetDrawItemSource(first, draw::GetAuxDrawTarget(1));
  draw::SetDrawItemSource(second, draw::GetAuxDrawTarget(2));
  for (GuestPtr<draw::DrawItem> item : {first, second}) {
    item->layer = object.layer;
    item->flags = item->flags | draw::kDrawMirrorY;
  }
  draw::AppendDrawSubItem(second, first);
  draw::SubmitDrawItem(second);
}

}  // namespace

void ResetSceneObjectMask(SceneObject& object) {
  object.mask_state = kSceneMaskNone;
  object.mask_frames = 0;
}

uint32_t EnterSceneObjectMask(SceneObject& object, const SceneNode& node, const data::ModelNodeDesc& desc) {
  const uint32_t entry = object.mask_state;
  if (IsMaskNode(desc)) {
    object.mask_state = kSceneMaskInMask;
    object.mask_kind = desc.kind;
    object.mask_items = 0;
    object.mask_first_passes = 0;
    object.mask_second_passes = 0;
  } else if (entry == kSceneMaskDone) {
    object.mask_state = kSceneMaskInMasked;
    object.masked_kind = desc.kind;
  }
  if ((node.flags & kSceneNodeMaskPlain) != 0) object.mask_pass_plain = 1;
  return entry;
}

void ExitSceneObjectMask(SceneObject& object, const data::ModelNodeDesc& desc, uint32_t entry) {
  if (IsMaskNode(desc)) {
    object.mask_state = kSceneMaskDone;
  } else if (entry == kSceneMaskDone) {
    object.mask_state = kSceneMaskNone;
    if (object.mask_kind == data::kModelNodeGroup || object.masked_kind == data::kModelNodeGroup) {
      DrawMaskComposite(object);
    }
  }
  object.mask_pass_plain = 0;
}

void DrawSceneObjectMaskFrame(SceneObject& object, GuestPtr<draw::DrawItem> item, float alpha) {
  if (object.mask_state == kSceneMaskInMask) {
    if (IsMeshMask(object)) {
      StoreMaskFrame(object, item, alpha);
    } else {
      DrawPassItem(object, item, draw::kDrawTargetFirst);
    }
  } else if (!IsMeshMask(object)) {
    DrawPassItem(object, item, draw::kDrawTargetSecond);
  } else if (object.masked_kind != data::kModelNodeGroup) {
    DrawLinkedFrame(object, item, alpha);
  } else {
    DrawStoredMaskAsPass(object);
    DrawPassItem(object, item, draw::kDrawTargetSecond);
  }
  object.mask_frames = object.mask_frames + 1;
}

}  // namespace korvend::scene
