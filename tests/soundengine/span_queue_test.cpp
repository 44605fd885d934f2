// Span queues: sizes and layout, join and whole-span modes, a full pool,
// reset, the slot table and refused queue numbers.

#include "generated/default/guest_class.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/stream/span_queue.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/heap_buffer.h"

namespace korvend::soundengine::test {
namespace {

// Runs a set of span queues that share one pool of nodes on a small heap, and checks results in
// the guest records themselves. The helpers pass options and spans through one scratch area: a
// span goes in by being written there and comes out as a copy made before the next call. The tests
// go from layout to joining and splitting, a pool with no node left, calls through the slot table,
// and the reports for a refused queue number and a failed allocation.
class SpanQueueTest : public EngineTest {
 protected:
  SpanQueueTest() : heap_buffer_(kHeapBytes), heap_(heap_buffer_.heap()) {
  }
  uint32_t MakeQueue(uint32_t join, uint32_t nodes, uint32_t lock_flag = 0u) {
    *GuestRecord<SpanQueueOptions>(scratch_.address()) = SpanQueueOptions{lock_flag, 2};
    return CreateSpanQueueWithOptions(heap_, join, nodes, scratch_.address());
  }
  // TakeSpan writes its answer over what the scratch area held, often the span of the last Append.
  // A zero result therefore shows that the empty span was really written.
  EngineSpan Take(uint32_t set, uint32_t queue, uint32_t maximum) {
    TakeSpan(set, queue, maximum, scratch_.address());
    return *GuestRecord<EngineSpan>(scratch_.address());
  }
  void Append(uint32_t set, uint32_t queue, uint32_t position, uint32_t length) {
    *GuestRecord<EngineSpan>(scratch_.address()) = EngineSpan{position, length};
    AppendSpan(set, queue, scratch_.address());
  }
  void PushFront(uint32_t set, uint32_t queue, uint32_t position, uint32_t length) {
    *GuestRecord<EngineSpan>(scratch_.address()) = EngineSpan{position, length};
    PushSpanFront(set, queue, scratch_.address());
  }
  static const SpanNode& Node(uint32_t node) { return *GuestRecord<SpanNode>(node); }
  static const SpanQueue& Set(uint32_t set) { return *GuestRecord<SpanQueue>(set); }
  int32_t HeapUsed() const { return heap_buffer_.used(); }

