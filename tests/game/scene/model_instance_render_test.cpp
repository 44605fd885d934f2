// Drawing a model instance by type: the level gate, the draw modes and the
// camera-facing draw, the override table's life, the per-type work, and the
// pose routines of the jointed types.

#include "game/scene/model_instance_render.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_pose_routines.h"
#include "tests/game/scene/beam_batch.h"
#include "tests/game/scene/model_draw_fixture.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <set>

namespace korvend::scene::test {
namespace {

// Radians in one degree, so 90.0f * kDegree is the quarter turn, about 1.5708, that the
// camera-facing test uses.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

// The fixture gives list m a single node drawing element m, so the element number found in the
// queue tells which list the renderer chose. One type entry and one parameter record serve every
// instance a test makes through Instance().
class ModelInstanceRenderTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    // Mode m draws element m; a one-node list each.
    for (uint32_t m = 0; m < 4; ++m) lists_[m] = NodeList({{static_cast<int32_t>(m), 0, 1}});
    // The entry starts as zeros and only its params field is filled in, so a test that needs
    // another field must set it through Entry().
    entry_address_ = Guest(std::vector<uint8_t>(sizeof(ModelInstanceTypeEntry)));
    params_address_ = Guest(std::vector<uint8_t>(sizeof(TypeParams)));
    Entry().params = params_address_;
  }
  // Level 1.0 lets the instance pass the level gate. The model is built from lists_ as it stands
  // at this call, so a test that swaps a list must do so first. The type entry is shared: what is
  // written to Entry() or Params() reaches earlier instances too.
  ModelInstance& Instance(int32_t type, uint32_t model_flags = 0x1) {
    ModelInstance& instance = NewInstance();
    instance.type = type;
    instance.level = 1.0f;
    instance.model = GuestPtr<SpriteModel>(Model(model_flags, lists_));
    instance.type_entry = GuestPtr<ModelInstanceTypeEntry>(entry_address_);
    return instance;
  }
  static void Render(ModelInstance& instance, int32_t mode) { RenderModelInstanceByType(GuestPtrTo(&instance), mode); }
  ModelInstanceTypeEntry& Entry() { return *GuestRecord<ModelInstanceTypeEntry>(entry_address_); }
  TypeParams& Params() { return *GuestRecord<TypeParams>(params_address_); }

  // The nodes whose override has `flag`.
  static std::set<int32_t> NodesWith(const ModelInstance& instance, uint32_t flag) {
    std::set<int32_t> nodes;
    // Scans every slot of the table, so comparing the returned set with an expected one also
    // catches a flag on a node that should have none.
    for (int32_t k = 0; k < kSpriteModelNodeIdCount; ++k) {
      if (uint32_t{instance.overrides[k].flags} & flag) nodes.insert(k);
    }
    return nodes;
  }

  std::array<uint32_t, 4> lists_{};
  uint32_t entry_address_ = 0;
  uint32_t params_address_ = 0;
};

TEST_F(ModelInstanceRenderTest, LevelGatesTheDraw) {
  RenderModelInstanceByType(GuestPtr<ModelInstance>(),
                            0);  // a null instance is legal
  ModelInstance& instance = Instance(10);
  // NaN compares false with everything, so a gate that only rejected level <= 0 would let it
  // through; here it must draw nothing, like zero and negative levels.
  for (float level : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    instance.level = level;
    Render(instance, 0);
    EXPECT_TRUE(Drawn().empty()) << "level " << level;
  }
  // The smallest positive float still has to draw. The exact alpha comparison below also fails if
  // the level is rounded or flushed to zero on its way to the queue.
  instance.level = std::nextafter(0.0f, 1.0f);
  Render(instance, 0);
  const std::vector<DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].translucent);
  EXPECT_EQ(drawn[0].alpha, std::nextafter(0.0f, 1.0f));
}

