// Archive entries streamed through held reads, and the entries that cannot
// be loaded: each ends like an abort instead of staying busy for ever.

#include "archive_test_support.h"
#include "game/data/stream_inflate.h"
#include "game/memory/heap_set.h"
#include "loader_archive_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::data {
namespace {

using testing_support::CallbackCall;
using testing_support::Logged;
using testing_support::gCallbackCalls;
using testing_support::kMiB;
using testing_support::kRequestA;
using testing_support::kRequestB;
using testing_support::PutWord;
using tools::ArchiveFile;
using tools::ArchiveKind;

// Handed to a single read to make it fail. The tests look at the retry and the error count, not at
// this value.
constexpr uint32_t kReadError = 23;

// Steps an entry through its reads by hand. StartHeld brings the request to the point where its
// first piece is due, PumpOnce runs one pass and returns the reads then pending as offset and
// count, and CompleteHeldRead lets the pending one finish.
class LoaderArchiveStreamTest : public testing_support::LoaderArchiveTest {
 protected:
  // Holds reads once the archive is loaded and the entry is about to be read.
  void StartHeld(const std::string& archive, const std::string& entry) {
    ASSERT_TRUE(Submit(kRequestA, archive, entry, kLoadCrtHeap));
    // The hold has to wait for this state: the archive's own loading needs reads too, and with
    // them held the request would not get this far.
    ASSERT_TRUE(PumpUntil([] { return State(kRequestA) == kLoadStartEntry; }));
    HoldReads();
  }