  static constexpr int32_t kHeapBytes = 2048;
  // Must stay declared before heap_, whose initializer reads it: members are constructed in
  // declaration order.
  HeapBuffer heap_buffer_;
  GuestStackScratch scratch_{16};
  uint32_t heap_;
};

TEST_F(SpanQueueTest, SizesAndTheFreeListStartingWithTheLastNode) {
  GuestStackScratch config(sizeof(SpanQueueConfig));
  *GuestRecord<SpanQueueConfig>(config.address()) = SpanQueueConfig{1u, 1u, 6u};
  EXPECT_EQ(CalcSpanQueueSize(config.address()), 224u);
  EXPECT_EQ(CalcSpanQueueHeapSize(1u, 6u, config.address()), 312u);
  *GuestRecord<SpanQueueConfig>(config.address()) = SpanQueueConfig{0u, 1u, 6u};
  // Clearing the first word, the lock flag, takes 72 bytes off both sizes: 224 to 152 here and 312
  // to 240 on the heap.
  EXPECT_EQ(CalcSpanQueueSize(config.address()), 152u);
  EXPECT_EQ(CalcPlainSpanQueueHeapSize(1u, 6u), 240u);

  GuestStackScratch buffer(152);
  const uint32_t set = InitSpanQueue(config.address(), buffer.address(), 152);
  ASSERT_EQ(set, (buffer.address() + 7u) & ~7u);
  EXPECT_EQ(Set(set).operations, SpanQueueTable());
  EXPECT_EQ(Set(set).lock, 0u);
  EXPECT_EQ(Set(set).join, 1u);
  EXPECT_EQ(Set(set).nodes, set + 40u);
  // Nodes are 16 bytes each from offset 40, so the sixth starts at 40 + 80 = 120 and heads the
  // free list.
  EXPECT_EQ(Set(set).free_list, set + 40u + 5u * 16u);
  EXPECT_EQ(CountFreeSpanNodes(set), 6u);
}

TEST_F(SpanQueueTest, JoinModeMergesAndSplitsWhereWholeSpanModeKeepsNodes) {
  const int32_t before = HeapUsed();
  for (const uint32_t join : {1u, 0u}) {
    const uint32_t set = MakeQueue(join, 6, 1u);
    ASSERT_NE(set, 0u) << join;
    EXPECT_NE(Set(set).lock, 0u);
    Append(set, 0, 1000, 64);
    // 1000 + 64 = 1064, so the spans touch: join mode grows the tail node and uses one node of
    // six, whole-span mode uses two.
    Append(set, 0, 1064, 32);
    EXPECT_EQ(CountFreeSpanNodes(set), join == 1u ? 5u : 4u);
    EXPECT_EQ(GetQueuedLength(set, 0), 96u);
    const EngineSpan part = Take(set, 0, 40);
    if (join == 1u) {
      EXPECT_EQ(part.position, 1000u);
      EXPECT_EQ(part.length, 40u);
      EXPECT_EQ(Node(Set(set).heads[0]).position, 1040u);
      EXPECT_EQ(Node(Set(set).heads[0]).length, 56u);
      // Undoes the split: 1000 + 40 meets the head at 1040, so the part merges back without taking
      // a node.
      PushFront(set, 0, 1000, 40);
      EXPECT_EQ(Node(Set(set).heads[0]).position, 1000u);
      EXPECT_EQ(CountFreeSpanNodes(set), 5u);
    } else {
      // The head span of 64 is longer than the 40 allowed and is not split in this mode, so
      // nothing is taken.
      EXPECT_EQ(part.length, 0u);
      EXPECT_EQ(part.position, 0u);
      EXPECT_EQ(GetQueuedLength(set, 0), 96u);
    }
    const EngineSpan whole = Take(set, 0, 96);
    EXPECT_EQ(whole.position, 1000u);
    EXPECT_EQ(whole.length, join == 1u ? 96u : 64u);
    EXPECT_EQ(CountFreeSpanNodes(set), join == 1u ? 6u : 5u);
    EXPECT_EQ(GetQueuedLength(set, 1), 0u);
    EXPECT_EQ(Take(set, 1, 100).length, 0u);
    // Slot 0 is the destroy call. In whole-span mode a span is still queued here, and the heap
    // must return to its starting level all the same.
    CallVirtual<uint32_t>(set, 0);
  }
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(SpanQueueTest, AFullPoolDropsASpanSilentlyAndResetFreesEveryNode) {
  const uint32_t set = MakeQueue(1, 2);
  Append(set, 0, 1000, 10);
  Append(set, 3, 3000, 10);
  // Neither this span nor the one at 5000 touches a queued span, so each needs a node; both nodes
  // are in use and the spans are dropped.
  Append(set, 0, 2000, 10);
  PushFront(set, 3, 5000, 10);
  EXPECT_EQ(CountFreeSpanNodes(set), 0u);
  EXPECT_EQ(GetQueuedLength(set, 0), 10u);
  EXPECT_EQ(GetQueuedLength(set, 3), 10u);
  Append(set, 0, 1010, 5);  // still joins the tail
  PushFront(set, 3, 2990, 10);
  EXPECT_EQ(GetQueuedLength(set, 0), 15u);
  EXPECT_EQ(Node(Set(set).heads[3]).position, 2990u);
  // A span at position 0 and a span of length 0 raise no report.
  Append(set, 1, 0, 10);
  Append(set, 1, 10, 0);
  EXPECT_EQ(Passed(), 0u);
  ResetSpanQueue(set);
  EXPECT_EQ(CountFreeSpanNodes(set), 2u);
  for (const be_u32& head : Set(set).heads) EXPECT_EQ(head, 0u);
  DestroySpanQueue(set);
}

TEST_F(SpanQueueTest, TheSlotsFollowTheVoiceCodesCallsAndQueueFourIsRefused) {
  const uint32_t set = CreatePlainSpanQueue(heap_, 1, 6);
  ASSERT_NE(set, 0u);
  const uint32_t expected[] = {
      GuestAddressOf<&DestroySpanQueue>(), GuestAddressOf<&ResetSpanQueue>(),
      GuestAddressOf<&TakeSpan>(),         GuestAddressOf<&PushSpanFront>(),
      GuestAddressOf<&AppendSpan>(),       GuestAddressOf<&GetQueuedLength>(),
      GuestAddressOf<&CountFreeSpanNodes>(),
  };
  for (uint32_t slot = 0; slot < std::size(expected); ++slot)
    EXPECT_EQ(GuestVirtualSlot(set, slot), expected[slot]) << slot;
  *GuestRecord<EngineSpan>(scratch_.address()) = EngineSpan{1000, 8};
  CallVirtual<uint32_t>(set, 4, 2u, scratch_.address());
  EXPECT_EQ(CallVirtual<uint32_t>(set, 5, 2u), 8u);
  EXPECT_EQ(CallVirtual<uint32_t>(set, 6), 5u);

  // Queues are numbered 0 to 3. Each of the four calls with 4 makes one report and leaves the
  // nodes alone: 5 stay free because queue 2 still holds its span.
  Append(set, 4, 1000, 8);
  PushFront(set, 4, 1000, 8);
  EXPECT_EQ(Take(set, 4, 8).length, 0u);
  EXPECT_EQ(GetQueuedLength(set, 4), 0u);
  EXPECT_EQ(CountFreeSpanNodes(set), 5u);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(4, Text(kTextSpanQueueBadNumber)));
  EXPECT_EQ(gSeenReports[0].value1, 4u);
  DestroySpanQueue(set);
}

TEST_F(SpanQueueTest, AQueueTheAllocatorCannotHoldIsReported) {
  // 200 nodes of 16 bytes need 3200 bytes, more than the 2048 of the heap.
  EXPECT_EQ(CreatePlainSpanQueue(heap_, 1, 200), 0u);
  const std::string coded = Text(kTextSpanQueueNoMemory) + ": " + EngineTextAt(ResultCodeNameOf(-3));
  EXPECT_EQ(ReportTexts().back(), coded);
}

}  // namespace
}  // namespace korvend::soundengine::test
