// The node walk of a sprite model: placement and overrides on the matrix
// stack, hidden subtrees, translucent models, random-sprite nodes, and the
// stack depth it leaves.

#include "game/scene/model_part_list.h"
#include "tests/game/scene/model_draw_fixture.h"

namespace korvend::scene::test {
namespace {

class ModelPartListTest : public ModelDrawFixture {
 protected:
  // A 65-entry override table in guest memory.
  NodeOverride* NewOverrides() {
    overrides_ = Guest(std::vector<uint8_t>(kSpriteModelNodeIdCount * sizeof(NodeOverride)));
    return GuestRecord<NodeOverride>(overrides_);
  }
  void Walk(uint32_t list, float level = 1.0f, bool with_overrides = true) {
    DrawModelPartList(GuestPtr<SpriteModelNode>(list), GuestPtr<NodeOverride>(with_overrides ? overrides_ : 0u), level);
  }

  uint32_t overrides_ = 0;
};

void ExpectNear(const std::array<float, 3>& got, const std::array<float, 3>& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " component " << i;
}

TEST_F(ModelPartListTest, HiddenNodesHideTheirSubtreeUntilThePopsReturn) {
  NodeOverride* table = NewOverrides();
  table[5].flags = kNodeOverrideHidden;  // a node with children
  table[9].flags = kNodeOverrideHidden;  // a leaf
  const uint32_t list = NodeList({
      {0, 0, 0},  // root
      {1, 5, 0},  // hidden, its children follow
      {2, 6, 1},  //   child
      {3, 7, 2},  //   child, back to the root's level
      {4, 9, 1},  // hidden leaf
      {5, 8, 2},  // visible again; closes the root
  });
  const int32_t depth = StackDepth();
  Walk(list);
  EXPECT_EQ(DrawnElements(), (std::vector<uint32_t>{0, 5}));
  EXPECT_EQ(StackDepth(), depth);

  // Without a table nothing is hidden.
  ResetQueue();
  Walk(list, 1.0f, false);
  EXPECT_EQ(DrawnElements(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ModelPartListTest, PlacementChainsThroughTheTreeWithOverridesAfterTheNodesOwn) {
  NodeOverride* table = NewOverrides();
  table[3].flags = kNodeOverrideTranslate;
  table[3].translation[2] = 4.0f;
  table[4].flags = kNodeOverrideAngleZ;
  table[4].angles[2] = 90.0f;
  const uint32_t list = NodeList({
      {0, 3, 0, {1, 0, 0}},              // own then override translation
      {1, 1, 1, {7, 7, 7}, {0, 0, 45}},  // node id 1: no own placement
      {2, 4, 0, {0, 2, 0}},              // turned a quarter about Z by its override
      {3, 0, 3, {1, 0, 0}},              // child of the turned node: +x becomes +y
  });
  Walk(list);
  const std::vector<DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  ExpectNear(drawn[0].position, {1, 0, 4}, "own and override translation");
  ExpectNear(drawn[1].position, {1, 0, 4}, "node id 1 sits at its parent");
  ExpectNear(drawn[2].position, {1, 2, 4}, "second child");
  ExpectNear(drawn[3].position, {1, 3, 4}, "grandchild after the quarter turn");
}

TEST_F(ModelPartListTest, LevelsPickTheDrawEntry) {
  NodeOverride* table = NewOverrides();
  table[2].flags = kNodeOverrideLevel;
  table[2].level = 2.0f;
  const uint32_t list = NodeList({
      {0, 0, 1},
      {0, 2, 1, {}, {}, RandomTable(4, 10)},  // frame 2 of 10..13 by its node
                                              // level
      {0, 3, 1, {}, {}, RandomTable(4, 20)},  // no level override: frame 1
  });
  Walk(list);
  std::vector<DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].element, 0u);
  EXPECT_FALSE(drawn[0].translucent);
  EXPECT_EQ(drawn[1].element, 12u);
  EXPECT_EQ(drawn[2].element, 21u);

  // Below full level every node is translucent with the model's level, and
  // random tables are not used.
  ResetQueue();
  Walk(list, 0.25f);
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  for (const DrawnSprite& d : drawn) {
    EXPECT_EQ(d.element, 0u);
    EXPECT_TRUE(d.translucent);
    EXPECT_EQ(d.alpha, 0.25f);
  }
}

TEST_F(ModelPartListTest, EmptyAndUnbalancedLists) {
  NewOverrides();
  const int32_t depth = StackDepth();
  Walk(0u);
  Walk(NodeList({}));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(StackDepth(), depth);

  // Two pushes, one pop: the list's own imbalance is left on the stack.
  Walk(NodeList({{0, 0, 0}, {1, 0, 1}}));
  EXPECT_EQ(DrawnElements(), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(StackDepth(), depth + 1);
  math::MatrixPop();
}

}  // namespace
}  // namespace korvend::scene::test
