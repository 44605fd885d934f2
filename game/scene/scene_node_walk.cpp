// The node walk of a scene object's draw: activity windows, local times and
// alphas down the node tree, the frame choice of every mesh, and each frame
// as one draw item submitted at once, or for a frameless locator mesh, one
// record of the object's part table.

#include "game/draw/draw_submit.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object_draw.h"
#include "game/scene/scene_object_masks.h"
#include "game/scene/scene_part_table.h"
#include "game/scene/scene_transform.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::scene {

namespace {

// NodeAnimRecord curves by position (+4 + 8k).
constexpr int kAnchorXCurve = 0;
constexpr int kAnchorYCurve = 1;
// With the layout above, the alpha curve starts at 4 + 8 * 7 = 60 bytes into the record.
constexpr int kAlphaCurve = 7;

// Tested only while the object has no active mask; a node without this bit then submits no frame.
constexpr uint16_t kNodeDrawnWithoutMask = 0x0001;
// Makes DrawSceneMeshNode draw neighbouring frames together with sine and cosine weights instead
// of a single frame.
constexpr uint16_t kNodeBlendFrames = 0x0008;

constexpr uint8_t kBlendKindAdd = 5;
constexpr uint8_t kBlendKindSubtract = 6;
constexpr uint32_t kBlendModeAdd = 4;
constexpr uint32_t kBlendModeSubtract = 7;
constexpr uint32_t kDrawItemBit = 0x10000000;

GuestPtr<data::NodeAnimRecord> AnimOf(const data::ModelNodeDesc& desc) {
  return GuestPtr<data::NodeAnimRecord>(desc.anim);
}

// A null record would give a small nonzero address that passes a null test, so callers check the
// record itself before asking for a curve.
GuestPtr<data::AnimCurve> CurveOf(GuestPtr<data::NodeAnimRecord> anim, int k) {
  return GuestPtr<data::AnimCurve>(anim.address() + 4 + 8 * k);
}

// The node's alpha curve at d, held to [zero, one]; NaN gives zero.
float NodeAlphaFactor(const data::ModelNodeDesc& desc, float d) {
  const GuestPtr<data::NodeAnimRecord> anim = AnimOf(desc);
  if (!anim) return math::kOne->get();
  const float a = EvaluateAnimCurve(CurveOf(anim, kAlphaCurve), d);
  // The comparisons are negated because NaN fails every comparison: it takes this return, where a
  // plain less-than test would let it through.
  if (!(a >= math::kZero->get())) return math::kZero->get();
  if (!(a < math::kOne->get())) return math::kOne->get();
  return a;
}

bool MaskActive(const SceneObject& object) { return object.mask_state != 0; }

// The package check reads a count that is not positive as no frame table,
// so such a mesh draws as a mesh without frames.
uint32_t MeshFrameCount(const data::ModelMesh& mesh) {
  const int32_t count = mesh.frame_count;
  return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

void DrawNodeContent(GuestPtr<SceneObject> object, GuestPtr<SceneNode> node, float d, float child_time,
                     float child_alpha) {
  SceneObject& o = *object;
  const uint32_t flags = node->flags;
  const GuestPtr<data::ModelNodeDesc> desc = node->desc;
  // An active mask also opens nodes whose model flags left kSceneNodeFromModel clear.
  const bool shown = (flags & kSceneNodeFromModel) != 0 || MaskActive(o);
  // A mesh node may come without a mesh: it has nothing to draw.
  if (desc->kind == data::kModelNodeMesh && desc->child != 0) {
    const GuestPtr<data::ModelMesh> mesh(desc->child);
    const bool framed = MeshFrameCount(*mesh) != 0;
    // The hidden flag stops only meshes with frames. A frameless locator mesh is still recorded,
    // and the children below are still walked, which is why hiding a subtree sets the flag on each
    // of its nodes.
    if (shown && !(framed && (flags & kSceneNodeHidden) != 0)) {
      math::MatrixPush();
      ApplySceneNodeTransform(object, desc, d);
      DrawSceneMeshNode(object, desc, mesh, child_time, child_alpha);
      math::MatrixPop();
    }
  }
  // BuildNodes gives children to group nodes only, so this branch serves groups and the one above
  // serves meshes. The push and pop keep this node's transform from reaching its siblings.
  if (node->first_child && shown) {
    math::MatrixPush();
    ApplySceneNodeTransform(object, desc, d);
    DrawSceneNodeList(object, node->first_child, child_time, child_alpha);
    math::MatrixPop();
  }
}

// One node of a list; its inactive subtree is skipped before any curve.
void DrawSceneNode(GuestPtr<SceneObject> object, GuestPtr<SceneNode> node, float time, float alpha) {
  const data::ModelNodeDesc& desc = *node->desc;
  // A node with its own time ignores the time of its list, and its children inherit a time derived
  // from that own time.
  const float d = (node->flags & kSceneNodeOwnTime) != 0 ? node->own_time.get() : time;
  // The window includes its start and excludes its end: with 10 and 20, a time of 10 draws and 20
  // does not. A NaN time draws nothing. Returning here, before the mask is entered, keeps the
  // enter and exit calls paired.
  if (!(desc.start_time <= d && d < desc.end_time)) return;
  SceneObject& o = *object;
  const uint32_t entry = EnterSceneObjectMask(o, *node, desc);
  // The offset into the window is scaled by value_16 and shifted by value_12. With a start of 10,
  // value_16 of 2 and value_12 of 5, a time of 13 gives the children 3 * 2 + 5 = 11.
  const float child_time = std::fma(d - desc.start_time, desc.value_16.get(), desc.value_12.get());
  // Alpha multiplies down the tree, so 0.5 on a group and 0.5 on its child leave 0.25. The curve
  // is read at the node's own d, not at the child time.
  const float child_alpha = alpha * NodeAlphaFactor(desc, d);
  DrawNodeContent(object, node, d, child_time, child_alpha);
  ExitSceneObjectMask(o, desc, entry);
}

// Turns the node's anchor into a point under the current matrix and appends it with the node's
// name, so it must run while DrawNodeContent's push is in force. Without an animation record the
// point starts at zero.
void RecordLocator(SceneObject& object, const data::ModelNodeDesc& desc, const data::ModelMesh& mesh, float t,
                   float alpha) {
  const GuestPtr<data::NodeAnimRecord> anim = AnimOf(desc);
  GuestStackScratch scratch(64 + 12);
  const GuestPtr<be_f32> matrix(scratch.address());
  const GuestPtr<be_f32> point(scratch.address() + 64);
  point[0] = anim ? EvaluateAnimCurve(CurveOf(anim, kAnchorXCurve), t) : math::kZero->get();
  point[1] = anim ? EvaluateAnimCurve(CurveOf(anim, kAnchorYCurve), t) : math::kZero->get();
  // The third coordinate has a curve of its own behind anim3d, which may be 0 even when the record
  // exists.
  point[2] = anim && anim->anim3d != 0 ? EvaluateAnimCurve(GuestPtr<data::AnimCurve>(anim->anim3d), t)
                                       : math::kZero->get();
  for (uint32_t i = 0; i < 16; ++i) matrix[i] = 0.0f;
  math::MatrixStore(matrix);
  TransformPointInPlace(matrix, point);
  ScenePartRecord record{};
  record.name = desc.name;
  const float snap = kLocatorSnap->get();
  // Only the first two coordinates are snapped to whole numbers; the third keeps its fraction.
  record.values[0] = static_cast<float>(TruncateToInt32(point[0].get() + snap));
  record.values[1] = static_cast<float>(TruncateToInt32(point[1].get() + snap));
  record.values[2] = point[2].get();
  // The fourth value carries three raw colour bytes, not a number, so it must not be read or
  // converted as a float.
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record.values[3]);
  bytes[0] = mesh.colour[0];
  bytes[1] = mesh.colour[1];
  bytes[2] = mesh.colour[2];
  record.values[4] = alpha;
  AppendScenePart(object.parts, record);
}

bool IsLocatorName(uint32_t name) {
  if (name == 0) return false;
  // Only the first two characters count; whatever follows the prefix is free.
  return std::strncmp(GuestRecord<const char>(name), kLocatorPrefix->data(), 2) == 0;
}

void BuildFrameItem(const SceneObject& object, const data::ModelNodeDesc& desc, int32_t image, float alpha,
                    GuestPtr<draw::DrawItem> item) {
  draw::InitDrawItem(item);
  item->layer = object.layer.get();
  item->image_id = static_cast<uint32_t>(image);
  // The scaled alpha is cut to its low eight bits and placed above a white colour: a byte of 128
  // gives 0x80FFFFFF.
  const int32_t byte = TruncateToInt32(kAlphaByteScale->get() * alpha);
  item->colour = (static_cast<uint32_t>(byte) & 0xFF) << 24 | 0xFFFFFF;
  item->flags = item->flags | draw::kDrawUseMatrix;
  // Both calls read the matrix in force now, so the item has to be built before the caller pops
  // it.
  math::MatrixStore(GuestPtr<be_f32>(item.address() + 76));
  math::MatrixGetTranslation(GuestPtr<be_f32>(item.address() + 24));
  const uint32_t flags = object.flags;
  if ((flags & kSceneObjectMirrorX) != 0) item->flags = item->flags | draw::kDrawMirrorX;
  if ((flags & kSceneObjectMirrorY) != 0) item->flags = item->flags | draw::kDrawMirrorY;
  const GuestPtr<data::NodeAnimRecord> anim = AnimOf(desc);
  // A node without an animation record counts as kind 0 and keeps the blend mode that InitDrawItem
  // left.
  const uint8_t blend = anim ? anim->stored[0] : 0;
  if (blend == kBlendKindAdd) item->blend_mode = kBlendModeAdd;
  if (blend == kBlendKindSubtract) item->blend_mode = kBlendModeSubtract;
  if ((flags & kSceneObjectItemBit) != 0) item->flags = item->flags | kDrawItemBit;
}

}  // namespace

