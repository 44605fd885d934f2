// Type 24's mount frame, its camera-facing copy and the two sprite levels.

#include "game/math/matrix_stack.h"
#include "game/views/view_values.h"
#include "game/views/view_table.h"
#include "game/scene/facing_pose_matrices.h"
#include "game/scene/model_mount_matrix.h"
#include "tests/game/scene/pose_step_fixture.h"

#include <array>
#include <cmath>

namespace korvend::scene::test {
namespace {

// Each test sets up an instance, its owner and view 0's camera, calls UpdateFacingPoseMatrices and
// reads two matrices and two levels back from the instance's type area. SetUp gives the instance
// type 24 and a one-node model at (1, 2, 3) under an identity owner, so expected positions can be
// worked out by hand. The view table is shared state: it is saved before the tests point its
// default view at view 0, and put back afterwards.
class FacingPoseTest : public PoseStepFixture {
 protected:
  void SetUp() override {
    PoseStepFixture::SetUp();
    math::ConstructMatrixStack();
    saved_views_ = *views::gViewTable;
    views::gViewTable->default_view = GuestPtrTo(&views::gViewTable->views[0]);
    Instance().type = 24;
    Instance().model = GuestPtr<SpriteModel>{WriteModel(kMountNodeId)};
    SetOwnerTranslation(0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    *views::gViewTable = saved_views_;
    PoseStepFixture::TearDown();
  }

  // A model whose mode-0 list holds one node (`id`, at 1, 2, 3, no turn).
  uint32_t WriteModel(uint32_t id) const {
    const uint32_t at = Scratch();
    SpriteModel& model = *GuestRecord<SpriteModel>(at);
    // The node list sits directly behind the model record in the same scratch block, and the entry
    // after the single node carries the end marker that closes the list.
    model.lists[0] = at + sizeof(SpriteModel);
    SpriteModelNode* nodes = GuestRecord<SpriteModelNode>(model.lists[0]);
    nodes[0].node_id = id;
    for (int i = 0; i < 3; ++i) nodes[0].translation[i] = static_cast<float>(i + 1);
    nodes[1].element = kSpriteModelNodeListEnd;
    return at;
  }
  void SetOwnerTranslation(float x, float y, float z) const {
    // Indices 0, 5, 10 and 15 are the diagonal, which gives an identity; the translation goes into
    // the fourth column at 3, 7 and 11, where Translation reads it.
    for (int i = 0; i < 16; ++i) Owner().matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    Owner().matrix[3] = x;
    Owner().matrix[7] = y;
    Owner().matrix[11] = z;
  }
  static void SetCamera(float x, float y, float z) {
    be_f32* position = views::gViewTable->views[0].position;
    position[0] = x;
    position[1] = y;
    position[2] = z;
  }
  // An owner list whose node 49 moves it by (10, 0, 0).
  void WriteOwnerMount() const {
    NodeOverride* list = OwnerList();
    list[0].node_id = static_cast<int32_t>(kMountNodeId);
    list[0].flags = kNodeOverrideTranslate;
    list[0].translation[0] = 10.0f;
    list[1].node_id = -1;
  }
  ModelType24Area& Area() const { return TypeArea<ModelType24Area>(Instance()); }
  static std::array<float, 3> Translation(const be_f32* m) { return {m[3], m[7], m[11]}; }

  views::ViewTable saved_views_{};
};

// The owner list is present for both calls, so only the flag can explain the change. With it, x
// becomes 1 + 10 = 11 while y and z keep the model node's values. The stack count must match the
// one saved in SetUp, so pushes and pops have to balance.
TEST_F(FacingPoseTest, MountFrameUsesOwnerListOnlyWithItsFlag) {
  WriteOwnerMount();
  SetCamera(1.0f, 2.0f, -2.0f);
  UpdateFacingPoseMatrices(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Translation(Area().mount_matrix), (std::array<float, 3>{1.0f, 2.0f, 3.0f}));

  Instance().flags = kModelOwnerOverrides;
  UpdateFacingPoseMatrices(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Translation(Area().mount_matrix), (std::array<float, 3>{11.0f, 2.0f, 3.0f}));
  EXPECT_EQ(views::gViewTable->stack_count, saved_views_.stack_count);
}

TEST_F(FacingPoseTest, WithoutNode49BothFramesAreTheOwnerMatrix) {
  SetOwnerTranslation(5.0f, 6.0f, 7.0f);
  struct Case {
    const char* name;
    uint32_t model_node;
    uint32_t flags;
  };
  // In the second case the model does have the node, yet the result must be the plain owner matrix
  // at (5, 6, 7), not (6, 8, 10): a flag without a list does not fall back to the model's node.
  const Case cases[] = {{"no model node 49", 48, 0}, {"owner flag without a list", kMountNodeId, kModelOwnerOverrides}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance().model = GuestPtr<SpriteModel>{WriteModel(c.model_node)};
    Instance().flags = c.flags;
    // Cleared so that the 1.0 checked below must come from this call and not from the case before.
    Area().mount_level = 0.0f;
    UpdateFacingPoseMatrices(InstancePtr(), OwnerPtr());
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(Area().mount_matrix[i], Owner().matrix[i]) << i;
      EXPECT_EQ(Area().facing_matrix[i], Owner().matrix[i]) << i;
    }
    EXPECT_EQ(Area().mount_level, 1.0f);
    EXPECT_EQ(Area().facing_level, 1.0f);
  }
}

TEST_F(FacingPoseTest, FacingLevelFromTheCameraSide) {
  struct Case {
    const char* name;
    float camera[3];  // the node sits at (1, 2, 3), unturned
    float level;
  };
  // The level is the negated Z part of the unit direction from node to camera, held at zero from
  // below. For the slanted case the direction is (3, 0, -4) with length 5, giving 4 / 5 = 0.8; on
  // the +Z side it would be -1 and becomes 0.
  const Case cases[] = {
      {"+Z side", {1.0f, 2.0f, 8.0f}, 0.0f},
      {"-Z side", {1.0f, 2.0f, -2.0f}, 1.0f},
      {"slanted, length irrelevant", {4.0f, 2.0f, -1.0f}, 0.8f},
      {"level with the node", {4.0f, 2.0f, 3.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCamera(c.camera[0], c.camera[1], c.camera[2]);
    UpdateFacingPoseMatrices(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Area().mount_level, 1.0f);
    EXPECT_EQ(Area().facing_level, c.level);
  }
}

TEST_F(FacingPoseTest, FacingFrameTurnsAboutZTowardsTheCamera) {
  SetCamera(4.0f, 6.0f, 3.0f);  // (3, 4, 0) from the node
  UpdateFacingPoseMatrices(InstancePtr(), OwnerPtr());
  const be_f32* a = Area().mount_matrix;
  const be_f32* b = Area().facing_matrix;
  EXPECT_EQ(Translation(b), Translation(a));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(b[4 * r + 2], a[4 * r + 2]) << r;  // Z axis kept
  // The camera lies in B's local Y-Z plane: B's X axis is square to it.
  const float x_axis_dot = b[0] * 3.0f + b[4] * 4.0f + b[8] * 0.0f;
  EXPECT_NEAR(x_axis_dot, 0.0f, 1e-5f);
  // The direction (3, 4, 0) has length 5, so an exact hit gives 5 and an axis pointing away gives
  // -5. The sign matters, because the X axis check above would accept both.
  EXPECT_GT(b[1] * 3.0f + b[5] * 4.0f, 4.9f);  // and its Y axis points at it
}

TEST_F(FacingPoseTest, CameraAtTheNodeLeavesBEqualToA) {
  SetCamera(1.0f, 2.0f, 3.0f);
  // Filled with 9 so that a call which skips the facing matrix cannot pass on old contents.
  for (be_f32& e : Area().facing_matrix) e = 9.0f;
  UpdateFacingPoseMatrices(InstancePtr(), OwnerPtr());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Area().facing_matrix[i], Area().mount_matrix[i]) << i;
  EXPECT_EQ(Area().facing_level, 0.0f);  // no direction: not a positive level
}

}  // namespace
}  // namespace korvend::scene::test