TEST_F(ModelInstanceRenderTest, DrawModesResolve) {
  struct Case {
    const char* what;
    int32_t mode;
    int32_t stored;
    uint32_t flags;
    bool facing_list;
    uint32_t element;
  };
  // Mode 6 reads the instance's stored draw_mode. Stored 3 reaches list 3 only with the
  // camera-facing flag and falls back to list 2 without it; a direct mode 3 also falls back to 2
  // when the model has no such list. Values outside the known modes draw list 0.
  const Case cases[] = {
      {"mode 1", 1, 0, 0, true, 1},
      {"stored 6 means 0", 6, 6, 0, true, 0},
      {"stored 1", 6, 1, 0, true, 1},
      {"stored 3, camera-facing", 6, 3, kModelCameraFacing, true, 3},
      {"stored 3 without 0x8000", 6, 3, 0, true, 2},
      {"mode 3 without a mode-3 list", 3, 0, kModelCameraFacing, false, 2},
      {"mode 9 draws mode 0", 9, 0, 0, true, 0},
      {"mode -1 draws mode 0", -1, 0, 0, true, 0},
      {"stored 5 draws mode 0", 6, 5, 0, true, 0},
  };
  for (const Case& c : cases) {
    ResetQueue();
    ModelInstance& instance = Instance(10);
    if (!c.facing_list) {
      // Works on a copy, so that lists_ keeps its mode-3 list for the cases that follow.
      std::array<uint32_t, 4> lists = lists_;
      lists[3] = 0;
      instance.model = GuestPtr<SpriteModel>(Model(0x1, lists));
    }
    instance.draw_mode = c.stored;
    instance.flags = c.flags;
    const int32_t depth = StackDepth();
    // The log keeps growing over the cases, so the count before the draw is the base for the
    // comparison after it.
    const size_t warnings = log_.Texts("scene", spdlog::level::warn).size();
    Render(instance, c.mode);
    EXPECT_EQ(DrawnElements(), std::vector<uint32_t>{c.element}) << c.what;
    EXPECT_EQ(StackDepth(), depth) << c.what;
    // Only unknown modes warn, once per draw. Stored 6 also ends at list 0 but is accepted
    // silently, and so is the fallback from mode 3 to mode 2.
    const bool outside = c.mode == 9 || c.mode == -1 || c.stored == 5;
    EXPECT_EQ(log_.Texts("scene", spdlog::level::warn).size(), warnings + (outside ? 1 : 0)) << c.what;
  }
}

TEST_F(ModelInstanceRenderTest, CameraFacingKeepsPositionAndScaleAndTurnsByTheSixthWord) {
  // Must come before Instance(), which builds the model from lists_. The node's offset of 1 along
  // x makes the turn visible in the drawn position.
  lists_[3] = NodeList({{7, 0, 1, {1, 0, 0}}});
  ModelInstance& instance = Instance(10);
  instance.flags = kModelCameraFacing;
  // The parameter is a raw 32-bit word, so the float's bit pattern is stored; a plain conversion
  // would turn 1.57 into the integer 1.
  instance.params[5] = std::bit_cast<uint32_t>(90.0f * kDegree);
  // No view is current, so the view position is the origin; the second case
  // puts the model on it (no direction, zero angles).
  for (const std::array<float, 3>& at : {std::array<float, 3>{0, 0, -5}, std::array<float, 3>{0, 0, 0}}) {
    ResetQueue();
    math::MatrixPushIdentity();
    math::MatrixTranslate(at[0], at[1], at[2]);
    math::MatrixRotateY(0.7f);
    math::MatrixScale(2, 2, 2);
    // Measured after the test's own push, so the check covers only what the renderer pushes and
    // pops.
    const int32_t depth = StackDepth();
    Render(instance, 3);
    EXPECT_EQ(StackDepth(), depth);
    const std::vector<DrawnSprite> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].element, 7u);
    EXPECT_NEAR(drawn[0].position[0], at[0], 1e-5f);
    // The offset (1, 0, 0) scaled by 2 is (2, 0, 0), and the quarter turn takes it to (0, 2, 0),
    // hence y + 2. The 0.7 rotation about Y must be gone, or it would show in the position. The
    // tolerance allows for rounding in the angles.
    EXPECT_NEAR(drawn[0].position[1], at[1] + 2.0f, 1e-5f);
    EXPECT_NEAR(drawn[0].position[2], at[2], 1e-5f);
    math::MatrixPop();
  }
}

