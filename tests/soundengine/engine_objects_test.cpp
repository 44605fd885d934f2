// Engine lists and the links between engine objects, with their list
// redirects.

#include "soundengine/core/engine_heap.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/objects/engine_object.h"
#include "tests/soundengine/engine_fixture.h"

#include <cstring>

namespace korvend::soundengine::test {
namespace {

// Checks the engine's doubly linked lists and the links that join a source object to its
// consumers. The list tests push and unlink nodes and then walk the list, comparing both link
// directions, the tail and the count. The link tests build six objects beside a small heap, create
// and remove links, and follow the input and output lists, including lists handed to another
// object by a redirect. Heap use and the recorded reports show whether an operation gave back its
// memory and what it complained about.
class EngineListTest : public EngineTest {
 protected:
  EngineListTest() : memory_(128) {
    std::memset(memory_.as<uint8_t>(), 0, 128);
    list_ = (memory_.address() + 7u) & ~7u;
  }
  // Nodes are 8 bytes each and start 16 bytes behind the list record, so node 3 lies at list_ +
  // 40, well inside the 128 bytes even after rounding up.
  uint32_t NodeAt(int i) const { return list_ + 16 + 8 * static_cast<uint32_t>(i); }
  EngineList& List() const { return *GuestRecord<EngineList>(list_); }
  static EngineListNode& Node(uint32_t node) { return *GuestRecord<EngineListNode>(node); }
  // The nodes from head to tail, checking the links both ways.
  std::vector<uint32_t> Walk() const {
    std::vector<uint32_t> nodes;
    uint32_t prev = 0;
    for (uint32_t at = List().head; at != 0u; at = Node(at).next) {
      EXPECT_EQ(Node(at).prev, prev);
      nodes.push_back(at);
      prev = at;
    }
    // For an empty list prev is still 0 here, so the tail must be 0 too.
    EXPECT_EQ(List().tail, prev);
    EXPECT_EQ(List().count, nodes.size());
    return nodes;
  }

  GuestStackScratch memory_;
  uint32_t list_ = 0;
};

TEST_F(EngineListTest, PushesAndUnlinksKeepTheListWhole) {
  const uint32_t a = NodeAt(0), b = NodeAt(1), c = NodeAt(2), d = NodeAt(3);
  // One operation with the node it acts on and the list expected right after it, head first.
  struct Step {
    char op;  // f push front, b push back, u unlink
    uint32_t node;
    std::vector<uint32_t> after;
  };
  // The steps unlink from each position: b as head of {b, a, c}, c as tail of {a, c}, a from the
  // middle of {b, a, d}, and d as the only node.
  const Step steps[] = {
      {'f', a, {a}},       {'f', b, {b, a}},    {'b', c, {b, a, c}}, {'u', b, {a, c}},  {'u', c, {a}},
      {'b', d, {a, d}},    {'f', b, {b, a, d}}, {'u', a, {b, d}},    {'u', b, {d}},     {'u', d, {}},
  };
  for (const Step& step : steps) {
    if (step.op == 'f') PushListFront(list_, step.node);
    if (step.op == 'b') PushListBack(list_, step.node);
    if (step.op == 'u') {
      UnlinkListNode(list_, step.node);
      // Unlinking must clear the node's own links, since b and others may be pushed again and a
      // node with a link left over is reported as still linked.
      EXPECT_EQ(Node(step.node).prev, 0u);
      EXPECT_EQ(Node(step.node).next, 0u);
    }
    EXPECT_EQ(Walk(), step.after) << step.op << " " << (step.node - a) / 8;
  }
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineListTest, InconsistenciesAreReportedAndTheOperationGoesOn) {
  const uint32_t a = NodeAt(0), b = NodeAt(1);
  PushListFront(list_, a);
  // A null node is reported and leaves the count at 1.
  UnlinkListNode(list_, 0);
  EXPECT_EQ(List().count, 1u);
  Node(b).next = 0x1234;  // still linked elsewhere
  PushListFront(list_, b);
  EXPECT_EQ(List().head, b);
  EXPECT_EQ(Node(b).next, a);
  // Clears b's links so that the next push reports only the damaged list record and not a linked
  // node again.
  Node(b) = EngineListNode{};
  // The head is null while the tail still names a. The push reports this and goes on as if the
  // list were empty.
  List() = EngineList{0u, a, 0u};
  PushListFront(list_, b);
  // The mirrored case for a push at the back: the tail is null but the head is set. Afterwards b
  // is both head and tail, and a is dropped.
  List() = EngineList{a, 0u, 0u};
  PushListBack(list_, b);
  EXPECT_EQ(List().head, b);
  EXPECT_EQ(List().tail, b);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextListUnlinkNull), Text(kTextListNodeLinked),
                                                      Text(kTextListEmptyWithTail), Text(kTextListEmptyWithFirst)}));
}

// Places a 2048-byte heap at an 8-byte boundary and six objects behind it, 32 bytes apart. The
// last one ends at base + 2240, inside the 4096 bytes.
class EngineLinkTest : public EngineTest {
 protected:
  static constexpr uint32_t kObjects = 6;
  EngineLinkTest() : memory_(4096) {
    const uint32_t base = (memory_.address() + 7u) & ~7u;
    heap_ = CreateEngineHeapInBuffer(base, 2048);
    for (uint32_t i = 0; i < kObjects; ++i) {
      objects_[i] = base + 2048 + 32 * i;
      Object(i) = EngineObject{};
      // The record is zeroed before construction, because zeroing it later would wipe the table
      // that construction sets. The allocator is filled in last, as links need a heap to come
      // from.
      ConstructEngineObjectBase(objects_[i]);
      Object(i).allocator = heap_;
    }
  }
  EngineObject& Object(uint32_t i) { return *GuestRecord<EngineObject>(objects_[i]); }
  static EngineLink& Link(uint32_t link) { return *GuestRecord<EngineLink>(link); }
  // Reads the object's own input list and does not follow inputsRedirect, so a redirected object
  // shows up here as empty.
  std::vector<uint32_t> Inputs(uint32_t i) {
    std::vector<uint32_t> links;
    for (uint32_t at = Object(i).inputs; at != 0u; at = Link(at).nextInput) links.push_back(at);
    return links;
  }
  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }

  GuestStackScratch memory_;
  uint32_t heap_ = 0;
  uint32_t objects_[kObjects] = {};
};

