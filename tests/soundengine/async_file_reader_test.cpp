// The file reader object: a load of a game data file through its dispatch
// table, the state mapping, release, and the two size queries.

#include "soundengine/core/allocator.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/async_file_reader.h"
#include "soundengine/files/source_record.h"
#include "soundengine/setup/setup_texts.h"
#include "tests/soundengine/file_fixture.h"
#include "tests/soundengine/heap_buffer.h"

namespace korvend::soundengine::test {
namespace {

// Brings up what a reader needs: the two workers, a small pool of source records and a heap for
// the reader itself.
class AsyncFileReaderTest : public FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    *gSourcePools = SourcePoolState{};
    // In this mode the tests drive the work themselves by waking the workers, so a load moves on
    // at known points.
    ASSERT_EQ(CreateWorkerSet(kWorkerModeSynchronous), 0);
    ASSERT_EQ(CreateExtraWorker(kWorkerModeSynchronous), 0);
    const SourcePoolParams params{2, 0, 64};
    const uint32_t size = Word();
    // The pools are set up in two steps: the first call writes the bytes needed, and the second
    // gets an arena block of that size.
    ASSERT_EQ(CalcSourcePoolsSize(params, size), 0);
    ASSERT_EQ(InitSourcePools(params, arena_.Take(ReadWord(size)), static_cast<int32_t>(ReadWord(size))), 0);
    // What a reader's creator takes is a two-word record: the heap first, then the allocation
    // kind.
    allocation_ = arena_.Take(8);
    GuestRecord<be_u32>(allocation_)[0] = heap_.heap();
    GuestRecord<be_u32>(allocation_)[1] = static_cast<uint32_t>(kAllocKindLow);
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so the pools go before the workers and the base fixture goes last.
    ShutdownSourcePools();
    DestroyExtraWorker();
    DestroyWorkerSet();
    FileLayerTest::TearDown();
  }
  // Calls the reader's slot with its arguments.
  template <typename R = uint32_t, typename... A>
  static R Slot(uint32_t reader, uint32_t slot, A... args) {
    // The table is read from the reader on each call, so this goes through whatever class the
    // reader has at that moment. The reader is passed as the first argument.
    const uint32_t table = GuestRecord<AsyncFileReader>(reader)->table;
    return CallGuest<R>(uint32_t{GuestRecord<be_u32>(table)[slot]}, reader, args...);
  }
  static uint32_t PoolUsed() { return GuestRecord<BlockPool>(gSourcePools->first_pool)->used_count; }

  HeapBuffer heap_{4096};
  uint32_t allocation_ = 0;
};

TEST_F(AsyncFileReaderTest, AReaderLoadsAGameDataFileAndGivesEverythingBack) {
  const std::vector<uint8_t> bytes = CountingBytes(3000);
  game_.Write("snd/voice.bin", bytes);
  // Taken before the reader is made, so the last checks cover the reader's own memory as well.
  const int32_t heap_before = heap_.used();
  // Made as the sound table sets make readers: through the engine's factory
  // word, with the file context word and an argument it does not read.
  EXPECT_EQ(*gFileContextWord, 0u);
  const uint32_t factory = (*gFileReaderFactory)[0];
  const uint32_t reader = CallGuest<uint32_t>(factory, allocation_, uint32_t{*gFileContextWord}, 0x1234u);
  ASSERT_NE(reader, 0u);
  EXPECT_EQ(GuestRecord<AsyncFileReader>(reader)->table, GuestPtrTo(&*kAsyncFileReaderClass).address());
  EXPECT_NE(GuestRecord<AsyncFileReader>(reader)->handle, 0u);
  EXPECT_EQ(PoolUsed(), 1u);
  const uint32_t buffer = arena_.Take(3000);
  ASSERT_EQ(Slot<int32_t>(reader, kFileReaderSlotStartLoad, arena_.Text("game:\\snd\\voice.bin"), 0u, buffer, 3000u),
            0);
  uint32_t state = Slot(reader, kFileReaderSlotState);
  // State 1 means still loading. Starting the load only queues it, so both workers are woken until
  // the state changes. The limit of 50 makes a stuck load fail the test instead of hanging it.
  for (int i = 0; i < 50 && state == 1u; ++i) {
    WakeWorkerSet();
    WakeExtraWorker();
    state = Slot(reader, kFileReaderSlotState);
  }
  EXPECT_EQ(state, 2u);
  EXPECT_EQ(GuestBytes(buffer, 3000), bytes);
  // Release has to return three things: the pool's record, the heap memory and the open file.
  Slot(reader, kFileReaderSlotRelease);
  EXPECT_EQ(PoolUsed(), 0u);
  EXPECT_EQ(heap_.used(), heap_before);
  EXPECT_EQ(OpenRecords(), 0);
}