  // One pass; never more than one read of the archive may be in flight.
  std::vector<std::pair<uint64_t, uint32_t>> PumpOnce() {
    PumpLoader();
    std::vector<std::pair<uint64_t, uint32_t>> pending = Pending();
    EXPECT_LE(pending.size(), 1u) << "two reads of the archive in flight";
    return pending;
  }
};

TEST_F(LoaderArchiveStreamTest, CompressedEntryNeverHasTwoReadsOfTheArchiveInFlight) {
  // Noise hardly compresses, so the entry still stores more than 3 MiB and needs several reads,
  // which gives a second one the chance to overlap the first.
  std::vector<uint8_t> data = NoisyBytes(3 * kMiB + 5000, 11);
  WriteArchive("data/noisy.far", ArchiveKind::kCompressed, {{"noisy", data, true}});
  StartHeld("data/noisy.far", "noisy");
  uint32_t reads = 0;
  // Each round runs one pass and then completes whatever read it issued. The limit of 50 ends the
  // loop if the request stops advancing.
  for (int i = 0; i < 50 && State(kRequestA) != kLoadDataReady; ++i) {
    if (!PumpOnce().empty()) ++reads;
    CompleteHeldRead();
  }
  ReleaseReads();
  EXPECT_EQ(reads, 4u) << "3 MiB of noise stores in four pieces";
  ASSERT_TRUE(PumpUntilIdle(kRequestA));
  EXPECT_EQ(State(kRequestA), kLoadComplete);
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of bytes.
  EXPECT_TRUE(Bytes(LoadRequestAt(kRequestA).data, static_cast<uint32_t>(data.size())) == data);
}

TEST_F(LoaderArchiveStreamTest, FailedPieceReadRestartsAStoredEntryAndRepeatsACompressedPiece) {
  struct Case {
    const char* name;
    bool compress;
    bool restarts_from_first_piece;
  };
  // After a failed second piece, a stored entry goes back to the offset of its first piece, while
  // a compressed one asks for the same second piece again.
  const Case cases[] = {{"stored", false, true}, {"compressed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data = NoisyBytes(2 * kMiB + 100, 12);
    // An archive of its own per case: the loaded one stays open for its next entry.
    std::string archive = std::string("data/") + c.name + ".far";
    WriteArchive(archive, ArchiveKind::kCompressed, {{"e", data, c.compress}});
    StartHeld(archive, "e");
    std::vector<std::pair<uint64_t, uint32_t>> first = PumpOnce();
    ASSERT_EQ(first.size(), 1u);
    CompleteHeldRead();
    std::vector<std::pair<uint64_t, uint32_t>> second = PumpOnce();
    ASSERT_EQ(second.size(), 1u);
    // Makes sure the two pieces can be told apart, as the check on the retried read depends on it.
    ASSERT_NE(second, first);
    // Armed while the second read is still held, so the failure lands on that read when it is let
    // through.
    xapi::FailNextFileRead(kReadError);
    CompleteHeldRead();
    std::vector<std::pair<uint64_t, uint32_t>> retried = PumpOnce();
    if (retried.empty()) retried = PumpOnce();  // the stored entry passes through state 10
    EXPECT_EQ(retried, c.restarts_from_first_piece ? first : second);
    // The same record serves both cases and still shows 1 in the second, so the count must start
    // afresh in between.
    EXPECT_EQ(LoadRequestAt(kRequestA).error_count, 1u);

    ReleaseReads();
    ASSERT_TRUE(PumpUntilIdle(kRequestA));
    EXPECT_EQ(State(kRequestA), kLoadComplete);
    EXPECT_TRUE(Bytes(LoadRequestAt(kRequestA).data, static_cast<uint32_t>(data.size())) == data);
    ReleaseLoadRequest(kRequestA);
  }
}

TEST_F(LoaderArchiveStreamTest, StreamEndingWhileAReadIsInFlightCompletesOnlyAfterThatRead) {
  // The entry's stored bytes go on past its gzip member, so the member ends
  // in the first piece while the second is being read.
  std::vector<uint8_t> data = TextLikeBytes(200000, 13);
  std::vector<uint8_t> archive =
      tools::BuildArchive(ArchiveKind::kCompressed, std::vector<ArchiveFile>{{"e", data, true}}).bytes;
  // Three big-endian words follow the entry's name: data offset at +0, stored size at +4 and
  // unpacked size at +8.
  size_t words = testing_support::EntryWordsAt(archive, "e");
  uint32_t member = static_cast<uint32_t>(archive[words + 4]) << 24 | archive[words + 5] << 16 |
                    archive[words + 6] << 8 | archive[words + 7];
  // The entry now claims 2 MiB more than its gzip member. The file grows by as much, otherwise the
  // entry would reach past the end of the archive and be refused.
  PutWord(archive, words + 4, member + 2 * kMiB);
  archive.resize(archive.size() + 2 * kMiB, 0);
  folder_.Write("data/padded.far", archive);

  StartHeld("data/padded.far", "e");
  PumpOnce();
  CompleteHeldRead();
  // The member is already unpacked, but the second piece is still being read. Completing now would
  // leave that read running with no request behind it, so the state must hold through all three
  // passes.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(PumpOnce().size(), 1u);
    EXPECT_EQ(IsStreamInflateActive(), 0) << "the member has ended";
    EXPECT_EQ(State(kRequestA), kLoadAwaitChunk) << "the read in flight is waited for";
  }
  CompleteHeldRead();
  // Reads are held again, so a further piece would stay pending and the request could not finish.
  // Completing within five passes shows that the rest of the padding is not asked for.
  ASSERT_TRUE(PumpUntil([] { return State(kRequestA) == kLoadComplete; }, 5));
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestA).data, 200000), data);
  ReleaseReads();
}

