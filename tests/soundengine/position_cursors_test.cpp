// Position cursor lists: creation, advancing, the first position and
// destruction of every cursor.

#include "soundengine/objects/objects_constants.h"
#include "soundengine/objects/position_cursors.h"
#include "tests/soundengine/mix_fixture.h"

#include <vector>

namespace korvend::soundengine::test {
namespace {

// Cursors in the order of their disposal. It is global because the disposal function is a plain
// function with no access to the fixture; SetUp empties it.
std::vector<uint32_t> gDisposed;

// Records the cursor and then really deletes it, so the heap balance can be checked in the same
// test.
void CountedDisposeCursor(uint32_t cursor) {
  gDisposed.push_back(cursor);
  DeletePositionCursor(cursor, 1u);
}

constexpr GuestFunctionDef kCursorTestFunctions[] = {GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),
                                                     GUEST_FUNCTION(CountedFree), GUEST_FUNCTION(CountedDisposeCursor)};

class PositionCursorTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kCursorTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    gDisposed.clear();
  }
  static PositionCursorList& List(uint32_t list) { return *GuestRecord<PositionCursorList>(list); }
  static PositionCursor& Cursor(uint32_t cursor) { return *GuestRecord<PositionCursor>(cursor); }
  // The position is stored as an unsigned 64-bit word; the cast brings back negative values.
  static int64_t PositionOf(uint32_t cursor) { return static_cast<int64_t>(uint64_t{Cursor(cursor).position}); }
  // List links point at the node inside a cursor, so the node's offset is subtracted to reach the
  // cursor itself. The list must not be empty: a head of 0 would wrap to a meaningless address.
  static uint32_t FirstCursor(uint32_t list) { return List(list).cursors.head - offsetof(PositionCursor, node); }
  uint32_t AddCursor(uint32_t list) {
    const uint32_t cursor = CreatePositionCursor(heap_);
    EXPECT_NE(cursor, 0u);
    PushListBack(list + offsetof(PositionCursorList, cursors), cursor + offsetof(PositionCursor, node));
    return cursor;
  }
};

TEST_F(PositionCursorTest, ANewListHoldsOneCursorAtZeroThatAdvancesBySignedCounts) {
  const uint32_t list = CreatePositionCursorList(heap_);
  ASSERT_NE(list, 0u);
  EXPECT_EQ(List(list).cursors.count, 1u);
  EXPECT_EQ(List(list).allocator, heap_);
  EXPECT_EQ(GetFirstCursorPosition(list), 0);
  AdvancePositionCursors(list, 256);
  AdvancePositionCursors(list, -56);
  // 0 + 256 - 56 = 200: a negative count moves the position back.
  EXPECT_EQ(GetFirstCursorPosition(list), 200);
  AdvancePositionCursors(list, int64_t{1} << 40);
  EXPECT_EQ(GetFirstCursorPosition(list), (int64_t{1} << 40) + 200) << "the position has 64 bits";
}

TEST_F(PositionCursorTest, EveryCursorAdvancesByTheSameDelta) {
  const uint32_t list = CreatePositionCursorList(heap_);
  const uint32_t second = AddCursor(list);
  const uint32_t third = AddCursor(list);
  // A different start shows that the delta is added to each position: 1000 + 128 = 1128, where
  // copying the first cursor's position would give 128.
  Cursor(third).position = uint64_t{1000};
  AdvancePositionCursors(list, 128);
  EXPECT_EQ(GetFirstCursorPosition(list), 128);
  EXPECT_EQ(PositionOf(second), 128);
  EXPECT_EQ(PositionOf(third), 1128);
}

TEST_F(PositionCursorTest, DestroyingAListDisposesOfEachCursorOnceAndFreesEverything) {
  // Slot 0 of this substitute table leads to the recording function and slot 1 to the plain
  // deletion, so a destruction through the wrong slot would leave gDisposed short.
  const uint32_t countingTable = Scratch(8);
  GuestRecord<be_u32>(countingTable)[0] = GuestAddressOf<&CountedDisposeCursor>();
  GuestRecord<be_u32>(countingTable)[1] = GuestAddressOf<&DeletePositionCursor>();
  const int32_t before = HeapUsed();
  const uint32_t list = CreatePositionCursorList(heap_);
  // A braced list is evaluated from left to right, so the vector has the cursors in list order,
  // which is also the expected order of disposal.
  const std::vector<uint32_t> cursors = {FirstCursor(list), AddCursor(list), AddCursor(list)};
  for (uint32_t cursor : cursors) Cursor(cursor).table = countingTable;
  DestroyPositionCursorList(list);
  EXPECT_EQ(gDisposed, cursors);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(PositionCursorTest, AListWhoseCursorGotNoMemoryAnswersZero) {
  Counting().refuseAt = 2;  // the list is served, its cursor refused
  const uint32_t list = CreatePositionCursorList(counting_);
  ASSERT_NE(list, 0u);
  EXPECT_EQ(List(list).cursors.count, 0u);
  EXPECT_EQ(GetFirstCursorPosition(list), 0);
  // Advancing a list without cursors must do nothing; the count of one report below covers this
  // call too.
  AdvancePositionCursors(list, 64);
  ASSERT_EQ(ReportTexts().size(), 1u);
  // rfind with position 0 tests only the beginning, as the report may carry more after the fixed
  // text.
  EXPECT_EQ(ReportTexts()[0].rfind(Text(kTextCursorNoMemory), 0), 0u) << ReportTexts()[0];
}

TEST_F(PositionCursorTest, AListWithoutMemoryIsReportedAndAnswersZero) {
  // The first request is the list itself, so there is no object to return and the answer is
  // address 0.
  Counting().refuseAt = 1;
  EXPECT_EQ(CreatePositionCursorList(counting_), 0u);
  EXPECT_EQ(gSeenReports.size(), 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