TEST_F(ModelInstanceRenderTest, OverrideTableIsRebuiltUnlessTheOwnerHoldsIt) {
  ModelInstance& instance = Instance(10);
  instance.pose[kPoseNodeLevel] = 0.5f;
  for (bool owner : {false, true}) {
    instance.flags = owner ? kModelOwnerOverrides : 0;
    // Plain assignments wipe what the previous pass left in these two entries, so the level bit
    // checked on node 2 must come from the render that follows. The stale level 9.0 has to give
    // way to the pose's 0.5 in both passes.
    instance.overrides[7].flags = kNodeOverrideHidden;
    instance.overrides[2].flags = kNodeOverrideAngleX;
    instance.overrides[2].level = 9.0f;
    Render(instance, 0);
    EXPECT_EQ(uint32_t{instance.overrides[7].flags}, owner ? kNodeOverrideHidden : 0u) << owner;
    EXPECT_EQ(uint32_t{instance.overrides[2].flags}, kNodeOverrideLevel | (owner ? kNodeOverrideAngleX : 0u)) << owner;
    EXPECT_EQ(instance.overrides[2].level, 0.5f) << owner;
  }
}

// Which types hand the table to the draw, and which list "plain" means.
TEST_F(ModelInstanceRenderTest, TableAndListByType) {
  struct Case {
    int32_t type;
    bool owner;
    bool hidden;  // node 0 hidden by the owner's table
  };
  // Without the owner flag the hidden mark is cleared before drawing, so the list appears. With
  // it, types 3, 10, 12, 24 and 27 obey the mark, while types 0, 4, 33 and 43 draw the node all
  // the same.
  const Case cases[] = {
      {3, false, false}, {3, true, true},  {12, true, true}, {24, false, false}, {24, true, true}, {10, false, false},
      {10, true, true},  {27, true, true}, {4, true, false}, {33, true, false},  {0, true, false}, {43, true, false},
  };
  for (const Case& c : cases) {
    ResetQueue();
    ModelInstance& instance = Instance(c.type);
    instance.flags = c.owner ? kModelOwnerOverrides : 0;
    instance.overrides[0].flags = kNodeOverrideHidden;
    Render(instance, 1);
    const std::vector<uint32_t> elements = DrawnElements();
    // Searches for element 1 instead of comparing the whole queue, because type 24 also draws two
    // sprites of its own.
    const bool drew_list = std::find(elements.begin(), elements.end(), 1u) != elements.end();
    EXPECT_EQ(drew_list, !c.hidden) << "type " << c.type << (c.owner ? " with" : " without") << " 0x2000";
  }
  // Plain: a model with flags 0 serves every mode with its first list.
  for (uint32_t flags : {0u, 1u}) {
    ResetQueue();
    ModelInstance& instance = Instance(4, flags);
    Render(instance, 1);
    EXPECT_EQ(DrawnElements(), std::vector<uint32_t>{flags == 0 ? 0u : 1u}) << "model flags " << flags;
  }
}

