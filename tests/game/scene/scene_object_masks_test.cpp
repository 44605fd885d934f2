// Masks through the whole scene-object draw: which items the mask and masked
// nodes put on the object's layer, how they are chained, their targets and
// modes, and the state a draw leaves.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/texture_table.h"
#include "game/math/matrix_stack.h"
#include "game/scene/scene_object_masks.h"
#include "scene_object_fixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace korvend::scene::test {
namespace {

constexpr int32_t kMaskSlot = 3;
constexpr float kLayer = 6.0f;
constexpr uint16_t kDrawnWithoutMask = 0x0001;

// One node of the root list in drawing order; `children` makes it a group.
struct MaskNode {
  std::string name;
  bool mask = false;
  float alpha = 1.0f;
  std::vector<MaskNode> children;
  bool hidden = false;      // SceneNode flag 0x1 cleared
  bool plain_pass = false;  // SceneNode flag 0x40
};

struct MaskCase {
  const char* what;
  std::vector<MaskNode> nodes;
  std::vector<std::string> items;  // the layer's items in order, see Describe
  uint32_t state_after;
};

tools::ChannelSpec Channel(const MaskNode& node) {
  tools::ChannelSpec channel;
  channel.stored[2] = node.mask ? 1 : 0;
  channel.curves[7] = {1, {node.alpha}};  // alpha
  return channel;
}

// Meshes get one frame each whose image index is 100 + the mesh's index. A
// child list comes before its parent's, so the root list is the model's last.
int32_t AddList(tools::SceneModelSpec& model, const std::vector<MaskNode>& nodes) {
  std::vector<tools::NodeSpec> specs;
  for (const MaskNode& node : nodes) {
    tools::NodeSpec spec = tools::MakeNode(node.name);
    spec.end_time = 100.0f;
    spec.flags = node.mask ? 0 : kDrawnWithoutMask;
    spec.channel = Channel(node);
    if (node.children.empty()) {
      spec.kind = data::kModelNodeMesh;
      spec.child = static_cast<int32_t>(model.meshes.size());
      tools::MeshSpec mesh;
      mesh.frames = {{"", 100 + spec.child}};
      model.meshes.push_back(mesh);
    } else {
      spec.kind = data::kModelNodeGroup;
      spec.child = AddList(model, node.children);
    }
    specs.push_back(spec);
  }
  // A list draws from its last node to its first.
  model.lists.push_back({{specs.rbegin(), specs.rend()}});
  return static_cast<int32_t>(model.lists.size()) - 1;
}

tools::SceneModelSpec MaskModel(const std::vector<MaskNode>& nodes) {
  tools::SceneModelSpec model;
  model.end_time = 100.0f;
  AddList(model, nodes);
  return model;
}

class SceneObjectMaskTest : public SceneObjectFixture {
 protected:
  void SetUp() override {
    SceneObjectFixture::SetUp();
    math::ConstructMatrixStack();
    next_aux_ = block_ + 768;
    aux_[0] = AuxTarget(64, 32);
    aux_[1] = AuxTarget(128, 16);
    EmptyDrawLayers();
  }

  // Fresh layers, pool and module, the module's targets being ours.
  void EmptyDrawLayers() {
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    draw::gDrawAssetModule->aux_target_1 = aux_[0];
    draw::gDrawAssetModule->aux_target_2 = aux_[1];
  }

  // The targets' records sit in the fixture's block, behind its names.
  uint32_t AuxTarget(int16_t width, int16_t height) {
    const uint32_t texture = next_aux_;
    next_aux_ += sizeof(draw::PackTexture);
    draw::PackTexture& record = *GuestRecord<draw::PackTexture>(texture);
    record = {};
    record.width = width;
    record.height = height;
    return texture;
  }

  void Create(const std::vector<MaskNode>& nodes) {
    const uint32_t id = mask_banks_.Install(kMaskSlot, {{MaskModel(nodes)}});
    CreateSceneObjectFromData(Handle(), id, kLayer);
    ASSERT_TRUE(*Handle() && Object().root_group) << "model " << id;
    ApplyNodeFlags(nodes);
  }

  void ApplyNodeFlags(const std::vector<MaskNode>& nodes) {
    for (const MaskNode& node : nodes) {
      SceneNode& record = Node(node.name);
      if (node.hidden) record.flags = record.flags & ~kSceneNodeFromModel;
      if (node.plain_pass) record.flags = record.flags | kSceneNodeMaskPlain;
      ApplyNodeFlags(node.children);
    }
  }

  SceneNode& Node(const std::string& name) {
    const SceneObject& object = Object();
    for (int32_t i = 0; i < object.node_count; ++i) {
      SceneNode& node = *GuestRecord<SceneNode>(object.node_buffer.address() + 96u * static_cast<uint32_t>(i));
      if (ReadGuestString(node.desc->name) == name) return node;
    }
    ADD_FAILURE() << "no node " << name;
    return *GuestRecord<SceneNode>(object.node_buffer.address());
  }

  // "img 101 t1 m9 a255" for an item of image 101 on target 1, mode 9,
  // alpha byte 255; "aux2 ... f2 l6" for an item showing auxiliary target 2,
  // with its flag 0x2 and its layer; chained items follow after " + ".
  std::string Describe(const draw::DrawItem& item) const {
    std::ostringstream what;
    if (item.texture == aux_[0] || item.texture == aux_[1]) {
      what << (item.texture == aux_[0] ? "aux1" : "aux2");
    } else {
      what << "img " << item.image_id.get();
    }
    what << " t" << item.target.get() << " m" << item.blend_mode.get() << " a" << (item.colour.get() >> 24);
    if (item.texture != 0) what << " f" << (item.flags.get() & draw::kDrawMirrorY) << " l" << item.layer.get();
    return what.str();
  }

