// Byte rings and their stream interface: sizes, the first spans, the wrap
// and mirror copies, undo, other sides, refused alignments, the slot tables
// and the interface's forwarding.

#include "generated/default/guest_class.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_interface.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/heap_buffer.h"

#include <cstring>

namespace korvend::soundengine::test {
namespace {

class ByteRingTest : public EngineTest {
 protected:
  ByteRingTest() : heap_buffer_(kHeapBytes), heap_(heap_buffer_.heap()) {
  }
  EngineSpan Acquire(uint32_t ring, uint32_t side, uint32_t maximum) {
    AcquireRingSpan(ring, side, maximum, span_.address());
    // Returned by value because span_ is shared: the next acquire, commit or undo overwrites it,
    // while a test often holds two spans at once.
    return *GuestRecord<EngineSpan>(span_.address());
  }
  uint32_t SpanAt(EngineSpan span) {
    *GuestRecord<EngineSpan>(span_.address()) = span;
    return span_.address();
  }
  // Here side names the receiver: bytes acquired from side 0, the free bytes, are committed to
  // side 1, the readable ones, and the other way round once read. The call's changes to the span
  // are seen in span_, not in the caller's copy.
  void Commit(uint32_t ring, uint32_t side, EngineSpan span) { CommitRingSpan(ring, side, SpanAt(span)); }
  void Undo(uint32_t ring, uint32_t side, EngineSpan span) { UndoRingSpan(ring, side, SpanAt(span)); }
  // Moves the producer and consumer to offset by passing offset bytes.
  void Advance(uint32_t ring, uint32_t offset) {
    // Writes offset bytes and reads them again, leaving the ring empty with both positions at
    // offset. The offset must fit in the free bytes, or a shorter span is passed on.
    Commit(ring, 1, Acquire(ring, 0, offset));
    Commit(ring, 0, Acquire(ring, 1, offset));
  }
  static const ByteRing& Ring(uint32_t ring) { return *GuestRecord<ByteRing>(ring); }
  static uint8_t* Data(uint32_t ring) { return GuestRecord<uint8_t>(Ring(ring).data); }
  int32_t HeapUsed() const { return heap_buffer_.used(); }

