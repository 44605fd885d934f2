// The mount frame of node 49: what the node and the override's flags add to
// the owner matrix, and every way a search fails and leaves it alone.

#include "game/math/matrix_stack.h"
#include "game/scene/model_mount_matrix.h"
#include "tests/game/scene/model_feature_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::scene::test {
namespace {

constexpr Matrix kOwner = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class MountMatrixTest : public ModelFeatureFixture {
 protected:
  uint32_t ModelAddress() const { return Lists(); }
  uint32_t OverrideAddress() const { return Lists() + 0x200; }

  // The owner matrix pushed, the mount applied, the top read back.
  Matrix Mounted(GuestPtr<NodeOverride> overrides, GuestPtr<SpriteModel> model, bool* found) {
    StoreMatrix(Owner().matrix, kOwner);
    math::MatrixPushLoad(GuestPtrTo(&Owner().matrix[0]));
    *found = ApplyMountMatrix(overrides, model);
    const Matrix top = LoadMatrix(math::MatrixTop());
    math::MatrixPop();
    return top;
  }
};

TEST_F(MountMatrixTest, NodeTransformThenTheOverridesFlaggedParts) {
  struct Case {
    uint32_t flags;
    float ty;   // translation y of the result
    float m00;  // cos of the total turn about Z
  };
  // The node moves by (0, 2, 0) and turns 90 degrees; the override's (1, 0, 0)
  // is taken in the turned frame, and its own 90 degrees only with 0x8.
  const Case cases[] = {{0x0, 2.0f, 0.0f}, {0x1, 3.0f, 0.0f}, {0x8, 2.0f, -1.0f}, {0x9, 3.0f, -1.0f}};
  const GuestPtr<SpriteModel> model =
      MakeModel(ModelAddress(), {Node(3, {5, 5, 5}, {0, 0, 45}), Node(kMountNodeId, {0, 2, 0}, {0, 0, 90})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const GuestPtr<NodeOverride> overrides = MakeOverrides(
        OverrideAddress(), {Override(2, 0x1, {7, 7, 7}, {}), Override(kMountNodeId, c.flags, {1, 0, 0}, {0, 0, 90})});
    bool found = false;
    const Matrix m = Mounted(overrides, model, &found);
    EXPECT_TRUE(found);
    EXPECT_NEAR(m[3], 10.0f, 1e-5f);
    EXPECT_NEAR(m[7], c.ty, 1e-5f);
    EXPECT_NEAR(m[11], 0.0f, 1e-5f);
    EXPECT_NEAR(m[0], c.m00, 1e-5f);
  }
}

TEST_F(MountMatrixTest, FailedSearchLeavesTheOwnerMatrix) {
  const GuestPtr<SpriteModel> with49 = MakeModel(ModelAddress(), {Node(kMountNodeId, {0, 2, 0}, {0, 0, 90})});
  const GuestPtr<SpriteModel> without49 = MakeModel(ModelAddress() + 0x100, {Node(48, {0, 2, 0}, {0, 0, 90})});
  const NodeOverride mount = Override(kMountNodeId, 0xF, {1, 1, 1}, {30, 30, 30});
  struct Case {
    const char* name;
    std::vector<NodeOverride> records;
    bool no_list;
    GuestPtr<SpriteModel> model;
  };
  const Case cases[] = {
      {"empty override list", {}, false, with49},
      {"node 49 after a negative id", {Override(-2, 0, {}, {}), mount}, false, with49},
      {"no override list", {}, true, with49},
      {"model without node 49", {mount}, false, without49},
      {"no model", {mount}, false, GuestPtr<SpriteModel>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GuestPtr<NodeOverride> overrides =
        c.no_list ? GuestPtr<NodeOverride>{} : MakeOverrides(OverrideAddress(), c.records);
    bool found = true;
    EXPECT_EQ(Mounted(overrides, c.model, &found), kOwner);
    EXPECT_FALSE(found);
  }
}

TEST_F(MountMatrixTest, OverrideListWithoutEndIsNotReadPastItsLimit) {
  constexpr int32_t kRecords = kOwnerOverrideLimit + 20;
  const uint32_t list = core::OperatorNew(kRecords * sizeof(NodeOverride));
  NodeOverride* records = At<NodeOverride>(list);
  for (int32_t i = 0; i < kRecords; ++i) records[i] = Override(5, 0, {}, {});
  records[kOwnerOverrideLimit] = Override(kMountNodeId, 0, {}, {});
  const GuestPtr<SpriteModel> model = MakeModel(ModelAddress(), {Node(kMountNodeId, {0, 2, 0}, {})});
  korvend::test::LogRecorder log;

  EXPECT_FALSE(FindMountNodes(GuestPtr<NodeOverride>(list), model).Found());
  records[kOwnerOverrideLimit - 1] = Override(kMountNodeId, 0, {}, {});
  EXPECT_TRUE(FindMountNodes(GuestPtr<NodeOverride>(list), model).Found());
  core::OperatorDelete(list);

  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, spdlog::level::warn);
}

}  // namespace
}  // namespace korvend::scene::test
