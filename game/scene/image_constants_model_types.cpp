#include "game/scene/image_constants_model_types.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numbers>

namespace korvend::scene {
namespace {

// The elements of the model sprite package, in the order the nodes take them.
constexpr uint32_t kNodeElements[] = {0x27, 0x28, 0x29, 0x2A, 0x2B, 0x1D, 0x1E};
constexpr uint32_t kNodeElementCount = sizeof(kNodeElements) / sizeof(kNodeElements[0]);

SpriteModelNode Node(uint32_t element, uint32_t id, int32_t pops, float x, float y, float z = 0.0f) {
  SpriteModelNode node{};
  node.element = static_cast<int32_t>(ModelSpriteId(element));
  node.node_id = id;
  node.pop_count = pops;
  node.translation[0] = x;
  node.translation[1] = y;
  node.translation[2] = z;
  return node;
}

SpriteModelNode EndNode() {
  SpriteModelNode node{};
  node.element = kSpriteModelNodeListEnd;
  return node;
}

// A body (node 0) holding nodes 1..30: limbs 5-7, 6-8, 11-12 and 14-15 are
// two deep, every other node hangs from the body. `shift` picks other
// elements and `scale` other distances for the alternative look.
JointedNodeList JointedNodes(uint32_t shift, float scale) {
  struct Placement {
    uint32_t id;
    int32_t pops;
  };
  static constexpr Placement kOrder[] = {{1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 0},  {7, 2},  {6, 0},  {8, 2},
                                         {9, 1},  {10, 1}, {11, 0}, {12, 2}, {13, 1}, {14, 0}, {15, 2}, {16, 1},
                                         {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1},
                                         {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 2}};
  JointedNodeList list{};
  list[0] = Node(kNodeElements[shift % kNodeElementCount], 0, 0, 0.0f, 0.0f);
  size_t at = 1;
  for (const Placement& p : kOrder) {
    float x = scale * 1.5f * (static_cast<float>(p.id % 5) - 2.0f);
    float y = scale * 1.5f * static_cast<float>(p.id / 5);
    list[at++] = Node(kNodeElements[(p.id + shift) % kNodeElementCount], p.id, p.pops, x, y);
  }
  list[at] = EndNode();
  return list;
}

ReducedNodeList JointedReducedNodes() {
  ReducedNodeList list{};
  list[0] = Node(0x27, 0, 0, 0.0f, 0.0f);
  size_t at = 1;
  for (uint32_t id : {1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) list[at++] = Node(0x28, id, 1, 1.5f * id, 0.0f);
  list[at++] = Node(0x29, 29, 2, 0.0f, 3.0f);
  list[at] = EndNode();
  return list;
}

// Node 1 is the body; 3 and 4, 29 and 30 are the pairs the per-type draws
// turn, 30 draws one of the random alternatives and 49 is the mount point.
GenericNodeList GenericNodes(uint32_t random_table) {
  GenericNodeList list{};
  list[0] = Node(0x27, 1, 0, 0.0f, 0.0f);
  list[1] = Node(0x28, 0, 1, 0.0f, 1.5f);
  list[2] = Node(0x29, 3, 1, -1.5f, 0.0f);
  list[3] = Node(0x2A, 4, 1, 1.5f, 0.0f);
  list[4] = Node(0x2B, 29, 1, 0.0f, -1.5f);
  list[5] = Node(0x1D, 30, 1, 0.0f, 0.0f, 1.5f);
  list[5].random_table = random_table;
  list[6] = Node(0x1E, 49, 2, 0.0f, 0.0f, -1.5f);
  list[7] = EndNode();
  return list;
}

ShortNodeList GenericReducedNodes() {
  return {Node(0x27, 1, 0, 0.0f, 0.0f), Node(0x29, 3, 1, -1.5f, 0.0f), Node(0x2A, 4, 2, 1.5f, 0.0f), EndNode()};
}

SingleNodeList SingleNode(uint32_t element) {
  return {Node(element, kSpriteModelRootNodeId, 1, 0.0f, 0.0f), EndNode()};
}

SpriteModel Model(uint32_t flags, uint32_t mode0, uint32_t mode1, uint32_t mode2, uint32_t mode3) {
  SpriteModel model{};
  model.flags = flags;
  model.lists[0] = mode0;
  model.lists[1] = mode1;
  model.lists[2] = mode2;
  model.lists[3] = mode3;
  if (flags & kSpriteModelLevels) {
    model.size_a = 4.0f;
    model.size_b = 16.0f;
  }
  return model;
}

TypeParams Params(float p28, float p32, float p36, float p40, float p44, float p48, float p52) {
  TypeParams params{};
  params.low_load_limit = 0.2f;
  params.high_load_limit = 0.8f;
  params.response_gain = 1.0f;
  params.low_speed = 0.5f;
  params.high_speed = 2.0f;
  params.full_drive_speed = 4.0f;
  params.idle_speed = 1.0f;
  params.p28 = p28;
  params.p32 = p32;
  params.p36 = p36;
  params.p40 = p40;
  params.p44 = p44;
  params.p48 = p48;
  params.p52 = p52;
  params.p56 = 1.0f;
  params.p60 = 0.5f;
  return params;
}

ModelInstanceParts Parts(uint32_t empty_list) {
  ModelInstanceParts parts{};
  parts.points = empty_list;
  parts.attachments = empty_list;
  parts.pivot_attachments = empty_list;
  parts.effect_entries = empty_list;
  return parts;
}

uint32_t At(uint32_t base, size_t offset) { return base + static_cast<uint32_t>(offset); }

// What each type is built from.
enum class Look { kNone, kJointed, kGeneric, kPlain };
enum class Variants { kNone, kJointed, kShort };
enum class PartsKind { kNone, kPair, kCommon };

struct TypeShape {
  Look look;
  Variants variants;
  PartsKind parts;
};

// The jointed types, and the types drawn through the plain path of the
// renderer (flags 0: one list for every mode).
constexpr int32_t kJointedTypes[] = {1, 2, 3, 40, 41, 42};
constexpr int32_t kPlainTypes[] = {4, 5, 6, 7, 8, 9, 13, 18, 31, 32, 33, 34, 35, 36, 39};
// The type whose variant table holds two variants only.
constexpr int32_t kShortVariantType = 12;

bool IsIn(const auto& types, int32_t type) { return std::ranges::find(types, type) != std::end(types); }

TypeShape ShapeOf(int32_t type) {
  if (IsIn(kJointedTypes, type)) {
    return {Look::kJointed, Variants::kJointed, type == 3 || type == 42 ? PartsKind::kPair : PartsKind::kCommon};
  }
  if (IsIn(kPlainTypes, type)) return {Look::kPlain, Variants::kNone, PartsKind::kNone};
  if (type == kShortVariantType) return {Look::kGeneric, Variants::kShort, PartsKind::kCommon};
  return {Look::kGeneric, Variants::kNone, PartsKind::kCommon};
}

// Keys stay below 1 << 10: slot ids carry the slot above them.
constexpr uint32_t kTransformKeyBase = 0x100;
// The type whose owner can fire emit points.
constexpr int32_t kEmittingType = 10;

}  // namespace

void ModelTypeDataImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = address();
  ModelTypeData d{};
  d.empty_list[0] = -1;
  d.emit_points[0] = {0, {0.0f, 1.0f, 0.0f}, 1.0f};
  d.emit_points[1] = {1, {0.0f, 2.0f, 0.0f}, 0.5f};
  d.emit_points[2] = {-1, {0.0f, 0.0f, 0.0f}, 0.0f};
  d.no_emit_points.list = At(base, offsetof(ModelTypeData, empty_list));
  d.two_emit_points.list = At(base, offsetof(ModelTypeData, emit_points));
  d.random_sprites.count = 2;
  d.random_sprites.elements[0] = ModelSpriteId(0x2A);
  d.random_sprites.elements[1] = ModelSpriteId(0x2B);
  d.jointed_nodes = JointedNodes(0, 1.0f);
  d.jointed_alt_nodes = JointedNodes(1, 1.25f);
  d.jointed_reduced_nodes = JointedReducedNodes();
  d.generic_nodes = GenericNodes(At(base, offsetof(ModelTypeData, random_sprites)));
  d.generic_reduced_nodes = GenericReducedNodes();
  d.root_node = SingleNode(0x27);
  d.facing_node = SingleNode(0x2B);

