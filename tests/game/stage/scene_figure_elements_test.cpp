// The figure elements with their chains and anchors, the scene's reference
// points, and the markers' lifetimes.

#include "game/math/matrix_stack.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/figure_element.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/marker_element.h"
#include "game/stage/scene_layer/reference_points.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/tasks/key_curve.h"
#include "tests/game/stage/scene_element_fixture.h"

#include <array>

namespace korvend::stage::test {
namespace {

using tools::LayerElementSpec;
using tools::LayerFigureNodeSpec;
using tools::LayerNodeSpec;
using tools::SceneLayerSpec;

// Lays out small scene layers from specs, runs one element's update directly and compares the
// guest records it leaves behind. Each test describes its elements with the builder functions,
// turns them into a loaded layer through Build, then changes fields of the shared work record or
// of the element's object before the next update. Results are read back through references into
// guest memory, so a write made by a test is what the following update sees. Figures, reference
// points and markers each have their own fixture over the same base, and each keeps the matrix
// stack balanced around its calls.
LayerFigureNodeSpec ChainNode(std::array<float, 3> at, int32_t follows = -1) {
  LayerFigureNodeSpec node;
  node.translation = at;
  node.follows = follows;
  return node;
}

// A chain_flags value of 3 puts the figure in hide group 3, which bit 3 of the work record's
// hide_group_mask governs. The default 0 belongs to no group.
LayerElementSpec FigureWith(std::vector<LayerFigureNodeSpec> chain, uint32_t chain_flags = 0) {
  LayerElementSpec e;
  e.kind = 2;
  e.figure_name = "rig";
  e.chain = std::move(chain);
  e.chain_flags = chain_flags;
  return e;
}

LayerElementSpec ModelAt(std::array<float, 3> at) {
  LayerElementSpec e;
  e.kind = 1;
  LayerNodeSpec root;
  root.name = "base";
  root.translation = at;
  // The slot is what lets a figure chain find this node's matrix. With -1 or an unusable number in
  // its place a reference to the node is dropped.
  root.matrix_slot = 0;
  e.root = root;
  return e;
}

class FigureElementTest : public SceneElementTest {
 protected:
  FigureElementObject& Figure(int32_t i) { return *GuestRecord<FigureElementObject>(Element(i).object); }
  figures::SpriteRig& FigureRig(int32_t i) { return Rig(Figure(i).figure); }
  // Returns a copy of the rig's flags, so a test compares the value as it stood after the last
  // update.
  uint32_t FigureWord(int32_t i) { return FigureRig(i).flags; }
  // One update of element i, its figure's requests cleared first.
  void Update(int32_t i) {
    // Clearing both request bits first means a bit found afterwards was set by this update and not
    // left from an earlier one. The other bits stay, so the group-hidden bit has to be cleared by
    // the update itself.
    FigureRig(i).flags = FigureWord(i) & ~(figures::kSpriteRigStepRequest | figures::kSpriteRigShowRequest);
    // The figure is placed relative to the stack top, so the layer's base matrix has to be there
    // for the call. The pop below restores the depth for the next update.
    math::MatrixPushLoad(math::MatrixPtr(work_.address() + offsetof(SceneLayerWork, base_matrix)));
    UpdateFigureElement(work_, ElementPtr(i));
    math::MatrixPop();
  }
  // Meaningful just after Update, which drops the request bit before it runs the element.
  int32_t LastShown(int32_t i) { return (FigureWord(i) & figures::kSpriteRigShowRequest) != 0u ? 1 : 0; }
  std::array<float, 3> Placed(int32_t i) {
    const FigureElementObject& f = Figure(i);
    // The placement is stored row by row with four floats to a row, so the translation is the last
    // float of each of the first three rows.
    return {f.placement[3], f.placement[7], f.placement[11]};
  }
};

TEST_F(FigureElementTest, VisibilityHidesOnlyBelowTheThresholdAndAlphaFollowsItsChannel) {
  LayerFigureNodeSpec node = ChainNode({1.0f, 2.0f, 3.0f});
  // Gives the node a set of channels without keys. The three filled in below take effect, while
  // the rest leave the node's own values alone.
  node.channels = tools::NodeChannels{};
  (*node.channels)[0] = Constant(4.0f);
  (*node.channels)[9] = Constant(0.5f);
  (*node.channels)[10] = Constant(0.25f);
  SceneLayerSpec spec;
  spec.elements = {FigureWith({node})};
  Build(spec);
  Update(0);
  EXPECT_EQ(LastShown(0), 1) << "a value equal to the threshold shows";
  // The channel at index 10 holds 0.25 and the rig ends with 1 - 0.25 = 0.75, so the channel works
  // as transparency.
  EXPECT_EQ(float{FigureRig(0).opacity}, 0.75f);
  // The channel replaces the stored x: 4 takes the place of 1, where adding would give 5. The y
  // and z of 2 and 3 stay, as their channels have no keys.
  EXPECT_EQ(Placed(0), (std::array<float, 3>{4.0f, 2.0f, 3.0f})) << "channel 1 written into the node";
  EXPECT_EQ(FigureWord(0) & figures::kSpriteRigStepRequest, figures::kSpriteRigStepRequest);
  EXPECT_EQ(float{FigureRig(0).placement[3]}, 4.0f);
  EXPECT_EQ(float{Entry(Figure(0).figure).placement[3]}, 4.0f) << "the pose entry's placement too";
  // Walks from the element to its chain header and first node for the address of the node's
  // curves. A curve record takes 8 bytes, so 9 * 8 below reaches the visibility channel.
  const uint32_t channels = GuestRecord<FigureNodeRecord>(GuestRecord<FigureChainHeader>(Element(0).kind_data)->first)->channels;
  // Changing the key in guest memory is enough, because the update evaluates the curve again each
  // time. 0.49 lies just under the threshold of 0.5 that showed the figure above.
  GuestRecord<tasks::CurveKey>(GuestRecord<tasks::KeyCurve>(channels + 9 * 8)->keys.address())->value = 0.49f;
  Update(0);
  EXPECT_EQ(LastShown(0), 0);
  EXPECT_EQ(Figure(0).flags & kFigureObjectShown, 0u);
}

TEST_F(FigureElementTest, AHideGroupHidesAVisibleFigureAndGroupZeroNever) {
  SceneLayerSpec spec;
  spec.elements = {FigureWith({ChainNode({})}, 3), FigureWith({ChainNode({})}, 0)};
  Build(spec);
  // Bit 0 is set as well, so the second figure proves that group 0 is exempt and not merely left
  // out of the mask.
  work_->hide_group_mask = 0xFFFFFFFFu;
  Update(0);
  EXPECT_EQ(LastShown(0), 0);
  EXPECT_EQ(FigureWord(0) & figures::kSpriteRigGroupHidden, figures::kSpriteRigGroupHidden);
  Update(1);
  EXPECT_EQ(LastShown(1), 1) << "group 0";
  // Leaves each group but 3 hidden. The first figure has to come back and lose its group-hidden
  // bit in the same update.
  work_->hide_group_mask = ~(1u << 3);
  Update(0);
  EXPECT_EQ(LastShown(0), 1);
  EXPECT_EQ(FigureWord(0) & figures::kSpriteRigGroupHidden, 0u);
}

TEST_F(FigureElementTest, AModelNodeReferenceRestartsTheChainFromItsMatrix) {
  // Follows the model node and also carries channels, so its own translation is applied on top of
  // the node's matrix: y 1 from the record and z 2 from the channel.
  LayerFigureNodeSpec own = ChainNode({0.0f, 1.0f, 0.0f}, 0);
  own.channels = tools::NodeChannels{};
  (*own.channels)[2] = Constant(2.0f);
  SceneLayerSpec spec;
  spec.elements = {ModelAt({10.0f, 0.0f, 0.0f}),
                   FigureWith({ChainNode({5.0f, 5.0f, 5.0f}), ChainNode({7.0f, 7.0f, 7.0f}, 0)}),
                   FigureWith({ChainNode({5.0f, 5.0f, 5.0f}), own, ChainNode({0.0f, 0.0f, 1.0f})})};
  Build(spec);
  math::MatrixPushIdentity();
  // The model has to be updated first, since this pass stores the node matrix that the two figure
  // updates below read.
  DispatchSceneElements(work_);
  math::MatrixPop();
  Update(1);
  // The reference throws away the 5s gathered before it, and the node's own 7s are not applied
  // either, which leaves the model's position.
  EXPECT_EQ(Placed(1), (std::array<float, 3>{10.0f, 0.0f, 0.0f})) << "without channels the node adds nothing";
  Update(2);
  // The restart gives (10, 0, 0), the node's own (0, 1, 2) makes it (10, 1, 2), and the last
  // node's z of 1 ends at (10, 1, 3).
  EXPECT_EQ(Placed(2), (std::array<float, 3>{10.0f, 1.0f, 3.0f})) << "with channels it adds its own after";
}

TEST_F(FigureElementTest, AReferenceToANodeWithoutAMatrixIsNoReference) {
  SceneLayerSpec spec;
  spec.elements = {ModelAt({10.0f, 0.0f, 0.0f}), FigureWith({ChainNode({1.0f, 0.0f, 0.0f}), ChainNode({2.0f, 0.0f, 0.0f}, 0)})};
  Build(spec);
  const uint32_t model_record = GuestRecord<ModelTreeNode>(GuestRecord<ModelElementObject>(Element(0).object)->root)->record;
  // One slot is negative and the other names no usable matrix. In both cases the chain carries on
  // as if nothing were followed, so x is 1 + 2 = 3 and not the model's 10.
  for (int32_t slot : {-1, 7}) {
    GuestRecord<ModelNodeRecord>(model_record)->matrix_slot = slot;
    Update(1);
    EXPECT_EQ(Placed(1), (std::array<float, 3>{3.0f, 0.0f, 0.0f})) << slot;
  }
  // The bad reference leaves a mark on the figure object, which is still there after both updates.
  EXPECT_EQ(Figure(1).flags & kFigureBadReferenceLogged, kFigureBadReferenceLogged);
}

TEST_F(FigureElementTest, TheAnchorIsRefreshedWhileItsCountdownRuns) {
  SceneLayerSpec spec;
  spec.elements = {FigureWith({ChainNode({})})};
  spec.points = {{0, {}, {10.0f, 0.0f, 5.0f}}};
  Build(spec);
  FigureElementObject& f = Figure(0);
  f.anchor_index = 0;
  // One is less than the step count of 2 set below, so the countdown has to stop at 0 and not run
  // on to -1. The anchor is still refreshed in the update that ends it.
  f.anchor_countdown = 1;
  work_->step_count = 2;
  Update(0);
  EXPECT_EQ(float{f.anchor[0]}, 10.0f);
  EXPECT_EQ(float{f.anchor[2]}, 5.0f);
  EXPECT_EQ(f.anchor_countdown, 0);
  // A value the reference point cannot give, so a refresh in the next update would show.
  f.anchor[0] = -1.0f;
  Update(0);
  EXPECT_EQ(float{f.anchor[0]}, -1.0f) << "the countdown ran out";
}

TEST_F(FigureElementTest, AHaltedLayerOnlyShowsTheFigureAgain) {
  SceneLayerSpec spec;
  spec.elements = {FigureWith({ChainNode({1.0f, 0.0f, 0.0f})})};
  Build(spec);
  work_->flags = work_->flags | kLayerHalted;
  const float opacity = FigureRig(0).opacity;
  // Differs from what the build left, so an update that went on to set the opacity would overwrite
  // it.
  FigureRig(0).opacity = 0.5f;
  Update(0);
  EXPECT_EQ(FigureWord(0) & (figures::kSpriteRigStepRequest | figures::kSpriteRigShowRequest),
            figures::kSpriteRigShowRequest) << "a show without a step";
  EXPECT_EQ(float{FigureRig(0).opacity}, 0.5f) << "nothing else is set";
  FigureRig(0).opacity = opacity;
  // With the object's flags cleared the halted layer has no shown figure to repeat, and neither
  // request bit may appear.
  Figure(0).flags = 0;
  Update(0);
  EXPECT_EQ(FigureWord(0) & (figures::kSpriteRigStepRequest | figures::kSpriteRigShowRequest), 0u);
}

class ReferencePointTest : public SceneElementTest {
 protected:
  void SetUp() override {
    SceneElementTest::SetUp();
    SceneLayerSpec spec;
    spec.elements = {tools::LayerElementSpec{}};
    // The points cover a fixed position, three position channels of which the middle one has no
    // keys, and six channels that add three angles.
    spec.points = {{0, {}, {1.0f, 2.0f, 3.0f}},
                   {1, {Constant(4.0f), {}, Constant(6.0f)}, {}},
                   {1, {Constant(1.0f), Constant(1.0f), Constant(1.0f), Constant(0.1f), Constant(0.2f), Constant(0.3f)}, {}}};
    Build(spec);
    work_->channel_time = 5.0f;
    // Room for six floats, the position in the first 12 bytes and the angles in the last 12. Tests
    // do not clear it between calls, so angles that stay zero were not written.
    out_ = InGuest(std::vector<uint8_t>(24, 0));
  }
  uint32_t Get(int32_t index, bool angles) {
    return GetSceneReferencePoint(work_, index, GuestPtr<be_f32>(out_), angles ? GuestPtr<be_f32>(out_ + 12) : GuestPtr<be_f32>());
  }
  std::array<float, 6> Out() {
    const be_f32* f = GuestRecord<be_f32>(out_);
    return {f[0], f[1], f[2], f[3], f[4], f[5]};
  }
  uint32_t out_ = 0;
};

TEST_F(ReferencePointTest, PointsComeInTheStackTopsSpaceWithAnglesOnlyForSixChannels) {
  math::MatrixPushIdentity();
  // Moves the points by 10 in x: the fixed point's 1 becomes 11 and the animated one's 4 becomes
  // 14. The angles are handed out without this transform.
  math::MatrixTranslate(10.0f, 0.0f, 0.0f);
  EXPECT_EQ(Get(0, true), 1u);
  EXPECT_EQ(Out(), (std::array<float, 6>{11.0f, 2.0f, 3.0f, 0, 0, 0})) << "fixed: no angles";
  EXPECT_EQ(Get(1, true), 1u);
  EXPECT_EQ(Out(), (std::array<float, 6>{14.0f, 0.0f, 6.0f, 0, 0, 0})) << "three channels, one without keys";
  EXPECT_EQ(Get(2, false), 1u);
  EXPECT_EQ(Out(), (std::array<float, 6>{11.0f, 1.0f, 1.0f, 0, 0, 0})) << "no angles pointer";
  EXPECT_EQ(Get(2, true), 1u);
  EXPECT_EQ(Out(), (std::array<float, 6>{11.0f, 1.0f, 1.0f, 0.1f, 0.2f, 0.3f})) << "angles not moved";
  math::MatrixPop();
}

TEST_F(ReferencePointTest, IndicesOutsideTheTableAndANegativeCountServeNothing) {
  // The table holds three points, so 3 is the first index past its end.
  EXPECT_EQ(Get(3, true), 0u);
  EXPECT_EQ(Get(-1, true), 0u);
  EXPECT_EQ(GetSceneReferencePoint(work_, 0, GuestPtr<be_f32>(), GuestPtr<be_f32>()), 0u);
  const uint32_t tables = GuestRecord<LayerFileHeader>(work_->data_file)->tables;
  // The count has to be compared as a signed number. Read as unsigned, -2 would be a huge count
  // and index 0 would pass.
  GuestRecord<TableBlock>(tables)->point_count = -2;
  EXPECT_EQ(Get(0, true), 0u);
  EXPECT_EQ(Out(), (std::array<float, 6>{}));
  // The count is put back so that the refusal below comes from the kind alone, 2 being neither the
  // fixed nor the animated kind.
  GuestRecord<TableBlock>(tables)->point_count = 3;
  GuestRecord<ReferencePointEntry>(GuestRecord<TableBlock>(tables)->points)->kind = 2;
  EXPECT_EQ(Get(0, true), 0u);
}

class MarkerElementTest : public SceneElementTest {
 protected:
  MarkerElementObject& Marker() { return *GuestRecord<MarkerElementObject>(Element(0).object); }
  void Update() {
    math::MatrixPushIdentity();
    UpdateMarkerElement(work_, ElementPtr(0));
    math::MatrixPop();
  }
};

TEST_F(MarkerElementTest, AMarkerLivesItsLifetimeInStepsAndCanBeStartedAgain) {
  LayerElementSpec marker;
  marker.kind = 11;
  marker.chain = {ChainNode({1.0f, 2.0f, 3.0f})};
  SceneLayerSpec spec;
  spec.elements = {marker};
  Build(spec);
  work_->step = 1.0f;
  // The start request is consumed by the first update, which already takes one step off the
  // lifetime: 3 becomes 2, then 1, and the third update reaches 0 and clears the flags.
  Marker().flags = kMarkerStartRequested;
  Marker().lifetime = 3.0f;
  Update();
  EXPECT_EQ(Marker().flags, kMarkerActive);
  EXPECT_EQ(float{Marker().lifetime}, 2.0f);
  Update();
  EXPECT_EQ(float{Marker().lifetime}, 1.0f);
  Update();
  EXPECT_EQ(Marker().flags, 0u) << "destroyed in the third update";
  EXPECT_EQ(float{Marker().lifetime}, 0.0f);
  // Destruction belongs to the update in which the lifetime runs out. A lifetime that is already 0
  // does not trigger it again.
  Marker().flags = kMarkerActive;
  Update();
  EXPECT_EQ(Marker().flags, kMarkerActive) << "an active marker without lifetime is left as it is";
  // A start request on a marker that is already active is accepted too: the request bit goes and
  // the new lifetime of 5 drops to 4 in the same update.
  Marker().flags = kMarkerActive | kMarkerStartRequested;
  Marker().lifetime = 5.0f;
  Update();
  EXPECT_EQ(Marker().flags, kMarkerActive);
  EXPECT_EQ(float{Marker().lifetime}, 4.0f);
}

}  // namespace
}  // namespace korvend::stage::test