  std::vector<std::string> LayerItems() const {
    std::vector<std::string> items;
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(kLayer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && items.size() < 64; e = e->next) {
      if (e->kind == draw::kEntryChained) {
        EXPECT_FALSE(items.empty()) << "a chained item first";
        if (!items.empty()) items.back() += " + " + Describe(e->item);
      } else {
        items.push_back(Describe(e->item));
      }
    }
    return items;
  }

  korvend::test::InstalledSceneBanks mask_banks_;
  uint32_t next_aux_ = 0;
  uint32_t aux_[2] = {};
};

MaskNode Mesh(const std::string& name, float alpha = 1.0f) { return {name, false, alpha, {}}; }
MaskNode MeshMask(const std::string& name, float alpha = 1.0f) { return {name, true, alpha, {}}; }
MaskNode Group(const std::string& name, std::vector<MaskNode> children, bool mask = false) {
  return {name, mask, 1.0f, std::move(children)};
}
MaskNode Hidden(MaskNode node) {
  node.hidden = true;
  return node;
}
MaskNode PlainPass(MaskNode node) {
  node.plain_pass = true;
  return node;
}

// Mesh i draws image 100 + i, meshes counted in drawing order.
const MaskCase kMaskCases[] = {
    {"no mask: plain items",
     {Mesh("a"), Mesh("b")},
     {"img 100 t0 m0 a255", "img 101 t0 m0 a255"},
     kSceneMaskNone},
    {"mesh mask then mesh: the masked item carries the stored mask and the alpha product",
     {MeshMask("m", 0.5f), Mesh("n", 0.5f)},
     {"img 101 t0 m0 a63 + img 100 t0 m3 a127"},
     kSceneMaskNone},
    {"a hidden mask node without the drawn flag still masks",
     {Hidden(MeshMask("m")), Mesh("n")},
     {"img 101 t0 m0 a255 + img 100 t0 m3 a255"},
     kSceneMaskNone},
    {"only the next node is masked; the one after it draws plainly",
     {MeshMask("m"), Mesh("n"), Mesh("p")},
     {"img 101 t0 m0 a255 + img 100 t0 m3 a255", "img 102 t0 m0 a255"},
     kSceneMaskNone},
    {"group mask: its children on target 1, the masked node on 2, then one composite",
     {Group("g", {Mesh("c"), Mesh("d")}, true), Mesh("n")},
     {"img 100 t1 m9 a255", "img 101 t1 m9 a255", "img 102 t2 m9 a255",
      "aux2 t0 m0 a255 f2 l6 + aux1 t0 m0 a255 f2 l6"},
     kSceneMaskNone},
    {"mesh mask then group: the stored item once on target 1, every child on 2",
     {MeshMask("m"), Group("g", {Mesh("c"), Mesh("d")}), Mesh("p")},
     {"img 100 t1 m9 a255", "img 101 t2 m9 a255", "img 102 t2 m9 a255",
      "aux2 t0 m0 a255 f2 l6 + aux1 t0 m0 a255 f2 l6", "img 103 t0 m0 a255"},
     kSceneMaskNone},
    {"flag 0x40 on the masked node gives its pass items mode 0",
     {Group("g", {Mesh("c")}, true), PlainPass(Mesh("n"))},
     {"img 100 t1 m9 a255", "img 101 t2 m0 a255", "aux2 t0 m0 a255 f2 l6 + aux1 t0 m0 a255 f2 l6"},
     kSceneMaskNone},
    {"flag 0x40 on a group mask reaches its child and ends with the node",
     {PlainPass(Group("g", {Mesh("c")}, true)), Mesh("n")},
     {"img 100 t1 m0 a255", "img 101 t2 m9 a255", "aux2 t0 m0 a255 f2 l6 + aux1 t0 m0 a255 f2 l6"},
     kSceneMaskNone},
    {"a mask inside the masked group starts a new mask over the group's next child",
     {MeshMask("m"), Group("g", {MeshMask("k"), Mesh("c")})},
     {"img 102 t0 m0 a255 + img 101 t0 m3 a255"},
     kSceneMaskNone},
    {"a mask as the last node masks nothing and its state stays",
     {Mesh("a"), MeshMask("m")},
     {"img 100 t0 m0 a255"},
     kSceneMaskDone},
};

TEST_F(SceneObjectMaskTest, MaskTable) {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(c.what);
    Create(c.nodes);
    const int32_t depth = math::gMatrixStack->depth;
    DrawSceneObject(Handle());
    EXPECT_EQ(LayerItems(), c.items);
    EXPECT_EQ(Object().mask_state, c.state_after);
    EXPECT_EQ(math::gMatrixStack->depth, depth);
    DestroySceneObject(Handle());
    EmptyDrawLayers();
  }
}

// The stored mask outlives the draw, and the next draw starts without a mask.
TEST_F(SceneObjectMaskTest, StoredMaskIsKeptAndTheStateResetByTheNextDraw) {
  Create({Mesh("a"), MeshMask("m", 0.25f)});
  DrawSceneObject(Handle());
  ASSERT_EQ(Object().mask_state, kSceneMaskDone);
  EXPECT_EQ(Object().mask_alpha, 0.25f);
  EXPECT_EQ(Object().mask_item.image_id, 101u);
  EXPECT_EQ(Object().mask_item.blend_mode, 3u);
  EXPECT_EQ(Object().mask_frames, 1u);

  DrawSceneObject(Handle());
  EXPECT_EQ(LayerItems(), (std::vector<std::string>{"img 100 t0 m0 a255", "img 100 t0 m0 a255"}))
      << "the second draw's first node is not masked by the first draw's mask";
}

}  // namespace
}  // namespace korvend::scene::test
