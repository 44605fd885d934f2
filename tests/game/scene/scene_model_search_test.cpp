// Name searches over a loaded model's tree: which of two equal names is found
// (pre-order, array order; a node's own labels before its child group's),
// model-wide and under a node, and what never matches.

#include "game/scene/scene_bank.h"
#include "game/scene/scene_model_search.h"
#include "game/scene/scene_object_animation.h"
#include "tests/game/scene/scene_object_fixture.h"

#include <string>
#include <vector>

namespace korvend::scene::test {
namespace {

using tools::LabelSpec;
using tools::MakeNode;
using tools::NodeSpec;
constexpr uint8_t kGroup = data::kModelNodeGroup;
constexpr int32_t kSearchSlot = 4;

class SceneModelSearchTest : public SceneObjectFixture {
 protected:
  // A group node's child is an index into these lists, and the last list is the root, so child
  // lists are written before the lists that refer to them.
  uint32_t Install(const std::vector<tools::NodeListSpec>& lists) {
    tools::SceneModelSpec model;
    model.lists = lists;
    return banks_.Install(kSearchSlot, {{model}});
  }
  static uint32_t Root(uint32_t model_id) { return GetModelRootGroup(ResolveModelId(model_id)); }
  // A label that was not found reads as -1, a time no label here has, so a miss fails the
  // comparison instead of reading guest address 0.
  static float TimeOf(uint32_t label) { return label ? float{GuestRecord<data::AnimationLabel>(label)->time} : -1.0f; }
  static NodeSpec Labelled(NodeSpec node, std::vector<LabelSpec> labels) {
    node.labels = std::move(labels);
    return node;
  }
  // The value_12 of a node tells two nodes of one name apart.
  static NodeSpec Tagged(NodeSpec node, float tag) {
    node.value_12 = tag;
    return node;
  }
  static float TagOf(uint32_t desc) { return desc ? float{GuestRecord<data::ModelNodeDesc>(desc)->value_12} : -1.0f; }
};

// Two nodes share the name "dup" and their tags tell which was found. In the first case the root
// is "g", then "dup" 2; the search goes down into "g" before moving on, so it finds "dup" 1. With
// the root order swapped it finds 2. In the third case the group itself is named "dup" and wins
// over its child.
TEST_F(SceneModelSearchTest, NodeSearchIsPreOrderInArrayOrder) {
  struct Case {
    const char* title;
    std::vector<tools::NodeListSpec> lists;
    float expected;
  };
  const std::vector<Case> cases = {
      {"the deeper one in an earlier group",
       {{{Tagged(MakeNode("dup"), 1)}}, {{MakeNode("g", kGroup, 0), Tagged(MakeNode("dup"), 2)}}},
       1},
      {"the shallower one first in the array",
       {{{Tagged(MakeNode("dup"), 1)}}, {{Tagged(MakeNode("dup"), 2), MakeNode("g", kGroup, 0)}}},
       2},
      {"a group node before its own children",
       {{{Tagged(MakeNode("dup"), 1)}}, {{Tagged(MakeNode("dup", kGroup, 0), 2)}}},
       2},
      {"absent", {{{MakeNode("a"), MakeNode("")}}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TagOf(FindModelNodeByName(Root(Install(c.lists)), Text("dup"))), c.expected);
  }
  const uint32_t root = Root(Install({{{MakeNode(""), MakeNode("a")}}}));
  EXPECT_EQ(FindModelNodeByName(root, Text("")), 0u) << "a node without a name matches nothing";
  EXPECT_EQ(FindModelNodeByName(root, 0), 0u);
  // Without a group to start from, the answer is 0 even for a valid name.
  EXPECT_EQ(FindModelNodeByName(0, Text("a")), 0u);
}

TEST_F(SceneModelSearchTest, LabelSearchModelWideAndUnderANode) {
  // Root: "g" (label L 1; children "x" with L 2 and "y" with an unnamed label
  // and L 3), then "s" with L 4.
  const uint32_t id = Install({{{Labelled(MakeNode("x"), {{2, "L"}}), Labelled(MakeNode("y"), {{9, ""}, {3, "L"}})}},
                               {{Labelled(MakeNode("g", kGroup, 0), {{1, "L"}}), Labelled(MakeNode("s"), {{4, "L"}})}}});
  const uint32_t root = Root(id);
  const uint32_t name = Text("L");
  EXPECT_EQ(TimeOf(FindModelMarkerByName(root, name)), 1.0f) << "a node's own labels before its group's";
  // Node 0 stands for no node, and the search then covers the whole model.
  EXPECT_EQ(TimeOf(FindAnimationLabel(id, 0, name)), 1.0f) << "model-wide";

  struct Case {
    const char* node;
    float expected;
  };
  // Under a group node the search begins with its children: "g" has its own label at 1 but answers
  // 2, from "x". A node without children answers from its own labels: "y" passes over the unnamed
  // one at 9 and answers 3.
  const std::vector<Case> under = {{"g", 2.0f}, {"y", 3.0f}, {"s", 4.0f}};
  for (const Case& c : under) {
    SCOPED_TRACE(c.node);
    const uint32_t node = FindModelNodeByName(root, Text(c.node));
    EXPECT_EQ(TimeOf(FindAnimationLabel(id, node, name)), c.expected);
  }

  EXPECT_EQ(FindModelMarkerByName(root, Text("")), 0u) << "the unnamed label is skipped";
  EXPECT_EQ(FindModelMarkerByName(root, Text("M")), 0u);
  EXPECT_EQ(FindModelMarkerByName(root, 0), 0u);
  EXPECT_EQ(FindModelMarkerByName(0, name), 0u);
}

}  // namespace
}  // namespace korvend::scene::test
