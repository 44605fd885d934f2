// Each damage breaks exactly one rule of a package that is otherwise sound,
// so a refusal names the rule the damage stands for.

#include "tools/scene_package_writer.h"

#include <cstring>
#include <string>

namespace korvend::tools {
namespace {

// Reads in the host's byte order, which matches the file form on a little-endian host. The caller
// must keep at + 4 within the buffer.
uint32_t Get32(const std::vector<uint8_t>& bytes, uint32_t at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

void Put32(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// A model whose root list holds a group node per nested list, `depth` lists in all.
SceneModelSpec NestedModel(uint32_t depth) {
  SceneModelSpec model;
  model.lists.resize(depth);
  for (uint32_t l = 0; l < depth; ++l) {
    NodeSpec node = MakeNode("nest" + std::to_string(l));
    // The root (last) list holds list 0, list l holds list l + 1, up to the
    // list before the root.
    int32_t child = -1;
    // With depth 3 the root, list 2, holds list 0, list 0 holds list 1, and list 1 ends the chain.
    // With depth 1 the root is itself the end.
    if (l == depth - 1 && depth > 1) child = 0;
    if (l + 2 < depth) child = static_cast<int32_t>(l + 1);
    if (child >= 0) {
      node.kind = 3;
      node.child = child;
    }
    model.lists[l].nodes.push_back(node);
  }
  return model;
}

// One list of `length` nodes, each linking to the one before it.
SceneModelSpec LinkedModel(uint32_t length) {
  SceneModelSpec model;
  model.lists.resize(1);
  for (uint32_t n = 0; n < length; ++n) {
    // Node 0 gets link -1, meaning none.
    model.lists[0].nodes.push_back(MakeNode("link" + std::to_string(n), 0, -1, static_cast<int32_t>(n) - 1));
  }
  return model;
}

// The first curve of model 0 with keys, and the next one after it.
std::pair<uint32_t, uint32_t> CurvesWithKeys(const BuiltScenePackage& package) {
  // 0 can stand for none, because the model list occupies offset 0 and no curve can lie there.
  uint32_t first = 0;
  for (uint32_t curve : package.layout.models[0].curves) {
    if (Get32(package.bytes, curve) < 2) continue;
    if (first != 0) return {first, curve};
    first = curve;
  }
  return {first, 0};
}

}  // namespace

SceneModelSpec MakeNestedSceneModel(uint32_t depth) { return NestedModel(depth); }
SceneModelSpec MakeLinkedSceneModel(uint32_t length) { return LinkedModel(length); }

std::vector<uint8_t> BuildDamagedScenePackage(ScenePackageDamage damage) {
  using enum ScenePackageDamage;
  if (damage == kTooManyModels) {
    std::vector<uint8_t> bytes((65536 + 1) * 4, 0);
    // Every entry holds 4, a nonzero aligned offset inside the block, and the extra word stays 0
    // as the terminator.
    for (uint32_t i = 0; i < 65536; ++i) Put32(bytes, i * 4, 4);
    return bytes;
  }
  if (damage == kListTooDeep) return BuildScenePackage({{NestedModel(65)}}).bytes;
  if (damage == kLinkChainTooLong) return BuildScenePackage({{LinkedModel(65)}}).bytes;
  // Two models are needed: some cases change the second list entry, at byte 4, and one aims a name
  // at the second model's header.
  BuiltScenePackage package = BuildScenePackage({{MakeFullSceneModel("one"), MakeFullSceneModel("two")}});
  std::vector<uint8_t>& bytes = package.bytes;
  const SceneModelLayout& model = package.layout.models[0];
  // Node order of MakeFullSceneModel: leaf, group, mesh, anim.
  uint32_t group = model.nodes[1];
  uint32_t mesh = model.nodes[2];
  uint32_t anim = model.nodes[3];
  switch (damage) {
    case kListUnterminated: bytes.resize(8); break;
    // Rounding down to 4 keeps the bad offset aligned: a size of 1001 gives 1064.
    case kModelPastEnd: Put32(bytes, 4, (static_cast<uint32_t>(bytes.size()) + 64) & ~3u); break;
    case kModelUnaligned: Put32(bytes, 4, Get32(bytes, 4) + 2); break;
    // 0x20000001 entries of 8 bytes make 0x100000008, which is 8 in 32 bits.
    case kTableCountWraps: Put32(bytes, model.model + 32, 0x20000001); break;
    // A key takes 12 bytes, and 0x55555556 * 12 is 0x400000008, again 8 in 32 bits.
    case kCurveValuesWrap: Put32(bytes, CurvesWithKeys(package).first, 0x55555556); break;
    case kCurveWithoutValues: Put32(bytes, CurvesWithKeys(package).first + 4, 0); break;
    case kSharedCurveValues: {
      auto [first, second] = CurvesWithKeys(package);
      // Here first is the curve set's two-key curve and second its three-key curve.
      Put32(bytes, second + 4, Get32(bytes, first + 4));
      break;
    }
    // List 0 keeps its count of 1, so its single node becomes the root list's first node, the
    // group.
    case kNodeInTwoLists: Put32(bytes, model.lists + 4, Get32(bytes, model.lists + 12)); break;
    case kValueOnStoredBytes:
      for (uint32_t curve : model.curves) {
        if (Get32(bytes, curve) == 1) {
          Put32(bytes, curve + 4, model.meshes);
          break;
        }
      }
      break;
    // Names are written last, so the final byte is the last name's terminator.
    case kNameUnterminated: bytes.pop_back(); break;
    case kNameOnConvertedBytes: Put32(bytes, anim, package.layout.models[1].model + 4); break;
    case kGroupChildOffTable: Put32(bytes, group + 24, model.lists + 4); break;
    case kMeshChildOffTable: Put32(bytes, mesh + 24, model.meshes + 4); break;
    case kLinkOffNode: Put32(bytes, mesh + 28, group + 4); break;
    case kChildListTwice:
      // Kind 3 makes +24 a reference to a node list rather than a mesh.
      bytes[anim + 23] = 3;
      Put32(bytes, anim + 24, Get32(bytes, group + 24));
      break;
    // Entry 1 of the list table is the root list, which holds this very group.
    case kRootAsChild: Put32(bytes, group + 24, model.lists + 8); break;
    // The mesh node already links to the group, so this one write closes the loop.
    case kLinkCycle: Put32(bytes, group + 28, mesh); break;
    // These returned before the switch; listing them keeps it complete over the enum.
    case kTooManyModels:
    case kListTooDeep:
    case kLinkChainTooLong: break;
  }
  return bytes;
}

const char* ScenePackageDamageName(ScenePackageDamage damage) {
  switch (damage) {
    using enum ScenePackageDamage;
    case kListUnterminated: return "list_unterminated";
    case kTooManyModels: return "too_many_models";
    case kModelPastEnd: return "model_past_end";
    case kModelUnaligned: return "model_unaligned";
    case kTableCountWraps: return "table_count_wraps";
    case kCurveValuesWrap: return "curve_values_wrap";
    case kCurveWithoutValues: return "curve_without_values";
    case kSharedCurveValues: return "shared_curve_values";
    case kNodeInTwoLists: return "node_in_two_lists";
    case kValueOnStoredBytes: return "value_on_stored_bytes";
    case kNameUnterminated: return "name_unterminated";
    case kNameOnConvertedBytes: return "name_on_converted_bytes";
    case kGroupChildOffTable: return "group_child_off_table";
    case kMeshChildOffTable: return "mesh_child_off_table";
    case kLinkOffNode: return "link_off_node";
    case kChildListTwice: return "child_list_twice";
    case kRootAsChild: return "root_as_child";
    case kListTooDeep: return "list_too_deep";
    case kLinkCycle: return "link_cycle";
    case kLinkChainTooLong: return "link_chain_too_long";
  }
  return "unknown";
}

}  // namespace korvend::tools
