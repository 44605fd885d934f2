/*
 * Turns the present state of an element's model tree into the parameters of its model instance and
 * runs the instance's update. UpdateModelElement composes the root's pose, lists overrides for
 * nodes found by name suffix, applies the special node if there is one, then sets the instance's
 * flags before the final call. Parameters and override list share one guest scratch block that
 * must live until that call returns. Node searches use the lookups recorded for the object when
 * there are some, else they walk the tree, reusing static vectors that tie this code to one
 * thread.
 */
#include "game/stage/scene_layer/model_element_update.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_update_params.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_node_search.h"
#include "game/stage/scene_layer/model_tree.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvend::stage {
namespace {

using scene::ModelUpdateParams;
using scene::NodeOverride;

constexpr uint32_t kRootVisibleBit = 0x80000000;
constexpr uint32_t kPartHidden = 0x20;
constexpr uint32_t kSpecialNodeMask = 0x2;
// Bit c picks component c of a float triple, as the shifts in FillPartEntry expect: kY | kZ is 6,
// which takes components 1 and 2 and skips 0.
constexpr uint8_t kX = 0x1, kY = 0x2, kZ = 0x4;

// A zero entry still takes a place in the list, with node_id 0; only -1 ends it.
enum class RowUse : uint8_t {
  kFields,            // the row's kind, flags and fields
  kFieldsHiddenFlag,  // the same, plus 0x20 for a hidden node
  kBlank,             // a zero entry
  kKindWhenHidden,    // the row's kind and 0x20 for a hidden node, else a zero entry
};

// In the table, bit 0 of flags is set when a translation component is copied and bits 1 to 3
// repeat the rotation mask. Translation kY with rotation kY gives 1 + (2 << 1) = 5. A changed mask
// needs its flags changed to match.
struct PartRow {
  uint8_t length;
  uint8_t kind;
  uint8_t flags;
  uint8_t translation;  // components copied
  uint8_t rotation;     // components scaled
  RowUse use;
};

constexpr RowUse F = RowUse::kFields;
constexpr RowUse H = RowUse::kFieldsHiddenFlag;

// Row k names suffix k of kPartNodeSuffixes.
constexpr PartRow kPartRows[kPartNodeRowCount] = {
    {3, 3, 0xC, 0, kY | kZ, F},          {3, 4, 0xC, 0, kY | kZ, F},          {3, 5, 0x2, 0, kX, F},
    {3, 6, 0x2, 0, kX, F},               {4, 7, 0x2, 0, kX, F},               {4, 8, 0x2, 0, kX, F},
    {3, 9, 0x4, 0, kY, F},               {3, 10, 0x4, 0, kY, F},              {4, 11, 0x2, 0, kX, F},
    {4, 12, 0x2, 0, kX, F},              {4, 13, 0x2, 0, kX, F},              {4, 14, 0x2, 0, kX, F},
    {4, 15, 0x2, 0, kX, F},              {4, 16, 0x2, 0, kX, F},              {4, 17, 0x4, 0, kY, F},
    {4, 18, 0x4, 0, kY, F},              {4, 19, 0x2, 0, kX, F},              {5, 20, 0x2, 0, kX, F},
    {5, 21, 0x2, 0, kX, F},              {4, 22, 0x2, 0, kX, F},              {5, 23, 0x2, 0, kX, F},
    {5, 24, 0x2, 0, kX, F},              {4, 25, 0x2, 0, kX, F},              {4, 26, 0x2, 0, kX, F},
    {4, 27, 0x2, 0, kX, F},              {4, 28, 0x2, 0, kX, F},              {3, 29, 0x4, 0, kY, F},
    {3, 30, 0x4, 0, kY, F},              {7, 31, 0x4, 0, kY, F},              {9, 32, 0xE, 0, kX | kY | kZ, F},
    {7, 33, 0xF, kY, kX | kY | kZ, F},   {9, 34, 0xE, 0, kX | kY | kZ, F},    {7, 35, 0xF, kY, kX | kY | kZ, F},
    {6, 36, 0x5, kY, kY, F},             {8, 37, 0x3, kY, kX, F},             {9, 38, 0x3, kZ, kX, F},
    {8, 39, 0x3, kY, kX, F},             {9, 40, 0x3, kZ, kX, F},             {8, 41, 0x2, 0, kX, F},
    {7, 42, 0x2, 0, kX, F},              {8, 43, 0x2, 0, kX, F},              {10, 44, 0x2, 0, kX, F},
    {7, 45, 0x2, 0, kX, H},              {8, 46, 0x2, 0, kX, H},              {8, 47, 0x2, 0, kX, H},
    {5, 50, 0x2, 0, kX, F},              {7, 51, 0x2, 0, kX, H},              {6, 52, 0x8, 0, kZ, F},
    {6, 53, 0x8, 0, kZ, F},              {6, 54, 0x8, 0, kZ, F},              {5, 55, 0x1, kZ, 0, F},
    {8, 56, 0x8, 0, kZ, F},              {8, 57, 0x8, 0, kZ, F},              {8, 58, 0x8, 0, kZ, F},
    {8, 59, 0x8, 0, kZ, F},              {5, 60, 0x2, 0, kX, H},              {5, 61, 0x2, 0, kX, H},
    {6, 0, 0, 0, 0, RowUse::kBlank},     {8, 63, 0, 0, 0, RowUse::kKindWhenHidden},
    {8, 64, 0, 0, 0, RowUse::kKindWhenHidden},
};

// The part list must hold an entry for each table row plus the closing -1, as all rows may be
// found at once. It sits in guest memory because the parameters point to it by guest address.
struct ModelUpdateLocals {
  ModelUpdateParams params;
  NodeOverride parts[kModelPartListEntries];
};

template <typename T>
GuestPtr<T> Field(uint32_t base, size_t offset) {
  return GuestPtr<T>(base + static_cast<uint32_t>(offset));
}

// Writes only what the row selects and relies on the entry being zero beforehand, so unselected
// components, and entries of rows that return early, stay zero.
void FillPartEntry(const PartRow& row, const ModelNodeRecord& record, NodeOverride& entry) {
  const bool hidden = (record.flags & kNodeVisible) == 0u;
  if (row.use == RowUse::kBlank) return;
  if (row.use == RowUse::kKindWhenHidden) {
    if (hidden) {
      entry.node_id = row.kind;
      entry.flags = kPartHidden;
    }
    return;
  }
  entry.node_id = row.kind;
  // A kFieldsHiddenFlag row with flags 0x2 gives 0x22 for a hidden node and 0x2 for a visible one.
  entry.flags = row.flags | (row.use == RowUse::kFieldsHiddenFlag && hidden ? kPartHidden : 0u);
  const float scale = *kPartAngleScale;
  for (int c = 0; c < 3; ++c) {
    if ((row.translation & (1u << c)) != 0u) entry.translation[c] = record.translation[c];
    if ((row.rotation & (1u << c)) != 0u) entry.angles[c] = record.rotation[c] * scale;
  }
}

// The name is a view and the record a pointer, so an entry is good only while the layer's file
// data stays in place.
struct NamedNode {
  const ModelNodeRecord* record;
  std::string_view name;
};

// The tree's named nodes in the order the suffix search visits them
// (depth first, pre-order), so that each row's search is one pass over
// names read once.
void CollectNamedNodes(GuestPtr<ModelTreeNode> node, std::vector<NamedNode>& out) {
  // A node without a record ends its whole branch, which also covers the zeroed array of a model
  // built without a root.
  if (!node || node->record == 0u) return;
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(node->record);
  // An unnamed node is left out, but its children are still visited.
  if (record->name != 0u) out.push_back({record, ReadGuestString(record->name)});
  if (node->children == 0u) return;
  for (int32_t i = 0; i < node->child_count; ++i) {
    CollectNamedNodes(GuestPtr<ModelTreeNode>(node->children + static_cast<uint32_t>(sizeof(ModelTreeNode)) *
                                                                   static_cast<uint32_t>(i)),
                      out);
  }
}

// The first node whose name ends with row k's suffix, as
// FindModelNodeBySuffix finds it; null for none.
const ModelNodeRecord* FindPartNode(const std::vector<NamedNode>& nodes, int32_t k) {
  const std::string_view suffix = ReadGuestString(PartNodeSuffix(k));
  // The row's length must agree with the stored suffix; a row out of step with the suffix table
  // finds nothing instead of matching under the wrong kind.
  if (suffix.size() != kPartRows[k].length) return nullptr;
  for (const NamedNode& node : nodes) {
    // The size test must come first: for a shorter name the unsigned subtraction would wrap and
    // substr would throw. A name equal to the suffix counts as a match.
    if (node.name.size() >= suffix.size() && node.name.substr(node.name.size() - suffix.size()) == suffix) {
      return node.record;
    }
  }
  return nullptr;
}

// A found row takes the next entry, -1 closes the list.
void BuildPartList(const std::vector<PartNode>& found, NodeOverride* parts) {
  int32_t next = 0;
  for (const PartNode& part : found) {
    FillPartEntry(kPartRows[part.row], *GuestRecord<ModelNodeRecord>(part.record), parts[next]);
    ++next;
  }
  parts[next].node_id = -1;
}

// The recorded part nodes, else those the tree has now.
const std::vector<PartNode>& PartNodesOf(const ModelNodeLookups* lookups, GuestPtr<ModelTreeNode> root) {
  // The result is a reference, and without lookups it refers to the shared vector, whose contents
  // last only until the next such call.
  if (lookups != nullptr) return lookups->parts;
  static std::vector<PartNode> found;  // the main thread's, kept between frames
  FindModelPartNodes(root, found);
  return found;
}

// The special node, as FindModelNodeByName finds it; 0 for none.
uint32_t FindSpecialNode(const ModelNodeLookups* lookups, GuestPtr<ModelTreeNode> root) {
  if (lookups == nullptr || !lookups->special_known) {
    return FindModelNodeByName(root, kSpecialNodeName.address(), kSpecialNodeMask);
  }
  // The recorded nodes match by name alone. The flag is read from the record on each call, so a
  // change to it takes effect at the next update, and the first node carrying it wins.
  for (const uint32_t node : lookups->special_named) {
    const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(GuestRecord<ModelTreeNode>(node)->record);
    if ((record->flags & kSpecialNodeMask) != 0u) return node;
  }
  return 0;
}

// Fills the matrix, position and angles of the parameters. The matrix comes from the root's pushed
// node transform, the other two from the layer's base matrix and the root record. Each push is
// paired with a pop, so the stack ends as it began.
void ComposeModelPose(LayerWorkPtr work, GuestPtr<ModelTreeNode> root, uint32_t params) {
  PushModelNodeTransform(work, root);
  math::MatrixStore(Field<be_f32>(params, offsetof(ModelUpdateParams, matrix)));
  math::MatrixPop();
  const uint32_t record = root->record;
  const auto position = Field<be_f32>(params, offsetof(ModelUpdateParams, position));
  const auto angles = Field<be_f32>(params, offsetof(ModelUpdateParams, angles));
  math::MatrixPushLoad(Field<be_f32>(work.address(), offsetof(SceneLayerWork, base_matrix)));
  // The position is taken while the stack top is still the bare base matrix, before the root's
  // rotation is applied to it.
  math::MatrixTransformPoint(position, Field<be_f32>(record, offsetof(ModelNodeRecord, translation)));
  // The angles field is used twice: it first carries the record's own rotation into the rotate
  // call, then is overwritten with the Euler angles extracted afterwards.
  std::memcpy(angles.get(), GuestRecord<ModelNodeRecord>(record)->rotation, 12);
  math::MatrixRotateZYXVec(angles);
  math::MatrixGetEulerAngles(math::MatrixPtr(), angles);
  math::MatrixPop();
}

}  // namespace

