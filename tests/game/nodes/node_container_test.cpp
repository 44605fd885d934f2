// The node container and the node record: the pool of 256 slots behind the
// list, the free-slot search, the ids new nodes get, and what construction,
// copying and destruction do to a record's fields and handles.

#include "node_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_record.h"
#include "game/scene/scene_object.h"

#include <bit>
#include <cstring>
#include <vector>

namespace korvend::nodes::test {
namespace {

// Adds, removes, copies and destroys nodes in the 256-slot pool and checks the places where this
// leaves a trace: the bitmap of taken slots, the linked list and the record itself. An add takes
// the lowest free slot but links the element at the end, so slot order and list order differ once
// a slot is reused. SetUp starts the manager task and keeps its container's address, through which
// some tests also reach records that were not added.
class NodeContainerTest : public NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
    container_ = work_->container;
  }

  NodeContainer& C() { return ContainerAt(container_); }
  // The pool is one array of list elements with the record inside, so the byte distance from
  // pool[0] divided by the element size gives the slot number.
  int32_t SlotOf(const Task7Node& node) {
    return static_cast<int32_t>((ElementOf(node) - GuestPtrTo(&C().pool[0]).address()) / sizeof(NodeListElement));
  }
  std::vector<int32_t> ListSlots() {
    std::vector<int32_t> slots;
    ForEachNode(container_, [&](Task7Node& n) { slots.push_back(SlotOf(n)); });
    return slots;
  }

  NodeManagerWork* work_ = nullptr;
  uint32_t container_ = 0;
};

TEST_F(NodeContainerTest, TheLastSlotIsTakenThenAFullPoolRefusesWithNothingChanged) {
  for (int32_t i = 0; i < 255; ++i) ASSERT_NE(AddTask7Node(*work_), nullptr) << i;
  Task7Node* last = AddTask7Node(*work_);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(SlotOf(*last), 255);
  EXPECT_EQ(C().list.count, 256u);
  const uint32_t tail = C().list.sentinel.prev;
  // The snapshot covers the whole container, bitmap, links and records alike, so a refused add
  // that wrote anywhere in it would show.
  std::vector<uint8_t> before(GuestRecord<uint8_t>(container_), GuestRecord<uint8_t>(container_) + sizeof(NodeContainer));
  EXPECT_EQ(AddTask7Node(*work_), nullptr);
  EXPECT_EQ(C().list.count, 256u);
  EXPECT_EQ(C().list.sentinel.prev, tail);
  EXPECT_EQ(std::memcmp(before.data(), GuestRecord<uint8_t>(container_), before.size()), 0) << "nothing changed";
}

TEST_F(NodeContainerTest, AFreedSlotIsReusedButTheNodeIsLinkedLast) {
  std::vector<Task7Node*> nodes;
  for (int32_t i = 0; i < 10; ++i) nodes.push_back(AddTask7Node(*work_));
  RemoveNodeElement(container_, ElementOf(*nodes[3]));
  EXPECT_EQ(C().list.count, 9u);
  // Ten taken slots give 0x3FF; clearing bit 3 (0x008) leaves 0x3F7 and makes slot 3 the lowest
  // free one.
  EXPECT_EQ(C().bitmap[0], 0x3F7u);
  Task7Node* again = AddTask7Node(*work_);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(SlotOf(*again), 3);
  EXPECT_EQ(ListSlots(), (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 8, 9, 3}));
  EXPECT_EQ(C().bitmap[0], 0x3FFu);
}

TEST_F(NodeContainerTest, RemovingTheSentinelChangesNothing) {
  AddTask7Node(*work_);
  AddTask7Node(*work_);
  RemoveNodeElement(container_, SentinelOf(container_));
  EXPECT_EQ(C().list.count, 2u);
  EXPECT_EQ(ListSlots(), (std::vector<int32_t>{0, 1}));
  ReleaseNodeElement(container_, SentinelOf(container_));
  EXPECT_EQ(C().bitmap[0], 0x3u) << "a pointer outside the pool is ignored";
}

TEST_F(NodeContainerTest, TheClearBitSearchSkipsFullWords) {
  struct Case {
    std::vector<uint32_t> words;  // from word 0; the rest clear
    int32_t start;
    int32_t expected;
  };
  // The answer is word * 32 + bit. In the first case words 1 and 2 are full and word 3 has bit 0
  // clear: 3 * 32 = 96. In {0xFFFFFFFF, 0x7} bit 3 of word 1 is clear: 32 + 3 = 35. Start 230 is
  // bit 6 of word 7, below the taken bits 8 to 15, so it is its own answer. A full map or a start
  // of 256 gives -1.
  const Case cases[] = {
      {{0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE}, 32, 96},
      {std::vector<uint32_t>(8, 0xFFFFFFFF), 0, -1},
      {{}, 256, -1},
      {{0x0000000F}, 2, 4},          // bits below the start count as taken
      {{0x00000000, 0x1}, 37, 37},   // a start inside a word
      {{0xFFFFFFFF, 0x7}, 0, 35},
      {{0, 0, 0, 0, 0, 0, 0, 0x0000FF00}, 230, 230},
      {{0, 0, 0, 0, 0, 0, 0, 0x7FFFFFFF}, 224, 255},
  };
  for (const Case& c : cases) {
    for (int32_t w = 0; w < kNodeBitmapWords; ++w) {
      C().bitmap[w] = static_cast<size_t>(w) < c.words.size() ? c.words[static_cast<size_t>(w)] : 0u;
    }
    EXPECT_EQ(FindFirstClearNodeSlot(GuestPtrTo(&C().bitmap[0]).address(), c.start), c.expected) << c.start;
  }
}

