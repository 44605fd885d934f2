// A scene object's node records: the tree built when a model is bound, the
// search by description, node selection, and the hide and own-time flags.

#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/game_memory.h"
#include "tests/game/scene/scene_object_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::scene::test {
namespace {

using tools::MakeNode;
// Marks a spec as a group in MakeNode, whose third argument is then the index of the child list
// within the model's lists.
constexpr uint8_t kGroup = data::kModelNodeGroup;
constexpr int32_t kTreeSlot = 3;

// Tests reach a node by name in two hops: Desc turns the name into the address of the model's
// description, and a search of the object's buffer turns that address into the node record. The
// records carry no name of their own, so NameOf goes through the description too. The object must
// be set up on a model before the node helpers are used.
class SceneNodesTest : public SceneObjectFixture {
 protected:
  // Sets the handle's object up on the one model of `model`.
  void SetUpOn(const tools::SceneModelSpec& model) {
    // The id holds the bank slot in its upper half and the model's index in the lower one; this
    // bank has a single model, so the index is 0.
    const uint32_t id = banks_.Install(kTreeSlot, {{model}});
    CreateSceneObjectFromData(Handle(), id, 0.0f);
    // A failed ASSERT returns from this helper only and the calling test runs on. The test that
    // exhausts the heap relies on that to reach its freeing loop.
    ASSERT_EQ(Object().flags & kSceneObjectSetUp, kSceneObjectSetUp);
  }
  SceneNode* Nodes() const { return Object().node_buffer.get(); }
  // A null link reads as "-", so a table can state a missing parent, child or sibling in the same
  // way as a present one.
  std::string NameOf(GuestPtr<SceneNode> node) const {
    return node ? std::string(ReadGuestString(node->desc->name)) : std::string("-");
  }
  SceneNode& NodeNamed(const std::string& name) {
    const uint32_t node = FindSceneNodeByRecord(Object().node_buffer.address(), Desc(name));
    EXPECT_NE(node, 0u) << name;
    return *GuestRecord<SceneNode>(node);
  }
  // Answers the address of the description inside the model, not of a node record; 0 when the
  // object is not set up.
  uint32_t Desc(const std::string& name) { return FindSceneObjectNode(Handle(), Text(name)); }
  // The names of the nodes whose hide flag is set, in buffer order.
  std::vector<std::string> Hidden() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < Object().node_count; ++i) {
      SceneNode& node = Nodes()[i];
      if ((node.flags & kSceneNodeHidden) != 0) names.push_back(NameOf(GuestPtrTo(&node)));
    }
    return names;
  }

  // Root list: group "g" of "x" and group "y" (of "z"), then "s".
  static tools::SceneModelSpec TwoLevelModel() {
    // A group names its children by the index of their list, and the last list is the root: g
    // points at list 1, and y within it at list 0. Built from the back, the five records come out
    // as s, g, y, z, x, the buffer order the tests count on.
    tools::SceneModelSpec model;
    model.end_time = 40.0f;
    tools::NodeSpec x = MakeNode("x");
    // The span 12..31 lies inside the model's 0..40 and holds the label at 20, so the node, the
    // whole model and the label each give a different segment start: 12, 0 and 20.
    x.start_time = 12.0f;
    x.end_time = 31.0f;
    x.labels = {{20.0f, "go"}};
    model.lists = {{{MakeNode("z")}},
                   {{x, MakeNode("y", kGroup, 0)}},
                   {{MakeNode("g", kGroup, 1), MakeNode("s")}}};
    return model;
  }
};