  static constexpr int32_t kHeapBytes = 4096;
  HeapBuffer heap_buffer_;
  GuestStackScratch span_{sizeof(EngineSpan)};
  // Initialised from heap_buffer_, so it has to stay declared below it: members are built in
  // declaration order, whatever the initialiser list says.
  uint32_t heap_;
};

TEST_F(ByteRingTest, SizesCountTheRingTheLockTheAlignmentAndTheHeapBlocks) {
  EXPECT_EQ(GetByteRingSize(4096, 256, 128), 4636u);
  GuestStackScratch desc(sizeof(ByteRingDesc));
  *GuestRecord<ByteRingDesc>(desc.address()) = ByteRingDesc{1u, 1024u, 64u, 8u, 0u};
  EXPECT_EQ(CalcSpanRingSize(desc.address()), 1024u + 64u + 8u + 140u);
  GuestStackScratch flag(4);
  *GuestRecord<be_u32>(flag.address()) = 1u;
  // The ring itself takes 1024 + 64 + 8 + 140 = 1236 bytes, and the heap figure adds 88 to make
  // 1324.
  EXPECT_EQ(CalcSpanRingHeapSize(1024, 64, 8, flag.address()), 1024u + 64u + 8u + 140u + 88u);

  GuestStackScratch cursor(sizeof(WorkCursor));
  InitWorkCursor(1001u, 50u, cursor.address());
  // 1001 rounds up to 1008 for an alignment of 8, and ten bytes move the cursor to 1018. An
  // alignment of 1 adds no padding, so the second piece starts right there.
  EXPECT_EQ(TakeFromCursor(cursor.address(), 10u, 8u), 1008u);
  EXPECT_EQ(TakeFromCursor(cursor.address(), 4u, 1u), 1018u);
  EXPECT_EQ(GuestRecord<WorkCursor>(cursor.address())->next, 1022u);
  // The size is not counted down: it still reads 50 after 21 bytes, padding included, have gone.
  // The remaining room has to be worked out from next.
  EXPECT_EQ(GuestRecord<WorkCursor>(cursor.address())->size, 50u);
}

TEST_F(ByteRingTest, AFreshRingOffersItsWholeCapacityToTheProducerAndNothingToTheConsumer) {
  const int32_t before = HeapUsed();
  const uint32_t ring = CreateByteRing(heap_, 1024, 64, 16);
  ASSERT_NE(ring, 0u);
  EXPECT_EQ(Ring(ring).lock, 0u);
  EXPECT_EQ(Ring(ring).data % 16u, 0u);
  EXPECT_EQ(Ring(ring).instance_name, kTextPlainByteRingName.address());
  EXPECT_EQ(Acquire(ring, 1, kRingAnyLength).length, 0u);
  const EngineSpan all = Acquire(ring, 0, kRingAnyLength);
  EXPECT_EQ(all.position, Ring(ring).data);
  EXPECT_EQ(all.length, 1024u);
  // Acquired bytes leave the free count at once, before any commit, so two writers cannot be given
  // the same bytes. They become readable only with the commit.
  EXPECT_EQ(GetRingAvailable(ring, 0), 0u);
  Commit(ring, 1, all);
  EXPECT_EQ(GetRingAvailable(ring, 1), 1024u);
  // There is no side 2. It answers with zero bytes and empty spans rather than a report, and a
  // commit to it empties the span.
  EXPECT_EQ(GetRingAvailable(ring, 2), 0u);
  EXPECT_EQ(Acquire(ring, 2, kRingAnyLength).length, 0u);
  Commit(ring, 2, all);
  EXPECT_EQ(GuestRecord<EngineSpan>(span_.address())->length, 0u);
  // Slot 1 resets: the 1024 readable bytes are dropped and the whole capacity is free again. Slot
  // 0 below destroys the ring and gives its memory back to the heap.
  CallVirtual<uint32_t>(ring, 1);
  EXPECT_EQ(GetRingAvailable(ring, 0), 1024u);
  EXPECT_EQ(GetRingAvailable(ring, 1), 0u);
  CallVirtual<uint32_t>(ring, 0);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(ByteRingTest, ACommitCopiesBytesPastTheCapacityToTheStartAndTheFirstBytesIntoTheMirror) {
  const uint32_t ring = CreateByteRing(heap_, 1024, 64, 8);
  Advance(ring, 1000);
  // The span covers offsets 1000 to 1079, past the capacity of 1024 but within the 64 mirror bytes
  // behind it. The writer thus gets one unbroken piece, and the commit has to move the tail.
  const EngineSpan wrapping = Acquire(ring, 0, 80);
  ASSERT_EQ(wrapping.position, Ring(ring).data + 1000u);
  ASSERT_EQ(wrapping.length, 80u);
  for (uint32_t i = 0; i < 80; ++i) Data(ring)[1000 + i] = static_cast<uint8_t>(i + 1);
  // Only 1080 - 1024 = 56 bytes passed the end. The marker at offsets 56 to 63 would be
  // overwritten if the commit copied all 64 mirror bytes instead.
  std::memset(Data(ring) + 56, 0xEE, 8);
  Commit(ring, 1, wrapping);
  // The first 24 bytes of the span lie before the end, so offset 0 receives the byte with index
  // 24, whose value is 25.
  for (uint32_t i = 0; i < 56; ++i) ASSERT_EQ(Data(ring)[i], 24u + i + 1u) << i;
  EXPECT_EQ(Data(ring)[56], 0xEEu);
  DestroySpanQueue(ring);

  const uint32_t mirrored = CreateByteRing(heap_, 1024, 64, 8);
  Advance(mirrored, 10);
  const EngineSpan early = Acquire(mirrored, 0, 100);
  ASSERT_EQ(early.position, Ring(mirrored).data + 10u);
  for (uint32_t i = 0; i < 100; ++i) Data(mirrored)[10 + i] = static_cast<uint8_t>(0x80 + i);
  Data(mirrored)[1088] = 0xEE;
  Commit(mirrored, 1, early);
  // Offsets 10 to 63 lie within the first 64 bytes and are repeated from 1034 to 1087, so a reader
  // near the end can run on past the capacity without a break. Offset 1088 is the first one behind
  // the mirror and must not change.
  for (uint32_t offset = 10; offset < 64; ++offset) ASSERT_EQ(Data(mirrored)[1024 + offset], 0x80u + offset - 10u);
  EXPECT_EQ(Data(mirrored)[1088], 0xEEu);
  DestroySpanQueue(mirrored);
}

TEST_F(ByteRingTest, OnlyTheSidesLastSpanCanBeGivenBack) {
  const uint32_t ring = CreateByteRing(heap_, 1024, 64, 8);
  const EngineSpan first = Acquire(ring, 0, 10);
  const EngineSpan second = Acquire(ring, 0, 20);
  // The first span ends at offset 10 but the producer stands at 30, so it is not the last one and
  // nothing moves. The second ends at 10 + 20 = 30 and is accepted.
  Undo(ring, 0, first);
  EXPECT_EQ(Ring(ring).producer, 30u);
  EXPECT_EQ(GetRingAvailable(ring, 0), 994u);
  Undo(ring, 0, second);
  EXPECT_EQ(Ring(ring).producer, 10u);
  EXPECT_EQ(GetRingAvailable(ring, 0), 1014u);
  // The first span's ten bytes are still out with the producer: giving back the second takes only
  // its own 20 off the acquired count.
  EXPECT_EQ(Ring(ring).acquired_free, 10u);
  Undo(ring, 2, first);
  EXPECT_EQ(GuestRecord<EngineSpan>(span_.address())->position, 0u);
  DestroySpanQueue(ring);
}

// The last span is told by its offset within the capacity: a span whole
// capacities before or past it is given back as it, any other is refused.
TEST_F(ByteRingTest, AGivenBackSpanIsToldByItsOffsetWithinTheCapacity) {
  struct Case {
    int32_t shift;
    bool taken;
  };
  // Three capacities away, the offset is 10 + 3072 = 3082, which a single subtraction would not
  // bring into range. One capacity before, it is -1014, whose signed remainder is still negative
  // and must be raised to 10. The extra 8 gives 18, where no span began.
  for (const Case c : {Case{0, true}, Case{1024, true}, Case{3 * 1024, true}, Case{-1024, true},
                       Case{-3 * 1024, true}, Case{3 * 1024 + 8, false}}) {
    const uint32_t ring = CreateByteRing(heap_, 1024, 64, 8);
    Acquire(ring, 0, 10);
    EngineSpan last = Acquire(ring, 0, 20);
    // The shift is added as unsigned, so a negative one wraps around and lowers the address.
    last.position = uint32_t{last.position} + static_cast<uint32_t>(c.shift);
    Undo(ring, 0, last);
    EXPECT_EQ(Ring(ring).producer, c.taken ? 10u : 30u) << c.shift;
    EXPECT_EQ(GetRingAvailable(ring, 0), c.taken ? 1014u : 994u) << c.shift;
    DestroySpanQueue(ring);
  }
}

// Nothing fits, so nothing is offered, and no position is wrapped by 0.
TEST_F(ByteRingTest, ARingOfCapacityZeroOffersOnlyEmptySpans) {
  const uint32_t ring = CreateByteRing(heap_, 0u, 144u, 4u);
  ASSERT_NE(ring, 0u);
  for (const uint32_t side : {kRingSideFree, kRingSideReadable}) {
    SCOPED_TRACE(side);
    const EngineSpan span = Acquire(ring, side, kRingAnyLength);
    EXPECT_EQ(span.length, 0u);
    Commit(ring, side, span);
    // The ring never handed out these four bytes. Accepting them would move a position back from
    // 0, so both positions are checked after the loop.
    Undo(ring, side, EngineSpan{Ring(ring).data, 4u});
    EXPECT_EQ(GetRingAvailable(ring, side), 0u);
  }
  EXPECT_EQ(Ring(ring).producer, 0u);
  EXPECT_EQ(Ring(ring).consumer, 0u);
  DestroySpanQueue(ring);
}

uint32_t gSlotCalls = 0;
uint32_t RecordSlotCall(uint32_t /*object*/, uint32_t /*a*/, uint32_t /*b*/, uint32_t /*c*/) {
  ++gSlotCalls;
  // An answer of 7 cannot be confused with the 0, 24 and 40 that the ring's own functions return
  // in the test below.
  return 7;
}
constexpr GuestFunctionDef kSlotRecorder[] = {GUEST_FUNCTION(RecordSlotCall)};

class RingSlotTest : public ByteRingTest {
 protected:
  // The recorder needs a guest address before it can be put in a slot table, so this suite loads
  // the title with it registered.
  static void SetUpTestSuite() { LoadTitleWithRecorder(kSlotRecorder); }
};

// The engine's acquire, split, give-back and count reach a ring's own
// functions without the guest call, but a class holding other functions in
// those slots gets them.
TEST_F(RingSlotTest, TheAcquireSplitGiveBackAndCountCallWhatTheRingsClassHolds) {
  const uint32_t ring = CreateByteRing(heap_, 64u, 8u, 4u);
  ASSERT_NE(ring, 0u);
  EXPECT_EQ(CallVirtualSlotTwoShared(ring, span_.address()), 0u);
  EXPECT_EQ(uint32_t{GuestRecord<EngineSpan>(span_.address())->length}, 64u);
  // The span holds all 64 bytes. The first 24 become readable, and the other 40 go back to the
  // free side instead of staying acquired.
  SplitRingSpanForward(ring, span_.address(), 24u);
  EXPECT_EQ(GetRingAvailable(ring, kRingSideReadable), 24u);
  EXPECT_EQ(GetRingAvailable(ring, kRingSideFree), 40u);
  EXPECT_EQ(CallVirtualSlotFiveExclusive(ring, 0, 0, 0, 0, 0, 0, 0), 24u);
  EXPECT_EQ(JumpInterfaceSlotFive(ring, kRingSideFree, 0, 0, 0, 0, 0, 0), 40u);
  // Takes the 24 readable bytes, so none are left to count until the span is given back two lines
  // down.
  CallVirtualSlotTwoExclusive(ring, span_.address());
  EXPECT_EQ(GetRingAvailable(ring, kRingSideReadable), 0u);
  EXPECT_EQ(GiveBackSpan(ring, kRingSideReadable, span_.address()), 0u);
  EXPECT_EQ(GetRingAvailable(ring, kRingSideReadable), 24u);

  GuestStackScratch table(4 * kByteRingSlots);
  be_u32* slots = GuestRecord<be_u32>(table.address());
  // The whole table is copied first, so the slots outside 2 to 5 still lead to the ring's own
  // functions.
  for (size_t k = 0; k < kByteRingSlots; ++k) slots[k] = GuestRecord<be_u32>(ByteRingTable())[k];
  for (size_t k = 2; k <= 5; ++k) slots[k] = GuestAddressOf<&RecordSlotCall>();
  const uint32_t own = Ring(ring).operations;
  GuestRecord<ByteRing>(ring)->operations = table.address();
  gSlotCalls = 0;
  EXPECT_EQ(CallVirtualSlotTwoExclusive(ring, span_.address()), 7u);
  EXPECT_EQ(SplitRingSpanBackward(ring, span_.address(), 8u), 7u);
  EXPECT_EQ(GiveBackSpan(ring, kRingSideReadable, span_.address()), 7u);
  EXPECT_EQ(CallVirtualSlotFiveExclusive(ring, 0, 0, 0, 0, 0, 0, 0), 7u);
  EXPECT_EQ(JumpInterfaceSlotFive(ring, kRingSideFree, 0, 0, 0, 0, 0, 0), 7u);
  // Five engine calls make six slot calls, because a split uses two: one to commit its part and
  // one to give back the rest.
  EXPECT_EQ(gSlotCalls, 6u);
  // The ring gets its own table back before it is used again. The counts are still 24 and 40,
  // since the recorder changed nothing in the ring.
  GuestRecord<ByteRing>(ring)->operations = own;
  EXPECT_EQ(GetRingAvailable(ring, kRingSideReadable), 24u);
  EXPECT_EQ(GetRingAvailable(ring, kRingSideFree), 40u);
  DestroySpanQueue(ring);
}

TEST_F(ByteRingTest, AnAlignmentOfZeroIsRefusedAndALockedRingHasItsLock) {
  GuestStackScratch desc(sizeof(ByteRingDesc));
  *GuestRecord<ByteRingDesc>(desc.address()) = ByteRingDesc{1u, 256u, 16u, 0u, 0u};
  GuestStackScratch memory(512);
  EXPECT_EQ(InitByteRing(desc.address(), memory.address(), 512), 0u);
  EXPECT_EQ(CreateByteRingFromDesc(desc.address(), heap_, 1), 0u);
  // Both ways in refuse the zero alignment and report it, the one over the caller's memory as well
  // as the one that allocates.
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(2, Text(kTextRingAlignmentZero)));
  GuestRecord<ByteRingDesc>(desc.address())->alignment = 4u;
  const uint32_t ring = CreateByteRingFromDesc(desc.address(), heap_, 2);
  ASSERT_NE(ring, 0u);
  // The lock lies behind the ring's 60 bytes, rounded up to a multiple of 8: for a ring at 0x1000,
  // 0x103C becomes 0x1040.
  EXPECT_EQ(Ring(ring).lock, (ring + 60u + 7u) & ~7u);
  EXPECT_EQ(Ring(ring).class_name, kTextByteRingName.address());
  const uint32_t expected[] = {GuestAddressOf<&DestroySpanQueue>(), GuestAddressOf<&ResetByteRing>(),
                               GuestAddressOf<&AcquireRingSpan>(),  GuestAddressOf<&UndoRingSpan>(),
                               GuestAddressOf<&CommitRingSpan>(),   GuestAddressOf<&GetRingAvailable>()};
  // The order is part of the contract, because callers reach these functions by slot number:
  // destroy, reset, acquire, give back, commit, count.
  for (uint32_t slot = 0; slot < std::size(expected); ++slot)
    EXPECT_EQ(GuestVirtualSlot(ring, slot), expected[slot]) << slot;
  DestroySpanQueue(ring);
}

class StreamInterfaceTest : public ByteRingTest {
 protected:
  // Starting four bytes into the area makes the rounding show: if the area itself is aligned to 8,
  // the interface lands at area + 8.
  uint32_t Build() { return BuildStreamInterface(area_.address() + 4u, 20); }
  GuestStackScratch area_{32};
};

TEST_F(StreamInterfaceTest, BuildingNeedsTwentyBytesAndAlignsTheInterface) {
  EXPECT_EQ(BuildStreamInterface(0u, 20), 0u);
  EXPECT_EQ(BuildStreamInterface(area_.address(), 19), 0u);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(2, Text(kTextViewAreaTooSmall)));
  const uint32_t view = Build();
  ASSERT_EQ(view, (area_.address() + 4u + 7u) & ~7u);
  const StreamInterface& record = *GuestRecord<StreamInterface>(view);
  EXPECT_EQ(record.operations, StreamInterfaceTable());
  EXPECT_EQ(record.target, 0u);
  EXPECT_EQ(CallVirtual<uint32_t>(view, 10), kTextStreamInterfaceName.address());
  // The answer is the address of the target field, eight bytes into the interface, not the
  // interface itself; a null interface gives 0.
  EXPECT_EQ(SetStreamInterfaceTarget(view, 0x1234u), view + 8u);
  EXPECT_EQ(record.target, 0x1234u);
  ClearStreamInterface(view);
  // Clearing removes the slot table, so virtual calls need the interface to be built again.
  EXPECT_EQ(record.operations, 0u);
  gSeenReports.clear();
  ClearStreamInterface(0u);
  EXPECT_EQ(SetStreamInterfaceTarget(0u, 1u), 0u);
  // A null interface counts as 0xFFFFFFFF, which a caller can tell from the 0 of an empty ring or
  // a missing target.
  EXPECT_EQ(CountViewBytes(0u, 1), 0xFFFFFFFFu);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(3, Text(kTextViewNull)));
}

