// Waiting nodes activated after their frame-counted delays: what holds them
// (`ForceComplete`, the objective hold), the tracked node, the warnings for
// nodes at a view depth below the base value, the model instance and light
// entry; and the
// motion set-up's path point and scale.

#include "node_fixture.h"

#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/flow/ltet_records.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/node_activation.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_data_records.h"
#include "game/score/view_settings.h"
#include "game/scene/model_instance.h"
#include "game/views/view_table.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>

namespace korvend::nodes {
namespace {

using Vec3 = std::array<float, 3>;

// Builds waiting nodes from descriptors, runs activation passes over them and checks when each
// turns active and what activation fills in. Waiting() writes a descriptor and sets the node up
// from it; RunNodeActivationPass then stands for one frame, so the number of passes is the time a
// node has waited. The light entries live outside task 7 and are reset on both sides of a test,
// since one test here takes every dynamic entry.
class NodeActivationTest : public test::NodeFixture {
 protected:
  void TearDown() override {
    flow::ResetLtetEntries();
    NodeFixture::TearDown();
  }
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
    flow::ResetLtetEntries();
  }
  // A waiting node set up from a descriptor of its own.
  Task7Node& Waiting(uint8_t kind, uint32_t flags, int16_t delay = 0, const Vec3& at = {}) {
    const uint32_t d = core::OperatorNew(sizeof(NodeDescriptor));
    NodeDescriptor& D = *GuestRecord<NodeDescriptor>(d);
    D = NodeDescriptor{};
    D.kind = kind;
    D.flags = flags;
    // -1 stands for no sprite animation. The path-scale test relies on it: without an animation
    // the divisor is 0 and the scale comes out infinite.
    D.sprite_anim = -1;
    D.start_delay = delay;
    for (int i = 0; i < 3; ++i) D.position[i] = at[static_cast<size_t>(i)];
    Task7Node& n = *AddTask7Node(*work_);
    // The set-up reads the descriptor, so its fields must be filled before this call. The node
    // keeps the address, which a later test uses to reach the descriptor again.
    SetUpNodeFromDescriptor(*work_, n, d);
    return n;
  }
  static bool Active(const Task7Node& n) { return (n.flags & kNodeActive) != 0u; }
  static Vec3 V(const be_f32* v) { return {v[0], v[1], v[2]}; }