TEST_F(LoaderArchiveStreamTest, ArchiveIsNeitherDroppedNorReadAgainWhileAReadOfItIsInFlight) {
  std::vector<uint8_t> big = NoisyBytes(2 * kMiB, 15);
  std::vector<uint8_t> small = NoisyBytes(5000, 16);
  WriteArchive("data/a.far", ArchiveKind::kPlain, {{"big", big}, {"small", small}});
  StartHeld("data/a.far", "big");
  ASSERT_EQ(PumpOnce().size(), 1u);
  ReleaseLoadRequest(kRequestA);  // given up with its first piece in flight
  ASSERT_TRUE(Submit(kRequestB, "data/a.far", "small", kLoadCrtHeap));
  // Request B finds its archive loaded, but the read left over from A is still in flight, so B has
  // to stay at its start.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(PumpOnce().size(), 1u) << "only the first read";
    EXPECT_EQ(State(kRequestB), kLoadStartEntry);
  }
  // With both requests gone nothing needs the archive any more. It must keep its state and its
  // file all the same until the outstanding read is done.
  ReleaseLoadRequest(kRequestB);
  for (int i = 0; i < 3; ++i) {
    PumpOnce();
    EXPECT_EQ(Archive().state, kLoadComplete) << "the archive is not dropped";
    EXPECT_NE(Archive().file, 0u);
  }
  CompleteHeldRead();
  PumpOnce();
  EXPECT_EQ(Archive().state, kLoadIdle) << "dropped once the read completed";

  ReleaseReads();
  // The archive was dropped, so this submit has to load it again from the start before it can read
  // the entry.
  ASSERT_TRUE(Submit(kRequestB, "data/a.far", "small", kLoadCrtHeap));
  ASSERT_TRUE(PumpUntilIdle(kRequestB));
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestB).data, 5000), small);
}

