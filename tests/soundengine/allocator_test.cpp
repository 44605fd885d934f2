// The allocator interface over a counting allocator, and the span split
// and slot forwarders over a recording object.

#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/objects/engine_object.h"
#include "tests/soundengine/engine_fixture.h"

#include <cstring>

namespace korvend::soundengine::test {
namespace {

// One call received by the recording object, with its arguments as they arrived.
struct SlotCall {
  uint32_t slot, object, a, b, c;
  EngineSpan span;  // the span a span argument (b) points to
};
// The slot functions are free functions with no test object to reach, so they share their state
// with the tests through these globals. The fixture's constructor resets them.
std::vector<SlotCall> gSlotCalls;
uint32_t gNextBlock = 0;
bool gSlotsGetSpans = false;  // slots 3 and 4 take (side, span) in the ring tests

template <uint32_t Slot>
uint32_t RecordSlot(uint32_t object, uint32_t a, uint32_t b, uint32_t c) {
  EngineSpan span{};
  // The span is copied during the call, so the record doesn't depend on the caller's storage
  // afterwards. It is read only when the flag is set, because in other tests b is a plain number
  // and not an address.
  if ((Slot == 3 || Slot == 4) && gSlotsGetSpans) span = *GuestRecord<EngineSpan>(b);
  gSlotCalls.push_back({Slot, object, a, b, c, span});
  // The two allocating slots answer the block the test prepared. The others answer 100 plus their
  // number, so 103 proves that slot 3 ran and its result came back.
  return Slot == 0 || Slot == 1 ? gNextBlock : 100 + Slot;
}

constexpr GuestFunctionDef kSlotFunctions[] = {
    GUEST_FUNCTION(RecordSlot<0>), GUEST_FUNCTION(RecordSlot<1>), GUEST_FUNCTION(RecordSlot<2>),
    GUEST_FUNCTION(RecordSlot<3>), GUEST_FUNCTION(RecordSlot<4>), GUEST_FUNCTION(RecordSlot<5>),
};

// Builds a guest object whose dispatch table leads to the recording functions, so engine code
// calls it like any other object.
class SlotObjectTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kSlotFunctions); }
  SlotObjectTest() : memory_(256), object_((memory_.address() + 7u) & ~7u) {
    std::memset(GuestRecord<uint8_t>(memory_.address()), 0, 256);
    // Layout from the 8-byte aligned object: the table pointer at 0, the six table slots at 8 to
    // 31, and the block handed out at 64 to 127. With at most 7 bytes of alignment this stays
    // inside the 256.
    table_ = object_ + 8;
    *GuestRecord<be_u32>(object_) = table_;
    const uint32_t slots[] = {GuestAddressOf<&RecordSlot<0>>(), GuestAddressOf<&RecordSlot<1>>(),
                              GuestAddressOf<&RecordSlot<2>>(), GuestAddressOf<&RecordSlot<3>>(),
                              GuestAddressOf<&RecordSlot<4>>(), GuestAddressOf<&RecordSlot<5>>()};
    for (uint32_t i = 0; i < 6; ++i) GuestRecord<be_u32>(table_)[i] = slots[i];
    gNextBlock = object_ + 64;
    // The block starts as 0xEE, so bytes that were zeroed can be told from bytes that were never
    // touched.
    std::memset(GuestRecord<uint8_t>(gNextBlock), 0xEE, 64);
    gSlotCalls.clear();
    gSlotsGetSpans = false;
  }
  void ClearSlot(uint32_t slot) { GuestRecord<be_u32>(table_)[slot] = 0u; }

  GuestStackScratch memory_;
  uint32_t object_;
  uint32_t table_ = 0;
};

