// Rig creation, binding an animation to its channels, the tree walk and
// release.

#include "game/figures/image_constants_pose.h"
#include "game/math/image_constants_math.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "tests/game/figures/pose_fixture.h"

namespace korvend::figures::test {
namespace {

// Leak checks compare this count before and after a call. The heap's address is read from its slot
// each time.
uint32_t GameHeapBlocksInUse() {
  const uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
  return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
}

using PoseRigTest = PoseFixture;

TEST_F(PoseRigTest, CreationCopiesTheDescriptionAndBuildsEveryNode) {
  std::vector<NodeSpec> specs(3);
  // Listed out of order, to show that children keep the order of the description and become
  // pointers to the rig's own nodes.
  specs[0].children = {2, 1};
  specs[1].kind = kPoseNodeBone;
  specs[1].form = 1;
  specs[1].clear = 1;
  // Nine different values, so a rest value put in the wrong channel shows: channel k must get k +
  // 1.
  specs[1].rest = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  GuestPtr<PoseRigDesc> desc = Desc(specs);
  GuestPtr<PoseRig> rig(CreatePoseRig(0x4321, desc));
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->owner.get(), 0x4321u);
  EXPECT_EQ(rig->node_count.get(), 3);
  EXPECT_EQ(rig->desc_word.get(), 0xBEEFu);
  // The rig keeps the address of the description's node records here, not a copy of them.
  EXPECT_EQ(rig->node_descs.get(), desc->nodes.address());
  EXPECT_EQ(rig->skip_word.get(), 0u);
  EXPECT_EQ(rig->anim_flags.get(), 0u);
  const PoseRigNode& root = Node(rig, 0);
  EXPECT_EQ(root.child_count, 2u);
  EXPECT_EQ(root.children[0].address(), GuestPtrTo(&Node(rig, 2)).address());
  EXPECT_EQ(root.children[1].address(), GuestPtrTo(&Node(rig, 1)).address());
  const PoseRigNode& bone = Node(rig, 1);
  EXPECT_EQ(bone.index.get(), 1u);
  EXPECT_EQ(bone.id.get(), 0x1001u);
  EXPECT_EQ((std::array<uint32_t, 3>{bone.kind, bone.form, bone.clear_rotation}), (std::array<uint32_t, 3>{4, 1, 1}));
  for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(bone.channels[k].rest_value.get(), static_cast<float>(k + 1));
  EXPECT_EQ(DestroyPoseRig(rig), 1u);
}

TEST_F(PoseRigTest, ChildListsKeepSixteenNodesOfTheRig) {
  std::vector<NodeSpec> specs(3);
  // Index 9 is dropped without leaving a gap, so node 2 moves up to children[1].
  specs[0].children = {1, 9, 2};
  for (int i = 0; i < 20; ++i) specs[1].children.push_back(2);
  GuestPtr<PoseRig> rig = Rig(specs);
  EXPECT_EQ(Node(rig, 0).child_count, 2u) << "index 9 is no node of the rig";
  EXPECT_EQ(Node(rig, 0).children[1].address(), GuestPtrTo(&Node(rig, 2)).address());
  EXPECT_EQ(Node(rig, 1).child_count, 16u);
  EXPECT_EQ(Node(rig, 2).child_count, 0u);
}

TEST_F(PoseRigTest, FailedAllocationsLeaveNothingAllocated) {
  const uint32_t before = GameHeapBlocksInUse();
  // One record is placed but the count says -3; creation returns 0 for a count below one and
  // leaves no block in use.
  EXPECT_EQ(CreatePoseRig(1, Desc(std::vector<NodeSpec>(1), -3)), 0u) << "no nodes";
  EXPECT_EQ(CreatePoseRig(1, Desc(std::vector<NodeSpec>(1), 0)), 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), before);

  // A heap with room for the header in one small hole and none for two nodes.
  GuestPtr<PoseRigDesc> desc = Desc(std::vector<NodeSpec>(2));
  // Reserved before the heap is filled, so that the filling loop cannot take it, and freed
  // afterwards.
  const uint32_t hole = ui::AllocGameMemory(128, 0);
  std::vector<uint32_t> taken;
  // A size is tried until it fails and is then halved, from 16 MiB down. The loop ends once 1024
  // fails too, so apart from the hole no block of that size is left.
  for (int32_t size = 1 << 24; size >= 1024;) {
    const uint32_t block = ui::AllocGameMemory(size, 0);
    if (block != 0) {
      taken.push_back(block);
    } else {
      size /= 2;
    }
  }
  ui::FreeGameMemory(hole);
  const uint32_t full = GameHeapBlocksInUse();
  EXPECT_EQ(CreatePoseRig(1, desc), 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), full) << "the header is given back";
  // Without this check the failure above could have come from the header's own allocation.
  EXPECT_NE(ui::AllocGameMemory(72, 0), 0u) << "and the header would have fitted";
  for (uint32_t block : taken) ui::FreeGameMemory(block);

  const uint32_t unfilled = GameHeapBlocksInUse();
  GuestPtr<PoseRig> rig = Rig(std::vector<NodeSpec>(2));
  ui::FreeGameMemory(rig->nodes.address());
  // The pointer is cleared along with the free, so DestroyPoseRig does not meet a block that is
  // already released.
  rig->nodes = GuestPtr<PoseRigNode>();
  EXPECT_EQ(DestroyPoseRig(rig), 1u) << "only the header";
  EXPECT_EQ(GameHeapBlocksInUse(), unfilled);
  EXPECT_EQ(DestroyPoseRig(GuestPtr<PoseRig>()), 0u);
}