TEST_F(ModelInstanceRenderTest, PerTypeAngles) {
  struct Case {
    int32_t type;
    int32_t index;
    std::vector<std::tuple<int32_t, int32_t, float>> angles;  // node, axis, value
  };
  const float pivot = 0.5f;
  const float turn = 0.75f;
  // Most rows turn a pair of nodes by opposite amounts about one axis. Type 12 differs: node 29
  // turns about y and node 30 about x, both by +0.75. For type 3 the index matters, as index 2
  // turns the pair and index 0 does not.
  const Case cases[] = {
      {3, 2, {{3, 2, pivot}, {4, 2, -pivot}}},
      {42, 2, {{3, 2, pivot}, {4, 2, -pivot}}},
      {3, 0, {}},
      {12, 0, {{29, 1, turn}, {30, 0, turn}}},
      {14, 0, {{29, 1, turn}, {30, 1, -turn}}},
      {15, 0, {{3, 2, pivot}, {4, 2, -pivot}}},
      {16, 0, {{3, 1, pivot}, {4, 1, -pivot}}},
  };
  const uint32_t axis_flag[3] = {kNodeOverrideAngleX, kNodeOverrideAngleY, kNodeOverrideAngleZ};
  for (const Case& c : cases) {
    for (bool owner : {false, true}) {
      ModelInstance& instance = Instance(c.type);
      instance.index = c.index;
      instance.flags = owner ? kModelOwnerOverrides : 0;
      instance.pose[kPosePivot] = pivot;
      instance.pose[kPoseTurn] = turn;
      Render(instance, 0);
      // This row has an empty angle list, so the loop below would check nothing. Only the z flag
      // is tested, since type 3's pose routine sets x and y flags of its own.
      if (c.index == 0 && c.type == 3) {
        EXPECT_EQ(NodesWith(instance, kNodeOverrideAngleZ), std::set<int32_t>{}) << "type 3 index 0";
      }
      for (const auto& [node, axis, value] : c.angles) {
        const NodeOverride& entry = instance.overrides[node];
        // With the owner flag the renderer must leave the entry untouched, so both the flag and
        // the angle keep the zeros of a new instance.
        EXPECT_EQ((uint32_t{entry.flags} & axis_flag[axis]) != 0, !owner) << "type " << c.type << " node " << node;
        EXPECT_EQ(float{entry.angles[axis]}, owner ? 0.0f : value) << "type " << c.type << " node " << node;
      }
    }
  }
}

TEST_F(ModelInstanceRenderTest, Type24DrawsItsTwoSpritesWithTheirOwnLevels) {
  ModelInstance& instance = Instance(24);
  // Far below the two sprite levels, so alphas of 0.25 and 0.75 show that those levels are not
  // multiplied by the instance's own.
  instance.level = 0.01f;
  ModelType24Area& area = TypeArea<ModelType24Area>(instance);
  for (int i = 0; i < 16; ++i) {
    // Indices 0, 5, 10 and 15 are the diagonal, which makes both matrices identity. Translation
    // sits in the fourth column of each row, so index 3 is x and index 7 is y.
    area.mount_matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    area.facing_matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  }
  area.facing_matrix[3] = 5.0f;  // x translation of the +504 matrix
  area.mount_matrix[7] = 6.0f;   // y translation of the +440 matrix
  area.mount_level = 0.25f;
  area.facing_level = 0.75f;
  Render(instance, 1);
  const std::vector<DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  // The distinct values show which inputs each sprite took: the first pairs facing_matrix with
  // mount_level, the second mount_matrix with facing_level. The model's own list comes last.
  EXPECT_EQ(drawn[0].element, 0x1Du);
  EXPECT_EQ(drawn[0].alpha, 0.25f);
  EXPECT_EQ(drawn[0].position[0], 5.0f);
  EXPECT_EQ(drawn[1].element, 0x1Eu);
  EXPECT_EQ(drawn[1].alpha, 0.75f);
  EXPECT_EQ(drawn[1].position[1], 6.0f);
  EXPECT_EQ(drawn[2].element, 1u);
  EXPECT_EQ(drawn[2].alpha, 0.01f);
}