TEST_F(SlotObjectTest, TaggedBlocksAreZeroedAndEndInTheirAllocator) {
  const uint32_t block = AllocTaggedBlock(20, object_, kAllocKindHigh, 0x1111, 16);
  ASSERT_EQ(block, gNextBlock);
  ASSERT_EQ(gSlotCalls.size(), 1u);
  EXPECT_EQ(gSlotCalls[0].slot, kAllocSlotKindTwo);
  // 20 bytes are asked for and 24 requested: the extra word after the caller's bytes holds the
  // allocator's address.
  EXPECT_EQ(gSlotCalls[0].a, 24u);
  EXPECT_EQ(gSlotCalls[0].b, 0x1111u);
  EXPECT_EQ(gSlotCalls[0].c, 16u);
  for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(GuestRecord<uint8_t>(block)[i], 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(block + 20), object_);
  // The first byte past the 24 must keep its fill, so the zeroing stops at the request.
  EXPECT_EQ(*GuestRecord<uint8_t>(block + 24), 0xEEu);
  // Free gets no allocator. It finds it in the word at block + 20, so the size must be the one
  // given when allocating.
  EXPECT_EQ(FreeTaggedBlock(block, 20), 103u);
  EXPECT_EQ(gSlotCalls.back().a, block);
  gNextBlock = 0;
  // A failed allocation must come back as 0 before anything is zeroed. Flags of 0 choose the first
  // kind of slot.
  EXPECT_EQ(AllocZeroedFromAllocator(20, object_, 0, 4), 0u);
  EXPECT_EQ(gSlotCalls.back().slot, kAllocSlotKindOne);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(SlotObjectTest, AnUnknownKindIsRefusedWithoutCallingTheAllocator) {
  // Kinds 3 and 0 lie on either side of the two known ones. Each refused call makes one report.
  EXPECT_EQ(AllocByAllocatorKind(object_, 16, 0, 8, 3), 0u);
  EXPECT_EQ(AllocTaggedBlock(16, object_, 0, 0, 8), 0u);
  EXPECT_TRUE(gSlotCalls.empty());
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextBadAllocKind), Text(kTextBadAllocKind)}));
}

// An empty slot has to be noticed before the call, since there is no function at address 0. Each
// of the three calls has its own text.
TEST_F(SlotObjectTest, NullSlotsAreReportedAndAnswerZero) {
  for (const uint32_t slot : {kAllocSlotKindOne, kAllocSlotKindTwo, kAllocSlotFree}) ClearSlot(slot);
  EXPECT_EQ(AllocThroughAllocator(object_, 16, 0, 8, 1), 0u);
  EXPECT_EQ(AllocSecondKindThroughAllocator(object_, 16, 0, 8, 2), 0u);
  EXPECT_EQ(FreeThroughAllocator(object_, 0x1000), 0u);
  EXPECT_TRUE(gSlotCalls.empty());
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextNoAllocSlot), Text(kTextNoAllocSecondSlot),
                                                      Text(kTextNoFreeSlot)}));
}

TEST_F(SlotObjectTest, SplitSpanCutsAtTheCount) {
  struct Case {
    uint32_t count;
    EngineSpan first, second;
  };
  // A count past the length is cut to it, so 99 acts like 64. An empty remainder is {0, 0} and not
  // {1064, 0}, while a count of 0 keeps the position in both pieces.
  const Case cases[] = {{16, {1000, 16}, {1016, 48}}, {64, {1000, 64}, {0, 0}}, {99, {1000, 64}, {0, 0}},
                        {0, {1000, 0}, {1000, 64}}};
  GuestStackScratch spans(3 * sizeof(EngineSpan));
  auto* s = spans.as<EngineSpan>();
  for (const Case& c : cases) {
    // Set again for each case, so no case depends on what an earlier split left there.
    s[0] = EngineSpan{1000, 64};
    EXPECT_EQ(SplitSpan(spans.address(), c.count, spans.address() + 8, spans.address() + 16), c.second.position);
    EXPECT_EQ(s[1].position, c.first.position) << c.count;
    EXPECT_EQ(s[1].length, c.first.length) << c.count;
    EXPECT_EQ(s[2].position, c.second.position) << c.count;
    EXPECT_EQ(s[2].length, c.second.length) << c.count;
  }
}