TEST_F(AsyncFileReaderTest, StatesAboveFailedAndAMissingFileObjectReadAsFailed) {
  const uint32_t reader = CreateAsyncFileReader(allocation_);
  ASSERT_NE(reader, 0u);
  const uint32_t handle = GuestRecord<AsyncFileReader>(reader)->handle;
  EXPECT_EQ(GetReaderState(reader), 0u);
  // No load sets this state here; it is forced to show that a value above failed is reported and
  // read as failed, not passed through.
  GuestRecord<SourceRecord>(handle)->state = 4u;
  EXPECT_EQ(GetReaderState(reader), kReaderStateFailed);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextFileReaderBadState) + ": " +
                                                    EngineTextAt(ResultCodeNameOf(kEngineErrorState))});
  // Puts the record back to idle before it is destroyed by hand.
  GuestRecord<SourceRecord>(handle)->state = 0u;
  // Releasing with no file object only deletes the reader.
  DestroySourceRecord(handle);
  GuestRecord<AsyncFileReader>(reader)->handle = 0u;
  // With no file object there is no state to read, so the reader answers failed by itself.
  EXPECT_EQ(GetReaderState(reader), kReaderStateFailed);
  const int32_t heap_in_use = heap_.used();
  ReleaseAsyncFileReader(reader);
  EXPECT_LT(heap_.used(), heap_in_use);
  EXPECT_EQ(GuestRecord<AsyncFileReader>(reader)->table, GuestPtrTo(&*kFileReaderBaseClass).address());
}

TEST_F(AsyncFileReaderTest, NoReaderWithoutAFileObject) {
  const uint32_t first = CreateAsyncFileReader(allocation_);
  const uint32_t second = CreateAsyncFileReader(allocation_);
  ASSERT_NE(second, 0u);
  const int32_t heap_in_use = heap_.used();
  EXPECT_EQ(CreateAsyncFileReader(allocation_), 0u);  // the pool holds two
  // The third reader fails for want of a source record. The heap use is the same as before, so no
  // reader memory is left behind.
  EXPECT_EQ(heap_.used(), heap_in_use);
  EXPECT_EQ(ReportTexts().back(), Text(kTextFileReaderOpenFailed));
  // Both readers must be released before TearDown shuts down the pools their records came from.
  ReleaseAsyncFileReader(first);
  ReleaseAsyncFileReader(second);
}

TEST_F(AsyncFileReaderTest, BothSizeQueriesAnswerForAnyReader) {
  game_.Write("size.bin", std::string(77, 's'));
  const uint32_t reader = CreateAsyncFileReader(allocation_);
  ASSERT_NE(reader, 0u);
  const uint32_t name = arena_.Text("game:\\size.bin");
  const uint32_t size = Word();
  EXPECT_EQ(Slot<int32_t>(reader, kFileReaderSlotQuerySize, 0u, name, size), 0);
  EXPECT_EQ(ReadWide(size), 77);
  // Slot 1 takes the path first, then the registry node.
  *GuestRecord<be_i64>(size) = 0;
  EXPECT_EQ(Slot<int32_t>(reader, kFileReaderSlotGetSize, name, 0u, size), 0);
  EXPECT_EQ(ReadWide(size), 77);
  // A failed load changes nothing, nor does another reader.
  StartReaderLoad(reader, arena_.Text("game:\\absent.bin"), 0u, arena_.Take(16), 16u);
  for (int i = 0; i < 10; ++i) WakeWorkerSet();
  EXPECT_EQ(GetReaderState(reader), kReaderStateFailed);
  // The query works with no reader at all, so it depends only on the path, and the failed load
  // above has no effect on it.
  EXPECT_EQ(ReaderQueryFileSize(0u, 0u, name, size), 0);
  EXPECT_EQ(ReadWide(size), 77);
  // A missing file is an error result here, not a size of zero.
  EXPECT_EQ(ReaderQueryFileSize(reader, 0u, arena_.Text("game:\\absent.bin"), size), kEngineErrorState);
  ReleaseAsyncFileReader(reader);
}

}  // namespace
}  // namespace korvend::soundengine::test
