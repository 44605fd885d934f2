// The model elements: their trees animated and drawn, and their update
// through the model instance with the named parts and the special node.

#include "game/flow/light_set_stack.h"
#include "game/math/matrix_stack.h"
#include "tests/support/test_slot_bank.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/scene/model_instance.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "generated/default/guest_string.h"
#include "tests/game/stage/scene_element_fixture.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace korvend::stage::test {
namespace {

using tools::LayerChannelSpec;
using tools::LayerElementSpec;
using tools::LayerNodeSpec;
using tools::SceneLayerSpec;

// Builds small scene layers from node specs and checks what animating, drawing and updating their
// model trees leaves behind. A test describes a tree, Build turns it into guest records, and the
// test may then edit those in place. Animation is judged by the matrices in the layer's slots,
// drawing by the GL model-view matrix, and the instance update by the instance's flags and
// override entries. The helpers push an identity matrix before a step and pop it after, so the
// stack ends as it began.
LayerNodeSpec Named(const std::string& name, std::array<float, 3> at = {}, int32_t slot = -1) {
  LayerNodeSpec node;
  node.name = name;
  node.translation = at;
  node.matrix_slot = slot;
  return node;
}

// No node in these tests scales by 9, so finding this matrix after a draw means that nothing was
// submitted.
const render::Floats kSentinel = {9, 0, 0, 0, 0, 9, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1};

class ModelElementTest : public SceneElementTest {
 protected:
  ModelElementObject& Object(int32_t i) { return *GuestRecord<ModelElementObject>(Element(i).object); }
  // Tree nodes lie in one run of 24-byte entries from the root, so k = 0 is the root and k = 2 is
  // 48 bytes on. The index is not checked against the tree's size.
  ModelTreeNode& TreeNode(int32_t element, int32_t k) {
    return *GuestRecord<ModelTreeNode>(Object(element).root + 24u * static_cast<uint32_t>(k));
  }
  ModelNodeRecord& Record(int32_t element, int32_t k) {
    return *GuestRecord<ModelNodeRecord>(TreeNode(element, k).record);
  }
  GuestPtr<ModelTreeNode> Root(int32_t element) { return GuestPtr<ModelTreeNode>(Object(element).root); }
  // A slot is 16 floats of 4 bytes, so slot 2 starts at byte 128. The matrix is row-major with its
  // translation in elements 3, 7 and 11, and the copy can be held against a later animation.
  std::array<float, 16> SlotMatrix(int32_t slot) {
    std::array<float, 16> m{};
    const be_f32* src = GuestRecord<be_f32>(work_->node_matrices + 64u * static_cast<uint32_t>(slot));
    for (int k = 0; k < 16; ++k) m[static_cast<size_t>(k)] = src[k];
    return m;
  }
  void AnimateAt(int32_t element, float t) {
    work_->channel_time = t;
    math::MatrixPushIdentity();
    AnimateModelTree(work_, Root(element));
    math::MatrixPop();
  }
  // Draws the element with the GL model-view set to the sentinel first.
  void DrawWithSentinel(int32_t element) {
    render::glLoadMatrixf(render::InGuest(kSentinel));
    math::MatrixPushIdentity();
    DrawModelElement(work_, ElementPtr(element));
    math::MatrixPop();
  }
  // The translation of the last matrix a sprite draw submitted.
  static std::array<float, 3> SubmittedTranslation() {
    const render::Floats m = render::Current();  // column-major
    return {m[12], m[13], m[14]};
  }
  scene::ModelInstance& Instance(int32_t i) { return *GuestRecord<scene::ModelInstance>(Object(i).instance); }
};

TEST_F(ModelElementTest, AHiddenNodeTakesItsSubtreeAlongAndKeepsItsLastMatrix) {
  LayerNodeSpec root = Named("root", {}, 0);
  root.channels = tools::NodeChannels{};
  (*root.channels)[0] = Ramp(0.0f, 0.0f, 10.0f, 10.0f);
  LayerNodeSpec child = Named("child", {0.0f, 1.0f, 0.0f}, 1);
  // Channel 9 decides visibility: it stays at 1 until time 9 and falls to 0.5 at time 10, which
  // already hides. Channel 10 is subtracted from 1 for the fade, so 0.25 gives 0.75.
  child.channels = tools::NodeChannels{};
  (*child.channels)[9] = LayerChannelSpec{{{0.0f, 1.0f, 0.0f, 0.0f}, {9.0f, 1.0f, 0.0f, 0.0f}, {10.0f, 0.5f, 0.0f, 0.0f}}};
  (*child.channels)[10] = Constant(0.25f);
  child.children = {Named("grandchild", {0.0f, 0.0f, 2.0f}, 2)};
  root.children = {child};
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", root)};
  Build(spec);
  ASSERT_EQ(work_->node_matrix_count, 3);
  AnimateAt(0, 5.0f);
  const auto child_before = SlotMatrix(1);
  const auto grandchild_before = SlotMatrix(2);
  EXPECT_FLOAT_EQ(child_before[3], 5.0f);
  EXPECT_EQ(child_before[7], 1.0f);
  EXPECT_EQ(grandchild_before[11], 2.0f);
  EXPECT_EQ(float{TreeNode(0, 1).fade}, 0.75f);
  // The grandchild has no visibility channel of its own. Its matrix stays at x = 5 because the
  // walk stops at the hidden child, while a stored matrix would have followed the root to 10.
  AnimateAt(0, 10.0f);
  EXPECT_FLOAT_EQ(SlotMatrix(0)[3], 10.0f) << "the visible root moves on";
  EXPECT_EQ(Record(0, 1).flags & kNodeVisible, 0u) << "a value at the threshold hides";
  EXPECT_EQ(SlotMatrix(1), child_before);
  EXPECT_EQ(SlotMatrix(2), grandchild_before);
}

TEST_F(ModelElementTest, AMatrixSlotPastTheLayersMatricesIsNotStored) {
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", Named("root", {3.0f, 0.0f, 0.0f}, 0))};
  Build(spec);
  // The count is the first index past the end, so this is the smallest slot number that must be
  // refused.
  Record(0, 0).matrix_slot = work_->node_matrix_count;
  const auto before = SlotMatrix(0);
  AnimateAt(0, 1.0f);
  EXPECT_EQ(SlotMatrix(0), before);
  Record(0, 0).matrix_slot = 0;
  AnimateAt(0, 1.0f);
  EXPECT_EQ(SlotMatrix(0)[3], 3.0f);
}

TEST_F(ModelElementTest, ABillboardNodeIsProjectionTimesViewTimesItsOwnTransform) {
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", Named("root", {0.0f, 0.0f, 5.0f}))};
  Build(spec);
  TreeNode(0, 0).flags = kTreeNodeBillboard;
  for (int k = 0; k < 16; ++k) {
    work_->projection_copy[k] = (k % 5 == 0) ? (k == 15 ? 1.0f : 2.0f) : 0.0f;  // scale 2
    work_->view_matrix_a[k] = (k % 5 == 0) ? 1.0f : 0.0f;
  }
  work_->view_matrix_a[3] = 1.0f;  // translate x by 1
  math::MatrixPushIdentity();
  PushModelNodeTransform(work_, Root(0));
  const be_f32* top = math::MatrixTop();
  // The view moves the node at (0, 0, 5) to (1, 0, 5), and the projection then doubles it to (2,
  // 0, 10). Taken in the other order, x would come out as 1.
  EXPECT_EQ(float{top[3]}, 2.0f);
  EXPECT_EQ(float{top[7]}, 0.0f);
  EXPECT_EQ(float{top[11]}, 10.0f);
  EXPECT_EQ(float{top[0]}, 2.0f);
  math::MatrixPop();
  math::MatrixPop();
}

TEST_F(ModelElementTest, NodesWithoutASpriteStillDrawTheirChildren) {
  LayerNodeSpec root = Named("root", {1.0f, 0.0f, 0.0f});
  root.children = {Named("leaf", {0.0f, 2.0f, 0.0f})};
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", root), ModelElement("", Named("lone", {4.0f, 0.0f, 0.0f}))};
  Build(spec);
  struct Case {
    int32_t sprite;
    uint32_t extra_flags;
  };
  // A root with no sprite id and one with a hidden sprite must both pass their transform on: the
  // leaf is submitted at (1, 0, 0) + (0, 2, 0) = (1, 2, 0).
  for (const Case c : {Case{-1, 0u}, Case{5, kNodeSpriteHidden}}) {
    Record(0, 0).sprite_id = c.sprite;
    Record(0, 0).flags = Record(0, 0).flags | c.extra_flags;
    Record(0, 1).sprite_id = 6;
    DrawWithSentinel(0);
    EXPECT_EQ(SubmittedTranslation(), (std::array<float, 3>{1.0f, 2.0f, 0.0f})) << c.sprite;
  }
  // A lone node has no child to submit a matrix in its place, so the sentinel survives until the
  // node gets a sprite id.
  Record(1, 0).sprite_id = -1;
  DrawWithSentinel(1);
  EXPECT_EQ(render::Current(), kSentinel) << "no sprite, no submission";
  Record(1, 0).sprite_id = 3;
  DrawWithSentinel(1);
  EXPECT_EQ(SubmittedTranslation(), (std::array<float, 3>{4.0f, 0.0f, 0.0f}));
}

TEST_F(ModelElementTest, ElementFlagsPickInstanceOrTreeAndBalanceTheirRequests) {
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", Named("root", {1.0f, 2.0f, 3.0f}))};
  Build(spec);
  Record(0, 0).sprite_id = 4;
  ModelElementObject& object = Object(0);
  object.flags = kModelThroughInstance;
  DrawWithSentinel(0);
  EXPECT_EQ(render::Current(), kSentinel) << "an instance element never draws its sprite tree";
  object.flags = kModelHidden;
  DrawWithSentinel(0);
  EXPECT_EQ(render::Current(), kSentinel);

  const korvend::test::TestSlotBank bank;
  const uint32_t context = flow::ContextStackGet();
  for (int32_t ordinal : {3, 14}) {
    object.flags = kModelInContextOne | kModelSlotBankPoint | kModelListContext;
    // The key picks the bank slot to aim, here slots[2]. Popping the request leaves that slot
    // active with its target, so both can be read after the draw.
    object.slot_bank_key = 2;
    object.list_ordinal = ordinal;
    DrawWithSentinel(0);
    EXPECT_EQ(SubmittedTranslation(), (std::array<float, 3>{1.0f, 2.0f, 3.0f})) << ordinal;
    EXPECT_EQ(bank->request_count, 0) << "the slot-bank request is popped";
    EXPECT_EQ(bank->mode, 255);
    EXPECT_EQ(bank->slots[2].active, 1);
    EXPECT_EQ(bank->slots[2].target[1], 2.0f) << "slot 2 aims at the root's point";
    EXPECT_EQ(flow::ContextStackGet(), context) << ordinal;
  }
}

// The update matches the endings of node names against rows and writes the matching nodes'
// transforms into the instance's override entries. Entry numbers are not row numbers: row 1 fills
// entry 3, row 31 entry 33, row 46 entry 50 and row 59 entry 63. A filled entry carries its own
// number in node_id, and 0 marks a blank one.
class ModelUpdateTest : public ModelElementTest {
 protected:
  // A ship (a class-named model with an instance) with the tree `root`,
  // working through its instance with a part list.
  void BuildShip(const LayerNodeSpec& root) {
    SceneLayerSpec spec;
    spec.elements = {ModelElement("ship1_a", root)};
    Build(spec);
    ASSERT_NE(Object(0).instance, 0u);
    Object(0).flags = kModelThroughInstance;
  }
  void Update() {
    math::MatrixPushIdentity();
    UpdateModelElement(work_, ElementPtr(0));
    math::MatrixPop();
  }
  scene::NodeOverride& Slot(int32_t kind) { return Instance(0).overrides[kind]; }
  // Takes a zero-based index, while the tests count rows from 1: Suffix(30) is the ending of row
  // 31.
  static std::string Suffix(int32_t row) { return std::string(ReadGuestString(PartNodeSuffix(row))); }
};

TEST_F(ModelUpdateTest, TheSuffixesHaveTheirRowsLengths) {
  const int lengths[kPartNodeRowCount] = {3, 3, 3, 3, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4,
                                          5, 5, 4, 4, 4, 4, 3, 3, 7, 9, 7, 9, 7, 6, 8, 9, 8, 9, 8, 7,
                                          8, 10, 7, 8, 8, 5, 7, 6, 6, 6, 5, 8, 8, 8, 8, 5, 5, 6, 8, 8};
  for (int32_t k = 0; k < kPartNodeRowCount; ++k) EXPECT_EQ(Suffix(k).size(), size_t(lengths[k])) << k;
}

TEST_F(ModelUpdateTest, NamedPartsReachTheInstancesSlotsInRowOrder) {
  LayerNodeSpec root = Named("hull");
  LayerNodeSpec head = Named("pilot" + Suffix(0));  // row 1: rotation y and z
  head.rotation = {0.1f, 0.5f, -0.25f};
  LayerNodeSpec lift = Named("arm" + Suffix(30), {1.0f, 2.0f, 3.0f});  // row 31: y and all angles
  lift.rotation = {0.5f, 0.5f, 0.5f};
  // This one name ends in the suffixes of both rows, so the node fills two entries.
  LayerNodeSpec lamp = Named("tail_s_lamp");  // rows 46 and 47
  lamp.rotation = {1.0f, 0.0f, 0.0f};
  LayerNodeSpec shadow = Named("keel" + Suffix(58));  // row 59, hidden below
  root.children = {head, lift, lamp, shadow};
  BuildShip(root);
  Record(0, 4).flags = Record(0, 4).flags & ~kNodeVisible;
  Update();
  const float k = 180.0f / std::numbers::pi_v<float>;
  EXPECT_EQ(Instance(0).flags & kInstancePartList, kInstancePartList);
  EXPECT_EQ(Slot(3).node_id, 3);
  // The flags tell which components the row takes: bit 0 is the y translation and bits 1 to 3 are
  // the x, y and z angles. Row 1 takes the y and z angles, 4 + 8 = 0xC, and row 31 takes all four
  // components, 0xF.
  EXPECT_EQ(Slot(3).flags, 0xCu);
  EXPECT_EQ(float{Slot(3).angles[0]}, 0.0f) << "only the row's components";
  // Node angles are in radians and entries in degrees, so 0.5 becomes about 28.65.
  EXPECT_EQ(float{Slot(3).angles[1]}, 0.5f * k);
  EXPECT_EQ(float{Slot(3).angles[2]}, -0.25f * k);
  EXPECT_EQ(Slot(33).flags, 0xFu);
  EXPECT_EQ(float{Slot(33).translation[0]}, 0.0f);
  EXPECT_EQ(float{Slot(33).translation[1]}, 2.0f);
  EXPECT_EQ(float{Slot(33).angles[2]}, 0.5f * k);
  EXPECT_EQ(Slot(50).node_id, 50) << "one node, two endings";
  EXPECT_EQ(Slot(51).node_id, 51);
  EXPECT_EQ(float{Slot(51).angles[0]}, k);
  EXPECT_EQ(Slot(63).node_id, 63);
  EXPECT_EQ(Slot(63).flags, 0x20u) << "a hidden node of row 59";
}

TEST_F(ModelUpdateTest, RowsFiftyEightToSixtyLeaveBlankEntriesForVisibleNodes) {
  LayerNodeSpec root = Named("hull");
  // Suffix(57) to Suffix(59) are rows 58 to 60. Row 2 is put on the last child, yet entries go by
  // row, so its entry comes before the blank ones.
  root.children = {Named("a" + Suffix(57)), Named("b" + Suffix(58)), Named("c" + Suffix(59)), Named("d" + Suffix(1))};
  BuildShip(root);
  Update();
  EXPECT_EQ(Slot(63).node_id, 0);
  EXPECT_EQ(Slot(64).node_id, 0);
  EXPECT_EQ(Slot(4).node_id, 4) << "the entries before the end are all copied";
}

TEST_F(ModelUpdateTest, NoSuffixGivesAnEmptyListAndTheNoListFlagClearsIt) {
  BuildShip(Named("hull"));
  // Cleared first, so the bit seen below was set by the update even though no name matched.
  Instance(0).flags = Instance(0).flags & ~kInstancePartList;
  Update();
  EXPECT_EQ(Instance(0).flags & kInstancePartList, kInstancePartList);
  for (int32_t kind = 0; kind < 65; ++kind) EXPECT_EQ(Slot(kind).node_id, 0) << kind;
  Object(0).flags = kModelThroughInstance | kModelNoPartList;
  Update();
  EXPECT_EQ(Instance(0).flags & kInstancePartList, 0u);
}

TEST_F(ModelUpdateTest, TheSpecialNodeTheCameraCutAndTheObjectsFlags) {
  LayerNodeSpec root = Named("hull");
  LayerNodeSpec special = Named("beacon");
  // The special node is found by its name together with this flag. A y scale of 0.5 still counts
  // as flat, while the 0.75 set further down does not.
  special.flags = kNodeNoSprite;
  special.scale = {2.0f, 0.5f, 1.0f};
  root.children = {special};
  BuildShip(root);
  Update();
  EXPECT_EQ(Instance(0).flags & (kInstanceSpecialNode | kInstanceSpecialFlat | kInstanceFlag8 | kInstanceNoCameraCut),
            kInstanceSpecialNode | kInstanceSpecialFlat | kInstanceFlag8 | kInstanceNoCameraCut)
      << "a y scale at the threshold is flat";
  Record(0, 1).scale[1] = 0.75f;
  // The update has to clear what the last one set: 0.75 is no longer flat, kModelKeepsFlag8 leaves
  // kInstanceFlag8 off, and the camera cut takes kInstanceNoCameraCut away.
  Object(0).flags = kModelThroughInstance | kModelKeepsFlag8;
  work_->camera_flags = work_->camera_flags | kCameraCut;
  Update();
  EXPECT_EQ(Instance(0).flags & (kInstanceSpecialNode | kInstanceSpecialFlat | kInstanceFlag8 | kInstanceNoCameraCut),
            kInstanceSpecialNode);
  Record(0, 1).flags = Record(0, 1).flags & ~kNodeNoSprite;  // the mask no longer matches
  Update();
  EXPECT_EQ(Instance(0).flags & kInstanceSpecialNode, 0u);
}

TEST_F(ModelUpdateTest, TheSpecialNodeIsTheFirstNamedOneWhoseFlagsMatchAtTheUpdate) {
  LayerNodeSpec root = Named("hull");
  LayerNodeSpec first = Named("beacon");
  // The two y scales tell the beacons apart: 0.75 is not flat and 0.5 is, so kInstanceSpecialFlat
  // shows which one was chosen.
  first.scale = {1.0f, 0.75f, 1.0f};
  LayerNodeSpec second = Named("beacon");
  second.flags = kNodeNoSprite;
  second.scale = {1.0f, 0.5f, 1.0f};
  root.children = {first, second};
  BuildShip(root);
  Update();
  EXPECT_EQ(Instance(0).flags & (kInstanceSpecialNode | kInstanceSpecialFlat),
            kInstanceSpecialNode | kInstanceSpecialFlat)
      << "the second beacon";
  // Flags are compared at each update and not fixed at build time, so the earlier beacon now wins.
  Record(0, 1).flags = Record(0, 1).flags | kNodeNoSprite;
  Update();
  EXPECT_EQ(Instance(0).flags & (kInstanceSpecialNode | kInstanceSpecialFlat), kInstanceSpecialNode)
      << "the first beacon, once its flags match";
}

TEST_F(ModelUpdateTest, AShipBuiltAgainFindsItsOwnParts) {
  LayerNodeSpec root = Named("hull");
  root.children = {Named("pilot" + Suffix(0))};
  BuildShip(root);
  Update();
  ASSERT_EQ(Slot(3).node_id, 3);
  StopSceneLayer(work_);
  // The new part sits at the same tree index but has row 2's ending, so a match kept from the
  // first tree would fill entry 3 instead of 4.
  root.children = {Named("pilot" + Suffix(1))};
  BuildShip(root);
  Update();
  EXPECT_EQ(Slot(4).node_id, 4);
  EXPECT_EQ(Slot(3).node_id, 0) << "the first tree's part is gone";
}

TEST_F(ModelUpdateTest, WithoutTheInstanceBitNothingIsTouched) {
  // The name has row 1's ending, so an update that ran would fill entry 3.
  BuildShip(Named("hull" + Suffix(0)));
  Object(0).flags = 0;
  const uint32_t flags = Instance(0).flags;
  Update();
  EXPECT_EQ(Instance(0).flags, flags);
  EXPECT_EQ(Slot(3).node_id, 0);
}

}  // namespace
}  // namespace korvend::stage::test
