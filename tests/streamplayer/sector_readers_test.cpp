// Sector readers: regions read in whole sectors into a caller's buffer, the
// edge cases of their reads and stops, the trace ring, and every refusal
// with its text and result.

#include "streamplayer/reading_texts.h"
#include "streamplayer/sector_readers.h"
#include "tests/streamplayer/reading_fixture.h"

namespace korvend::streamplayer {
namespace {

using test::kBuffers;

// Drives sector readers, which sit on top of read requests and add a position, a region length and
// a buffer target for each read. OpenReader fills in the reader's fields by hand and gives its
// request the same region, then runs one pass to open the file. With no other pass running,
// StartReaderRead finishes its read before it returns, so the tests can check state, position and
// bytes straight away. The reader references point into the shared table and can still be read
// after a close.
class SectorReaderTest : public test::ReadingTest {
 protected:
  // A reader on a region of `total` sectors (0x7FFFFFFF open-ended) of a
  // memory file of `file_sectors` sectors, its file opened by one pass.
  uint32_t OpenReader(int32_t total, uint32_t file_sectors) {
    // The file is made of whole sectors, so FileSectors can cut out a range without padding.
    file_ = Pattern(file_sectors * kSectorBytes, 5);
    const uint32_t reader = AllocSectorReader();
    SectorReader& r = ReaderAt(reader);
    r.base_sector = 0;
    r.open_param = MemoryFileOf(0, file_);
    r.position = 0;
    r.total_sectors = total;
    // The region's length is held twice, in the reader and in its request, and both must agree. It
    // is widened to 64 bits before the multiplication because an open-ended total does not fit in
    // 32 bits of bytes.
    SetSectorReadRequest(r.request, Name(0, "MEM:region"), r.open_param, 0,
                         uint64_t{static_cast<uint32_t>(total)} * kSectorBytes);
    RunStreamServerPass();
    return reader;
  }
  std::vector<uint8_t> FileSectors(int32_t first, int32_t count) const {
    return std::vector<uint8_t>(file_.begin() + first * kSectorBytes, file_.begin() + (first + count) * kSectorBytes);
  }
  std::vector<uint8_t> file_;
};

// The file has 3 sectors and each read asks for 2. The position goes 0, 2, 3 and then stays, since
// the third read finds nothing left.
TEST_F(SectorReaderTest, AnOpenEndedRegionEndsAtTheRequestsSectorCount) {
  const uint32_t reader = OpenReader(kOpenEndedSectors, 3);
  const SectorReader& r = ReaderAt(reader);
  EXPECT_EQ(StartReaderRead(reader, 2, kBuffers), 2);
  EXPECT_EQ(r.state, kReaderFinished);
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(r.target, 0u) << "a finished reader holds no target";
  EXPECT_EQ(GuestBytes(kBuffers, 2 * kSectorBytes), FileSectors(0, 2));
  // The answer is the number of sectors asked for, not the number delivered: one sector is left
  // here, and the position moves by 1.
  EXPECT_EQ(StartReaderRead(reader, 2, kBuffers), 2) << "an open-ended region never asks for 0";
  EXPECT_EQ(r.position, 3);
  EXPECT_EQ(r.done_count, 1);
  EXPECT_EQ(StartReaderRead(reader, 2, kBuffers), 2);
  EXPECT_EQ(r.state, kReaderFinished);
  EXPECT_EQ(r.position, 3) << "the end found by the request leaves the position";
  EXPECT_EQ(r.done_count, 0);
  CloseSectorReader(reader);
}

TEST_F(SectorReaderTest, ABoundedRegionAsksForWhatIsLeftThenEnds) {
  const uint32_t reader = OpenReader(5, 8);
  const SectorReader& r = ReaderAt(reader);
  EXPECT_EQ(StartReaderRead(reader, 8, kBuffers), 5) << "5 left of 8";
  EXPECT_EQ(GuestBytes(kBuffers, 5 * kSectorBytes), FileSectors(0, 5));
  EXPECT_EQ(StopReaderRead(reader), 5) << "stopping after a finish gives the advanced position";
  EXPECT_EQ(r.state, kReaderIdle);
  // The position is 5 of 5, so nothing is asked for and the reader goes straight to finished
  // without taking a target.
  EXPECT_EQ(StartReaderRead(reader, 8, kBuffers), 0);
  EXPECT_EQ(r.state, kReaderFinished);
  EXPECT_EQ(r.target, 0u);
  CloseSectorReader(reader);
  EXPECT_EQ(r.in_use, 0u);
}

TEST_F(SectorReaderTest, AReadInProgressAnswersZeroAndAnAbandonedOneKeepsThePosition) {
  const uint32_t reader = OpenReader(6, 6);
  SectorReader& r = ReaderAt(reader);
  ASSERT_EQ(StartReaderRead(reader, 2, kBuffers), 2);
  HaltReadRequest(r.request);
  *gServerPassProgress = 5;  // a pass is running elsewhere: the next read stays in flight
  EXPECT_EQ(StartReaderRead(reader, 3, kBuffers), 3);
  EXPECT_EQ(r.state, kReaderReading);
  // A copy by value, since r itself would follow any change made by the refused call.
  const SectorReader before = r;
  EXPECT_EQ(StartReaderRead(reader, 1, kBuffers + 0x10000), 0);
  EXPECT_EQ(std::memcmp(&before, &r, sizeof(r)), 0) << "a reader in state 2 is left alone";
  *gServerPassProgress = 0;
  // The position was 2 before the read of 3 sectors was started, so the stop gives 2 and not 5.
  EXPECT_EQ(StopReaderRead(reader), 2) << "the abandoned read's sectors count as not read";
  EXPECT_EQ(r.state, kReaderIdle);
  EXPECT_EQ(r.target, 0u);
  EXPECT_EQ(StartReaderRead(reader, 4, kBuffers), 4);
  // Sectors 2 to 5 arrive, which shows that the abandoned read left no gap.
  EXPECT_EQ(GuestBytes(kBuffers, 4 * kSectorBytes), FileSectors(2, 4));
  CloseSectorReader(reader);
}

TEST_F(SectorReaderTest, ClosingAReaderWhoseRequestFailedFreesItAll) {
  const uint32_t reader = AllocSectorReader();
  SectorReader& r = ReaderAt(reader);
  r.total_sectors = 4;
  SetSectorReadRequest(r.request, Name(0, "MEM:missing"), 0, 0, 4 * kSectorBytes);
  RunStreamServerPass();
  // The pass alone moves the reader to failed; no read was started on it.
  EXPECT_EQ(r.state, kReaderFailed);
  EXPECT_EQ(GetReaderRequestState(reader), 4u);
  CloseSectorReader(reader);
  // The whole record is compared with a zeroed one, so a field left over from the failed read
  // would show up.
  const SectorReader zero{};
  EXPECT_EQ(std::memcmp(&zero, &r, sizeof(r)), 0);
  EXPECT_EQ(ReadRequestsInUse(), 0u);
}

TEST_F(SectorReaderTest, TheTraceIndexRunsOneToSixteenThenOne) {
  const ReadingLayerState& layer = *gReadingLayer;
  EXPECT_EQ(layer.ring[0].kind, 0xFF) << "the ring starts filled with 0xFF";
  for (uint32_t n = 1; n <= 17; ++n) {
    TraceReaderEvent(kTraceStartRead, n % 2, n, 2, 3);
    // The index is one past the slot just written: the 16th event gives 16, and the 17th gives 16
    // % 16 + 1 = 1.
    EXPECT_EQ(layer.ring_index, static_cast<int32_t>((n - 1) % 16 + 1));
  }
  EXPECT_EQ(layer.ring[0].first, 17u) << "the 17th event lands in slot 0 again";
  EXPECT_EQ(layer.ring[1].first, 2u);
  // The second argument is 0 for a begin event, so 2, 4 and so on to 16 make 8 begins. The 17th
  // event is not one and carries the count unchanged.
  EXPECT_EQ(layer.ring[0].sequence, 8u) << "the kind counts its begin events (the even ones here)";
  EXPECT_EQ(layer.trace_counters[kTraceStartRead], 8u);
}

TEST_F(SectorReaderTest, RefusalsGiveTheirResultAndText) {
  const uint32_t reader = OpenReader(4, 4);
  SectorReader& r = ReaderAt(reader);
  struct Case {
    const char* what;
    int32_t sectors;
    uint32_t buffer;
    uint32_t on;
    int32_t result;
    const GuestGlobalBase* text;
  };
  // Bad arguments give -3 with a text, while a buffer that no target can cover gives -2 without
  // one. The count limit is exclusive: 0x100000 sectors would be 2^31 bytes, one more than a
  // signed 32-bit size can hold.
  const Case cases[] = {
      {"null reader", 1, kBuffers, 0, -3, &kTextStartNullReader},
      {"negative count", -1, kBuffers, reader, -3, &kTextStartNegativeCount},
      {"0x100000 sectors", kReaderMaxSectors, kBuffers, reader, -3, &kTextStartTooManySectors},
      {"null buffer", 1, 0, reader, -3, &kTextStartNullBuffer},
      {"0xFFFFF sectors pass the checks; no target covers them", kReaderMaxSectors - 1, kBuffers, reader, -2, nullptr},
      {"buffer outside committed memory", 1, 0x10, reader, -2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last text stays until it is replaced, so without this the cases that expect no text
    // would see the one from the case before.
    SetStreamErrorText(0);
    EXPECT_EQ(StartReaderRead(c.on, c.sectors, c.buffer), c.result);
    EXPECT_STREQ(StreamLastError(), c.text != nullptr ? StreamTextAt(c.text->address()) : "");
  }
  // Plants a target by hand, so the reader holds one although its state is not reading. That alone
  // must refuse a new read with -1.
  r.target = CreateBufferTarget(kBuffers, kSectorBytes, 0);
  EXPECT_EQ(StartReaderRead(reader, 1, kBuffers), -1);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextStartInProgress.address()));
  ReleaseReaderTarget(reader);
  EXPECT_EQ(BufferTargetsInUse(), 0u);

