/*
 * Builds sound nodes from the template rows of a small bank written in memory, and checks their
 * ids, defaults, lengths, disposal and what a failure leaves behind. The fixture loads the bank
 * into a table set and fills one descriptor with the heap, the set and the address of a single row
 * buffer. LoadRow copies a named template into that buffer and Build creates a node from the
 * descriptor, so a node follows whatever the buffer holds at that moment. Other tests construct a
 * node in a stack room instead. Leak checks compare the heap's use with a baseline taken after
 * loading.
 */
#include "soundengine/tree/sound_nodes.h"

#include "soundengine/core/engine_heap.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/sound_node_texts.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/sound_bank_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kHeapBytes = 0x20000;
constexpr uint32_t kImageBytes = 0x4000;

// A leaf over a PCM wave of 1,234 frames, a container of two such leaves
// and a leaf whose wave is missing.
tools::SoundBankSpec NodeBank() {
  tools::SoundBankSpec bank;
  bank.waves = {tools::SoundWaveSpec{"w", {1, 2, 3, 4}, 5, 1, 0, 22050, 1234}};
  tools::SoundTemplateSpec leaf;
  leaf.name = "leaf";
  leaf.body = "w";
  tools::SoundTemplateSpec list;
  list.name = "list";
  // Kind 1 makes a container, and its body lists one child name to a line. The same leaf named
  // twice gives two children.
  list.kind = 1;
  list.body = "leaf\nleaf\n";
  // A copy of the leaf that differs only in its name and body. No wave of the bank is called
  // "nowave", so the row loads but no node can be made from it.
  tools::SoundTemplateSpec broken = leaf;
  broken.name = "broken";
  broken.body = "nowave";
  bank.templates = {leaf, list, broken};
  return bank;
}

class SoundNodeTest : public EngineTest {
 protected:
  SoundNodeTest()
      : heap_room_(kHeapBytes + 8), image_room_(kImageBytes), set_room_(sizeof(SoundTableSet)), result_(4),
        row_(sizeof(TemplateRecord)), descriptor_(sizeof(NodeDescriptor)), text_(64),
        node_room_(sizeof(SoundContainer)) {
    heap_ = CreateEngineHeapInBuffer((heap_room_.address() + 7u) & ~7u, kHeapBytes);
    set_ = set_room_.address();
    SoundTableSet& s = *GuestRecord<SoundTableSet>(set_);
    // The set is cleared and given its class table and allocator before the load, which works on
    // an already constructed set.
    s = SoundTableSet{};
    s.table_class = kSoundTableSetInterface.address();
    s.allocator = heap_;
    const std::vector<uint8_t> image = tools::WriteSoundBank(NodeBank());
    EXPECT_LE(image.size(), kImageBytes);
    std::memcpy(GuestRecord<uint8_t>(image_room_.address()), image.data(), image.size());
    LoadInPlace(set_, image_room_.address(), static_cast<uint32_t>(image.size()), result_.address());
    EXPECT_EQ(*GuestRecord<be_i32>(result_.address()), 0);
    std::memset(row_.as<uint8_t>(), 0, sizeof(TemplateRecord));
    NodeDescriptor& d = *descriptor_.as<NodeDescriptor>();
    d.allocator = heap_;
    d.tableHolder = set_;
    // The descriptor keeps the address of the row buffer, so later changes to the row reach the
    // next node without touching the descriptor.
    d.row = row_.address();
    d.parent = 0u;
    // Taken last, so that what the loaded set holds on the heap is part of the baseline and only
    // nodes show up as a difference.
    baseline_ = HeapUsed();
  }
  // The set is unloaded in the destructor's body, which runs before the members are destroyed, so
  // the rooms for the set, the image and the heap still exist.
  ~SoundNodeTest() override { UnloadInPlace(set_, result_.address()); }

  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }
  be_u32* RowWords() { return row_.as<be_u32>(); }
  void LoadRow(const std::string& name) {
    // The extra byte carries the terminating zero. Names must fit the 64 bytes of text_ with it.
    std::memcpy(text_.as<char>(), name.c_str(), name.size() + 1);
    ASSERT_EQ(LoadTableRowByKey(set_, text_.address(), row_.address()), 1u) << name;
  }
  uint32_t Build(const std::string& name) {
    LoadRow(name);
    return CreateSoundNode(descriptor_.address());
  }
  // Each call builds over the node of the call before, so a test has to read what it needs before
  // calling again.
  uint32_t ConstructLeafInPlace() {
    ConstructSoundNode(node_room_.address(), descriptor_.address());
    return node_room_.address();
  }
  static SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
  static SoundContainer& Container(uint32_t node) { return *GuestRecord<SoundContainer>(node); }
  static bool Reported(const GuestGlobalBase& prefix) {
    const std::string text = Text(prefix);
    const std::vector<std::string> texts = ReportTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(text, 0) == 0; });
  }

  GuestStackScratch heap_room_;
  GuestStackScratch image_room_;
  GuestStackScratch set_room_;
  GuestStackScratch result_;
  GuestStackScratch row_;
  GuestStackScratch descriptor_;
  GuestStackScratch text_;
  GuestStackScratch node_room_;
  uint32_t heap_ = 0;
  uint32_t set_ = 0;
  int32_t baseline_ = 0;
};