class PoseBindingTest : public PoseFixture {
 protected:
  // Every set bit's list: a constant of the channel's number k + 1 (node n
  // adds 10 n), so each channel shows whose list it got.
  static uint16_t HalfOfSmallInt(int v) {
    // Integers 1..31 are exact halves: exponent and mantissa by hand.
    int e = 0;
    while ((v >> (e + 1)) != 0) ++e;
    // The mask drops the leading one, which a half does not store. For v = 9, e is 3: the exponent
    // gives 0x4800, and 9 << 7 = 0x480 is masked to 0x080, so the word is 0x4880. v must be at
    // least 1, as 0 would come out as 0x3C00, which is 1.0.
    return static_cast<uint16_t>(((e + 15) << 10) | ((v << (10 - e)) & 0x3FF));
  }
  uint32_t ConstantsStream(const std::vector<int>& values, bool end = true) {
    std::vector<uint16_t> words;
    for (int v : values) {
      // The frame-0 header of each constant also ends the list before it, so one channel takes one
      // value.
      words.push_back(Key(0, 1, true));
      words.push_back(HalfOfSmallInt(v));
    }
    if (end) words.push_back(kEnd);
    return Words(words);
  }
  static std::vector<uint16_t> Counts(const PoseRigNode& node) {
    std::vector<uint16_t> counts;
    for (const PoseChannel& c : node.channels) counts.push_back(c.key_count);
    return counts;
  }
};

TEST_F(PoseBindingTest, BindingWithoutARigTouchesNothing) {
  const uint32_t stream = ConstantsStream({1});
  GuestPtr<PoseAnimation> animation = Animation(0, 10, Bytes({0, 0x20}), stream);
  EXPECT_EQ(UpdatePoseRig(GuestPtr<PoseRig>(), animation), 0u);
}