TEST_F(EngineLinkTest, LinksJoinASourceToItsConsumersAndComeApartAgain) {
  const int32_t empty = HeapUsed();
  EXPECT_EQ(Object(0).table, EngineObjectRootTable());
  // A null target gives 0 and takes nothing from the heap.
  EXPECT_EQ(LinkEngineObjects(objects_[0], 0), 0u);
  EXPECT_EQ(HeapUsed(), empty);
  const uint32_t first = LinkEngineObjects(objects_[0], objects_[1]);
  const uint32_t second = LinkEngineObjects(objects_[0], objects_[2]);
  const uint32_t third = LinkEngineObjects(objects_[0], objects_[1]);
  EXPECT_EQ(Link(first).source, objects_[0]);
  EXPECT_EQ(CountTargetLinks(objects_[0]), 3u);
  // New links go to the front of the list, so the third link comes before the first.
  EXPECT_EQ(Inputs(1), (std::vector<uint32_t>{third, first}));
  // Removing the middle of the output list, then its head, then the last.
  UnlinkEngineObjects(objects_[0], objects_[2], second);
  EXPECT_EQ(CountTargetLinks(objects_[0]), 2u);
  EXPECT_EQ(Inputs(1), (std::vector<uint32_t>{third, first}));
  UnlinkEngineObjects(objects_[0], objects_[1], third);
  // The output list was third, then first; taking its head off leaves first in front.
  EXPECT_EQ(Object(0).outputs, first);
  EXPECT_EQ(Inputs(1), (std::vector<uint32_t>{first}));
  UnlinkEngineObjects(objects_[0], objects_[1], first);
  EXPECT_EQ(CountTargetLinks(objects_[0]), 0u);
  EXPECT_TRUE(Inputs(1).empty());
  // Removing from empty lists, or no link at all, changes nothing.
  RemoveTargetLink(objects_[0], first);
  // Here first is the address of a link already removed, and both lists are empty, so neither call
  // may change or report anything.
  RemoveHeldLink(objects_[1], first);
  UnlinkEngineObjects(objects_[0], objects_[1], 0);
  // Heap use is back at its starting value, so all three links returned their memory.
  EXPECT_EQ(HeapUsed(), empty);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineLinkTest, RedirectedListsAreKeptByTheObjectTheyAreHandedTo) {
  SetTargetListRedirect(objects_[0], objects_[3]);
  Object(1).inputsRedirect = objects_[4];
  const uint32_t link = LinkEngineObjects(objects_[0], objects_[1]);
  // The link records object 3, which keeps the list, and not object 0, for which the link was
  // requested.
  EXPECT_EQ(Link(link).source, objects_[3]);
  EXPECT_EQ(Object(0).outputs, 0u);
  EXPECT_EQ(Object(3).outputs, link);
  EXPECT_EQ(Object(4).inputs, link);
  EXPECT_EQ(CountTargetLinks(objects_[0]), 1u);
  EXPECT_EQ(CountTargetLinks(objects_[3]), 1u);
  // The unlink names the original pair, yet the link must leave the lists of objects 3 and 4.
  UnlinkEngineObjects(objects_[0], objects_[1], link);
  EXPECT_EQ(Object(3).outputs, 0u);
  EXPECT_EQ(Object(4).inputs, 0u);
  SetTargetListRedirect(objects_[0], 0);
  EXPECT_EQ(Object(0).outputsRedirect, 0u);
}

TEST_F(EngineLinkTest, ARedirectCycleStopsAndIsReported) {
  SetTargetListRedirect(objects_[0], objects_[1]);
  SetTargetListRedirect(objects_[1], objects_[0]);
  // The redirects lead from 0 to 1 and back to 0. The walk has to give up, and it still returns a
  // count.
  EXPECT_EQ(CountTargetLinks(objects_[0]), 0u);
  const uint32_t link = LinkEngineObjects(objects_[0], objects_[2]);
  ASSERT_NE(link, 0u);
  EXPECT_EQ(CountTargetLinks(objects_[0]), 1u);
  // One report each from the first count, the link and the second count.
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(3, Text(kTextRedirectCycle)));
}

TEST_F(EngineLinkTest, ALinkWithoutMemoryIsReportedAndLinksNothing) {
  // The heap is laid over object 5, which this test does not otherwise use. Its 60 bytes are
  // enough to create a heap but leave no room for a link. Only the source gets this allocator, so
  // the failure shows that link memory comes from the source's heap.
  Object(0).allocator = CreateEngineHeapInBuffer(objects_[5], 60);
  const uint32_t cramped = Object(0).allocator;
  ASSERT_NE(cramped, 0u);
  EXPECT_EQ(LinkEngineObjects(objects_[0], objects_[1]), 0u);
  // The failed allocation must leave both lists untouched, with no half-made link in either.
  EXPECT_EQ(Object(0).outputs, 0u);
  EXPECT_EQ(Object(1).inputs, 0u);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextLinkNoMemory) + Text(kTextCodeSeparator) +
                                                     "memory missing or too small"}));
}

}  // namespace
}  // namespace korvend::soundengine::test