// Gives at most one node per row, in rising row order, and empties `out` first. One node can
// appear under several rows if its name ends with more than one suffix.
void FindModelPartNodes(GuestPtr<ModelTreeNode> root, std::vector<PartNode>& out) {
  static std::vector<NamedNode> nodes;  // the main thread's, kept between calls
  nodes.clear();
  CollectNamedNodes(root, nodes);
  out.clear();
  for (int32_t k = 0; k < kPartNodeRowCount; ++k) {
    const ModelNodeRecord* record = FindPartNode(nodes, k);
    if (record != nullptr) out.push_back({k, GuestPtrTo(record).address()});
  }
}

void UpdateModelElement(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  if (element->object == 0u) return;
  const ModelElementObject* object = GuestRecord<ModelElementObject>(element->object);
  if ((object->flags & kModelThroughInstance) == 0u) return;
  const auto instance = GuestPtr<scene::ModelInstance>(object->instance);
  const auto root = GuestPtr<ModelTreeNode>(object->root);
  if (!root || root->record == 0u) return;
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(root->record);

  GuestStackScratch scratch(sizeof(ModelUpdateLocals));
  ModelUpdateLocals& locals = *scratch.as<ModelUpdateLocals>();
  // The list builder counts on this clearing, and it leaves the overrides pointer null for an
  // object without a part list.
  std::memset(static_cast<void*>(&locals), 0, sizeof(locals));
  ModelUpdateParams& p = locals.params;
  const uint32_t params = scratch.address() + static_cast<uint32_t>(offsetof(ModelUpdateLocals, params));
  ComposeModelPose(work, root, params);
  p.main_input = *math::kZero;
  p.cross_input = *math::kZero;
  // The root's visibility travels in the parameters, while hidden part nodes are marked in their
  // own entries.
  p.flags = (record->flags & kNodeVisible) != 0u ? kRootVisibleBit : 0u;
  p.assist_direction = *math::kZero;
  // These are the values for a model without a special node; finding one replaces speed below.
  p.speed = *kModelFactorDefault;
  p.speed_b = *kModelFactorDefault;
  p.drive = *math::kOne;
  p.effect_value = *math::kZero;
  p.fade = *math::kOne;

  const ModelNodeLookups* lookups = FindModelNodeLookups(element->object);
  if ((object->flags & kModelNoPartList) != 0u) {
    scene::ClearModelInstanceFlags(instance, kInstancePartList);
  } else {
    // A null `lookups` is allowed here and in FindSpecialNode; both then search the tree.
    BuildPartList(PartNodesOf(lookups, root), locals.parts);
    p.overrides = GuestPtr<NodeOverride>(scratch.address() + static_cast<uint32_t>(offsetof(ModelUpdateLocals, parts)));
    scene::SetModelInstanceFlags(instance, kInstancePartList);
  }

  const uint32_t special = FindSpecialNode(lookups, root);
  if (special == 0u) {
    // Only this flag is cleared; kInstanceSpecialFlat keeps its last value while there is no
    // special node.
    scene::ClearModelInstanceFlags(instance, kInstanceSpecialNode);
  } else {
    const ModelNodeRecord* node = GuestRecord<ModelNodeRecord>(GuestRecord<ModelTreeNode>(special)->record);
    p.speed = *math::kOne;
    // The special node's scale works as two separate inputs: component 0 is passed on as the pose
    // scale, and component 1 is only compared with the threshold to choose the flat flag.
    p.pose_scale = node->scale[0];
    scene::SetModelInstanceFlags(instance, kInstanceSpecialNode);
    if (float{node->scale[1]} > *kVisibilityThreshold) {
      scene::ClearModelInstanceFlags(instance, kInstanceSpecialFlat);
    } else {
      scene::SetModelInstanceFlags(instance, kInstanceSpecialFlat);
    }
  }
  // The sense is reversed: the bit on the object clears the bit on the instance. The camera cut
  // test below works the same way.
  if ((object->flags & kModelKeepsFlag8) != 0u) {
    scene::ClearModelInstanceFlags(instance, kInstanceFlag8);
  } else {
    scene::SetModelInstanceFlags(instance, kInstanceFlag8);
  }
  if ((work->camera_flags & kCameraCut) != 0u) {
    scene::ClearModelInstanceFlags(instance, kInstanceNoCameraCut);
  } else {
    scene::SetModelInstanceFlags(instance, kInstanceNoCameraCut);
  }
  // The call comes last because the flags set above must describe the same frame as the parameters
  // it receives.
  scene::UpdateModelInstanceByType(instance, GuestPtr<ModelUpdateParams>(params));
}

}  // namespace korvend::stage
