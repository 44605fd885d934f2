// Archive entries through the loader: the pieces an entry is read in, chunked
// delivery of compressed entries, names, the queue order by archive, whole-
// archive mode and archives the loader refuses.

#include "archive_test_support.h"
#include "game/data/loader_failure.h"
#include "loader_archive_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::data {
namespace {

using testing_support::CallbackCall;
using testing_support::Logged;
using testing_support::WaitForDiscErrorScreen;
using testing_support::gCallbackCalls;
using testing_support::gDeliveredChunks;
using testing_support::kMiB;
using testing_support::kRequestA;
using testing_support::kRequestB;
using testing_support::kRequestC;
using tools::ArchiveFile;
using tools::ArchiveKind;

// Drives archive entries through the loader's passes, with archives built in memory and written to
// the fixture's folder, and compares the delivered bytes with their source. A test submits a
// request, pumps until it settles, then reads the result from the request record or the recorded
// callbacks. The loader's archive request and the callback records are shared between requests, so
// loops over cases release their requests, and those that count callbacks also clear the records.
// Where the exact reads matter, they are held and completed one at a time.
constexpr uint32_t kCrtHeap = kLoadCrtHeap;

// The base in testing_support has the same name; the TEST_F blocks below bind to this class, which
// adds archive placement.
class LoaderArchiveTest : public testing_support::LoaderArchiveTest {
 protected:
  // A plain archive whose entry "e.bin" holds `data` at file offset `offset`.
  std::vector<uint8_t> WritePlacedArchive(const std::string& path, uint32_t offset, const std::vector<uint8_t>& data) {
    // The first build uses a one-byte filler to learn where the second entry lands. Taking that
    // byte off gives its position after an empty filler, so offset - first filler bytes move it to
    // the wanted place. If the first build puts it at 65, first is 64 and offset 3,000 needs 2,936
    // bytes. The offset must not lie below first, since the unsigned subtraction would wrap.
    std::vector<ArchiveFile> files = {{"filler.bin", std::vector<uint8_t>(1, 0)}, {"e.bin", data}};
    uint32_t first = tools::BuildArchive(ArchiveKind::kPlain, files).data_offsets[1] - 1;
    files[0].data.assign(offset - first, 0x5A);
    std::vector<uint8_t> bytes = WriteArchive(path, ArchiveKind::kPlain, files);
    // The arithmetic above holds only while one more filler byte shifts the next entry by one
    // byte, so the final layout is checked.
    EXPECT_EQ(tools::BuildArchive(ArchiveKind::kPlain, files).data_offsets[1], offset);
    return bytes;
  }
};

TEST_F(LoaderArchiveTest, StoredEntryIsReadInSectorAlignedPiecesOfAtMostOneMiB) {
  struct Case {
    const char* name;
    uint32_t offset;
    uint32_t size;
    // Expected reads as file offset and byte count, in the order they are issued.
    std::vector<std::pair<uint64_t, uint32_t>> reads;
  };
  // Reads begin and end on 2,048-byte bounds. Offset 3,000 rounds down to 2,048, and one MiB from
  // there ends at 1,050,624. The entry ends at 3,000 + 1,572,864 = 1,575,864, which leaves 525,240
  // bytes, rounded up to 257 sectors or 526,336. The 100-byte entry still costs a whole sector.
  const Case cases[] = {
      {"1.5 MiB at 3,000", 3000, 1572864, {{2048, 1048576}, {1050624, 526336}}},
      {"100 bytes at 4,096", 4096, 100, {{4096, 2048}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data = NoisyBytes(c.size, c.offset);
    // An archive of its own per case: the loaded one stays open for its next entry.
    std::string archive = "data/placed" + std::to_string(c.offset) + ".far";
    WritePlacedArchive(archive, c.offset, data);
    ASSERT_TRUE(Submit(kRequestA, archive, "e.bin", kCrtHeap));
    // Waits until the entry is about to start, so the reads that load the archive's own header are
    // over before reads are held and do not get into the list.
    ASSERT_TRUE(PumpUntil([] { return State(kRequestA) == kLoadStartEntry; }));

    HoldReads();
    std::vector<std::pair<uint64_t, uint32_t>> reads;
    // At most one read is outstanding per pass: it is noted, then completed so that the next pass
    // can go on. The limit of 10 passes keeps a stuck request from looping for ever.
    for (int i = 0; i < 10 && State(kRequestA) != kLoadDataReady; ++i) {
      PumpLoader();
      std::vector<std::pair<uint64_t, uint32_t>> pending = Pending();
      ASSERT_LE(pending.size(), 1u);
      if (!pending.empty()) reads.push_back(pending[0]);
      CompleteHeldRead();
    }
    ReleaseReads();
    EXPECT_EQ(reads, c.reads);
    ASSERT_TRUE(PumpUntilIdle(kRequestA));
    ASSERT_EQ(gCallbackCalls.size(), 1u);
    EXPECT_EQ(gCallbackCalls[0].readable_size, c.size);
    EXPECT_EQ(Bytes(gCallbackCalls[0].readable_data, c.size), data);
    // The next case expects exactly one callback, so both the request and the record start afresh.
    ReleaseLoadRequest(kRequestA);
    gCallbackCalls.clear();
  }
}

TEST_F(LoaderArchiveTest, CompressedEntryIsDeliveredWholeOrInChunksOfTheRequestedLength) {
  struct Case {
    const char* name;
    uint32_t requested_length;
    uint32_t buffer_full_calls;
    uint32_t size;
  };
  // The entry is 3,145,728 bytes. Length 0 delivers it in one buffer, which still gets a
  // buffer-full call. Chunks of 1,000,000 fill three times and leave 145,728 bytes, which arrive
  // with the completion and get no buffer-full call of their own.
  const Case cases[] = {
      {"whole", 0, 1, 3 * kMiB},
      {"1 MiB chunks", kMiB, 3, kMiB},
      {"chunks with a partial last one", 1000000, 3, 1000000},
  };
  std::vector<uint8_t> data = TextLikeBytes(3 * kMiB, 7);
  WriteArchive("data/packed.far", ArchiveKind::kCompressed, {{"Stage/Model.bin", data, true}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Submit(kRequestA, "data/packed.far", "Stage/Model.bin", kCrtHeap));
    // Set after the submission and before the first pass, so the length is in place when the
    // loader starts on the entry.
    LoadRequestAt(kRequestA).requested_length = c.requested_length;
    ASSERT_TRUE(PumpUntilIdle(kRequestA));

    ASSERT_EQ(gCallbackCalls.size(), c.buffer_full_calls + 1);
    for (uint32_t i = 0; i < c.buffer_full_calls; ++i) EXPECT_EQ(gCallbackCalls[i].slot, kLoadCallbackBufferFull);
    const CallbackCall& completion = gCallbackCalls.back();
    EXPECT_EQ(completion.slot, kLoadCallbackCompletion);
    EXPECT_EQ(completion.readable_size, c.size);
    EXPECT_EQ(LoadRequestAt(kRequestA).full_size, 3 * kMiB);
    std::vector<uint8_t> delivered;
    for (const std::vector<uint8_t>& chunk : gDeliveredChunks) delivered.insert(delivered.end(), chunk.begin(), chunk.end());
    // At completion readable_size is the chunk length even if the last chunk is partial, so the
    // tail is worked out as 3,145,728 % 1,000,000 = 145,728. The other two cases leave 0: their
    // bytes have all come with the buffer-full calls.
    uint32_t tail = 3 * kMiB % c.size;
    if (tail != 0) {
      std::vector<uint8_t> last = Bytes(completion.readable_data, tail);
      delivered.insert(delivered.end(), last.begin(), last.end());
    }
    EXPECT_TRUE(delivered == data) << "delivered " << delivered.size() << " bytes";
    ReleaseLoadRequest(kRequestA);
    gCallbackCalls.clear();
    gDeliveredChunks.clear();
  }
}

TEST_F(LoaderArchiveTest, EntryNamesIgnoreCaseButArchiveNamesDoNot) {
  std::vector<uint8_t> data = TextLikeBytes(5000, 3);
  WriteArchive("data/pack.far", ArchiveKind::kCompressed, {{"stage.bin", data, true}});

  ASSERT_TRUE(Submit(kRequestA, "data/pack.far", "STAGE.BIN", kCrtHeap));
  ASSERT_TRUE(PumpUntilIdle(kRequestA));
  ASSERT_EQ(State(kRequestA), kLoadComplete);
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestA).data, 5000), data);