TEST_F(ModelInstanceRenderTest, Type27DrawsItsBeamBeforeTheModel) {
  const BeamBatch beams;
  ModelInstance& instance = Instance(27);
  // The capture flags are still zero, so this draw adds the model but no beam strip.
  Render(instance, 0);
  EXPECT_TRUE(beams.Strips().empty());
  TypeArea<ModelType27Area>(instance).capture_flags = kCaptureEnabled;
  Render(instance, 0);
  EXPECT_EQ(beams.Strips().size(), 2u);
  EXPECT_EQ(DrawnElements(), (std::vector<uint32_t>{0, 0}));
  const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  // The queue is not reset between the two draws: record 0 is the first model, the beam adds 32
  // records from index 1, and the second model lands at index 33. The assertion guards the
  // indexing below.
  ASSERT_EQ(queue.records_used, 1 + 32 + 1);
  EXPECT_NE(queue.records[0].kind, sprites::kSpriteKindVertexBatch) << "the first draw: the model alone";
  EXPECT_EQ(queue.records[1].kind, sprites::kSpriteKindVertexBatch) << "then the beam";
  EXPECT_NE(queue.records[33].kind, sprites::kSpriteKindVertexBatch) << "before the model";
}

// The pose routines through the renderer: which nodes each routine turns.
TEST_F(ModelInstanceRenderTest, PoseRoutinesSetTheirNodesEvenForZeroInputs) {
  struct Case {
    std::vector<int32_t> types;
    std::set<int32_t> x_nodes;
    std::set<int32_t> y_nodes;
  };
  // Both types in a row must turn the same nodes. Pose inputs and parameters are all zero here, so
  // the flags show that a routine marks its nodes even when the angle it computes is 0.
  const Case cases[] = {
      {{1, 40}, {5, 6, 7, 8, 11, 12, 14, 15, 19, 22, 25, 26}, {3, 4, 9, 10}},
      {{2, 41}, {5, 6, 7, 11, 14, 17, 18, 27, 28}, {9, 10}},
      {{3, 42}, {5, 6, 7, 8, 11, 12, 14, 15, 17, 18, 19, 22, 25, 26}, {9, 10}},
  };
  for (const Case& c : cases) {
    for (int32_t type : c.types) {
      ResetQueue();
      ModelInstance& instance = Instance(type);
      Render(instance, 1);
      EXPECT_EQ(NodesWith(instance, kNodeOverrideAngleX), c.x_nodes) << "type " << type;
      EXPECT_EQ(NodesWith(instance, kNodeOverrideAngleY), c.y_nodes) << "type " << type;
      for (int32_t k = 0; k < kSpriteModelNodeIdCount; ++k) {
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(float{instance.overrides[k].angles[axis]}, 0.0f) << k;
      }
      EXPECT_EQ(DrawnElements(), std::vector<uint32_t>{1}) << "type " << type << " draws its mode-1 list";

      // With the owner's table the routine leaves it alone.
      ModelInstance& owned = Instance(type);
      owned.flags = kModelOwnerOverrides;
      owned.pose[4] = 1.0f;
      Render(owned, 1);
      EXPECT_EQ(NodesWith(owned, kNodeOverrideAngleX), std::set<int32_t>{}) << "type " << type;
    }
  }
}