void DrawSceneNodeList(GuestPtr<SceneObject> object, GuestPtr<SceneNode> node, float time, float alpha) {
  while (node && node->desc) {
    const uint32_t desc = node->desc.address();
    DrawSceneNode(object, node, time, alpha);
    // The chain ends after the object's selected node, so its later siblings are not drawn. Only
    // this list stops; a caller walking a list further up goes on. With no node selected the
    // address is 0, which no node here matches, and the chain runs to its end.
    if (desc == object->node.address()) return;
    node = node->next_sibling;
  }
}

void DrawSceneMeshNode(GuestPtr<SceneObject> object, GuestPtr<data::ModelNodeDesc> desc,
                       GuestPtr<data::ModelMesh> mesh, float frame_time, float alpha) {
  const float m = mesh->rate;
  const double e = static_cast<double>(m * frame_time) + kFrameIndexAddend->get();
  // With one frame the time cannot change the choice. Meshes without frames also pass through
  // here, to be handled as locators by DrawSceneMeshFrame.
  if (MeshFrameCount(*mesh) < 2) {
    DrawSceneMeshFrame(object, desc, mesh, 0, frame_time, alpha);
    return;
  }
  const int32_t j = FrameIndexFromDouble(e);
  if ((desc->flags & kNodeBlendFrames) == 0) {
    DrawSceneMeshFrame(object, desc, mesh, j, frame_time, alpha);
    return;
  }
  const double q = kFrameBlendAngle->get();
  double k;
  if (m > math::kOne->get()) {
    // Above a rate of 1 the weight depends on the rate alone: a rate of 2 gives half of q. Three
    // frames are drawn, j - 1 and j + 1 with the sine and j with the cosine.
    k = q - q / m;
    DrawSceneMeshFrame(object, desc, mesh, j - 1, frame_time, static_cast<float>(alpha * std::sin(k)));
  } else {
    // At lower rates the weight is the part of e past the whole frame. For e = 3.25, frame 3 gets
    // cos(0.25), about 0.97 of the alpha, and frame 4 gets sin(0.25), about 0.25.
    k = e - j;
  }
  DrawSceneMeshFrame(object, desc, mesh, j, frame_time, static_cast<float>(alpha * std::cos(k)));
  DrawSceneMeshFrame(object, desc, mesh, j + 1, frame_time, static_cast<float>(alpha * std::sin(k)));
}