  // Only the case of the path differs from the loaded archive. The file is still found, but the
  // path does not match the one in memory, so the archive is loaded anew. The data is equal either
  // way; the stored path is what tells a reload from a reuse.
  ASSERT_TRUE(Submit(kRequestB, "data/PACK.far", "stage.bin", kCrtHeap));
  ASSERT_TRUE(PumpUntilIdle(kRequestB));
  ASSERT_EQ(State(kRequestB), kLoadComplete);
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestB).data, 5000), data);
  EXPECT_EQ(ReadGuestString(Archive().path), "data/PACK.far") << "the archive was dropped and loaded again";
}

TEST_F(LoaderArchiveTest, EntriesOfTheLoadedArchiveAreServedBeforeAnotherArchiveIsLoaded) {
  std::vector<uint8_t> x1 = NoisyBytes(2 * kMiB, 1);
  std::vector<uint8_t> x2 = NoisyBytes(3000, 2);
  std::vector<uint8_t> y1 = NoisyBytes(4000, 3);
  WriteArchive("data/x.far", ArchiveKind::kPlain, {{"x1", x1}, {"x2", x2}});
  WriteArchive("data/y.far", ArchiveKind::kPlain, {{"y1", y1}});

  ASSERT_TRUE(Submit(kRequestA, "data/x.far", "x1", kCrtHeap));
  // x1 takes more than one 1 MiB piece, so A is still streaming when the other two are queued. B
  // is submitted before C, so serving by submission alone would give A, B, C.
  ASSERT_TRUE(PumpUntil([] { return State(kRequestA) == kLoadStreamStored; }));
  ASSERT_TRUE(Submit(kRequestB, "data/y.far", "y1", kCrtHeap));
  ASSERT_TRUE(Submit(kRequestC, "data/x.far", "x2", kCrtHeap));
  ASSERT_TRUE(PumpUntil([] { return !IsLoadRequestBusy(kRequestA) && !IsLoadRequestBusy(kRequestB) &&
                                    !IsLoadRequestBusy(kRequestC); }));

  // The record can hold buffer-full calls too, so completions are picked out by slot.
  std::vector<uint32_t> completed;
  for (const CallbackCall& call : gCallbackCalls) {
    if (call.slot == kLoadCallbackCompletion) completed.push_back(call.context);
  }
  EXPECT_EQ(completed, (std::vector<uint32_t>{kRequestA, kRequestC, kRequestB}));
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestC).data, 3000), x2);
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestB).data, 4000), y1);
}