TEST_F(SoundNodeTest, IdsFollowTheCounterAndWrapToZeroAfterTheLastId) {
  const struct {
    uint32_t counter;
    uint32_t first;
    uint32_t second;
  } cases[] = {{41u, 42u, 43u}, {kLastNodeId - 1u, kLastNodeId, 0u}, {kLastNodeId, 0u, 1u}};
  for (const auto& c : cases) {
    *gSoundNodeIdCounter = c.counter;
    EXPECT_EQ(Node(ConstructLeafInPlace()).id, c.first) << c.counter;
    EXPECT_EQ(Node(ConstructLeafInPlace()).id, c.second) << c.counter;
    EXPECT_EQ(uint32_t{*gSoundNodeIdCounter}, c.second);
  }
}

TEST_F(SoundNodeTest, ConstructionStoresTheRowKeyDefaultsAndEmptyLists) {
  RowWords()[0] = 0x1234u;
  const uint32_t node = node_room_.address();
  // Fills the room with a pattern first, so a field the constructor leaves out would not pass for
  // a zero.
  std::memset(GuestRecord<uint8_t>(node), 0xA5, sizeof(SoundContainer));
  ConstructSoundContainer(node, descriptor_.address());
  const SoundContainer& c = Container(node);
  EXPECT_EQ(c.node.table, SoundContainerClassTable());
  EXPECT_EQ(c.node.allocator, heap_);
  EXPECT_EQ(c.node.rowKey, 0x1234u);
  EXPECT_EQ(c.node.prepState, 0u);
  EXPECT_EQ(c.node.link, 0u);
  EXPECT_EQ(c.node.params.probability, 100u);
  EXPECT_EQ(c.node.uses.head, 0u);
  EXPECT_EQ(c.node.uses.count, 0u);
  EXPECT_TRUE(std::all_of(std::begin(c.node.own.words), std::end(c.node.own.words),
                          [](const be_u32& w) { return w == 0u; }));
  EXPECT_EQ(c.childCount, 0u);
  EXPECT_EQ(c.shuffleLeft, 0);
  EXPECT_EQ(c.children.head, 0u);
  EXPECT_EQ(c.history.tail, 0u);
  EXPECT_EQ(c.lastIndex, kNoChildIndex);
  EXPECT_EQ(c.maxLength, 0u);
  GuestStackScratch pair(8);
  pair.as<be_u32>()[0] = 99u;
  pair.as<be_i32>()[1] = 99;
  CallVirtual<void>(node, kNodeSlotLengthAndRate, pair.address(), pair.address() + 4u);
  // A container without children answers length 0 and rate 1, not rate 0, and keeps both in its
  // best fields. The presets of 99 show that the call wrote the two words.
  EXPECT_EQ(pair.as<be_u32>()[0], 0u);
  EXPECT_EQ(pair.as<be_i32>()[1], 1);
  EXPECT_EQ(c.bestLength, 0u);
  EXPECT_EQ(c.bestRate, 1u);
}

TEST_F(SoundNodeTest, LeafAnswersItsIdLengthAndTruncatedRate) {
  const uint32_t node = ConstructLeafInPlace();
  const uint32_t id = Node(node).id;
  EXPECT_EQ(FindLeafById(node, id), node);
  EXPECT_EQ(FindLeafById(node, id + 1u), 0u);
  GuestRecord<SoundLeaf>(node)->length = 5000u;
  EXPECT_EQ(GetLeafLength(node), 5000u);
  const struct {
    float rate;
    int32_t expected;
  } cases[] = {{22050.9f, 22050}, {-0.5f, 0}, {-3.9f, -3}, {48000.0f, 48000}, {3.0e9f, 2147483647}};
  GuestStackScratch pair(8);
  for (const auto& c : cases) {
    // The node's own parameters are stored as 32-bit words, so the float goes in by its bit
    // pattern, at the word index worked out from the field's offset.
    Node(node).own.words[OwnWordAt(offsetof(NodeParams, formatFloat))] = std::bit_cast<uint32_t>(c.rate);
    GetLeafLengthAndRate(node, pair.address(), pair.address() + 4u);
    EXPECT_EQ(pair.as<be_u32>()[0], 5000u);
    EXPECT_EQ(pair.as<be_i32>()[1], c.expected) << c.rate;
  }
}