  const uint32_t reduced = At(base, offsetof(ModelTypeData, jointed_reduced_nodes));
  const uint32_t root = At(base, offsetof(ModelTypeData, root_node));
  const uint32_t facing = At(base, offsetof(ModelTypeData, facing_node));
  const uint32_t generic = At(base, offsetof(ModelTypeData, generic_nodes));
  d.jointed_model = Model(kSpriteModelLevels, At(base, offsetof(ModelTypeData, jointed_nodes)), reduced, root, facing);
  d.jointed_alt_model =
      Model(kSpriteModelLevels, At(base, offsetof(ModelTypeData, jointed_alt_nodes)), reduced, root, facing);
  d.generic_model =
      Model(kSpriteModelLevels, generic, At(base, offsetof(ModelTypeData, generic_reduced_nodes)), root, facing);
  // No mode-3 list: camera-facing requests draw mode 2.
  d.generic_alt_model = Model(kSpriteModelLevels, generic, root, root, 0);
  d.plain_model = Model(0, generic, 0, 0, 0);

  const uint32_t jointed = At(base, offsetof(ModelTypeData, jointed_model));
  const uint32_t jointed_alt = At(base, offsetof(ModelTypeData, jointed_alt_model));
  d.jointed_variants.count = kModelVariantTableCapacity;
  for (int32_t i = 0; i < kModelVariantTableCapacity; ++i) {
    int32_t variant = i / kModelVariantsPerTable;
    int32_t index = i % kModelVariantsPerTable;
    d.jointed_variants.models[i] = (variant + index) % 2 == 0 ? jointed : jointed_alt;
  }
  d.short_variants.count = 2 * kModelVariantsPerTable;
  for (int32_t i = 0; i < d.short_variants.count; ++i) {
    d.short_variants.models[i] = i < kModelVariantsPerTable ? At(base, offsetof(ModelTypeData, generic_model))
                                                            : At(base, offsetof(ModelTypeData, generic_alt_model));
  }