TEST_F(LoaderArchiveTest, WholeArchiveModeServesEntriesFromMemoryAndKeepsTheArchiveUntilAnotherIsNeeded) {
  std::vector<uint8_t> packed = TextLikeBytes(40000, 5);
  std::vector<uint8_t> plain = NoisyBytes(3000, 6);
  std::vector<uint8_t> other = NoisyBytes(700, 7);
  // One packed and one stored entry, so both kinds are taken out of the archive's copy in memory.
  std::vector<uint8_t> x = WriteArchive("data/x.far", ArchiveKind::kCompressed, {{"packed", packed, true}, {"plain", plain}});
  std::vector<uint8_t> y = WriteArchive("data/y.far", ArchiveKind::kPlain, {{"other", other}});

  ASSERT_TRUE(Submit(kRequestA, "data/x.far", "packed", kCrtHeap, 1));
  ASSERT_TRUE(PumpUntilIdle(kRequestA));
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestA).data, 40000), packed);
  EXPECT_EQ(Archive().size, x.size()) << "the whole archive is read";
  EXPECT_EQ(Archive().file, 0u) << "and its file closed";
  // An unchanged address and a state that is still complete show, after the next request, that the
  // archive was not loaded a second time.
  uint32_t archive_data = Archive().data;

  ASSERT_TRUE(Submit(kRequestB, "data/x.far", "plain", kCrtHeap, 1));
  ASSERT_TRUE(PumpUntilIdle(kRequestB));
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestB).data, 3000), plain);
  EXPECT_EQ(Archive().data, archive_data) << "the archive was kept";
  EXPECT_EQ(Archive().state, kLoadComplete);

  // A and B are finished but not released, and y still replaces x: delivered entries do not hold
  // their archive.
  ASSERT_TRUE(Submit(kRequestC, "data/y.far", "other", kCrtHeap, 1));
  ASSERT_TRUE(PumpUntilIdle(kRequestC));
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestC).data, 700), other);
  EXPECT_EQ(ReadGuestString(Archive().path), "data/y.far");
  EXPECT_EQ(Archive().size, y.size());
}

