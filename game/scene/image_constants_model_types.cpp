/*
 * Builds the starting contents of two image blocks: one with the node lists, models, parameters,
 * parts and point lists, and one with an entry per model type whose address fields lead into the
 * first. Each block is filled as a local struct and then copied to the host bytes in one go, with
 * links written as block address plus member offset. The data block and CommonEffectEntries
 * therefore need their addresses before the writers run. ShapeOf and TypeWordOffset decide which
 * records a type gets, and the helpers before them build single records. The constants at the end
 * are plain values for the code that draws and updates instances.
 */
#include "game/scene/image_constants_model_types.h"

#include "game/scene/image_constants_common_entries.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numbers>

namespace korvend::scene {
namespace {

// Whatever is not passed in stays zero, random_table included. In each list built here the pop
// counts add up to the number of nodes, so the hierarchy is closed again at the end: the craft has
// 0 + 1 + 1 + 1 + 2 = 5 for its five parts. Adding or removing a node means rebalancing the
// counts, above all on the last one.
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

// Only the element marks the end. A list without this node would run on into whatever member
// follows it in the block.
SpriteModelNode EndNode() {
  SpriteModelNode node{};
  node.element = kSpriteModelNodeListEnd;
  return node;
}

// The craft's parts in the model package: part p of variant v is element
// kCraftFirstElement + kCraftParts * v + p.
constexpr uint32_t kCraftFirstElement = 0x30;
constexpr uint32_t kCraftParts = 5;
// The order is the element order in the package, because the value is added to the variant's first
// element: the fin of variant 2 is 0x30 + 5 * 2 + 3 = 0x3D. kCraftParts has to equal the number of
// names here, or the variants would overlap.
enum CraftPart : uint32_t { kFuselage, kWingLeft, kWingRight, kFin, kCanopy };
// The nodes the pose routines turn: the wings tilt about x (nodes 5 and 6),
// the fin turns about y (node 9); the canopy (node 2) stays put.
constexpr uint32_t kWingLeftNode = 5;
constexpr uint32_t kWingRightNode = 6;
constexpr uint32_t kFinNode = 9;
constexpr uint32_t kCanopyNode = 2;

uint32_t CraftElement(int32_t variant, CraftPart part) {
  return kCraftFirstElement + kCraftParts * static_cast<uint32_t>(variant) + part;
}

// The fuselage is node 1, which stands for the type in the sprite-rectangle
// search; every other part hangs from it at its pivot.
CraftNodeList CraftNodes(int32_t variant) {
  return {Node(CraftElement(variant, kFuselage), kSpriteModelRootNodeId, 0, 0.0f, 0.0f),
          Node(CraftElement(variant, kWingLeft), kWingLeftNode, 1, -0.22f, 0.0f, 0.0f),
          Node(CraftElement(variant, kWingRight), kWingRightNode, 1, 0.22f, 0.0f, 0.0f),
          Node(CraftElement(variant, kFin), kFinNode, 1, 0.0f, 0.18f, 0.6f),
          Node(CraftElement(variant, kCanopy), kCanopyNode, 2, 0.0f, 0.18f, -0.35f),
          EndNode()};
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
  // This is an address in the image, not a host pointer, which is why the caller works it out from
  // the block's base and passes it in.
  list[5].random_table = random_table;
  list[6] = Node(0x1E, 49, 2, 0.0f, 0.0f, -1.5f);
  list[7] = EndNode();
  return list;
}

// Nodes 1, 3 and 4 keep the ids they have in the full list, so they can be addressed the same way
// in both. Node 4 comes last here and pops 2 instead of 1, closing the body as well as itself.
ShortNodeList GenericReducedNodes() {
  return {Node(0x27, 1, 0, 0.0f, 0.0f), Node(0x29, 3, 1, -1.5f, 0.0f), Node(0x2A, 4, 2, 1.5f, 0.0f), EndNode()};
}

// The lone node takes the root id and pops itself, so an element that is a child elsewhere, such
// as 0x2B (node 29 of the generic list), acts as the root here.
SingleNodeList SingleNode(uint32_t element) {
  return {Node(element, kSpriteModelRootNodeId, 1, 0.0f, 0.0f), EndNode()};
}

// Small and distant craft draw the fuselage alone.
SingleNodeList CraftFuselageNode(int32_t variant) { return SingleNode(CraftElement(variant, kFuselage)); }

// Takes one node list address per draw mode. The two sizes are filled in only together with
// kSpriteModelLevels; without that flag they stay zero.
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

// The load, speed and gain values and p56 and p60 are the same in both parameter records; only p28
// to p52 differ. The arguments are seven floats in a row, so a swapped pair compiles without
// complaint.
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

// Starts all four lists at one whose first word is -1, so that a list nobody fills reads as ended
// and not as address zero.
ModelInstanceParts Parts(uint32_t empty_list) {
  ModelInstanceParts parts{};
  parts.points = empty_list;
  parts.attachments = empty_list;
  parts.pivot_attachments = empty_list;
  parts.effect_entries = empty_list;
  return parts;
}

// A host offset serves as an image offset because the finished struct is copied byte for byte,
// which puts each member equally far from the start in both places.
uint32_t At(uint32_t base, size_t offset) { return base + static_cast<uint32_t>(offset); }

// What each type is built from.
enum class Look { kNone, kCraft, kGeneric, kPlain };
enum class Variants { kNone, kCraft, kShort };
enum class PartsKind { kNone, kPair, kCommon };

// The look picks the parameters and the default model, while the other two pick optional records;
// kNone in either of those leaves the matching address in the entry at zero.
struct TypeShape {
  Look look;
  Variants variants;
  PartsKind parts;
};

// The jointed types (the player's craft), and the types drawn through the
// plain path of the renderer (flags 0: one list for every mode).
constexpr int32_t kJointedTypes[] = {1, 2, 3, 40, 41, 42};
constexpr int32_t kPlainTypes[] = {4, 5, 6, 7, 8, 9, 13, 18, 31, 32, 33, 34, 35, 36, 39};
// The type whose variant table holds two variants only.
constexpr int32_t kShortVariantType = 12;

bool IsIn(const auto& types, int32_t type) { return std::ranges::find(types, type) != std::end(types); }

// A type named in no list falls through to the generic look with the common parts, so a new type
// gets a usable entry without being listed; type 10 is such a case. Type 42 is jointed like type
// 40 but takes the pair, whose lists are all empty.
TypeShape ShapeOf(int32_t type) {
  if (IsIn(kJointedTypes, type)) {
    return {Look::kCraft, Variants::kCraft, type == 3 || type == 42 ? PartsKind::kPair : PartsKind::kCommon};
  }
  if (IsIn(kPlainTypes, type)) return {Look::kPlain, Variants::kNone, PartsKind::kNone};
  if (type == kShortVariantType) return {Look::kGeneric, Variants::kShort, PartsKind::kCommon};
  return {Look::kGeneric, Variants::kNone, PartsKind::kCommon};
}

// Types 1-12 place meshes 1-12 of the resident collision group 7 (group
// bits 6..9); the other types have no collision mesh.
constexpr uint32_t kResidentGroupCode = 7u << 6;
constexpr int32_t kMeshTypes = 12;
// The type whose owner can fire emit points.
constexpr int32_t kEmittingType = 10;
constexpr int32_t kCraftTypes = 3;
// The types the node kinds name, which launch actors from their points.
constexpr int32_t kFirstNodeType = 4;
constexpr int32_t kLastNodeType = 39;

// The order of the tests matters: type 10 also lies within 4..39, so it has to be caught first or
// it would get the shared node_points. Types 40 to 42 look like the craft but get no_emit_points,
// not the launch words. The records behind the word have different layouts, so a reader must know
// the type before following it.
size_t TypeWordOffset(int32_t type) {
  if (type == kEmittingType) return offsetof(ModelTypeData, emitting_node_points);
  if (type >= 1 && type <= kCraftTypes) return offsetof(ModelTypeData, craft_launch_words);
  if (type >= kFirstNodeType && type <= kLastNodeType) return offsetof(ModelTypeData, node_points);
  return offsetof(ModelTypeData, no_emit_points);
}

}  // namespace

// Works on a zeroed local struct, so members not assigned below are written as zero. The host
// pointer only receives the final copy; the links are made from the block's image address.
void ModelTypeDataImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = address();
  ModelTypeData d{};
  // This one word makes the list end at its start. The no_emit_points slot and the lists that
  // Parts sets all point here.
  d.empty_list[0] = -1;
  d.emit_points[0] = {0, {0.0f, 1.0f, 0.0f}, 1.0f};
  d.emit_points[1] = {1, {0.0f, 2.0f, 0.0f}, 0.5f};
  d.emit_points[2] = {-1, {0.0f, 0.0f, 0.0f}, 0.0f};
  d.no_emit_points.list = At(base, offsetof(ModelTypeData, empty_list));
  d.random_sprites.count = 2;
  d.random_sprites.elements[0] = ModelSpriteId(0x2A);
  d.random_sprites.elements[1] = ModelSpriteId(0x2B);
  for (int32_t v = 0; v < kCraftVariants; ++v) {
    d.craft_nodes[v] = CraftNodes(v);
    d.craft_fuselage_nodes[v] = CraftFuselageNode(v);
  }
  d.generic_nodes = GenericNodes(At(base, offsetof(ModelTypeData, random_sprites)));
  d.generic_reduced_nodes = GenericReducedNodes();
  d.root_node = SingleNode(0x27);
  d.facing_node = SingleNode(0x2B);