// Each list is read from its end, and a group's whole subtree is stored before the group's next
// sibling. With two levels, y takes index 2, its child z index 3, and only then y's sibling x
// index 4. The sibling links run backwards as well, so the first description of a list ends the
// chain.
TEST_F(SceneNodesTest, RecordsAreMadeFromTheLastDescriptionFirstWithChildrenAfterTheirGroup) {
  struct Expected {
    const char* name;
    const char* parent;
    const char* first_child;
    const char* next_sibling;
  };
  struct Case {
    const char* title;
    std::vector<tools::NodeListSpec> lists;
    std::vector<Expected> records;
  };
  const std::vector<Case> cases = {
      {"three leaves", {{{MakeNode("a"), MakeNode("b"), MakeNode("c")}}},
       {{"c", "-", "-", "b"}, {"b", "-", "-", "a"}, {"a", "-", "-", "-"}}},
      {"group of two", {{{MakeNode("x"), MakeNode("y")}}, {{MakeNode("g", kGroup, 0)}}},
       {{"g", "-", "y", "-"}, {"y", "g", "-", "x"}, {"x", "g", "-", "-"}}},
      {"two levels",
       TwoLevelModel().lists,
       {{"s", "-", "-", "g"}, {"g", "-", "y", "-"}, {"y", "g", "z", "x"}, {"z", "y", "-", "-"}, {"x", "g", "-", "-"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    tools::SceneModelSpec model;
    model.lists = c.lists;
    SetUpOn(model);
    // Has to stop the test on a mismatch, since the loop below indexes the buffer by the expected
    // count.
    ASSERT_EQ(Object().node_count, static_cast<int32_t>(c.records.size()));
    for (size_t i = 0; i < c.records.size(); ++i) {
      SCOPED_TRACE(i);
      SceneNode& node = Nodes()[i];
      EXPECT_EQ(NameOf(GuestPtrTo(&node)), c.records[i].name);
      EXPECT_EQ(node.index, static_cast<int32_t>(i));
      EXPECT_EQ(NameOf(node.parent), c.records[i].parent);
      EXPECT_EQ(NameOf(node.first_child), c.records[i].first_child);
      EXPECT_EQ(NameOf(node.next_sibling), c.records[i].next_sibling);
    }
    // Empties the handle, so the next case builds its records for a new object.
    DestroySceneObject(Handle());
  }
}

TEST_F(SceneNodesTest, TheGuestFormContinuesFromTheCounterWordAndStoresItBack) {
  SetUpOn(TwoLevelModel());
  // Room for the two records ahead of the counter's start and the five of the model: 2 + 5 = 7.
  const uint32_t buffer = core::OperatorNew(7 * sizeof(SceneNode));
  std::memset(GuestRecord<uint8_t>(buffer), 0, 7 * sizeof(SceneNode));
  // Four characters give the word its four bytes; the text itself is overwritten by the count.
  const uint32_t counter = Text("four");  // any guest word
  *GuestRecord<be_i32>(counter) = 2;
  // Record 1 serves as the parent. The link must be made both ways: the new root records point up
  // to it, and its first_child becomes record 2, the first one made.
  const uint32_t parent = buffer + sizeof(SceneNode);
  BuildSceneNodes(Object().root_group.address(), parent, buffer, counter);
  EXPECT_EQ(*GuestRecord<be_i32>(counter), 7);
  const SceneNode* nodes = GuestRecord<SceneNode>(buffer);
  EXPECT_EQ(nodes[2].index, 2);
  // Descriptions can be compared by address because this buffer and the object's own are built
  // over the same model tree.
  EXPECT_EQ(nodes[2].desc.address(), Desc("s"));
  EXPECT_EQ(nodes[2].parent.address(), parent);
  EXPECT_EQ(nodes[1].first_child.address(), buffer + 2 * sizeof(SceneNode));
  EXPECT_EQ(nodes[6].desc.address(), Desc("x"));
  core::OperatorDelete(buffer);
}

// The package check reads a count that is not positive as an empty list;
// the most negative one must not wrap into a walk.
TEST_F(SceneNodesTest, AListWithACountThatIsNotPositiveMakesNoRecords) {
  SetUpOn(TwoLevelModel());
  const uint32_t counter = Text("four");
  for (int32_t count : {0, -1, std::numeric_limits<int32_t>::min()}) {
    Object().root_group->node_count = count;
    *GuestRecord<be_i32>(counter) = 0;
    // Parent and buffer are both 0, so a record made by mistake would be written near guest
    // address 0 besides moving the counter.
    BuildSceneNodes(Object().root_group.address(), 0, 0, counter);
    EXPECT_EQ(*GuestRecord<be_i32>(counter), 0) << count;
  }
}

// Bits 0x1 and 0x2 each give the same single node flag, and 0x4 gives none. The whole flag word is
// compared, so a fresh record is also shown to carry no other flag.
TEST_F(SceneNodesTest, TheModelFlagComesFromEitherOfTheDescriptionsLowBits) {
  tools::SceneModelSpec model;
  model.lists = {{{MakeNode("none"), MakeNode("one"), MakeNode("two"), MakeNode("four")}}};
  const uint16_t flags[] = {0x0, 0x1, 0x2, 0x4};
  for (size_t i = 0; i < 4; ++i) model.lists[0].nodes[i].flags = flags[i];
  SetUpOn(model);
  EXPECT_EQ(NodeNamed("none").flags, 0u);
  EXPECT_EQ(NodeNamed("one").flags, kSceneNodeFromModel);
  EXPECT_EQ(NodeNamed("two").flags, kSceneNodeFromModel);
  EXPECT_EQ(NodeNamed("four").flags, 0u);
}

TEST_F(SceneNodesTest, TheSearchByDescriptionCoversSubtreesAndSiblingChains) {
  SetUpOn(TwoLevelModel());
  const uint32_t buffer = Object().node_buffer.address();
  for (const char* name : {"s", "g", "y", "z", "x"}) {
    SCOPED_TRACE(name);
    const uint32_t desc = Desc(name);
    ASSERT_NE(desc, 0u);
    const uint32_t node = FindSceneNodeByRecord(buffer, desc);
    ASSERT_NE(node, 0u);
    EXPECT_EQ(GuestRecord<SceneNode>(node)->desc.address(), desc);
  }
  // The search goes down and along next_sibling, not back: from record 1 it covers g, y, z and x.
  EXPECT_EQ(FindSceneNodeByRecord(buffer + sizeof(SceneNode), Desc("s")), 0u) << "s comes before g's subtree";
  // An address inside a description is not a match; the comparison is exact.
  EXPECT_EQ(FindSceneNodeByRecord(buffer, Desc("x") + 4), 0u);
  EXPECT_EQ(FindSceneNodeByRecord(0, Desc("x")), 0u);
}

TEST_F(SceneNodesTest, SelectingANodeNarrowsTheSegmentUnlessALabelIsSet) {
  SetUpOn(TwoLevelModel());
  EXPECT_EQ(SelectSceneObjectNode(Handle(), Text("x")), 1);
  EXPECT_EQ(Object().node.address(), Desc("x"));
  EXPECT_EQ(Object().scene_node.address(), GuestPtrTo(&NodeNamed("x")).address());
  EXPECT_EQ(Object().start, 12.0f);
  EXPECT_EQ(Object().time, 12.0f);

  // A zero name and an unknown one both clear the selection and still answer 1. The result tells
  // whether the object is set up, not whether the name was found.
  for (uint32_t name : {uint32_t{0}, Text("nowhere")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SelectSceneObjectNode(Handle(), name), 1) << "the whole model";
    EXPECT_EQ(Object().node.address(), 0u);
    EXPECT_EQ(Object().scene_node.address(), 0u);
    EXPECT_EQ(Object().start, 0.0f);
  }

  // With nothing selected the label is looked up over the whole model. Its 20 replaces the start
  // of 0, and selecting x afterwards must not pull the start back to x's own 12.
  ASSERT_EQ(SetSceneObjectAnimation(Handle(), Text("go"), 0), 1);
  ASSERT_EQ(Object().start, 20.0f);
  EXPECT_EQ(SelectSceneObjectNode(Handle(), Text("x")), 1);
  EXPECT_EQ(LabelName(Object().start_label), "go");
  EXPECT_EQ(Object().start, 20.0f) << "the start label survives the selection";
}

TEST_F(SceneNodesTest, ObjectsThatAreNotSetUpSelectNothing) {
  EXPECT_EQ(SelectSceneObjectNode(Handle(), Text("x")), 0) << "empty handle";
  EXPECT_EQ(FindSceneObjectNode(Handle(), Text("x")), 0u);
  CreateSceneObject(Handle());
  EXPECT_EQ(SelectSceneObjectNode(Handle(), Text("x")), 0) << "created, not set up";
  EXPECT_EQ(Object().node.address(), 0u);
}

// Each step works on the flags the previous one left. The value is judged by its low byte, so
// 0x100 counts as 0 and clears y and z while g and x stay hidden. A description of 0 means every
// node for both setters, and an address that matches no node changes nothing.
TEST_F(SceneNodesTest, TheSubtreeFlagReachesEveryDescendantAndSparesSiblings) {
  SetUpOn(TwoLevelModel());
  SetSceneObjectSubtreeFlag(Handle(), Desc("g"), 1);
  EXPECT_EQ(Hidden(), (std::vector<std::string>{"g", "y", "z", "x"}));
  SetSceneObjectSubtreeFlag(Handle(), Desc("y"), 0x100);  // the low byte decides
  EXPECT_EQ(Hidden(), (std::vector<std::string>{"g", "x"}));
  // z was cleared together with y just before, so its absence from the list shows that only y was
  // set.
  SetSceneObjectNodeFlag(Handle(), Desc("y"), 1);
  EXPECT_EQ(Hidden(), (std::vector<std::string>{"g", "y", "x"})) << "the node flag leaves children alone";

  SetSceneObjectNodeFlag(Handle(), 0, 1);
  EXPECT_EQ(Hidden(), (std::vector<std::string>{"s", "g", "y", "z", "x"}));
  SetSceneObjectSubtreeFlag(Handle(), 0, 0);
  EXPECT_TRUE(Hidden().empty());

  SetSceneObjectNodeFlag(Handle(), Desc("x") + 4, 1);  // no node of the object
  EXPECT_TRUE(Hidden().empty());
}

// Clearing the flag does not reset the time: the 3.0 passed along with 0 replaces the stored 7.5.
TEST_F(SceneNodesTest, TheNodeTimeIsStoredWhetherTheFlagIsSetOrCleared) {
  SetUpOn(TwoLevelModel());
  SceneNode& x = NodeNamed("x");
  SetSceneObjectNodeTime(Handle(), Desc("x"), 1, 7.5f);
  EXPECT_EQ(x.flags & kSceneNodeOwnTime, kSceneNodeOwnTime);
  EXPECT_EQ(x.own_time, 7.5f);
  SetSceneObjectNodeTime(Handle(), Desc("x"), 0, 3.0f);
  EXPECT_EQ(x.flags & kSceneNodeOwnTime, 0u);
  EXPECT_EQ(x.own_time, 3.0f);
}

TEST_F(SceneNodesTest, AFailedNodeBufferLeavesABoundObjectWithoutNodes) {
  // The object and its part table first (they come from the same heap), then
  // take the heap's blocks until it refuses even a small one.
  CreateSceneObject(Handle());
  std::vector<uint32_t> taken;
  // Starts at 16 MiB and halves the size only on a refusal, so each size is used up before a
  // smaller one is tried. The loop ends once 64 bytes are refused, too little for five node
  // records.
  for (int32_t size = 1 << 24; size >= 64;) {
    const uint32_t block = ui::AllocGameMemory(size, 0);
    if (block != 0) {
      taken.push_back(block);
    } else {
      size /= 2;
    }
  }
  SetUpOn(TwoLevelModel());
  for (uint32_t block : taken) ui::FreeGameMemory(block);
  EXPECT_NE(Object().root_group.address(), 0u);
  EXPECT_EQ(Object().node_buffer.address(), 0u);
  EXPECT_EQ(Object().node_count, 0);
  EXPECT_NE(FindSceneObjectNode(Handle(), Text("x")), 0u) << "the model's tree is still searched";
  // The selection works from the description, so it still succeeds; only the record pointer stays
  // null, as there is no buffer to find it in.
  EXPECT_EQ(SelectSceneObjectNode(Handle(), Text("x")), 1);
  EXPECT_EQ(Object().scene_node.address(), 0u);
}

}  // namespace
}  // namespace korvend::scene::test