TEST_F(NodeContainerTest, ANewNodeIsZeroButItsFlagAndItsIdFromTheFourIndexes) {
  struct Case {
    int32_t child, stage, record, entry, id;
  };
  // The id packs the indexes one to a byte, child on top: 3, 12, 7, 5 give 0x030C0705. The child
  // index keeps 7 bits and the others 8, so 0xFF becomes 0x7F and 0x1FF becomes 0xFF, and the id
  // cannot be negative.
  const Case cases[] = {
      {0, 0, 1, 0, 0x00000100},
      {3, 12, 7, 5, 0x030C0705},
      {0xFF, 0x1FF, 0x1FF, 0x1FF, 0x7FFFFFFF},  // each part masked, bit 31 never set
  };
  for (const Case& c : cases) {
    work_->child_index = c.child;
    work_->stage_number = c.stage;
    work_->record_index = c.record;
    work_->entry_index = c.entry;
    // A slot whose stale record is not zero.
    Task7Node* node = AddTask7Node(*work_);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->id, c.id);
    EXPECT_EQ(node->flags, kNodeInUse);
    Task7Node expected{};
    expected.flags = kNodeInUse;
    expected.id = c.id;
    EXPECT_EQ(std::memcmp(node, &expected, sizeof(Task7Node)), 0);
    // Stale bytes for the next case, the handles kept empty.
    std::memset(static_cast<void*>(node), 0x5A, offsetof(Task7Node, scene_object_a));
    // Slot 0 becomes the lowest free one again, so the next case builds its node over the bytes
    // just written.
    RemoveNodeElement(container_, ElementOf(*node));
  }
}

TEST_F(NodeContainerTest, ConstructionSetsVectorsMatricesAnimationAndHandlesOnly) {
  Task7Node& n = C().pool[7].record;
  // This fills the handles too. They name no real object, so construction has to overwrite them
  // without releasing anything.
  std::memset(static_cast<void*>(&n), 0x7F, sizeof(n));
  InitTask7Node(n);
  const float base = math::kZero->get();
  EXPECT_EQ(float{n.position[2]}, base);
  EXPECT_EQ(float{n.hit_point[0]}, base);
  EXPECT_EQ(float{n.motion_block.lean_offset[2]}, base);
  EXPECT_EQ(float{n.pair_offset[2]}, base);
  EXPECT_EQ(float{n.part_pitch}, base);
  EXPECT_EQ(float{n.trail_sizes[3]}, base);
  EXPECT_EQ(float{n.world_matrix[15]}, 0.0f);
  EXPECT_EQ(float{n.release_matrix_b[0]}, 0.0f);
  EXPECT_EQ(n.sprite_anim.entry, 0u);
  EXPECT_FALSE(n.scene_object_a);
  EXPECT_FALSE(n.scene_object_e);
  EXPECT_EQ(n.strength, 0x7F7F7F7F) << "not a vector field";
  EXPECT_EQ(n.motion_block.motion_flags, 0x7F7F7F7Fu);
  // 0x7F7F7F7F is a finite float, not a NaN, so an equality check works on it.
  EXPECT_EQ(float{n.trail_factors[0]}, std::bit_cast<float>(0x7F7F7F7Fu));
}

TEST_F(NodeContainerTest, ACopySharesTheHandlesAndDestructionReleasesThem) {
  Task7Node& from = C().pool[1].record;
  Task7Node& to = C().pool[2].record;
  scene::CreateSceneObject(scene::SceneHandlePtr(GuestPtrTo(&from.scene_object_c).address()));
  from.strength = 9;
  CopyTask7Node(to, from);
  EXPECT_EQ(to.scene_object_c.address(), from.scene_object_c.address());
  EXPECT_EQ(to.strength, 9);
  DestroyTask7Node(from);
  EXPECT_FALSE(from.scene_object_c);
  // Both records named one object, which the first destruction has released; the copy is emptied
  // by hand so that it is not released twice.
  to.scene_object_c = scene::SceneObjectHandle(0u);
  DestroyTask7Node(to);  // empty handles: nothing to release
}

TEST_F(NodeContainerTest, DestructionReleasesTheHandlesOfEveryPoolRecordAndTheSentinel) {
  AddTask7Node(*work_);
  AddTask7Node(*work_);
  std::vector<scene::SceneObjectHandle*> handles = {&C().list.sentinel.record.scene_object_a,
                                                    &C().pool[0].record.scene_object_e,
                                                    &C().pool[1].record.scene_object_b,
                                                    &C().pool[200].record.scene_object_d};  // a free slot
  for (scene::SceneObjectHandle* h : handles) scene::CreateSceneObject(scene::SceneHandlePtr(GuestPtrTo(h).address()));
  // With 0 as the second argument the memory stays allocated, so the test can read the container
  // afterwards and free it itself.
  EXPECT_EQ(DeleteNodeContainer(container_, 0), container_);
  for (scene::SceneObjectHandle* h : handles) EXPECT_FALSE(*h);
  EXPECT_EQ(C().list.class_table, kNodeListBaseClass.address()) << "the base part is destroyed last";
  core::OperatorDelete(container_);
  // Otherwise the task would still hold the address of the freed block at teardown.
  work_->container = 0;
}

}  // namespace
}  // namespace korvend::nodes::test