TEST_F(LoaderArchiveStreamTest, EntriesThatCannotBeLoadedEndLikeAnAbort) {
  std::vector<uint8_t> packed = TextLikeBytes(100000, 14);
  // The stored size is later multiplied by 1000 for the claimed unpacked size: about 40,000,000
  // bytes, more than the heap's 33,554,432.
  std::vector<uint8_t> noisy = NoisyBytes(40000, 3);  // stays about 40,000 bytes stored
  std::vector<uint8_t> zeros(8 * kMiB);
  std::vector<uint8_t> archive = tools::BuildArchive(ArchiveKind::kCompressed,
                                                     std::vector<ArchiveFile>{{"packed", packed, true},
                                                                              {"empty", {}},
                                                                              {"cut", packed, true},
                                                                              {"trailer", packed, true},
                                                                              {"nothing stored", packed, true},
                                                                              {"past the end", packed, true},
                                                                              {"oversized", packed, true},
                                                                              {"grown", noisy, true},
                                                                              {"overgrown", zeros, true},
                                                                              {"plain", {1, 2, 3}}})
                                     .bytes;
  // Reads one directory word of an entry, big-endian: 0 for its data offset, 4 for its stored
  // size, 8 for its unpacked size.
  auto word = [&](const std::string& name, size_t at) {
    size_t w = testing_support::EntryWordsAt(archive, name) + at;
    return uint32_t{archive[w]} << 24 | uint32_t{archive[w + 1]} << 16 | uint32_t{archive[w + 2]} << 8 | archive[w + 3];
  };
  // Half the stored size cuts the compressed stream off before its end.
  PutWord(archive, testing_support::EntryWordsAt(archive, "cut") + 4, word("cut", 4) / 2);
  // A gzip member ends in eight bytes, a CRC-32 and then the length. This flips the first CRC
  // byte, so the data unpacks in full and fails at the check.
  archive[word("trailer", 0) + word("trailer", 4) - 8] ^= 0xFF;
  PutWord(archive, testing_support::EntryWordsAt(archive, "nothing stored") + 4, 0);
  // The data would start 10 bytes before the end of the archive, so its unchanged stored size runs
  // past it.
  PutWord(archive, testing_support::EntryWordsAt(archive, "past the end"), static_cast<uint32_t>(archive.size()) - 10);
  PutWord(archive, testing_support::EntryWordsAt(archive, "oversized") + 8, 0xFFFFFF00u);
  // Inflatable from its stored size, but more than the 32 MiB physical heap.
  PutWord(archive, testing_support::EntryWordsAt(archive, "grown") + 8, word("grown", 4) * 1000);
  // The entry really unpacks to 8 MiB of zeros but claims 4096 bytes, so output has to be stopped
  // at the claimed size or it would overrun the buffer.
  PutWord(archive, testing_support::EntryWordsAt(archive, "overgrown") + 8, 4096);
  folder_.Write("data/faults.far", archive);

  enum class Setup { kNone, kCancelWhenMissing, kNoLoaderBuffers };
  struct Case {
    const char* entry;
    Setup setup;
    const char* logged;
    uint32_t heap = kLoadCrtHeap;
  };
  const Case cases[] = {
      {"missing", Setup::kNone, "the archive holds no such entry"},
      {"empty", Setup::kNone, "the entry is empty"},
      {"cut", Setup::kNone, "does not end within its stored bytes"},
      {"trailer", Setup::kNone, "fails its trailer check"},
      {"nothing stored", Setup::kNone, "stores no bytes for its 100000 unpacked bytes"},
      {"past the end", Setup::kNone, "pass the archive's"},
      {"oversized", Setup::kNone, "cannot inflate to 4294967040 bytes"},
      {"grown", Setup::kNone, "-byte buffer is larger than heap 2 (33554432 bytes", core::kPhysicalHeapSlot},
      // Refused at the first output step past the size, not after inflating it all.
      {"overgrown", Setup::kNone, "inflates past the 4096 bytes its entry gives"},
      {"missing", Setup::kCancelWhenMissing, "the archive holds no such entry"},
      {"plain", Setup::kNoLoaderBuffers, "no staging or inflate buffers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    test::LogRecorder log;
    gCallbackCalls.clear();
    // Saved so that the case without loader buffers can put it back for the final load.
    uint32_t staging = gResourceLoaderStorage->staging[0].buffer;
    if (c.setup == Setup::kNoLoaderBuffers) gResourceLoaderStorage->staging[0].buffer = 0;
    ASSERT_TRUE(Submit(kRequestA, "data/faults.far", c.entry, c.heap));
    if (c.setup == Setup::kCancelWhenMissing) {
      // Stops at the state where the entry is known to be missing but the request has not ended,
      // so the cancel meets a failure already under way. One abort call is expected, not two.
      ASSERT_TRUE(PumpUntil([] { return State(kRequestA) == kLoadEntryMissing; }));
      EXPECT_EQ(gCallbackCalls.size(), 0u) << "no callback on the way to state 15";
      CancelLoadRequest(kRequestA, 0);
    }
    ASSERT_TRUE(PumpUntilIdle(kRequestA)) << "the request stays busy";
    // Must return for a request that ended this way, although there is no data to wait for.
    WaitLoadRequest(kRequestA);
    gResourceLoaderStorage->staging[0].buffer = staging;

    EXPECT_EQ(CallsOf(kLoadCallbackAbort), 1u);
    EXPECT_EQ(CallsOf(kLoadCallbackCompletion), 0u);
    EXPECT_EQ(State(kRequestA), kLoadIdle);
    EXPECT_EQ(LoadRequestAt(kRequestA).data, 0u);
    EXPECT_TRUE(Logged(log, std::string("entry \"") + c.entry + "\" of archive \"data/faults.far\" cannot be loaded"));
    EXPECT_TRUE(Logged(log, c.logged));
  }
  // The archive still serves a sound entry afterwards.
  ASSERT_TRUE(Submit(kRequestB, "data/faults.far", "packed", kLoadCrtHeap));
  // The faults were written into other entries, so this one must load in spite of all the failures
  // before it.
  ASSERT_TRUE(PumpUntilIdle(kRequestB));
  EXPECT_EQ(Bytes(LoadRequestAt(kRequestB).data, 100000), packed);
}

}  // namespace
}  // namespace korvend::data