TEST_F(SlotObjectTest, RingSplitsHandThePiecesToSlotsFourAndThree) {
  GuestStackScratch span(sizeof(EngineSpan));
  *span.as<EngineSpan>() = EngineSpan{2000, 32};
  gSlotsGetSpans = true;
  EXPECT_EQ(SplitRingSpanForward(object_, span.address(), 0), 103u);
  EXPECT_EQ(SplitRingSpanBackward(object_, span.address(), 50), 103u);
  ASSERT_EQ(gSlotCalls.size(), 4u);
  // Both directions call slot 4 and then slot 3, which is why both answer 103. Forward passes side
  // 1 and then 0, backward 0 and then 1. Empty pieces are handed over too: the forward split at 0
  // gives slot 4 {2000, 0}, and the backward one at 50 gives slot 3 {0, 0}.
  const uint32_t slots[] = {4, 3, 4, 3};
  const uint32_t sides[] = {1, 0, 0, 1};
  const EngineSpan pieces[] = {{2000, 0}, {2000, 32}, {2000, 32}, {0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gSlotCalls[i].slot, slots[i]) << i;
    EXPECT_EQ(gSlotCalls[i].a, sides[i]) << i;
    EXPECT_EQ(gSlotCalls[i].span.position, pieces[i].position) << i;
    EXPECT_EQ(gSlotCalls[i].span.length, pieces[i].length) << i;
  }
}

TEST_F(SlotObjectTest, ForwardersCallTheirSlotWithTheirArguments) {
  EXPECT_EQ(JumpInterfaceSlotFive(object_, 7, 8, 9, 0, 0, 0, 0), 105u);
  EXPECT_EQ(CallVirtualSlotTwoShared(object_, 0x44), 102u);
  EXPECT_EQ(CallVirtualSlotTwoExclusive(object_, 0x48), 102u);
  EXPECT_EQ(CallVirtualSlotFiveExclusive(object_, 7, 8, 9, 0, 0, 0, 0), 105u);
  EXPECT_EQ(CallSlotOne(object_, 5, 6, 7, 0, 0, 0, 0), gNextBlock);
  ASSERT_EQ(gSlotCalls.size(), 5u);
  // The slot two forwarders put a mode (0 shared, 1 exclusive) and 0xFFFFFFFF before their
  // argument. The exclusive slot five call replaces its first argument, 7, with 1. The others pass
  // theirs on unchanged.
  const SlotCall expected[] = {{5, object_, 7, 8, 9, {}},
                               {2, object_, 0, 0xFFFFFFFFu, 0x44, {}},
                               {2, object_, 1, 0xFFFFFFFFu, 0x48, {}},
                               {5, object_, 1, 8, 9, {}},
                               {1, object_, 5, 6, 7, {}}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(gSlotCalls[i].slot, expected[i].slot) << i;
    EXPECT_EQ(gSlotCalls[i].object, expected[i].object) << i;
    EXPECT_EQ(gSlotCalls[i].a, expected[i].a) << i;
    EXPECT_EQ(gSlotCalls[i].b, expected[i].b) << i;
    EXPECT_EQ(gSlotCalls[i].c, expected[i].c) << i;
  }
}

TEST_F(SlotObjectTest, ShutdownAndDeleteCleansUpThenDeletesWithFreeing) {
  ShutdownAndDeleteObject(object_);
  ASSERT_EQ(gSlotCalls.size(), 2u);
  // The order matters: slot 3 cleans up while the object still exists, then slot 0 deletes it,
  // with 1 asking for its memory to be freed.
  EXPECT_EQ(gSlotCalls[0].slot, 3u);
  EXPECT_EQ(gSlotCalls[1].slot, 0u);
  EXPECT_EQ(gSlotCalls[1].a, 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
