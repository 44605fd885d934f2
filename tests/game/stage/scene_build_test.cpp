// The scene build: elements with their objects, the model trees and their
// classes, figures, cameras and the sprite table; the node searches; the
// layer camera's choice and cuts.

#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "game/effects/linked_objects.h"
#include "game/scene/model_instance.h"
#include "game/stage/scene_layer/layer_camera.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_node_search.h"
#include "game/stage/scene_layer/scene_build.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/key_curve.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"
#include "generated/default/guest_string.h"
#include "tests/game/stage/scene_layer_fixture.h"
#include "tests/support/demo_sprite_rigs.h"
#include "tests/support/model_registry_stage.h"
#include "tests/game/effects/effect_pool_support.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <string>

namespace korvend::stage::test {
namespace {

using tools::LayerElementSpec;
using tools::LayerNodeSpec;
using tools::SceneLayerSpec;

// The build tests stage their spec, set its options and start the layer under this one number; the
// three calls have to agree on it, or the layer starts a mode other than the one staged.
constexpr int32_t kMode = 40;

// The default slot -1 gives a node no matrix slot: in the tree test six nodes carry slots 0, 1 and
// four times -1, and the layer's matrix count is 2.
LayerNodeSpec Named(const std::string& name, uint32_t id = 0, int32_t slot = -1) {
  LayerNodeSpec node;
  node.name = name;
  node.node_id = id;
  node.matrix_slot = slot;
  return node;
}

// A test stages a spec, starts the mode and steps once; that step does the build, and the
// accessors then read the result through work_ in guest memory. They hold from that step until the
// stop's step, which sets the element table's address back to 0. Tests that must change work_
// before the build make the three calls themselves instead of using Build.
class SceneBuildTest : public SceneLayerTest {
 protected:
  void SetUp() override {
    SceneLayerTest::SetUp();
    rigs_ = std::make_unique<korvend::test::DemoSpriteRigs>();
    // A fatal failure here keeps the test body from running, so no figure test goes on without its
    // rigs.
    ASSERT_EQ(rigs_->Error(), "");
  }
  // Not the mirror of SetUp: the rigs were made last but are also released last, so they still
  // exist while the base tears down.
  void TearDown() override {
    SceneLayerTest::TearDown();
    rigs_.reset();
  }
  std::unique_ptr<korvend::test::DemoSpriteRigs> rigs_;
  // Builds `spec` as mode 40's image block in one update.
  void Build(const SceneLayerSpec& spec, uint16_t options = 0, uint32_t extra = 0) {
    SetImageMode(kMode, Converted(spec), options);
    // Must be in the mode before Step, because the build reads the extra list there; 0 means no
    // list.
    Mode(kMode).extra_elements = extra;
    SetSceneLayerMode(kMode);
    Step();
  }
  SceneElement& Element(int32_t i) { return *SceneElementAt(work_, i); }
  // Address 0 means no current camera and is turned into -1 before any record is read, so a test
  // can compare the result without checking first.
  int32_t CurrentCameraId() {
    return work_->current_camera == 0u ? -1 : int32_t{GuestRecord<CameraEntry>(work_->current_camera)->camera_id};
  }
  static float View0FarDistance() {
    // Room for two big-endian floats, near distance at +0 and far at +4. View 0 is pushed to make
    // it the one queried and popped again, which leaves the view stack as it was.
    GuestStackScratch range(8);
    views::PushView(0);
    views::GetViewClipRange(GuestPtr<be_f32>(range.address()), GuestPtr<be_f32>(range.address() + 4u));
    views::PopView();
    return range.as<be_f32>()[1];
  }
  // The element must have an object: a model without nodes leaves this address 0, so tests assert
  // it before going further.
  ModelElementObject& ModelObject(int32_t i) { return *GuestRecord<ModelElementObject>(Element(i).object); }
  // The nodes lie in one array of 24-byte entries in level order, so k counts through the levels:
  // k = 4 is at root + 96. k is not checked against node_count.
  ModelTreeNode& Node(int32_t element, int32_t k) {
    return *GuestRecord<ModelTreeNode>(ModelObject(element).root + 24u * static_cast<uint32_t>(k));
  }
  std::string NodeName(int32_t element, int32_t k) {
    return std::string(ReadGuestString(GuestRecord<ModelNodeRecord>(Node(element, k).record)->name));
  }
};

// Three file elements take indices 0 to 2 and the two extra entries 3 and 4, which makes 5; the
// end entry is not counted.
TEST_F(SceneBuildTest, TheModesExtraEntriesFollowTheFilesElements) {
  SceneLayerSpec spec;
  for (int k = 0; k < 3; ++k) spec.elements.push_back(LayerElementSpec{});
  const uint32_t extra = ui::AllocGameMemory(3 * 16, 0);
  std::memset(GuestRecord<uint8_t>(extra), 0, 3 * 16);
  GuestRecord<ElementEntry>(extra)[0].kind = 7;
  GuestRecord<ElementEntry>(extra)[1].kind = 8;
  // The list is ended by this kind and carries no count, so the build depends on it to know where
  // to stop.
  GuestRecord<ElementEntry>(extra)[2].kind = kListEnd;
  Build(spec, 0, extra);
  ASSERT_EQ(work_->element_count, 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Element(i).index, i);
  EXPECT_EQ(Element(3).kind, 7);
  EXPECT_EQ(Element(4).kind, 8);
  // The element keeps the address of its own entry: index 4 is the extra list's entry 1, 16 bytes
  // in.
  EXPECT_EQ(Element(4).source, extra + 16u);
}

TEST_F(SceneBuildTest, OptionBitsSetTheLayerFlagsAndRosterFlags) {
  struct Case {
    uint16_t options;
    uint32_t set;
    uint32_t clear;
    int32_t roster;
  };
  // A row's `set` bits must be on and its `clear` bits off; bits in neither go unchecked, as
  // fade-up does for 0x1. The last row tests the roster alone: 0x300 shifted down by 8 is 3.
  const Case cases[] = {{0x0, kLayerFadeUp, kLayerAnimateObject | kLayerOption8, 0},
                        {0x4, kLayerAnimateObject | kLayerFadeUp, 0, 0},
                        {0x1, kLayerAnimateObject, 0, 0},
                        {0x8, kLayerOption8, kLayerAnimateObject, 0},
                        {0x300, 0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    Build(SceneLayerSpec{}, c.options);
    EXPECT_EQ(work_->flags & c.set, c.set);
    EXPECT_EQ(work_->flags & c.clear, 0u);
    EXPECT_EQ(work_->roster_flags, c.roster);
    // The layer is stopped between rows so that the next Build starts from a stopped layer and not
    // from the flags of the row before.
    RequestSceneLayerStop();
    Step();
  }
}

TEST_F(SceneBuildTest, TheStartingCameraFollowsThePreferredIdThenIdOneThenTheTable) {
  struct Case {
    std::vector<int32_t> ids;
    int32_t preferred;
    int32_t current;
  };
  // In turn: 7 is not there, so id 1 wins although it is second; neither 0 nor 1 is there, so the
  // first entry, 2, is taken; a preferred 3 that exists wins; with id 1 present twice, 1 still
  // beats the first entry.
  const Case cases[] = {{{2, 1}, 7, 1}, {{2, 3}, 0, 2}, {{2, 3}, 3, 3}, {{3, 1, 1}, 0, 1}};
  // Read before any layer runs, so it is the view's own value. The assert that it is positive
  // matters: with 0 the far-distance checks below could not tell a copied value from an unset one.
  const float view0_far = View0FarDistance();
  ASSERT_GT(view0_far, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferred);
    SceneLayerSpec spec;
    for (int32_t id : c.ids) spec.elements.push_back(CameraElement(id));
    SetImageMode(kMode, Converted(spec));
    SetSceneLayerMode(kMode);
    // Set between the mode change and the step because the build picks the camera in that step;
    // Build would leave no room for it.
    work_->preferred_camera = c.preferred;
    Step();
    EXPECT_EQ(CurrentCameraId(), c.current);
    EXPECT_EQ(work_->secondary_camera, -1);
    EXPECT_EQ(work_->camera_state.near_b, float{*kViewStartParam});
    EXPECT_EQ(work_->camera_state.far_a, view0_far) << "pair A's far distance is view 0's, not 0";
    EXPECT_EQ(work_->camera_state.far_b, view0_far);
    RequestSceneLayerStop();
    Step();
    EXPECT_EQ(work_->camera_count, 0);
  }
}

TEST_F(SceneBuildTest, SixteenCamerasAtMostAndTheLastSwitchChannelWins) {
  SceneLayerSpec spec;
  // One more than the table holds: the seventeenth still becomes element 16 but gets no camera
  // entry, so the two switch elements below are 17 and 18.
  for (int32_t id = 1; id <= 17; ++id) spec.elements.push_back(CameraElement(id));
  LayerElementSpec first;
  first.kind = 10;
  first.channels = {Constant(3.0f)};
  LayerElementSpec second = first;
  // 5.9 tells three outcomes apart: truncation gives camera 5, rounding would give 6, and the
  // first switch channel would give 3.
  second.channels = {Constant(5.9f)};
  spec.elements.push_back(first);
  spec.elements.push_back(second);
  Build(spec);
  EXPECT_EQ(work_->camera_count, 16);
  EXPECT_EQ(work_->camera_switch, Element(18).kind_data);
  EXPECT_EQ(CurrentCameraId(), 5) << "the switch value truncated";
}

// Level order keeps a node's children next to each other, so a node needs just the first child's
// address and a count. Here b is entry 2 and its children are entries 4 and 5, after the whole
// second level.
TEST_F(SceneBuildTest, AModelsTreeIsLaidOutLevelByLevelAndItsNameSortsItIntoAClass) {
  LayerNodeSpec root = Named("root", 1, 0);
  LayerNodeSpec b = Named("b");
  b.children = {Named("b1", 5, 1), Named("b2")};
  root.children = {Named("a"), b, Named("c")};
  root.children[0].flags = kNodeNoSprite;
  // An id set by hand, which a name lookup would replace; finding 77 after the build shows the
  // lookup was skipped.
  root.children[0].sprite_id = 77;
  SceneLayerSpec spec;
  spec.elements = {ModelElement("ship1_c", root), ModelElement("listed", Named("x")), ModelElement("unknown", Named("y"))};
  Build(spec);
  // Asserted because the accessors below read through this address.
  ASSERT_NE(Element(0).object, 0u);
  EXPECT_EQ(ModelObject(0).node_count, 6);
  const char* order[] = {"root", "a", "b", "c", "b1", "b2"};
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(NodeName(0, k), order[k]) << k;
  EXPECT_EQ(Node(0, 2).children, ModelObject(0).root + 4 * 24u);
  EXPECT_EQ(Node(0, 2).child_count, 2);
  EXPECT_EQ(Node(0, 1).children, 0u);
  EXPECT_EQ(Node(0, 0).fade, 1.0f);
  const ModelNodeRecord& a = *GuestRecord<ModelNodeRecord>(Node(0, 1).record);
  EXPECT_EQ(a.sprite_id, 77) << "flag 0x2: no lookup";
  EXPECT_EQ(a.flags, kNodeNoSprite | kNodeBuilt);
  EXPECT_EQ(work_->node_matrix_count, 2);
  EXPECT_NE(work_->node_matrices, 0u);
  // The two parts together are 0x178000: the class bits 0x118000 and the further bits 0x60000.
  EXPECT_EQ(ModelObject(0).flags, 0x118000u | 0x60000u);
  ASSERT_NE(ModelObject(0).instance, 0u);
  const scene::ModelInstance& instance = *GuestRecord<scene::ModelInstance>(ModelObject(0).instance);
  EXPECT_EQ(instance.type, 1);
  EXPECT_EQ(instance.index, 2);
  EXPECT_EQ(ModelObject(1).flags, 0x100000u) << "class 25: no instance";
  EXPECT_EQ(ModelObject(1).instance, 0u);
  // The ordinal counts the models whose flags hold 0x100000, in element order from 1; the third
  // model has flags 0 and is left out, so the count ends at 2.
  EXPECT_EQ(ModelObject(0).list_ordinal, 1) << "class bits 0x118000 hold 0x100000";
  EXPECT_EQ(ModelObject(1).list_ordinal, 2);
  EXPECT_EQ(work_->special_model_count, 2);
  EXPECT_EQ(ModelObject(2).flags, 0u);
  RequestSceneLayerStop();
  Step();
  EXPECT_EQ(work_->node_matrices, 0u);
  EXPECT_EQ(work_->elements, 0u);
}

TEST_F(SceneBuildTest, AModelWithoutNodesHasNoObject) {
  SceneLayerSpec spec;
  LayerElementSpec empty;
  empty.kind = 1;
  spec.elements = {empty};
  Build(spec);
  EXPECT_EQ(Element(0).object, 0u);
}

// The root takes the first of the two entries and leaves one, too few for its three children. They
// are dropped as a group, so the child count is 0 and not 1, while node_count stays at the
// declared 2.
TEST_F(SceneBuildTest, ImageDataWithMoreNodesThanItsCountStopsAtTheArraysEnd) {
  LayerNodeSpec root = Named("r");
  root.children = {Named("a"), Named("b"), Named("c")};
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", root)};
  spec.elements[0].node_count = 2;
  const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
  // The checker does refuse these bytes, which is why the test writes, copies and converts them
  // step by step: the build has to cope without that check.
  EXPECT_FALSE(CheckSceneLayerFile(bytes.data(), static_cast<uint32_t>(bytes.size())).ok);
  const uint32_t block = InGuest(bytes);
  ConvertSceneLayerFile(block);  // image data is not checked
  SetImageMode(kMode, block);
  SetSceneLayerMode(kMode);
  Step();
  ASSERT_NE(Element(0).object, 0u);
  EXPECT_EQ(ModelObject(0).node_count, 2);
  EXPECT_EQ(Node(0, 0).child_count, 0) << "the children that do not fit are left out";
}

// The three elements differ in one thing each: a known rig name, the same with the disabled flag,
// and a name no rig has, which falls back to rig 0 and still makes a figure.
TEST_F(SceneBuildTest, FiguresTakeTheirRigAndADisabledOneKeepsItsObject) {
  SceneLayerSpec spec;
  LayerElementSpec shown;
  shown.kind = 2;
  shown.figure_name = "rig_demo_b";
  shown.chain = {tools::LayerFigureNodeSpec{}};
  LayerElementSpec hidden = shown;
  hidden.chain_flags = kFigureStartsDisabled;
  LayerElementSpec unknown = shown;
  unknown.figure_name = "none";
  spec.elements = {shown, hidden, unknown};
  Build(spec);
  const FigureElementObject& a = *GuestRecord<FigureElementObject>(Element(0).object);
  EXPECT_EQ(a.rig_index, 1);
  EXPECT_EQ(a.flags, 1u);
  ASSERT_NE(a.figure, 0u);
  const figures::SpriteRig& rig = figures::SpriteRigAt(a.figure);
  EXPECT_EQ(rig.kind, 1u);
  EXPECT_EQ(rig.sprite_set, 1u);
  // Masking with both bits and comparing with one checks two things at once: request-driven is on
  // and culling is off.
  EXPECT_EQ(rig.flags & (figures::kSpriteRigRequestDriven | figures::kSpriteRigCullOffScreen),
            figures::kSpriteRigRequestDriven) << "request mode, no culling";
  EXPECT_EQ(a.motion[3], -1);
  EXPECT_EQ(Element(0).flags, kElementEnabled | kElementRunsHalted | kElementPackageRequested);
  const FigureElementObject& b = *GuestRecord<FigureElementObject>(Element(1).object);
  EXPECT_EQ(b.flags, 0u);
  EXPECT_EQ(b.figure, 0u);
  // The chain is set even without a figure, so the disabled element keeps its link to its node
  // data.
  EXPECT_EQ(b.chain, Element(1).kind_data);
  EXPECT_EQ(Element(1).flags, kElementRunsHalted | kElementPackageRequested) << "disabled, its package still asked for";
  const FigureElementObject& c = *GuestRecord<FigureElementObject>(Element(2).object);
  EXPECT_EQ(c.rig_index, 0) << "no such rig";
  ASSERT_NE(c.figure, 0u);
  EXPECT_EQ(figures::SpriteRigAt(c.figure).kind, 0u);
  // The addresses are copied out now because the objects that hold them are not to be read after
  // the stop.
  const uint32_t figures_made[] = {a.figure, c.figure};
  RequestSceneLayerStop();
  Step();
  for (uint32_t figure : figures_made) {
    EXPECT_EQ(figures::SpriteRigAt(figure).in_use, 0u) << "released";
    // The pose entry is reached through the rig already released, so this relies on the release
    // leaving pose_entry in place.
    EXPECT_EQ(figures::RigPoseEntryAt(figures::SpriteRigAt(figure).pose_entry).flags & figures::kRigPoseInUse, 0u);
  }
}

TEST_F(SceneBuildTest, TheSpriteTableNamesEachSpriteOrMinusOne) {
  SceneLayerSpec spec;
  spec.sprites = {{"no_such_sprite", {}, {}}, {"nor_this", {}, {}}};
  SetImageMode(kMode, Converted(spec));
  SetSceneLayerMode(kMode);
  // The flag has to be set before the step, since the table is made in the build.
  work_->flags = work_->flags | kLayerHasSpriteTable;
  Step();
  ASSERT_EQ(work_->sprite_count, 2);
  EXPECT_EQ(GuestRecord<SceneSpriteRecord>(work_->sprite_table)->sprite_id, -1);
  RequestSceneLayerStop();
  Step();
  EXPECT_EQ(work_->sprite_table, 0u);
  EXPECT_EQ(work_->sprite_count, 0);
}

// It takes two updates: the first finds no block and goes to the stop state with no elements, the
// second carries out the stop and ends idle.
TEST_F(SceneBuildTest, AModeWithoutDataStopsWithoutElements) {
  SetImageMode(kMode, 0);
  SetSceneLayerMode(kMode);
  Step();
  EXPECT_EQ(work_->state, kLayerStop);
  EXPECT_EQ(work_->element_count, 0);
  Step();
  EXPECT_EQ(work_->state, kLayerIdle);
}

TEST_F(SceneBuildTest, TheStopReleasesTheEffectRecordsObjects) {
  Build(SceneLayerSpec{});
  // Cleared after the build, so the log holds the stop's calls and the count of 2 is exact.
  effects::ClearLinkedObjectCalls();
  // The record sits inside work_ itself, not in memory the layer allocates, so this reference can
  // still be read after the stop.
  SceneEffectRecord& record = work_->effects[3];
  record.in_use = 1;
  record.kind = 32;
  const effects::test::TestEffectPool pool;
  record.handles[1] = pool.FakeObject(0);
  record.handles[2] = pool.FakeObject(1);
  RequestSceneLayerStop();
  Step();
  EXPECT_EQ(record.handles[1], 0u);
  EXPECT_EQ(record.handles[2], 0u);
  const auto calls = effects::GetLinkedObjectCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, effects::LinkedObjectCall::Kind::kMarkUsed);
  EXPECT_EQ(calls[1].kind, effects::LinkedObjectCall::Kind::kDetach);
}

// The child's id 0x12345 has the low half 0x2345, yet a search for 0x2345 misses it: the node's
// full id is compared with a 16-bit wanted one, so a node id above 0xFFFF cannot match.
TEST_F(SceneBuildTest, ANodesTransformIsFoundByItsSixteenBitId) {
  LayerNodeSpec root = Named("r", 1);
  root.translation = {1.0f, 0.0f, 0.0f};
  LayerNodeSpec child = Named("c", 0x12345);
  child.translation = {0.0f, 2.0f, 0.0f};
  root.children = {child};
  SceneLayerSpec spec;
  spec.elements = {ModelElement("", root)};
  Build(spec);
  const GuestPtr<ModelTreeNode> tree(ModelObject(0).root);
  GuestStackScratch out(64);
  // The fill marks the matrix as untouched: -1 still at [3] after the failed search shows that
  // nothing was written, and the later hit puts the root's x translation there.
  for (int k = 0; k < 16; ++k) out.as<be_f32>()[k] = -1.0f;
  // Under the identity the found transform is the root's own, so [3] is exactly 1; the pop below
  // restores the matrix stack.
  math::MatrixPushIdentity();
  EXPECT_EQ(FindModelNodeTransform(tree, 0x2345, GuestPtr<be_f32>(out.address())), 0u) << "node ids are cut to 16 bits";
  EXPECT_EQ(out.as<be_f32>()[3], -1.0f) << "out unwritten";
  EXPECT_EQ(FindModelNodeTransform(tree, 1, GuestPtr<be_f32>(out.address())), tree.address());
  EXPECT_EQ(out.as<be_f32>()[3], 1.0f);
  math::MatrixPop();
}

TEST_F(SceneBuildTest, TheStopHandsATaggedModelsPoseToItsRegistryEntry) {
  // Both ids have the low half 1. The first can be found by a 16-bit search and the second cannot,
  // which separates the root's part from the others: parts 1 and 2 are written in both passes.
  for (const uint32_t root_id : {1u, 0x10001u}) {
    SCOPED_TRACE(root_id);
    korvend::test::ModelRegistryStage registry;
    tools::StageModelSpec stage_model;
    tools::StageNodeSpec stage_root;
    stage_root.children.resize(4);
    stage_model.groups[0] = {0.0f, 10.0f, {stage_root}};
    ASSERT_EQ(registry.LoadBank(1, {stage_model}), 1u);
    models::ModelPlacement placement{};
    placement.key = 0x01000000;
    placement.tag = 0x54414731;
    const uint32_t key = models::CreateModelEntry(placement);
    ASSERT_NE(key, 0u);
    // Three vectors of three floats, 12 bytes each: position at 0, rotation at 12, scale at 24.
    GuestStackScratch pose(36);
    const GuestPtr<be_f32> position(pose.address()), rotation(pose.address() + 12), scale(pose.address() + 24);
    ASSERT_EQ(models::GetModelPartTransform(key, 0, position, rotation, scale), 1u);
    // Kept for the pass whose root is not found, where part 0 must come through the stop
    // unchanged.
    const float before = position.get()[0];

    LayerNodeSpec root = Named("r", root_id);
    root.translation = {1.0f, 2.0f, 3.0f};
    LayerNodeSpec child = Named("c", 2);
    child.translation = {7.0f, 8.0f, 9.0f};
    root.children = {child};
    SceneLayerSpec spec;
    spec.elements = {ModelElement("", root)};
    Build(spec);
    // Index 3 is the x translation, so the root's world x is 10 + 1 = 11 while y stays 2. The
    // child's part takes no such shift, as its pose is local.
    work_->base_matrix[3] = 10.0f;  // the layer moves the root
    const uint32_t tags = ui::AllocGameMemoryZeroed(16, 0);
    // The tag ties the layer to the entry made above: it equals the placement's tag, and it has to
    // be in the list before the stop hands over the pose.
    GuestRecord<be_u32>(tags)[0] = placement.tag;
    work_->model_tag_list = tags;
    RequestSceneLayerStop();
    Step();
    ASSERT_EQ(models::GetModelPartTransform(key, 0, position, rotation, scale), 1u);
    if (root_id == 1u) {
      EXPECT_EQ(position.get()[0], 11.0f) << "part 0: the root's world placement";
      EXPECT_EQ(position.get()[1], 2.0f);
    } else {
      EXPECT_EQ(position.get()[0], before) << "a root id above 16 bits finds no transform: part 0 is kept";
    }
    ASSERT_EQ(models::GetModelPartTransform(key, 1, position, rotation, scale), 1u);
    EXPECT_EQ(position.get()[0], 0.0f) << "part 1 is cleared";
    ASSERT_EQ(models::GetModelPartTransform(key, 2, position, rotation, scale), 1u);
    // Parts run one ahead of the nodes after the root: the root goes to part 0, part 1 is cleared,
    // and node 1 goes to part 2.
    EXPECT_EQ(position.get()[2], 9.0f) << "node 1's local pose goes to part 2";
  }
}

// Searches over a hand-made tree: root "body" with children "arm_l" (child
// "hand_l") and an unnamed node (child "arm_r", flag 0x2).
class ModelNodeSearchTest : public SceneLayerTest {
 protected:
  void SetUp() override {
    SceneLayerTest::SetUp();
    // One zeroed block holds the whole tree: 24-byte nodes from 0, 68-byte records from 1024 and
    // the text from 2048. Five nodes end at 120 and five records at 1364, so the areas do not
    // meet.
    block_ = ui::AllocGameMemory(4096, 0);
    std::memset(GuestRecord<uint8_t>(block_), 0, 4096);
    // The last two arguments are the child count and the index of the first child. Siblings must
    // have adjacent indices: the root's two children are nodes 1 and 2.
    MakeNode(0, "body", 0, 2, 1);
    MakeNode(1, "arm_l", 0, 1, 3);
    // The name address is 0 here, so both searches must pass over a node without a name and still
    // go down to its child.
    MakeNode(2, nullptr, 0, 1, 4);
    MakeNode(3, "hand_l", 0, 0, 0);
    MakeNode(4, "arm_r", kNodeNoSprite, 0, 0);
  }
  uint32_t NodeAt(int k) const { return block_ + 24u * static_cast<uint32_t>(k); }
  // Each call appends the string with its end byte and returns its guest address; nothing is
  // reused, so earlier addresses stay good. The strings of one test must fit in the block's last
  // 2048 bytes.
  uint32_t Text(const char* s) {
    const uint32_t at = block_ + 2048u + text_;
    std::memcpy(GuestRecord<char>(at), s, std::strlen(s) + 1);
    text_ += static_cast<uint32_t>(std::strlen(s)) + 1;
    return at;
  }
  void MakeNode(int k, const char* name, uint32_t flags, int32_t children, int first) {
    const uint32_t record = block_ + 1024u + 68u * static_cast<uint32_t>(k);
    ModelNodeRecord& r = *GuestRecord<ModelNodeRecord>(record);
    r.flags = flags;
    r.name = name != nullptr ? Text(name) : 0u;
    ModelTreeNode& n = *GuestRecord<ModelTreeNode>(NodeAt(k));
    n.record = record;
    n.child_count = children;
    n.children = children > 0 ? NodeAt(first) : 0u;
  }
  uint32_t block_ = 0;
  uint32_t text_ = 0;
};

// Pre-order visits nodes 0, 1, 3, 2, 4. That is why "_l" finds arm_l before hand_l, and why arm_r,
// under the unnamed node, comes last.
TEST_F(ModelNodeSearchTest, SuffixAndNameSearchesGoInPreOrder) {
  const GuestPtr<ModelTreeNode> root(NodeAt(0));
  struct Suffix {
    const char* suffix;
    int32_t length;
    int node;  // -1: none
  };
  // The length is taken as given, not measured: "_l" with 3 is held against the tail "m_l" and
  // "m_l" with 2 against "_l", so both miss. "body_x" is longer than "body", and length 0 matches
  // the root at once.
  const Suffix suffixes[] = {{"", 0, 0},    {"_l", 2, 1},      {"_r", 2, 4},     {"and_l", 5, 3},
                             {"_l", 3, -1}, {"body_x", 6, -1}, {"hand_l", 6, 3}, {"m_l", 2, -1}};
  for (const Suffix& s : suffixes) {
    SCOPED_TRACE(s.suffix);
    const uint32_t found = FindModelNodeBySuffix(root, Text(s.suffix), s.length);
    EXPECT_EQ(found, s.node < 0 ? 0u : NodeAt(s.node));
  }
  struct Name {
    const char* name;
    uint32_t mask;
    int node;
  };
  // A mask of 0 accepts any flags; otherwise the node must have the flag too, so arm_l with flags
  // 0 is refused under the mask. Names are compared with case.
  const Name names[] = {
      {"arm_r", 0, 4}, {"arm_r", kNodeNoSprite, 4}, {"arm_l", kNodeNoSprite, -1}, {"Arm_l", 0, -1}, {"hand_l", 0, 3}};
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(FindModelNodeByName(root, Text(n.name), n.mask), n.node < 0 ? 0u : NodeAt(n.node));
  }
  // Done last because it cuts the tree: the root does not match by name and its children are no
  // longer visited.
  GuestRecord<ModelTreeNode>(NodeAt(0))->child_count = -1;
  EXPECT_EQ(FindModelNodeByName(root, Text("arm_l"), 0), 0u) << "a negative count ends the branch";
  EXPECT_EQ(FindModelNodeBySuffix(GuestPtr<ModelTreeNode>(), Text(""), 0), 0u);
}