TEST_F(StreamInterfaceTest, WithoutATargetEveryOperationAnswersNothing) {
  const uint32_t view = Build();
  GuestStackScratch available(4);
  *GuestRecord<be_u32>(available.address()) = 77u;
  // Slots 2 and 6 are the acquires of the two ranges. The span is filled with fives first, so a
  // length of 0 shows that the call emptied it rather than leaving it alone.
  for (const uint32_t slot : {2u, 6u}) {
    *GuestRecord<EngineSpan>(span_.address()) = EngineSpan{5u, 5u};
    CallVirtual<uint32_t>(view, slot, 0u, kRingAnyLength, span_.address());
    EXPECT_EQ(GuestRecord<EngineSpan>(span_.address())->length, 0u) << slot;
  }
  EXPECT_EQ(CallVirtual<uint32_t>(view, 9, 1u), 0u);
  EXPECT_EQ(CanAcquireViewSpan(view, 0, 10, available.address()), 0u);
  // The 77 is overwritten: the available count is stored even when the answer is no.
  EXPECT_EQ(*GuestRecord<be_u32>(available.address()), 0u);
  EXPECT_EQ(Passed(), 0u);
  CallVirtual<uint32_t>(view, 12);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextViewUnsupported)});
}

TEST_F(StreamInterfaceTest, BothSlotRangesReachTheTargetRing) {
  const uint32_t ring = CreateByteRing(heap_, 1024, 64, 8);
  const uint32_t view = Build();
  SetStreamInterfaceTarget(view, ring);
  // Each range holds acquire, give back, commit and count in the ring's own order, from slot 2 and
  // from slot 6.
  for (const uint32_t base : {2u, 6u}) {
    CallVirtual<uint32_t>(view, base + 0, 0u, 100u, span_.address());
    const EngineSpan got = *GuestRecord<EngineSpan>(span_.address());
    EXPECT_EQ(got.length, 100u) << base;
    CallVirtual<uint32_t>(view, base + 1, 0u, span_.address());  // give back
    EXPECT_EQ(CallVirtual<uint32_t>(view, base + 3, 0u), 1024u) << base;
    CallVirtual<uint32_t>(view, base + 0, 0u, 100u, span_.address());
    CallVirtual<uint32_t>(view, base + 2, 1u, span_.address());  // commit
    EXPECT_EQ(CallVirtual<uint32_t>(view, base + 3, 1u), 100u) << base;
    // Resets the ring through the interface, so the second range also starts with 1024 free bytes.
    CallVirtual<uint32_t>(view, 1);
    EXPECT_EQ(GetRingAvailable(ring, 1), 0u) << base;
  }
  Commit(ring, 1, Acquire(ring, 0, 300));
  std::array<uint8_t, sizeof(ByteRing)> before;
  std::memcpy(before.data(), &Ring(ring), sizeof(ByteRing));
  GuestStackScratch available(4);
  EXPECT_EQ(CanAcquireViewSpan(view, 1, 300, available.address()), 1u);
  EXPECT_EQ(*GuestRecord<be_u32>(available.address()), 300u);
  // One byte more than the 300 readable is refused, but the count still reports 300, so the caller
  // can ask again for less.
  EXPECT_EQ(CallVirtual<uint32_t>(view, 11, 1u, 301u, available.address()), 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(available.address()), 300u);
  // 1024 - 300 = 724 bytes are free, exactly enough. The address for the count may be 0 when only
  // the answer matters.
  EXPECT_EQ(CanAcquireViewSpan(view, 0, 724, 0u), 1u);
  // The question is only a probe: it must not acquire anything, so the ring's record has to be the
  // same byte for byte.
  EXPECT_EQ(std::memcmp(before.data(), &Ring(ring), sizeof(ByteRing)), 0);
  EXPECT_EQ(CallVirtual<uint32_t>(view, 0), 0u);
  EXPECT_EQ(Passed(), 0u);
  // The interface does not own its target, so the ring is destroyed separately after the
  // interface's own destroy slot was called.
  DestroySpanQueue(ring);
}

}  // namespace
}  // namespace korvend::soundengine::test