TEST_F(LoaderArchiveTest, RefusedArchiveCountsErrorsOnTheArchiveRequestUntilTheLoaderHalts) {
  std::vector<uint8_t> good = tools::BuildArchive(ArchiveKind::kPlain, std::vector<ArchiveFile>{{"e", {1, 2, 3}}}).bytes;
  std::vector<uint8_t> wrong_magic = good;
  wrong_magic[3] = 'x';
  std::vector<uint8_t> header_past_end = good;
  // The word at offset 4 sizes the header block. Set to the size of the whole file, it makes the
  // block run past the end, because the block does not begin at offset 0.
  testing_support::PutWord(header_past_end, 4, static_cast<uint32_t>(good.size()));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* logged;
  };
  const Case cases[] = {
      {"wrong magic", wrong_magic, "magic 0x46417278 is neither FArc nor FArC"},
      {"header block past the end", header_past_end, "header block passes the file's"},
      {"shorter than a header", {'F', 'A', 'r'}, "is neither FArc nor FArC"},
  };
  // The test works from a starting count and expects one more screen per case.
  uint32_t screens = xam::DirtyDiscScreensShown();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogRecorder log;
    folder_.Write("data/bad.far", c.bytes);
    ASSERT_TRUE(Submit(kRequestA, "data/bad.far", "e", kCrtHeap));
    ASSERT_TRUE(PumpUntil([] { return IsLoaderHalted(); }));
    // The errors land on the archive request and not on A, because loading the archive is what
    // fails.
    EXPECT_EQ(Archive().error_count, 3u);
    EXPECT_TRUE(Logged(log, c.logged));
    // The halt names what was wrong, not read errors that never happened.
    EXPECT_TRUE(LoaderHaltReason().starts_with("\"data/bad.far\" failed 3 times: ")) << LoaderHaltReason();
    EXPECT_NE(LoaderHaltReason().find(c.logged), std::string::npos) << LoaderHaltReason();
    EXPECT_THROW(WaitLoadRequest(kRequestA), LoaderFailure);
    WaitForDiscErrorScreen(++screens);
    // Left set, the halt would end the next case's wait before its archive was tried. The archive
    // request is released as well, so that its error count starts over.
    gResourceLoaderStorage->halted = 0;
    ReleaseLoadRequest(kRequestA);
    ReleaseLoadRequest(ArchiveRequestAddress());
  }
}

}  // namespace
}  // namespace korvend::data