// These tests build a layer, then change curve keys or camera fields in place and call
// UpdateLayerCamera directly, so each call is one camera update without the rest of a layer step.
class LayerCameraTest : public SceneBuildTest {
 protected:
  // The key value of channel `k` of camera element `e`.
  be_f32& Key(int32_t e, int k) {
    const CameraEntry& camera = *GuestRecord<CameraEntry>(Element(e).kind_data);
    // Channels are 8 bytes apart. The first key is returned as a reference into guest memory, so
    // an assignment changes what the next camera update evaluates.
    const tasks::KeyCurve& channel = *GuestRecord<tasks::KeyCurve>(camera.channels + 8u * static_cast<uint32_t>(k));
    return GuestRecord<tasks::CurveKey>(channel.keys.address())->value;
  }
};

TEST_F(LayerCameraTest, ALayerWithoutCamerasLeavesTheViewsAlone) {
  Build(SceneLayerSpec{});
  const auto before = Bytes();
  UpdateLayerCamera(work_);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(LayerCameraTest, ALayerWithoutAFreeViewLeavesTheViewsAlone) {
  // Takes every free view; 255 is the answer when none is left. The layer is then initialised
  // again so that it gets 255 itself.
  while (views::OpenView(-1) != 255) {
  }
  SceneLayerInit(work_);
  ASSERT_EQ(work_->view_id, 255);
  SceneLayerSpec spec;
  spec.elements = {CameraElement(1)};
  SetImageMode(kMode, Converted(spec));
  SetSceneLayerMode(kMode);
  // Taken once the views are used up, so the comparison at the end covers the run, the stop and
  // the exit, and not the opening of the views.
  const auto before = Bytes();
  Step(3);
  EXPECT_EQ(work_->state, kLayerRunning);
  EXPECT_NE(work_->current_camera, 0u) << "the camera still runs";
  RequestSceneLayerStop();
  Step();
  SceneLayerExit(work_);
  EXPECT_EQ(Bytes(), before) << "no view call reached the table";
}

TEST_F(LayerCameraTest, AJumpByMoreThanTheFieldOfViewOrARollCutsForOneUpdate) {
  SceneLayerSpec spec;
  spec.elements = {CameraElement(1), CameraElement(2)};
  Build(spec);  // the set-up forces a cut, which the first run's camera update takes
  EXPECT_NE(work_->camera_flags & kCameraCut, 0u) << "the forced cut";
  EXPECT_EQ(work_->camera_flags & kCameraForcedCut, 0u);
  // A cut lasts one update because each update compares with the one before: with nothing moved
  // since, the flag goes off again. The same holds after the swing below.
  UpdateLayerCamera(work_);
  EXPECT_EQ(work_->camera_flags & kCameraCut, 0u) << "a still camera";
  Key(0, 3) = 500.0f;  // the target swings far to the side
  UpdateLayerCamera(work_);
  EXPECT_NE(work_->camera_flags & kCameraCut, 0u) << "by angle";
  UpdateLayerCamera(work_);
  EXPECT_EQ(work_->camera_flags & kCameraCut, 0u);
  Key(0, 6) = 1.0f;  // a roll above the cut roll
  UpdateLayerCamera(work_);
  EXPECT_NE(work_->camera_flags & kCameraCut, 0u) << "by roll";
  // The change counts, not the roll itself: 1.1 is larger than the roll that just cut, but it is
  // 0.1 from the last update, where the first step was 1.0.
  Key(0, 6) = 1.1f;
  UpdateLayerCamera(work_);
  EXPECT_EQ(work_->camera_flags & kCameraCut, 0u) << "a small roll";
}

TEST_F(LayerCameraTest, APreferredIdNoCameraHasFallsBackToIdOneOrKeepsTheCamera) {
  SceneLayerSpec spec;
  spec.elements = {CameraElement(2), CameraElement(1)};
  Build(spec);
  work_->preferred_camera = 9;
  // Put on camera 2 by hand because the build already chose id 1; otherwise the fallback could not
  // be told from no change.
  work_->current_camera = Element(0).kind_data;
  UpdateLayerCamera(work_);
  EXPECT_EQ(CurrentCameraId(), 1);
  // Renaming the camera leaves ids 2 and 3, so neither the preferred 9 nor the fallback 1 exists.
  GuestRecord<CameraEntry>(Element(1).kind_data)->camera_id = 3;
  work_->current_camera = Element(0).kind_data;
  UpdateLayerCamera(work_);
  EXPECT_EQ(CurrentCameraId(), 2) << "neither: the camera stays";
}

TEST_F(LayerCameraTest, ASecondaryCameraAddsItsRollUnlessItIsTheCurrentOne) {
  SceneLayerSpec spec;
  spec.elements = {CameraElement(1), CameraElement(2)};
  Build(spec);
  // Gives the secondary camera a roll the current one lacks: 0.25 in the camera state would mean
  // that its evaluation had replaced the current camera's.
  Key(1, 6) = 0.25f;
  work_->secondary_request = 1;  // the current camera itself
  UpdateLayerCamera(work_);
  EXPECT_EQ(work_->secondary_camera, 1);
  // The request is used up by the update and goes back to -1, so it has to be set again for the
  // second case.
  EXPECT_EQ(work_->secondary_request, -1);
  EXPECT_EQ(CurrentCameraId(), 1);
  EXPECT_EQ(work_->camera_state.roll, 0.0f);
  work_->secondary_request = 2;
  UpdateLayerCamera(work_);
  EXPECT_EQ(CurrentCameraId(), 1) << "set back after the secondary's evaluation";
  EXPECT_EQ(work_->camera_state.roll, 0.0f) << "the state is the current camera's";
}

}  // namespace
}  // namespace korvend::stage::test