TEST_F(ModelInstanceRenderTest, PoseValues) {
  TypeParams& p = Params();
  // Distinct primes, so that a routine reading the wrong parameter gives a different product. The
  // record is shared through the type entry, so one write serves all the instances posed below.
  p.p28 = 2.0f;
  p.p32 = 3.0f;
  p.p36 = 5.0f;
  p.p40 = 7.0f;
  p.p44 = 11.0f;
  p.p48 = 13.0f;
  p.p52 = 17.0f;
  p.p56 = 19.0f;
  p.p60 = 0.1f;
  const float k1 = *kPoseFactor;
  const double k2 = *kPoseDoubleFactor;
  // I20..I64; I44 below K1.
  const float i20 = 0.5f, i24 = 0.25f, i28 = 0.3f, i32 = -1.5f, i36 = 0.7f, i40 = 0.9f, i44 = k1 / 4, i48 = 1.25f,
              i52 = 0.2f, i56 = 0.4f;
  // Slot i holds the input named I(20 + 4i): pose[2] is I28, pose[4] is I36 and pose[6] is I44.
  const float inputs[10] = {i20, i24, i28, i32, i36, i40, i44, i48, i52, i56};
  auto posed = [&](int32_t type) -> ModelInstance& {
    ModelInstance& instance = Instance(type);
    for (int i = 0; i < 10; ++i) instance.pose[i] = inputs[i];
    Render(instance, 0);
    return instance;
  };
  auto x = [](const ModelInstance& instance, int32_t node) { return float{instance.overrides[node].angles[0]}; };
  auto y = [](const ModelInstance& instance, int32_t node) { return float{instance.overrides[node].angles[1]}; };

  const ModelInstance& a = posed(1);
  // The grouping of the factors matters: float multiplication is not associative and the
  // comparisons are exact, so another order could differ in the last bit.
  const float term_a = i32 * ((19.0f * k1) * i48);  // K1 in place of the low I44
  ASSERT_LT(term_a, 0.0f);
  // The negative term goes to node 25 and leaves node 26 at zero.
  EXPECT_EQ(x(a, 25), term_a);
  EXPECT_EQ(x(a, 26), 0.0f);
  // I44 is a quarter of K1 here, so using K1 in its place would make this product 16 times larger.
  EXPECT_EQ(x(a, 12), ((i36 * 17.0f) * i44) * i44) << "raw I44 in b";
  EXPECT_EQ(x(a, 19), ((i40 * 13.0f) * i44) * i44) << "raw I44 in g";
  // Nodes 5 and 6 get the sum and the difference of the same two terms: 0.9 and 2.5 give 3.4 here
  // and 1.6 on the next line.
  EXPECT_EQ(x(a, 5), 3.0f * i28 + 5.0f * i20);
  EXPECT_EQ(x(a, 6), 5.0f * i20 - 3.0f * i28);
  EXPECT_EQ(x(a, 8), 11.0f * i52);
  EXPECT_EQ(y(a, 3), i56);
  EXPECT_EQ(y(a, 4), -i56);
  EXPECT_EQ(y(a, 9), 2.0f * i24);

  const ModelInstance& b = posed(2);
  const float s = i28 * 0.1f;
  EXPECT_EQ(x(b, 17), s);
  // The product is formed in double and rounded to float once; multiplying in float could give a
  // different last bit.
  EXPECT_EQ(x(b, 18), -static_cast<float>(static_cast<double>(s) * k2)) << "K2's product in double";

  const ModelInstance& c = posed(3);
  // Node 8 scales I52 by p40 here, where type 1 uses p44: 7 * 0.2 = 1.4 against 11 * 0.2 = 2.2.
  EXPECT_EQ(x(c, 8), 7.0f * i52);
  EXPECT_EQ(x(c, 11), ((17.0f * i36) * i44) * i44);
  EXPECT_EQ(x(c, 19), ((13.0f * i40) * i44) * i44);
  // Type 3 puts s and its scaled negative on nodes 25 and 26, where type 1 has its I32 term; type
  // 2 has the same pair on nodes 17 and 18.
  EXPECT_EQ(x(c, 25), s);
  EXPECT_EQ(x(c, 26), -static_cast<float>(static_cast<double>(s) * k2));

  // C's h follows I36, not I40; with I28 not positive d = s K1 and e = s.
  ModelInstance& c2 = Instance(3);
  for (int i = 0; i < 10; ++i) c2.pose[i] = inputs[i];
  // Overwritten after the copy loop and before the draw. I40 stays at 0.9, so the zero expected on
  // node 19 can only come from I36 being zero, although I40 supplies that node's amount in the
  // case above.
  c2.pose[4] = 0.0f;   // I36
  c2.pose[2] = -0.3f;  // I28
  Render(c2, 0);
  EXPECT_EQ(x(c2, 19), 0.0f);
  EXPECT_EQ(x(c2, 22), 0.0f);
  EXPECT_EQ(x(c2, 11), 0.0f);
  const float s2 = -0.3f * 0.1f;
  // With s2 = -0.03 the scaling changes sides: node 17 takes s2 times K1, and node 18 takes the
  // plain negative, +0.03, without K2.
  EXPECT_EQ(x(c2, 17), s2 * k1);
  EXPECT_EQ(x(c2, 18), -s2);
}

}  // namespace
}  // namespace korvend::scene::test