  const uint32_t root = At(base, offsetof(ModelTypeData, root_node));
  const uint32_t facing = At(base, offsetof(ModelTypeData, facing_node));
  const uint32_t generic = At(base, offsetof(ModelTypeData, generic_nodes));
  for (int32_t v = 0; v < kCraftVariants; ++v) {
    // The variants lie one after another, so the list of variant v starts v list sizes past the
    // first. Modes 0 and 1 draw the whole craft, modes 2 and 3 the fuselage alone.
    const uint32_t whole = At(base, offsetof(ModelTypeData, craft_nodes) + sizeof(CraftNodeList) * v);
    const uint32_t fuselage = At(base, offsetof(ModelTypeData, craft_fuselage_nodes) + sizeof(SingleNodeList) * v);
    d.craft_models[v] = Model(kSpriteModelLevels, whole, whole, fuselage, fuselage);
  }
  d.generic_model =
      Model(kSpriteModelLevels, generic, At(base, offsetof(ModelTypeData, generic_reduced_nodes)), root, facing);
  // No mode-3 list: camera-facing requests draw mode 2.
  d.generic_alt_model = Model(kSpriteModelLevels, generic, root, root, 0);
  d.plain_model = Model(0, generic, 0, 0, 0);

  d.craft_variants.count = kModelVariantTableCapacity;
  for (int32_t i = 0; i < kModelVariantTableCapacity; ++i) {
    // Integer division gives each craft model a run of neighbouring slots: with four slots per
    // variant, 0 to 3 get model 0 and slot 6 gets 6 / 4 = model 1. The capacity must not hold more
    // runs than kCraftVariants, or the addresses would lead past craft_models.
    d.craft_variants.models[i] =
        At(base, offsetof(ModelTypeData, craft_models) + sizeof(SpriteModel) * (i / kModelVariantsPerTable));
  }
  d.short_variants.count = 2 * kModelVariantsPerTable;
  for (int32_t i = 0; i < d.short_variants.count; ++i) {
    // The first run gets the generic model and the second the alternative one. Slots from count
    // onwards stay zero, so an index has to remain below count.
    d.short_variants.models[i] = i < kModelVariantsPerTable ? At(base, offsetof(ModelTypeData, generic_model))
                                                            : At(base, offsetof(ModelTypeData, generic_alt_model));
  }

