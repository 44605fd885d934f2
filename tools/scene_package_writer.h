#pragma once
// Writes scene packages (the files of the scene data banks) as the game loads
// them: every field little-endian, every reference an offset from the file's
// start, every record 4-aligned and reached exactly once. Layout: the model
// list and its 0 word, then per model its header, curve set, node-list
// table, node arrays, the records the nodes reach, mesh table and frames, the
// curve values where their curves are written; all names come last, back to
// back with their terminators. The same description can be rendered as the
// game holds it after conversion (big-endian, addresses from a base), which
// is what the conversion must produce. Damage variants break one rule each.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvend::tools {

// count 0: no values; 1: one constant; n >= 2: n key times then n {value,
// tangent} pairs. The values must number 0, 1 or 3n accordingly.
struct CurveSpec {
  uint32_t count = 0;
  std::vector<float> values;
};

struct ChannelSpec {
  std::array<uint8_t, 4> stored{};
  std::array<CurveSpec, 8> curves{};
  std::optional<std::array<CurveSpec, 8>> curves_3d;  // the 64-byte record
};

struct LabelSpec {
  float time = 0.0f;
  std::string name;
};

struct NodeSpec {
  std::string name;  // empty: offset 0
  float start_time = 0.0f;
  float end_time = 0.0f;
  float value_12 = 0.0f;
  float value_16 = 0.0f;
  uint16_t flags = 0;
  uint8_t stored = 0;
  uint8_t kind = 0;
  int32_t child = -1;  // kind 3: index of a node list; kind 1: of a mesh; -1: none
  int32_t link = -1;   // index of a node of the model, counted across its lists in order
  std::vector<LabelSpec> labels;
  std::optional<ChannelSpec> channel;                // the 72-byte record
  std::optional<std::array<CurveSpec, 4>> channel4;  // the 32-byte record
};

struct NodeListSpec {
  std::vector<NodeSpec> nodes;
};

struct FrameSpec {
  std::string name;
  int32_t index = -1;
};

struct MeshSpec {
  std::array<uint8_t, 4> colour{};
  uint16_t value_4 = 0;
  uint16_t value_6 = 0;
  float rate = 0.0f;
  std::vector<FrameSpec> frames;
};

struct SceneModelSpec {
  std::vector<uint8_t> head_data;  // unconverted bytes +0 points at; empty: offset 0
  float start_time = 0.0f;
  float end_time = 0.0f;
  float object_value = 0.0f;
  std::array<uint8_t, 4> stored{};
  int32_t width = 0;
  int32_t height = 0;
  std::optional<std::array<CurveSpec, 13>> curve_set;
  std::vector<NodeListSpec> lists;  // the last is the root list
  std::vector<MeshSpec> meshes;
  uint32_t param = 0;
  std::vector<uint8_t> tail_data;  // unconverted bytes +52 points at; empty: offset 0
};

// A node of that name and kind with no records of its own.
NodeSpec MakeNode(const std::string& name, uint8_t kind = 0, int32_t child = -1, int32_t link = -1);

struct ScenePackageSpec {
  std::vector<SceneModelSpec> models;
};

// Where the writer put things, for tests and damage (file offsets).
struct SceneModelLayout {
  uint32_t model = 0;
  uint32_t curve_set = 0;
  uint32_t lists = 0;
  std::vector<uint32_t> nodes;  // across the lists in order
  uint32_t meshes = 0;
  std::vector<uint32_t> curves;  // every AnimCurve record in the order written
};

struct ScenePackageLayout {
  std::vector<SceneModelLayout> models;
  uint32_t names = 0;  // where the names start
};

struct BuiltScenePackage {
  std::vector<uint8_t> bytes;
  ScenePackageLayout layout;
};

// The package as the file holds it.
BuiltScenePackage BuildScenePackage(const ScenePackageSpec& spec);
// The same package converted for a load at guest address `base`.
std::vector<uint8_t> BuildConvertedScenePackage(const ScenePackageSpec& spec, uint32_t base);