void DrawSceneMeshFrame(GuestPtr<SceneObject> object, GuestPtr<data::ModelNodeDesc> desc,
                        GuestPtr<data::ModelMesh> mesh, int32_t frame_index, float time, float alpha) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  if (!desc || !mesh) return;
  SceneObject& o = *object;
  const uint32_t count = MeshFrameCount(*mesh);
  if (count == 0) {
    if (IsLocatorName(desc->name) && o.parts) RecordLocator(o, *desc, *mesh, time, alpha);
    return;
  }
  // The cast turns -1 into 4294967295, so one test drops indexes off either end. Blending relies
  // on this when it asks for j - 1 at the first frame or j + 1 at the last.
  if (static_cast<uint32_t>(frame_index) >= count) return;
  const data::ModelFrame& frame = GuestPtr<data::ModelFrame>(mesh->frames)[frame_index];
  // An index of -1 means the frame has no image.
  if (frame.index == -1) return;
  BuildFrameItem(o, *desc, frame.index, alpha, item);
  // An active mask takes every frame, whatever the node's kNodeDrawnWithoutMask bit says.
  if (o.mask_state != 0) {
    DrawSceneObjectMaskFrame(o, item, alpha);
  } else if ((desc->flags & kNodeDrawnWithoutMask) != 0) {
    draw::SubmitDrawItem(item);
  }
}

}  // namespace korvend::scene