  d.jointed_params = Params(30.0f, 20.0f, 15.0f, 25.0f, 25.0f, 10.0f, 10.0f);
  d.default_params = Params(10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f);
  const uint32_t empty = At(base, offsetof(ModelTypeData, empty_list));
  d.parts_pair[0] = Parts(empty);
  d.parts_pair[1] = Parts(empty);
  d.common_parts = Parts(empty);
  d.common_attachments[0] = {0, 0, {-7.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0, 0};
  d.common_attachments[1] = {0, 0, {0.0f, 8.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1, 0};
  d.common_attachments[2] = {0, 0, {7.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 2, 0};
  // The three common lists end in different fields: side here, flags for the pairs and marker for
  // the points. A new entry has to go before the end record, and the array has to grow with it.
  d.common_attachments[3].side = kPivotListEnd;
  // Replaces the empty list that Parts put in; by the end of the function all four lists of
  // common_parts have been replaced this way.
  d.common_parts.pivot_attachments = At(base, offsetof(ModelTypeData, common_attachments));
  d.common_pairs[0] = {static_cast<int32_t>(kAttachmentEffectA), {-4.0f, -3.0f, 2.0f}, {}};
  d.common_pairs[1] = {static_cast<int32_t>(kAttachmentEffectB), {4.0f, -3.0f, 2.0f}, {}};
  d.common_pairs[2].flags = kAttachmentListEnd;
  d.common_parts.attachments = At(base, offsetof(ModelTypeData, common_pairs));
  d.craft_gun_point = {0, {0.0f, -1.0f, 6.0f}, 1.0f};
  // Both side records start with -1 although they carry positions. The first one lies directly
  // behind craft_gun_point in the block, so a list read from the gun point meets -1 after its
  // single record; a member placed between the two would break that.
  d.craft_side_points[0] = {-1, {-5.0f, -1.5f, 2.0f}, 0.0f};
  d.craft_side_points[1] = {-1, {5.0f, -1.5f, 2.0f}, 0.0f};
  d.craft_launch_words[0] = At(base, offsetof(ModelTypeData, craft_gun_point));
  d.craft_launch_words[1] = At(base, offsetof(ModelTypeData, craft_side_points));
  d.common_points[0] = {0, {-6.0f, -1.0f, 3.0f}};
  d.common_points[1] = {0, {6.0f, -1.0f, 3.0f}};
  d.common_points[2].marker = -1;
  d.common_parts.points = At(base, offsetof(ModelTypeData, common_points));
  // This link leaves the block: the list is a constant of its own, so its address must be settled
  // by now as well.
  d.common_parts.effect_entries = CommonEffectEntries.address();
  d.node_path_points[0] = {0, {0.0f, 0.0f, -1.5f}, 1.0f};
  d.node_path_points[1] = {1, {-1.5f, 0.0f, 0.0f}, 1.0f};
  d.node_path_points[2] = {2, {1.5f, 0.0f, 0.0f}, 1.0f};
  d.node_path_points[3] = {-1, {0.0f, 0.0f, 0.0f}, 0.0f};
  d.node_launch_points[0] = {0, {-1.5f, 0.0f, -1.5f}, 1.0f};
  d.node_launch_points[1] = {1, {1.5f, 0.0f, -1.5f}, 1.0f};
  d.node_launch_points[2] = {-1, {0.0f, 0.0f, 0.0f}, 0.0f};
  d.node_fixed_point = {0, {0.0f, 0.0f, -1.5f}, 1.0f};
  const uint32_t launches = At(base, offsetof(ModelTypeData, node_launch_points));
  const uint32_t fixed = At(base, offsetof(ModelTypeData, node_fixed_point));
  d.node_points = {At(base, offsetof(ModelTypeData, node_path_points)), launches, fixed};
  // Both tables share the launch points and the fixed point and differ only in their path: two
  // records before the end mark for type 10, three for the others.
  d.emitting_node_points = {At(base, offsetof(ModelTypeData, emit_points)), launches, fixed};
  std::memcpy(host, &d, sizeof(d));
}

// Starts at type 1, so entry 0 stays all zero. Only the address of the data block is used, not its
// contents, so the two blocks can be written in either order.
void ModelInstanceTypeTableImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = data_.address();
  ModelInstanceTypeEntries entries{};
  for (int32_t type = 1; type < kModelInstanceTypeCount; ++type) {
    const TypeShape shape = ShapeOf(type);
    ModelInstanceTypeEntry& e = entries[type];
    e.params = At(base, shape.look == Look::kCraft ? offsetof(ModelTypeData, jointed_params)
                                                   : offsetof(ModelTypeData, default_params));
    // For the craft this is craft_models[0], since an array's offset is that of its first element;
    // the other variants are reached through variant_table.
    e.default_model = At(base, shape.look == Look::kCraft ? offsetof(ModelTypeData, craft_models)
                               : shape.look == Look::kPlain ? offsetof(ModelTypeData, plain_model)
                                                            : offsetof(ModelTypeData, generic_model));
    if (shape.variants == Variants::kCraft) e.variant_table = At(base, offsetof(ModelTypeData, craft_variants));
    if (shape.variants == Variants::kShort) e.variant_table = At(base, offsetof(ModelTypeData, short_variants));
    e.type_word = At(base, TypeWordOffset(type));
    // Stores the address of the first of the two records; the second follows one
    // ModelInstanceParts further on.
    if (shape.parts == PartsKind::kPair) e.parts = At(base, offsetof(ModelTypeData, parts_pair));
    if (shape.parts == PartsKind::kCommon) e.parts = At(base, offsetof(ModelTypeData, common_parts));
    // The type number stays below bit 6, so the OR acts as an addition: type 5 gives 0x1C0 | 5 =
    // 0x1C5.
    e.transform_key = type >= 1 && type <= kMeshTypes ? kResidentGroupCode | static_cast<uint32_t>(type) : 0u;
  }
  std::memcpy(host, &entries, sizeof(entries));
}

ModelTypeDataImage ModelTypeDataBlock{"ModelTypeDataBlock"};
// The constructor only keeps a reference to the block and the address is asked for when the table
// is written, so the block needs no place yet at this point.
ModelInstanceTypeTableImage ModelInstanceTypeTable{"ModelInstanceTypeTable", PinnedAt{kModelInstanceTypeTableAddress},
                                                   ModelTypeDataBlock};

// Mode 3 is absent, so the search does not look into a model's fourth list.
ImageConstant<std::array<be_i32, 3>> ModelRectModeList{"ModelRectModeList", PinnedAt{0x82524234},
                                                       std::array<be_i32, 3>{be_i32{0}, be_i32{1}, be_i32{2}}};

ImageConstant<be_f32> kModelPivotStart{"kModelPivotStart", be_f32{-1.0f}};
ImageConstant<be_f32> kModelPulseRateStart{"kModelPulseRateStart", be_f32{0.05f}};

// With size_a at 4.0, as Model sets it, the limit comes to 0.5 * 4.0 = 2.0.
ImageConstant<be_f32> kViewLevelTinyFactor{"kViewLevelTinyFactor", PinnedAt{0x82008BA0}, be_f32{0.5f}};
ImageConstant<be_f32> kModelMinimumViewSize{"kModelMinimumViewSize", PinnedAt{0x82524230}, be_f32{8.0f}};

ImageConstant<be_f32> kPoseFactor{"kPoseFactor", be_f32{0.25f}};
ImageConstant<be_f64> kPoseDoubleFactor{"kPoseDoubleFactor", be_f64{0.5}};

ImageConstant<be_f32> kBeamFlicker{"kBeamFlicker", be_f32{0.75f}};
// Counts at both ends, so a beam 10 long gets an outer strip 14 long.
ImageConstant<be_f32> kBeamOverhang{"kBeamOverhang", be_f32{2.0f}};
ImageConstant<be_f32> kWideStripWidth{"kWideStripWidth", PinnedAt{0x82002828}, be_f32{3.0f}};

// One turn takes 126 updates at this speed: 125 of them reach 6.25, and the next gives 6.3, just
// past two pi.
ImageConstant<be_f32> kSpinSpeed{"kSpinSpeed", PinnedAt{0x82524254}, be_f32{0.05f}};
// The double fills eight bytes and kSpinOffsetY is pinned exactly eight bytes on, so there is no
// room for anything wider.
ImageConstant<be_f64> kSpinLimit{"kSpinLimit", PinnedAt{0x82008CA8}, be_f64{2.0 * std::numbers::pi}};
ImageConstant<be_f32> kSpinOffsetY{"kSpinOffsetY", PinnedAt{0x82008CB0}, be_f32{1.5f}};
// A quarter turn, which sets the second copy at right angles to the first.
ImageConstant<be_f32> kFacingCopyTurn{"kFacingCopyTurn", PinnedAt{0x82008BE0},
                                      be_f32{std::numbers::pi_v<float> / 2.0f}};

}  // namespace korvend::scene