  d.jointed_params = Params(30.0f, 20.0f, 15.0f, 25.0f, 25.0f, 10.0f, 10.0f);
  d.default_params = Params(10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f);
  const uint32_t empty = At(base, offsetof(ModelTypeData, empty_list));
  d.parts_pair[0] = Parts(empty);
  d.parts_pair[1] = Parts(empty);
  d.common_parts = Parts(empty);
  std::memcpy(host, &d, sizeof(d));
}

void ModelInstanceTypeTableImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = data_.address();
  ModelInstanceTypeEntries entries{};
  for (int32_t type = 1; type < kModelInstanceTypeCount; ++type) {
    const TypeShape shape = ShapeOf(type);
    ModelInstanceTypeEntry& e = entries[type];
    e.params = At(base, shape.look == Look::kJointed ? offsetof(ModelTypeData, jointed_params)
                                                     : offsetof(ModelTypeData, default_params));
    e.default_model = At(base, shape.look == Look::kJointed ? offsetof(ModelTypeData, jointed_model)
                               : shape.look == Look::kPlain ? offsetof(ModelTypeData, plain_model)
                                                            : offsetof(ModelTypeData, generic_model));
    if (shape.variants == Variants::kJointed) e.variant_table = At(base, offsetof(ModelTypeData, jointed_variants));
    if (shape.variants == Variants::kShort) e.variant_table = At(base, offsetof(ModelTypeData, short_variants));
    e.type_word = At(base, type == kEmittingType ? offsetof(ModelTypeData, two_emit_points)
                                                 : offsetof(ModelTypeData, no_emit_points));
    if (shape.parts == PartsKind::kPair) e.parts = At(base, offsetof(ModelTypeData, parts_pair));
    if (shape.parts == PartsKind::kCommon) e.parts = At(base, offsetof(ModelTypeData, common_parts));
    e.transform_key = kTransformKeyBase + static_cast<uint32_t>(type);
  }
  std::memcpy(host, &entries, sizeof(entries));
}

ModelTypeDataImage ModelTypeDataBlock{"ModelTypeDataBlock"};
ModelInstanceTypeTableImage ModelInstanceTypeTable{"ModelInstanceTypeTable", PinnedAt{kModelInstanceTypeTableAddress},
                                                   ModelTypeDataBlock};

ImageConstant<std::array<be_i32, 3>> ModelRectModeList{"ModelRectModeList", PinnedAt{0x82524234},
                                                       std::array<be_i32, 3>{be_i32{0}, be_i32{1}, be_i32{2}}};

ImageConstant<be_f32> kModelPivotStart{"kModelPivotStart", be_f32{-1.0f}};
ImageConstant<be_f32> kModelPulseRateStart{"kModelPulseRateStart", be_f32{0.05f}};

ImageConstant<be_f32> kViewLevelTinyFactor{"kViewLevelTinyFactor", PinnedAt{0x82008BA0}, be_f32{0.5f}};
ImageConstant<be_f32> kModelMinimumViewSize{"kModelMinimumViewSize", PinnedAt{0x82524230}, be_f32{8.0f}};

ImageConstant<be_f32> kPoseFactor{"kPoseFactor", be_f32{0.25f}};
ImageConstant<be_f64> kPoseDoubleFactor{"kPoseDoubleFactor", be_f64{0.5}};

ImageConstant<be_f32> kBeamFlicker{"kBeamFlicker", be_f32{0.75f}};
ImageConstant<be_f32> kBeamOverhang{"kBeamOverhang", be_f32{2.0f}};
ImageConstant<be_f32> kWideStripWidth{"kWideStripWidth", PinnedAt{0x82002828}, be_f32{3.0f}};

ImageConstant<be_f32> kSpinSpeed{"kSpinSpeed", PinnedAt{0x82524254}, be_f32{0.05f}};
ImageConstant<be_f64> kSpinLimit{"kSpinLimit", PinnedAt{0x82008CA8}, be_f64{2.0 * std::numbers::pi}};
ImageConstant<be_f32> kSpinOffsetY{"kSpinOffsetY", PinnedAt{0x82008CB0}, be_f32{1.5f}};
ImageConstant<be_f32> kFacingCopyTurn{"kFacingCopyTurn", PinnedAt{0x82008BE0},
                                      be_f32{std::numbers::pi_v<float> / 2.0f}};

}  // namespace korvend::scene