// A curve of `count` keys at times 0, 1, ... whose values count up from `first`.
CurveSpec MakeCurve(uint32_t count, float first = 0.0f);
// A key curve through (time, value) pairs with level tangents.
CurveSpec MakeKeyCurve(const std::vector<std::pair<float, float>>& keys);
// Gives the node all three channel records, every curve of `keys` keys
// (values from 1, 2 and 3 for the three records).
void AddAllChannels(NodeSpec& node, uint32_t keys);
// A channel record of constant curves that places the node's content at
// (x, y) of its parent's space at unit scale with alpha `alpha`.
ChannelSpec MakePlacedChannel(float x, float y, float alpha);
// A mesh node (kind 1, content mesh `mesh`) placed by MakePlacedChannel, active
// until `end_time` and drawn without a mask; with a mesh of no frames and a
// locator name it is a locator at (x, y).
NodeSpec MakePlacedMeshNode(const std::string& name, int32_t mesh, float x, float y, float alpha, float end_time);
// A model using every kind of record: a root list with a group node, a mesh
// node that links to the group node, a node with labels and all three
// channel records; a child list; a mesh with frames; a curve set with
// curves of 0, 1 and 2 keys.
SceneModelSpec MakeFullSceneModel(const std::string& prefix);

// A locator of a grouped model, at (x, y) of its group's space.
struct PlacedLocator {
  std::string name;
  float x = 0.0f;
  float y = 0.0f;
};
struct ModelGroupSpec {
  std::string name;
  std::vector<PlacedLocator> locators;
};
// A root list of shown groups, one per entry, each carrying the labels (a
// scene object resolves them under its selected node) and holding a mesh
// node whose frames are `frames` and the group's locators.
SceneModelSpec MakeGroupedModel(const std::vector<ModelGroupSpec>& groups, const std::vector<LabelSpec>& labels,
                                float end_time, const std::vector<FrameSpec>& frames);

enum class ScenePackageDamage {
  kListUnterminated,    // no 0 word ends the model list
  kTooManyModels,       // 65,536 models
  kModelPastEnd,        // a model offset past the block
  kModelUnaligned,      // a model offset 2 past the model
  kTableCountWraps,     // a node-list count whose table wraps 32 bits
  kCurveValuesWrap,     // a key count whose values wrap 32 bits
  kCurveWithoutValues,  // two keys at offset 0
  kSharedCurveValues,   // two curves on the same values
  kNodeInTwoLists,      // two node lists on the same nodes
  kValueOnStoredBytes,  // a one-key curve whose value is a mesh's stored colour
  kNameUnterminated,    // the last name runs to the block's end
  kNameOnConvertedBytes,  // a node name pointing into a model header
  kGroupChildOffTable,  // a group node's child between two table entries
  kMeshChildOffTable,   // a mesh node's child between two meshes
  kLinkOffNode,         // a link into the middle of a node
  kChildListTwice,      // two group nodes with the same child list
  kRootAsChild,         // a group node whose child is the root list
  kListTooDeep,         // 65 lists nested
  kLinkCycle,           // two nodes linking each other
  kLinkChainTooLong,    // a chain of 65 linked nodes
};

inline constexpr std::array kAllScenePackageDamage = {
    ScenePackageDamage::kListUnterminated,   ScenePackageDamage::kTooManyModels,
    ScenePackageDamage::kModelPastEnd,       ScenePackageDamage::kModelUnaligned,
    ScenePackageDamage::kTableCountWraps,    ScenePackageDamage::kCurveValuesWrap,
    ScenePackageDamage::kCurveWithoutValues, ScenePackageDamage::kSharedCurveValues,
    ScenePackageDamage::kNodeInTwoLists,     ScenePackageDamage::kValueOnStoredBytes,
    ScenePackageDamage::kNameUnterminated,
    ScenePackageDamage::kNameOnConvertedBytes, ScenePackageDamage::kGroupChildOffTable,
    ScenePackageDamage::kMeshChildOffTable,  ScenePackageDamage::kLinkOffNode,
    ScenePackageDamage::kChildListTwice,     ScenePackageDamage::kRootAsChild,
    ScenePackageDamage::kListTooDeep,        ScenePackageDamage::kLinkCycle,
    ScenePackageDamage::kLinkChainTooLong,
};

// A model of `depth` nested node lists (the root list holds the first).
SceneModelSpec MakeNestedSceneModel(uint32_t depth);
// A model of one list of `length` nodes, each linking to the one before.
SceneModelSpec MakeLinkedSceneModel(uint32_t length);

// A two-model package of MakeFullSceneModel models broken by `damage` (the
// depth and chain damage: one model of 65).
std::vector<uint8_t> BuildDamagedScenePackage(ScenePackageDamage damage);
const char* ScenePackageDamageName(ScenePackageDamage damage);

// The demo data's bank files: {file name inside the game data folder, package}.
std::vector<std::pair<std::string, ScenePackageSpec>> DemoSceneBanks();

}  // namespace korvend::tools
