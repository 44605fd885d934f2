// Read requests: their state bytes through the operations, the file's size
// taking the place of an open-ended one, clipping at the file's end, a
// missing file, and a region read sector by sector.

#include "streamplayer/reading_texts.h"
#include "tests/streamplayer/reading_fixture.h"
#include "tests/support/game_data_folder.h"

namespace korvend::streamplayer {
namespace {

using test::kBuffers;

// Runs read requests against files laid out in guest memory, with no worker thread taking part.
// OpenOnMemoryFile builds the file, a target over the test buffer and the request, and one server
// pass opens the file; later passes carry out the transfers that a test starts. Opening and
// reading are therefore separate steps, and a test can look at the request's record between them.
// Close gives back both the request and its target, which the base fixture counts when the test
// ends.
class ReadRequestTest : public test::ReadingTest {
 protected:
  // A request on a memory file of `sectors` sectors (the last one half
  // full), its target over the test buffer, opened by one pass.
  uint32_t OpenOnMemoryFile(uint32_t sectors, int32_t first, uint64_t bytes) {
    // The half-full last sector makes the size uneven: 5 sectors give 5 * 2,048 - 1,024 = 9,216
    // bytes, which must still count as 5 sectors.
    file_ = Pattern(sectors * kSectorBytes - kSectorBytes / 2, 3);
    const uint32_t target = CreateBufferTarget(kBuffers, 16 * kSectorBytes, 0);
    const uint32_t request = CreateReadRequest(target, 0);
    SetSectorReadRequest(request, Name(0, "MEM:file"), MemoryFileOf(0, file_), first, bytes);
    RunStreamServerPass();
    return request;
  }
  void Close(uint32_t request) {
    // The target's handle is read out of the record first, because the record is given up by the
    // next call.
    const uint32_t target = RequestAt(request).target;
    DestroyStreamHandleRecord(request);
    ReleaseBufferTarget(target);
  }
  std::vector<uint8_t> file_;
};

TEST_F(ReadRequestTest, StateBytesFollowBeginStartHaltCancelAbortAndFinish) {
  const uint32_t request = OpenOnMemoryFile(5, 0, 5 * kSectorBytes);
  // This is a reference into the request's own record, so each check below sees the state left by
  // the call before it.
  const StreamReadRequest& r = RequestAt(request);
  EXPECT_EQ(r.state, kRequestIdle);
  EXPECT_EQ(r.pending, 0u);
  EXPECT_EQ(r.result, 1u) << "an open file holds the ready result";
  EXPECT_NE(r.file, 0u);
  EXPECT_EQ(GetReadRequestState(request), 1u);
  EXPECT_EQ(IsReadRequestBusy(request), 1u);

  SetReadRequestLimit(request, -1);
  EXPECT_EQ(r.end_sector, 5);
  EXPECT_EQ(ClampReadRequestChunk(request, 9), 5) << "the current sector stops at the sector count";
  // Moves the current sector back from 5 to 1, so the two-sector start reads sectors 1 and 2 and
  // leaves the position at 3.
  ClampReadRequestChunk(request, 1);
  EXPECT_EQ(StartReadRequest(request, 2), 1u);
  EXPECT_EQ(r.state, kRequestTransferring);
  EXPECT_EQ(r.to_transfer, 2);
  RunStreamServerPass();
  EXPECT_EQ(r.state, kRequestFinished);
  EXPECT_EQ(GetReadRequestPosition(request), 3);
  EXPECT_EQ(r.done, 0u) << "the region has sectors left";
  EXPECT_EQ(GuestBytes(kBuffers, 2 * kSectorBytes),
            std::vector<uint8_t>(file_.begin() + kSectorBytes, file_.begin() + 3 * kSectorBytes));

  HaltReadRequest(request);
  EXPECT_EQ(r.state, kRequestIdle);
  // No pass runs between this begin and the cancel, so the request is still transferring when it
  // is cancelled.
  BeginReadRequest(request);
  EXPECT_EQ(r.state, kRequestTransferring);
  EXPECT_EQ(r.active, 1u);
  EXPECT_EQ(r.transfer_counts, 0u);
  CancelStreamReadRequest(request);
  EXPECT_EQ(r.state, kRequestIdle);
  EXPECT_EQ(r.done, 1u) << "the held result becomes done";
  EXPECT_EQ(r.pending, 0u);

  // An abort has to free the request's file job as well as its state. The job has the same index
  // as the request.
  BeginReadRequest(request);
  AbortReadRequest(request);
  EXPECT_EQ(r.state, kRequestIdle);
  EXPECT_EQ(FileJobState(ReadRequestIndex(request)), kFileJobFree);

  FinishReadRequest(request);
  EXPECT_EQ(r.done, 0u);
  EXPECT_EQ(r.result, 0u);
  EXPECT_EQ(r.file, 0u) << "finishing closes the file";
  Close(request);
  EXPECT_EQ(r.in_use, 0u);
}

TEST_F(ReadRequestTest, BeginReadsToTheEndAndMarksTheRequestDone) {
  const uint32_t request = OpenOnMemoryFile(4, 0, 4 * kSectorBytes);
  SetReadRequestLimit(request, -1);
  BeginReadRequest(request);
  RunStreamServerPass();
  const StreamReadRequest& r = RequestAt(request);
  EXPECT_EQ(r.state, kRequestFinished);
  EXPECT_EQ(r.done, 1u);
  EXPECT_EQ(GetBufferTargetPosition(r.target, 0), 4 * kSectorBytes) << "the target's write position";
  // A file of 4 sectors here holds 7,168 bytes, so the expected bytes are padded with 1,024 zeros
  // to fill the last sector.
  std::vector<uint8_t> expected = file_;
  expected.resize(4 * kSectorBytes, 0);
  EXPECT_EQ(GuestBytes(kBuffers, 4 * kSectorBytes), expected) << "past the file's end the sector reads as zeros";
  Close(request);
}

TEST_F(ReadRequestTest, OpeningSizesAnOpenEndedRegionAndClipsOnePastTheEnd) {
  struct Case {
    int32_t first;
    uint64_t bytes;
    int32_t first_after, count_after;
  };
  // The product needs 64 bits: 0x7FFFFFFF sectors of 2,048 bytes are far beyond a 32-bit size.
  const uint64_t open_ended = uint64_t{0x7FFFFFFF} * kSectorBytes;
  // The file has 5 sectors. From sector 2 an open end leaves 5 - 2 = 3, and 10 sectors from sector
  // 3 are clipped to 2. A start at 9 is pulled back to 5 with nothing to read, while 2 sectors
  // from sector 1 fit and stay as they are.
  const Case cases[] = {{0, open_ended, 0, 5},  {2, open_ended, 2, 3}, {3, 10 * kSectorBytes, 3, 2},
                        {9, kSectorBytes, 5, 0}, {1, 2 * kSectorBytes, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const uint32_t request = OpenOnMemoryFile(5, c.first, c.bytes);
    const StreamReadRequest& r = RequestAt(request);
    EXPECT_EQ(r.first_sector, c.first_after);
    EXPECT_EQ(GetReadRequestSectorCount(request), c.count_after);
    // The byte size is the exact 9,216, not the 10,240 bytes of five whole sectors.
    if (c.first == 0) {
      EXPECT_EQ(uint64_t{r.byte_size}, file_.size()) << "the file's size replaces the open end";
    }
    Close(request);
  }
}

TEST_F(ReadRequestTest, AMissingFileOrDeviceFailsTheRequestWithItsName) {
  korvend::test::GameDataFolder folder;
  struct Case {
    const char* name;
    const GuestGlobalBase* text;
  };
  // A file that does not exist, a path that climbs with parent folders and a memory name without a
  // memory file all have to end in the same failed state.
  const Case cases[] = {{"sound\\missing.sbk", &kTextOpenFailed},
                        {"..\\..\\etc\\passwd", &kTextOpenFailed},
                        {"MEM:nothing", &kTextOpenFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t request = CreateReadRequest(0, 0);
    SetSectorReadRequest(request, Name(1, c.name), 0, 0, kSectorBytes);
    EXPECT_EQ(GetReadRequestState(request), 0u) << "pending until a pass opens it";
    RunStreamServerPass();
    // The two getters use different scales: the first gives the record's state, the second a
    // summary that is 0 while pending, 1 when ready and 4 after a failure.
    EXPECT_EQ(GetStreamObjectState(request), kRequestFailed);
    EXPECT_EQ(GetReadRequestState(request), 4u);
    EXPECT_NE(std::string(StreamLastError()).find(c.name), std::string::npos) << StreamLastError();
    DestroyStreamHandleRecord(request);
  }
}

TEST_F(ReadRequestTest, AGameFileReadSectorBySectorEqualsTheFile) {
  korvend::test::GameDataFolder folder;
  // The 300 extra bytes make 14,636 in all, so the open-ended region must come out as 8 sectors,
  // the last one partly filled.
  const std::vector<uint8_t> bytes = Pattern(7 * kSectorBytes + 300, 9);
  folder.Write("sound/region.bin", bytes);
  const uint32_t request = CreateReadRequest(0, 0);
  SetSectorReadRequest(request, Name(2, "GAME:\\sound\\region.bin"), 0, 0, uint64_t{0x7FFFFFFF} * kSectorBytes);
  RunStreamServerPass();
  ASSERT_EQ(GetReadRequestSectorCount(request), 8);
  std::vector<uint8_t> read;
  for (int32_t sector = 0; sector < 8; ++sector) {
    // The request stays open over the whole loop while each sector gets a new target of one
    // sector. The target is released after its bytes are copied out, so the next one can cover the
    // same buffer.
    const uint32_t target = CreateBufferTarget(kBuffers, kSectorBytes, 0);
    SetReadRequestTarget(request, target);
    SetReadRequestLimit(request, -1);
    ClampReadRequestChunk(request, sector);
    StartReadRequest(request, 1);
    RunStreamServerPass();
    ASSERT_EQ(GetStreamObjectState(request), kRequestFinished);
    const std::vector<uint8_t> sector_bytes = GuestBytes(kBuffers, kSectorBytes);
    read.insert(read.end(), sector_bytes.begin(), sector_bytes.end());
    ReleaseBufferTarget(target);
  }
  // The request is done now that the last sector has been read; a read that leaves sectors over
  // keeps done at 0.
  EXPECT_EQ(RequestAt(request).done, 1u);
  // Eight sectors are 16,384 bytes, so this drops the 1,748 bytes that lie past the file's end.
  read.resize(bytes.size());
  EXPECT_EQ(read, bytes);
  DestroyStreamHandleRecord(request);
}

}  // namespace
}  // namespace korvend::streamplayer