  NodeManagerWork* work_ = nullptr;
};

// Three passes use up the delay and leave the node waiting at 0; the fourth finds it spent and
// activates. A delay of n therefore takes n + 1 passes, and a delay of 0 activates on the first.
TEST_F(NodeActivationTest, ADelayOfThreeActivatesOnTheFourthPass) {
  Task7Node& n = Waiting(5, 0, 3);
  for (int pass = 1; pass <= 3; ++pass) {
    RunNodeActivationPass(*work_);
    EXPECT_FALSE(Active(n)) << pass;
  }
  EXPECT_EQ(float{n.start_delay}, 0.0f);
  RunNodeActivationPass(*work_);
  EXPECT_TRUE(Active(n));
  EXPECT_EQ(work_->activated_count, 1);
  EXPECT_EQ(float{n.hit_radius}, 2.0f);
  // The expected points come from the kind table itself, so a change to kind 5's entry does not
  // break the test.
  EXPECT_EQ(n.points, GuestRecord<NodeKindEntry>(GetTask7TableEntry(5))->lock_points);
  EXPECT_EQ(float{n.chain_object_scale}, 1.0f);
}

// One pass both records the tracked node and leaves it inactive, so a set `tracked_node` does not
// mean that the node is active.
TEST_F(NodeActivationTest, ForceCompleteHoldsActivationButTheTrackedNodeIsStillTaken) {
  Task7Node& tracked = Waiting(30, kDescriptorTracked);
  work_->manager_flags = kForceComplete;
  RunNodeActivationPass(*work_);
  EXPECT_FALSE(Active(tracked));
  EXPECT_EQ(work_->tracked_node, GuestPtrTo(&tracked).address());
  work_->manager_flags = 0u;
  RunNodeActivationPass(*work_);
  ASSERT_TRUE(Active(tracked));
  EXPECT_NE(tracked.flags & kNodeCarrying, 0u) << "a tracked kind 30";
  EXPECT_EQ(float{tracked.hit_radius}, 6.0f);
}

// The delay is 0, so three idle passes rule out the countdown as the cause. The hold is the
// untallied flag that set-up gives an objective node, and clearing it is enough to let the next
// pass activate the node.
TEST_F(NodeActivationTest, AnObjectiveNodeWaitsWhileHeld) {
  Task7Node& n = Waiting(5, kDescriptorObjective);
  for (int pass = 0; pass < 3; ++pass) RunNodeActivationPass(*work_);
  EXPECT_FALSE(Active(n)) << "0x8000 holds it";
  n.flags = n.flags & ~kNodeUntallied;
  RunNodeActivationPass(*work_);
  EXPECT_TRUE(Active(n));
}

TEST_F(NodeActivationTest, ModelInstancesAndLightEntries) {
  Task7Node& scoring = Waiting(35, 0);
  Task7Node& child = Waiting(34, 0);
  // The 7s are there to tell an untouched bounds value from one computed from a model, which this
  // node does not get.
  for (int i = 0; i < 4; ++i) child.bounds_offset[i] = 7.0f;
  RunNodeActivationPass(*work_);
  ASSERT_NE(scoring.model_instance, 0u);
  EXPECT_NE(GuestRecord<scene::ModelInstance>(scoring.model_instance)->flags & 0x800u, 0u) << "kind 35's flag";
  EXPECT_EQ(child.model_instance, 0u) << "no scoring flag, no model";
  EXPECT_EQ(V(child.bounds_offset), (Vec3{7, 7, 7}));
  EXPECT_EQ(float{child.size_factor}, 7.0f);
  EXPECT_GE(scoring.entry_id, static_cast<int32_t>(flow::kLtetFirstDynamicEntry));
  EXPECT_NE(child.entry_id, scoring.entry_id);

  // With every dynamic entry taken the node keeps 255.
  while (flow::AllocLtetEntry(1) != flow::kLtetNoEntry) {
  }
  // Running out of light entries does not hold a node back: it activates all the same.
  Task7Node& late = Waiting(5, 0);
  RunNodeActivationPass(*work_);
  EXPECT_TRUE(Active(late));
  EXPECT_EQ(late.entry_id, 255);
}

TEST_F(NodeActivationTest, ANodeActivatedAtANegativeViewDepthWarnsBySideAndReArmsTheCountdown) {
  // The overlay task has to exist first, because the cases below use its work area without a null
  // check.
  ASSERT_NE(camera::CreateOverlayEffectTask(0), 0u);
  score::SetViewSize(1280.0f, 720.0f);  // limit 1280 x 0.5 x 0.5 = 320 projected units
  views::ViewRecord& view = korvend::test::MakeCurrentView(0);
  // Elements 0, 5, 10 and 15 are 1, an identity matrix, so a node's view depth is simply its z.
  for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  view.proj_scale = 1.0f;
  view.centre_pixels[0] = 0.0f;  // the sides are taken about the centre
  view.centre_pixels[1] = 0.0f;
  struct Case {
    float x, z;
    std::array<int32_t, 4> overlays;  // the warnings the side draws from (0: none)
  };
  // Even divided by the depth of 10, an x of 5000 gives 500, past the limit of 320, while x 0
  // falls to neither side. The warning is drawn from four, so any of a side's four is accepted.
  for (const Case& c : {Case{-5000, -10, {0x55003340, 0x55003216, 0x55003344, 0x55003340}},
                        Case{5000, -10, {0x55003212, 0x5500333D, 0x55003214, 0x5500333F}},
                        Case{0, -10, {0x55003218, 0x55003347, 0x55013225, 0x55003349}}, Case{0, 10, {0, 0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
    // The cases share one overlay task. Without this reset the last warning would still be there,
    // and the case that expects none would fail.
    camera::FindOverlayEffectWork()->effect_id = 0;
    camera::FindOverlayEffectWork()->flags = 0u;
    camera::FindOverlayEffectWork()->phase = 0;
    // At 1 the countdown runs out with the one node this case activates, which triggers the depth
    // check. A warning sets it to somewhere from 10 to 15; with no warning it stays at 0.
    work_->offscreen_warning_countdown = 1;
    Waiting(5, 0, 0, {c.x, 0, c.z});
    RunNodeActivationPass(*work_);
    const int32_t shown = camera::FindOverlayEffectWork()->effect_id;
    EXPECT_NE(std::find(c.overlays.begin(), c.overlays.end(), shown), c.overlays.end()) << std::hex << shown;
    if (c.overlays[0] != 0) {
      EXPECT_GE(work_->offscreen_warning_countdown, 10);
      EXPECT_LE(work_->offscreen_warning_countdown, 15);
    } else {
      EXPECT_EQ(work_->offscreen_warning_countdown, 0) << "a positive depth: the next activation checks again";
    }
  }
}

TEST_F(NodeActivationTest, ThePathPointIsTheInverseStageFrameAppliedFusedAndThePathScale) {
  // A turned and moved stage frame.
  flow::gGameState->point_b[0] = 3.0f;
  flow::gGameState->point_b[2] = -40.0f;
  flow::gGameState->point_d[1] = 0.7f;
  // The points were changed by hand, so the flag has to be raised for the matrices to be rebuilt
  // from them.
  flow::gGameState->matrices_stale = 1;
  GuestStackScratch scratch(64);
  flow::GetGameInverseMatrix(GuestPtr<be_f32>(scratch.address()));
  float m[16];
  for (int i = 0; i < 16; ++i) m[i] = GuestPtr<be_f32>(scratch.address())[i];
  Task7Node& n = Waiting(5, 0, 0, {1.1f, -2.3f, 7.7f});
  RunNodeActivationPass(*work_);
  const float x = 1.1f, y = -2.3f, z = 7.7f;
  for (int r = 0; r < 3; ++r) {
    // The result is compared bit for bit, so the order counts: the z product is rounded first, y
    // and x are added fused, and the translation comes last as a plain addition. Any other
    // grouping can change the last bits.
    const float want = std::fmaf(m[r * 4], x, std::fmaf(m[r * 4 + 1], y, m[r * 4 + 2] * z)) + m[r * 4 + 3];
    EXPECT_EQ(std::bit_cast<uint32_t>(float{n.velocity[r]}), std::bit_cast<uint32_t>(want)) << r;
  }
  EXPECT_EQ(V(n.world_position), (Vec3{x, y, z}));
  EXPECT_TRUE(std::isinf(float{n.path_scale})) << "no sprite animation: |p| / 0, not " << float{n.path_scale};
  // The stage frame is put back and marked stale, so the second activation does not run with the
  // turned one.
  flow::gGameState->point_b[0] = 0.0f;
  flow::gGameState->point_b[2] = 0.0f;
  flow::gGameState->point_d[1] = 0.0f;
  flow::gGameState->matrices_stale = 1;

  const uint32_t d = n.descriptor;
  // The word holds the bits of the float 2.5. With the fixed-scale flag it is taken as the path
  // scale directly, without the division that gave infinity above.
  GuestRecord<NodeDescriptor>(d)->word_28 = std::bit_cast<uint32_t>(2.5f);
  GuestRecord<NodeDescriptor>(d)->flags = kDescriptorFixedPathScale;
  Task7Node& fixed = *AddTask7Node(*work_);
  SetUpNodeFromDescriptor(*work_, fixed, d);
  RunNodeActivationPass(*work_);
  EXPECT_EQ(float{fixed.path_scale}, 2.5f) << "descriptor flag 0x40";
}

}  // namespace
}  // namespace korvend::nodes