  EXPECT_EQ(StopReaderRead(0), -3);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextStopNullReader.address()));
  // The handle is kept aside so that it can be put back; otherwise the close at the end could not
  // give the request back and the fixture's count would not reach 0.
  const uint32_t request = r.request;
  r.state = kReaderReading;
  r.request = 0;
  EXPECT_EQ(StopReaderRead(reader), -1);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextStopNoRequest.address()));
  r.request = request;
  r.state = kReaderIdle;

  SetStreamErrorText(0);
  // The result 0 is also what a pending request gives, so the text is what tells a null reader
  // apart.
  EXPECT_EQ(GetReaderRequestState(0), 0u);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextNullReader.address()));
  SetStreamErrorText(0);
  WaitReaderIdle(0);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextNullReader.address()));
  CloseSectorReader(reader);
}

TEST_F(SectorReaderTest, AReaderWithoutWorkFailsAndAllocationRefusesWhenNothingIsLeft) {
  const uint32_t idle = AllocSectorReader();
  EXPECT_EQ(StartReaderRead(idle, 1, kBuffers), -1) << "a request with no work, result or completion";
  EXPECT_EQ(ReaderAt(idle).state, kReaderFailed);
  CloseSectorReader(idle);

  std::vector<uint32_t> readers;
  // Takes the whole table, so the next allocation fails for want of a reader.
  for (uint32_t i = 0; i < kSectorReaderCount; ++i) readers.push_back(AllocSectorReader());
  EXPECT_EQ(AllocSectorReader(), 0u);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextNoFreeReader.address()));
  // Frees one reader again, then the loop below uses up the requests. The next refusal is then due
  // to the missing request, not to a missing reader.
  CloseSectorReader(readers.back());
  readers.pop_back();
  std::vector<uint32_t> requests;
  while (const uint32_t request = CreateReadRequest(0, 0)) requests.push_back(request);
  EXPECT_EQ(AllocSectorReader(), 0u);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextReaderNoRequest.address()));
  // A refused allocation must hand its reader back, or each failure would cost one slot of the
  // table.
  EXPECT_EQ(FindFreeSectorReader(), vela::GuestMemory::GuestAddress(&(*gSectorReaders)[15])) << "it stays free";
  // These requests belong to no reader, so closing the readers would not free them.
  for (uint32_t request : requests) DestroyStreamHandleRecord(request);
  CloseAllSectorReaders();
}

}  // namespace
}  // namespace korvend::streamplayer