TEST_F(SoundNodeTest, LayerModeAndSelectionReset) {
  const uint32_t node = node_room_.address();
  ConstructSoundContainer(node, descriptor_.address());
  for (uint32_t mode = 0; mode < 6; ++mode) {
    Container(node).mode = mode;
    EXPECT_EQ(IsFlaggedLayerMode(node), mode == 4u ? 1u : 0u) << mode;
  }
  // Both values differ from what the reset leaves, so the two checks cannot pass without it.
  Container(node).lastIndex = 3;
  Container(node).shuffleLeft = -1;
  ResetContainerSelection(node);
  EXPECT_EQ(Container(node).lastIndex, kNoChildIndex);
  EXPECT_EQ(Container(node).shuffleLeft, 0);
}

TEST_F(SoundNodeTest, RowsBecomeLeavesAndContainersThatDisposeOfEverything) {
  const uint32_t leaf = Build("leaf");
  ASSERT_NE(leaf, 0u);
  EXPECT_EQ(Node(leaf).table, SoundLeafClassTable());
  EXPECT_EQ(GetLeafLength(leaf), 1234u);
  CallVirtual<void>(leaf, kNodeSlotDispose);
  EXPECT_EQ(HeapUsed(), baseline_);

  const uint32_t list = Build("list");
  ASSERT_NE(list, 0u);
  EXPECT_EQ(Node(list).table, SoundContainerClassTable());
  EXPECT_EQ(Container(list).children.count, 2u);
  // Disposing of the container must free its two child leaves as well, or the heap would stay
  // above the baseline.
  CallVirtual<void>(list, kNodeSlotDispose);
  EXPECT_EQ(HeapUsed(), baseline_);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(SoundNodeTest, RefusedRowsLeaveNothingAllocated) {
  LoadRow("leaf");
  // Overwrites the kind of a valid leaf row with 2, which is neither leaf nor container. The node
  // is then created directly, because Build would load the row again and undo the change.
  RowWords()[1] = 2u;
  EXPECT_EQ(CreateSoundNode(descriptor_.address()), 0u);
  EXPECT_TRUE(Reported(kTextSoundNodeUnknownKind));
  EXPECT_EQ(Build("broken"), 0u);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(SoundNodeTest, AllocationFailuresAreReportedAsOutOfMemory) {
  GuestStackScratch small_room(512 + 8);
  // Only the descriptor's allocator is replaced by a heap of 512 bytes. The rows still come from
  // the set on the normal heap, so the lookup works and the node's own allocation is what fails.
  descriptor_.as<NodeDescriptor>()->allocator = CreateEngineHeapInBuffer((small_room.address() + 7u) & ~7u, 512);
  EXPECT_EQ(Build("leaf"), 0u);
  EXPECT_TRUE(Reported(kTextSoundLeafNoMemory));
  EXPECT_EQ(Build("list"), 0u);
  EXPECT_TRUE(Reported(kTextSoundContainerNoMemory));
  // The entries are kept on purpose to use the heap up. The limit of 64 ends the loop if no
  // allocation fails, and the check below then reports it.
  uint32_t entries = 0;
  while (CreateNodeUseEntry(descriptor_.as<NodeDescriptor>()->allocator, 1u, 2u) != 0u && entries < 64u) ++entries;
  EXPECT_LT(entries, 64u);
  EXPECT_TRUE(Reported(kTextNodeUseEntryNoMemory));
}

TEST_F(SoundNodeTest, UseEntriesHoldTheirKeysAndFreeOnlyWithFlagOne) {
  const uint32_t entry = CreateNodeUseEntry(heap_, 7u, 0xFFFFFFFFu);
  ASSERT_NE(entry, 0u);
  const NodeUseEntry& e = *GuestRecord<NodeUseEntry>(entry);
  EXPECT_EQ(e.key1, 7u);
  EXPECT_EQ(e.key2, 0xFFFFFFFFu);
  EXPECT_EQ(e.useCount, 0);
  EXPECT_EQ(e.bound, 0u);
  EXPECT_EQ(e.link.prev, 0u);
  EXPECT_EQ(e.link.next, 0u);
  // With flag 0 the delete slot answers the entry and leaves its block on the heap; flag 1 gives
  // the block back.
  EXPECT_EQ(CallVirtual<uint32_t>(entry, kUseEntrySlotDelete, 0u), entry);
  EXPECT_GT(HeapUsed(), baseline_);
  CallVirtual<uint32_t>(entry, kUseEntrySlotDelete, 1u);
  EXPECT_EQ(HeapUsed(), baseline_);
}

}  // namespace
}  // namespace korvend::soundengine::test