TEST_F(PoseBindingTest, BindingFillsTheHeaderAndMatchesPairsByNodeIndex) {
  GuestPtr<PoseRig> rig = Rig(std::vector<NodeSpec>(3));
  // A mark in the field that binding a narrow list must not write.
  rig->wide_list = 0x1234;
  Node(rig, 1).channels[0].rest_value = 42.0f;
  // Node 0 translation x, node 2 rotation y; node 1 has no pair.
  const uint32_t list = Bytes({0, 0x20, 2, 0x02});
  const uint32_t stream = ConstantsStream({1, 2});
  ASSERT_EQ(UpdatePoseRig(rig, Animation(0x0101, 90, list, stream)), 1u);
  EXPECT_EQ(rig->anim_flags.get(), 0x0101u);
  EXPECT_EQ(rig->frame_count.get(), 90u);
  EXPECT_EQ(rig->frame_count_copy.get(), 90u);
  EXPECT_EQ(rig->first_frame.get(), 0u);
  EXPECT_EQ(rig->end_frame.get(), 90u);
  EXPECT_EQ(rig->rate.get(), 1.0f);
  EXPECT_EQ(rig->frame_rate.get(), 60u);
  EXPECT_EQ(rig->bind_word.get(), kPoseRigBindWord->get());
  EXPECT_EQ(rig->narrow_list.get(), list);
  EXPECT_EQ(rig->wide_list.get(), 0x1234u) << "the other list stays";
  // Two constants of two words each make 8 bytes; the position then rests on the end header.
  EXPECT_EQ(rig->stream_position.get(), stream + 8);
  EXPECT_EQ(Counts(Node(rig, 0)), (std::vector<uint16_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Counts(Node(rig, 1)), std::vector<uint16_t>(9, 0));
  // Channels run translation, rotation, scale, so rotation y is channel 4.
  EXPECT_EQ(Counts(Node(rig, 2)), (std::vector<uint16_t>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Node(rig, 0).channels[0].key_a.value.get(), 1.0f);
  EXPECT_EQ(Node(rig, 2).channels[4].key_a.value.get(), 2.0f);
  be_f32 rest[3];
  EvaluatePoseChannels3(Node(rig, 1).channels, rest, 5.0f);
  EXPECT_EQ(rest[0].get(), 42.0f) << "a node without a pair is at rest";
}

// The narrow list is made of byte pairs, node and mask, and the wide one of 16-bit pairs, whose
// mask has room for a ninth bit.
TEST_F(PoseBindingTest, OnlyTheWideListAnimatesScaleX) {
  for (bool wide : {false, true}) {
    GuestPtr<PoseRig> rig = Rig(std::vector<NodeSpec>(1));
    const uint32_t list = wide ? Words({0, 0x1FF}) : Bytes({0, 0xFF});
    // Constants go to the animated channels in order. With the wide mask channel 8 gets the ninth,
    // 9. The narrow mask passes over channel 6, so channels 7 and 8 get 7 and 8 and the ninth
    // constant is not used.
    const uint32_t stream = ConstantsStream({1, 2, 3, 4, 5, 6, 7, 8, 9});
    UpdatePoseRig(rig, Animation(wide ? kPoseAnimWideList : 0, 10, list, stream));
    EXPECT_EQ(wide ? rig->wide_list.get() : rig->narrow_list.get(), list);
    const std::vector<uint16_t> counts = Counts(Node(rig, 0));
    EXPECT_EQ(counts[6], wide ? 1u : 0u);
    EXPECT_EQ(Node(rig, 0).channels[8].key_a.value.get(), wide ? 9.0f : 8.0f);
  }
}

TEST_F(PoseBindingTest, EachChannelGetsItsOwnListAndAnEarlyEndLeavesTheRestWithout) {
  GuestPtr<PoseRig> rig = Rig(std::vector<NodeSpec>(2));
  // Node 0: translation y and scale z; node 1: rotation x, y, z. The stream
  // ends after node 1's rotation x.
  const uint32_t list = Words({0, 0x10 | 0x40, 1, 0x07});
  // Within a node, lists go out in channel order, whatever the bit values: 2 to translation y, 9
  // to scale z, then 14 to node 1's rotation x. Its rotation y and z have their bits set too, but
  // meet the end and get no keys.
  UpdatePoseRig(rig, Animation(kPoseAnimWideList, 10, list, ConstantsStream({2, 9, 14})));
  EXPECT_EQ(Counts(Node(rig, 0)), (std::vector<uint16_t>{0, 1, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Node(rig, 0).channels[1].key_a.value.get(), 2.0f);
  EXPECT_EQ(Node(rig, 0).channels[8].key_a.value.get(), 9.0f);
  EXPECT_EQ(Counts(Node(rig, 1)), (std::vector<uint16_t>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Node(rig, 1).channels[3].key_a.value.get(), 14.0f);
}

class PoseWalkTest : public PoseFixture {
 protected:
  // Every node moved by (1, 0, 0) but for kind-3 nodes; pose matrices filled
  // with 7 to show which the walk stores.
  GuestPtr<PoseRig> Tree(std::vector<NodeSpec> specs) {
    // With a step of 1 along x per node and no turns, X() of a walked node counts the moving nodes
    // from the root down to it.
    for (NodeSpec& s : specs) s.rest[0] = 1.0f;
    GuestPtr<PoseRig> rig = Rig(specs);
    for (uint32_t i = 0; i < specs.size(); ++i) {
      for (be_f32& e : Node(rig, i).pose_matrix) e = 7.0f;
    }
    return rig;
  }
  static bool Walked(GuestPtr<PoseRig> rig, uint32_t i) { return Node(rig, i).pose_matrix[0].get() != 7.0f; }
  static float X(GuestPtr<PoseRig> rig, uint32_t i) { return Node(rig, i).pose_matrix[3]; }
};

TEST_F(PoseWalkTest, TheSkipWordLeavesOneSubtreeOutAndWalksItsLaterSiblings) {
  std::vector<NodeSpec> specs(7);
  specs[0].children = {1, 5, 6};
  specs[5].children = {2, 3};
  specs[6].children = {4};
  GuestPtr<PoseRig> rig = Tree(specs);
  // The node index sits above bit 0, which switches the skip on, so index 5 gives 11.
  rig->skip_word = (5u << 1) | 1u;
  const int32_t depth = Depth();
  SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
  SolvePoseTree(rig, 0.0f);
  EXPECT_EQ(Depth(), depth);
  for (uint32_t i : {0u, 1u, 6u, 4u}) EXPECT_TRUE(Walked(rig, i)) << i;
  for (uint32_t i : {5u, 2u, 3u}) EXPECT_FALSE(Walked(rig, i)) << i;
  EXPECT_EQ(X(rig, 4), 3.0f) << "root, node 6, node 4";
  // Index 5 with bit 0 clear is 10. Node 2 still holds the fill from the first walk, so a changed
  // matrix proves that this walk entered it.
  rig->skip_word = 5u << 1;
  SolvePoseTree(rig, 0.0f);
  EXPECT_TRUE(Walked(rig, 2)) << "without bit 0 nothing is skipped";
}

TEST_F(PoseWalkTest, AStoredNodeIgnoresItsParentAndPassesItsMatrixOn) {
  std::vector<NodeSpec> specs(3);
  specs[0].children = {1};
  specs[1].kind = kPoseNodeStored;
  specs[1].children = {2};
  GuestPtr<PoseRig> rig = Tree(specs);
  // Element 11 is the z translation, 5. The child adds its own x of 1; had the root's step been
  // carried along, its x would be 2.
  const Mat stored{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) Node(rig, 1).pose_matrix[i] = stored[static_cast<size_t>(i)];
  SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
  SolvePoseTree(rig, 0.0f);
  EXPECT_EQ(ReadMat(Node(rig, 1).pose_matrix), stored);
  const Mat child = ReadMat(Node(rig, 2).pose_matrix);
  EXPECT_EQ((Vec{child[3], child[7], child[11]}), (Vec{1, 0, 5}));
}

TEST_F(PoseWalkTest, ABoneMovesAlongXByItsRestLengthAndClearsTheRotation) {
  std::vector<NodeSpec> specs(2);
  specs[0].rest = {0, 0, 0, 0, 0, 1.0f, 1, 1, 1};  // a turn about z
  specs[0].children = {1};
  specs[1].kind = kPoseNodeBone;
  specs[1].clear = 1;
  // The 9s are values a bone must ignore; its length is the 4, and the last three are its scale.
  specs[1].rest = {4, 9, 9, 9, 9, 9, 1, 2, 1};
  GuestPtr<PoseRig> rig = Rig(specs);
  SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
  SolvePoseTree(rig, 0.0f);
  const PoseRigNode& bone = Node(rig, 1);
  EXPECT_EQ(ReadVec(bone.translation), (Vec{4, 0, 0}));
  EXPECT_EQ(ReadVec(bone.rotation), (Vec{0, 0, 0}));
  const Mat m = ReadMat(bone.pose_matrix);
  EXPECT_EQ((Vec{m[0], m[5], m[10]}), (Vec{1, 2, 1})) << "rotation cleared, then scaled";
  EXPECT_EQ(m[1], 0.0f);
  const Mat root = ReadMat(Node(rig, 0).pose_matrix);
  // The place still follows the root's turn: length 4 along the root's x axis, which is column 0
  // of its matrix. Clearing affects the 3x3 part alone.
  EXPECT_EQ((Vec{m[3], m[7], m[11]}), (Vec{4 * root[0], 4 * root[4], 0}));
}

TEST_F(PoseWalkTest, AChainDeeperThanTheLimitIsWalkedToItsLimit) {
  std::vector<NodeSpec> specs(70);
  for (uint16_t i = 0; i + 1 < 70; ++i) specs[i].children = {static_cast<uint16_t>(i + 1)};
  GuestPtr<PoseRig> rig = Tree(specs);
  const int32_t depth = Depth();
  SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
  SolvePoseTree(rig, 0.0f);
  // The walk must pop as many matrices as it pushed, even when it is cut short.
  EXPECT_EQ(Depth(), depth);
  EXPECT_TRUE(Walked(rig, kPoseWalkDepthLimit - 1));
  // Each level adds 1 to x, so 64 here means that the limit is 64 nodes: indices 0 to 63 are
  // walked and 64 is not.
  EXPECT_EQ(X(rig, kPoseWalkDepthLimit - 1), 64.0f);
  EXPECT_FALSE(Walked(rig, kPoseWalkDepthLimit));
}

TEST_F(PoseWalkTest, CyclicAndSharedChildListsStopTheWalk) {
  // A cycle, and 23 nodes each listing the next sixteen times (16^22 paths).
  std::vector<NodeSpec> cycle(2);
  cycle[0].children = {1, 1, 1};
  cycle[1].children = {0, 1};
  std::vector<NodeSpec> shared(23);
  // These 23 levels stay below the depth limit of 64, so that limit cannot end the walk; it needs
  // another bound to return in reasonable time.
  for (uint16_t i = 0; i + 1 < 23; ++i) shared[i].children.assign(16, static_cast<uint16_t>(i + 1));
  for (const std::vector<NodeSpec>& specs : {cycle, shared}) {
    GuestPtr<PoseRig> rig = Tree(specs);
    const int32_t depth = Depth();
    SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
    SolvePoseTree(rig, 0.0f);
    EXPECT_EQ(Depth(), depth);
    // How far the walk gets is left open. What counts is that it returns with the stack balanced
    // and the root's matrix stored.
    EXPECT_TRUE(Walked(rig, 0));
  }
}

}  // namespace
}  // namespace korvend::figures::test
