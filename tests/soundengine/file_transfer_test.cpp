// Write transfers, sound file sources and the transfer service, stepped on
// the engine's workers without threads (and once with them).

#include "soundengine/core/worker_set.h"
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/file_write_request.h"
#include "soundengine/files/source_record.h"
#include "soundengine/files/transfer_service.h"
#include "soundengine/files/write_transfer.h"
#include "tests/soundengine/file_request_fixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace korvend::soundengine::test {
namespace {

// Counts the callbacks of transfers and sources alike, so a test can tell one completion from none
// or two. It is reset in SetUp because it outlives each test.
inline int gCompletions = 0;
inline uint32_t CountCompletion(uint32_t /*context*/, uint32_t /*object*/) {
  ++gCompletions;
  return 0;
}
// Registers CountCompletion with the loaded title, so that records can hold it as a guest address
// and the engine can call it.
constexpr GuestFunctionDef kTransferFunctions[] = {GUEST_FUNCTION(CountCompletion)};

// In synchronous mode the workers do nothing until a test wakes them or runs an item, so each
// open, chunk and close can be observed between steps. The threaded test replaces these workers
// with its own.
class FileTransferTest : public FileRequestTest {
 protected:
  static void SetUpTestSuite() {
    // The list is static, so it is joined once and stays alive after loading. TransferJobTest
    // inherits this function and uses the same list when its own suite starts.
    static const std::vector<GuestFunctionDef> all = [] {
      std::vector<GuestFunctionDef> functions(std::begin(kFakeTableFunctions), std::end(kFakeTableFunctions));
      functions.insert(functions.end(), std::begin(kTransferFunctions), std::end(kTransferFunctions));
      return functions;
    }();
    LoadTitleWithRecorder(all);
  }
  void SetUp() override {
    FileRequestTest::SetUp();
    gCompletions = 0;
    *gSourcePools = SourcePoolState{};
    *gSourceHook = SourceHook{};
    *gTransferService = TransferServiceState{};
    StartWorkers(kWorkerModeSynchronous);
  }
  // Workers go first, since a queued item may still refer to a record in the pools. The pools are
  // shut down conditionally because some tests never set them up or have already closed them, and
  // a second shutdown is an error.
  void TearDown() override {
    DestroyWorkerSet();
    DestroyExtraWorker();
    if (gSourcePools->initialised != 0u) ShutdownSourcePools();
    FileRequestTest::TearDown();
  }
  static void StartWorkers(uint32_t mode) {
    ASSERT_EQ(CreateWorkerSet(mode), 0);
    ASSERT_EQ(CreateExtraWorker(mode), 0);
  }
  static void WakeAll() {
    WakeWorkerSet();
    WakeExtraWorker();
  }

  // The transfer and its write request are two separate records, and the caller's transfer must
  // point at the request before it starts. A null path is stored as 0, which the refusal test
  // uses.
  uint32_t NewTransfer(const char* path) {
    const uint32_t transfer = arena_.Take(sizeof(FileWriteTransfer));
    FileWriteTransfer& t = *GuestRecord<FileWriteTransfer>(transfer);
    t.write_request = arena_.Take(sizeof(FileWriteRequest));
    t.path = path != nullptr ? arena_.Text(path) : 0u;
    t.callback = GuestAddressOf<&CountCompletion>();
    return transfer;
  }
  static uint32_t TransferStateOf(uint32_t transfer) {
    GuestStackScratch state(4);
    EXPECT_EQ(GetTransferState(transfer, state.address()), 0);
    return *state.as<be_u32>();
  }

  // Follows the required order: ask for the size, then hand over a block of exactly that size. The
  // pools keep their records in this memory, so it must last until they are shut down.
  void InitPools(int32_t first, int32_t second, int32_t name_length) {
    const SourcePoolParams params{first, second, name_length};
    const uint32_t size = Word();
    ASSERT_EQ(CalcSourcePoolsSize(params, size), 0);
    ASSERT_EQ(InitSourcePools(params, arena_.Take(ReadWord(size)), static_cast<int32_t>(ReadWord(size))), 0);
  }
  // Creates and opens a record but reads nothing, so the worker and path are set and the tests can
  // still change sizes, chunk size or callback before the read starts.
  uint32_t NewSource(const char* path) {
    const uint32_t out = Word();
    EXPECT_EQ(CreateSourceRecord(out, 0), 0);
    const uint32_t record = ReadWord(out);
    EXPECT_EQ(OpenSourceRecord(record, 0u, arena_.Text(path), -1, 0u), 0);
    return record;
  }
  static SourceRecord& S(uint32_t record) { return *GuestRecord<SourceRecord>(record); }
  static uint32_t SourceStateOf(uint32_t record) {
    GuestStackScratch state(4);
    EXPECT_EQ(GetSourceState(record, state.address()), 0);
    return *state.as<be_u32>();
  }
  // Wakes the workers until the source has finished (at most `rounds` times).
  static void StepSource(uint32_t record, int rounds = 100) {
    // The bound turns a source that never finishes into a failed state check instead of an endless
    // loop.
    for (int i = 0; i < rounds && S(record).state == kSourceReading; ++i) WakeAll();
  }
};

// Starting queues the work and returns at once; the bytes are written as the worker's items run.
// The path's device picks the worker: a cache path gives index 1 and so worker 1 of the set.
TEST_F(FileTransferTest, AWriteTransferRunsOnItsWorkerAndTellsItsOwnerOnce) {
  const std::vector<uint8_t> bytes = CountingBytes(10000);
  const uint32_t buffer = arena_.Bytes(bytes);
  const uint32_t transfer = NewTransfer("cache:\\t.dat");
  ASSERT_EQ(StartFileWriteTransfer(transfer, 0, 10000, buffer, 10000), 0);
  EXPECT_EQ(TransferStateOf(transfer), kTransferActive);
  const FileWriteTransfer& t = *GuestRecord<FileWriteTransfer>(transfer);
  EXPECT_EQ(t.device_index, 1);
  EXPECT_EQ(t.worker, GetSetWorker(1));
  // A second start while active is refused and queues nothing more.
  EXPECT_EQ(StartFileWriteTransfer(transfer, 0, 10000, buffer, 10000), kEngineErrorState);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextWriteTransferBusy)});
  int runs = 0;
  while (RunEngineWorkerItem(t.worker) != 0u && runs < 100) ++runs;
  EXPECT_EQ(TransferStateOf(transfer), kTransferDone);
  EXPECT_EQ(RunEngineWorkerItem(t.worker), 0u);
  // Still one callback, although two starts were made: a start refused because the transfer is
  // active does not call the owner, unlike the refusals in the next test.
  EXPECT_EQ(gCompletions, 1);
  const uint32_t written = Word();
  ASSERT_EQ(GetTransferWritten(transfer, written), 0);
  EXPECT_EQ(ReadWide(written), 10000);
  EXPECT_EQ(cache_.Read("t.dat"), std::string(bytes.begin(), bytes.end()));
  // The file stays open for the owner (no close flag).
  EXPECT_NE(t.file, 0u);
  EXPECT_EQ(OpenRecords(), 1);
  CloseEngineFile(t.file);
}

// The state after a refusal depends on its cause. A negative size leaves the transfer idle and an
// unusable worker index marks it failed, yet both call the owner back, so the owner must expect
// its callback before the start has returned.
TEST_F(FileTransferTest, RefusedTransferStartsCallTheirOwnerBack) {
  const uint32_t buffer = arena_.Take(16);
  const uint32_t transfer = NewTransfer("cache:\\t.dat");
  EXPECT_EQ(StartFileWriteTransfer(transfer, 0, -1, buffer, 16), kEngineErrorState);
  EXPECT_EQ(TransferStateOf(transfer), kTransferIdle);
  EXPECT_EQ(gCompletions, 1);
  // No path leaves the device index as it was: 5 is no shared worker.
  const uint32_t no_device = NewTransfer(nullptr);
  GuestRecord<FileWriteTransfer>(no_device)->device_index = 5;
  EXPECT_EQ(StartFileWriteTransfer(no_device, 0, 0, buffer, 0), kEngineErrorState);
  EXPECT_EQ(TransferStateOf(no_device), kTransferFailed);
  EXPECT_EQ(gCompletions, 2);
  // A held operation lock.
  GuestRecord<FileWriteTransfer>(transfer)->operation_lock = 1u;
  EXPECT_EQ(StartFileWriteTransfer(transfer, 0, 1, buffer, 16), kEngineErrorBusy);
  EXPECT_EQ(CancelFileWriteTransfer(transfer), kEngineErrorBusy);
  EXPECT_EQ(StartFileWriteTransfer(0u, 0, 1, buffer, 16), kEngineErrorArgument);
  EXPECT_EQ(std::filesystem::exists(cache_.root() / "t.dat"), false);
}

// A cancel marks the transfer and returns; the next worker step does the work. That step closes
// the file because of the close flag, sets the state to idle and calls the owner once.
TEST_F(FileTransferTest, ACancelledTransferEndsIdleAndClosesWithTheCloseFlag) {
  const uint32_t buffer = arena_.Bytes(CountingBytes(9000));
  const uint32_t transfer = NewTransfer("x");
  ASSERT_EQ(SetTransferCloseFlag(transfer, 1), 0);
  ASSERT_EQ(StartFileWriteTransfer(transfer, 0, 9000, buffer, 9000), 0);
  // The request runs over the scriptable table from here on.
  const FileWriteTransfer& t = *GuestRecord<FileWriteTransfer>(transfer);
  // The table is swapped after the start and before the first step, so the open already goes
  // through the fake and appears in its call list.
  GuestRecord<FileWriteRequest>(t.write_request)->file_functions = FakeTable();
  EXPECT_EQ(RunTransferStep(transfer), kWorkQueueAgain);  // opened
  EXPECT_EQ(CancelFileWriteTransfer(transfer), 0);
  EXPECT_EQ(RunTransferStep(transfer), kWorkDone);
  EXPECT_EQ(TransferStateOf(transfer), kTransferIdle);
  EXPECT_EQ(gCompletions, 1);
  // No write appears between the open and the close, so the cancelled step ends the request before
  // any data goes out, which matches the written count of 0.
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"open 4 1", "close 4B1D"}));
  const uint32_t written = Word();
  GetTransferWritten(transfer, written);
  EXPECT_EQ(ReadWide(written), 0);
  EXPECT_EQ(t.file, 0u);
  EXPECT_EQ(RunTransferStep(transfer), kWorkDone);  // not active: nothing runs
  EXPECT_EQ(gFake.calls.size(), 2u);
}

TEST_F(FileTransferTest, SourcePoolsAndRecordsHaveTheirSizes) {
  // Names are given room in rounded steps, so lengths of 250 and 256 lead to the same record size.
  EXPECT_EQ(SourceRecordSize(256), 520);
  EXPECT_EQ(SourceRecordSize(250), 520);
  const uint32_t size = Word();
  ASSERT_EQ(CalcSourcePoolsSize({16, 57, 256}, size), 0);
  // The checked sizes fit 112 bytes for each pool in use plus 521 for each record, one more than
  // the record size. Here 2 x 112 + 73 x 521 = 38,257; a single record takes 112 + 521 = 633.
  EXPECT_EQ(ReadWord(size), 38257u);
  ASSERT_EQ(CalcSourcePoolsSize({0, 0, 256}, size), 0);
  EXPECT_EQ(ReadWord(size), 0u);
  EXPECT_EQ(CalcSourcePoolsSize({-1, 0, 256}, size), kEngineErrorArgument);
  // Empty pools need no memory but still count as initialised. That is why a second set-up is
  // refused, creating a record finds no block, and a shutdown is needed before the next set-up.
  ASSERT_EQ(InitSourcePools({0, 0, 256}, 0u, 0), 0);
  EXPECT_EQ(gSourcePools->first_pool, 0u);
  EXPECT_EQ(gSourcePools->second_pool, 0u);
  EXPECT_EQ(InitSourcePools({0, 0, 256}, 0u, 0), kEngineErrorState);
  EXPECT_EQ(CreateSourceRecord(Word(), 0), kEngineErrorState);  // no block in an empty pool
  ASSERT_EQ(ShutdownSourcePools(), 0);
  EXPECT_EQ(ShutdownSourcePools(), kEngineErrorState);
  // A block that is too small must leave the state uninitialised, so that a later call with enough
  // memory can succeed.
  EXPECT_EQ(InitSourcePools({1, 0, 256}, arena_.Take(600), 600), kEngineErrorState);  // 633 needed
  EXPECT_EQ(gSourcePools->initialised, 0u);
}

// The read is cut at the end of the record's data, not of the file: the file has 200 bytes,
// data_size is 120, and 100 bytes asked from offset 50 become 120 - 50 = 70.
TEST_F(FileTransferTest, SourceReadsAreShortenedToTheirDataAndRefusedWhenBusy) {
  InitPools(2, 1, 256);
  const std::vector<uint8_t> bytes = CountingBytes(200);
  game_.Write("sound/data.bin", bytes);
  const uint32_t record = NewSource("game:/sound/data.bin");
  // Opening copies the path into the record and turns forward slashes into backslashes, so the
  // caller's text is not what the source goes on to use.
  EXPECT_EQ(std::string(GuestRecord<char>(S(record).path_copy)), "game:\\sound\\data.bin");
  EXPECT_EQ(S(record).worker, GetSetWorker(0));
  S(record).data_size = 120;
  // Equal stored and data sizes mark the data as uncompressed, which is what makes a read from
  // offset 50 allowed.
  S(record).stored_size = 120;
  S(record).callback = GuestAddressOf<&CountCompletion>();
  const uint32_t buffer = arena_.Take(200);
  ASSERT_EQ(ReadSourceRecord(record, 50, 100, buffer, 200), 0);
  EXPECT_EQ(S(record).state, kSourceReading);
  StepSource(record);
  EXPECT_EQ(SourceStateOf(record), kSourceDone);
  const uint32_t length = Word();
  ASSERT_EQ(GetSourceLength(record, length), 0);
  EXPECT_EQ(ReadWord(length), 70u);
  EXPECT_EQ(GuestBytes(buffer, 70), std::vector<uint8_t>(bytes.begin() + 50, bytes.begin() + 120));
  EXPECT_EQ(gCompletions, 1);
  EXPECT_EQ(OpenRecords(), 0);  // closed when done

  // Compressed data (its stored size differs) is read whole from offset 0.
  S(record).stored_size = 60;
  EXPECT_EQ(ReadSourceRecord(record, 4, 60, buffer, 200), kEngineErrorState);
  EXPECT_EQ(S(record).state, kSourceFailed);
  EXPECT_EQ(ReportTexts().back(), Text(kTextSourceCompressedOffset));
  // A held operation lock: -4 and the state unchanged.
  S(record).operation_lock = 1u;
  EXPECT_EQ(ReadSourceRecord(record, 0, 10, buffer, 200), kEngineErrorBusy);
  EXPECT_EQ(OpenSourceRecord(record, 0u, arena_.Text("x"), -1, 0u), kEngineErrorBusy);
  // The state was already failed from the compressed read, so finding it failed here shows that
  // the busy refusals changed nothing.
  EXPECT_EQ(S(record).state, kSourceFailed);
  S(record).operation_lock = 0u;
  // A length of 2,147,483,648 is one more than a signed 32-bit value can hold and is refused as an
  // argument error.
  EXPECT_EQ(ReadSourceRecord(record, 0, int64_t{1} << 31, buffer, 200), kEngineErrorArgument);
  EXPECT_EQ(DestroySourceRecord(record), 0);
}

// Destroying a record in the middle of a read must end the read, close the file and return the
// block. Otherwise the worker would go on using a record whose block the pool could hand out
// again.
TEST_F(FileTransferTest, DestroyingAReadingSourceCancelsAndClosesIt) {
  InitPools(1, 0, 64);
  game_.Write("big.bin", CountingBytes(30000));
  const uint32_t record = NewSource("big.bin");
  // At 4,096 bytes a chunk, 30,000 bytes need eight chunks. After one wake to open and one to
  // read, the source is surely still reading.
  S(record).read_request.chunk_size = 4096;
  const uint32_t buffer = arena_.Take(30000);
  ASSERT_EQ(ReadSourceRecord(record, 0, 30000, buffer, 30000), 0);
  WakeAll();  // opened
  WakeAll();  // one chunk read
  EXPECT_EQ(OpenRecords(), 1);
  EXPECT_EQ(DestroySourceRecord(record), 0);
  EXPECT_EQ(OpenRecords(), 0);
  EXPECT_EQ(GuestRecord<BlockPool>(gSourcePools->first_pool)->used_count, 0);
  // A name longer than the record's storage gives no path: the open fails.
  const uint32_t out = Word();
  // The pool holds one record, so this creation also depends on the destroyed record's block
  // having been returned.
  ASSERT_EQ(CreateSourceRecord(out, 0), 0);
  // The name storage was set up for 64, and 64 characters leave no room for the terminator.
  EXPECT_EQ(OpenSourceRecord(ReadWord(out), 0u, arena_.Text(std::string(64, 'n')), -1, 0u), kEngineErrorState);
  EXPECT_EQ(ReportTexts().back(), Text(kTextSourceNoPath));
  DestroySourceRecord(ReadWord(out));
}

TEST_F(FileTransferTest, ASourceOnThreadedWorkersReadsAWholeFile) {
  // SetUp has already made synchronous workers, so they are destroyed before the threaded ones
  // take their place.
  DestroyWorkerSet();
  DestroyExtraWorker();
  StartWorkers(kWorkerModeThreaded);
  InitPools(1, 0, 64);
  const std::vector<uint8_t> bytes = CountingBytes(10000);
  game_.Write("ten.bin", bytes);
  const uint32_t record = NewSource("ten.bin");
  const uint32_t buffer = arena_.Take(10000);
  ASSERT_EQ(ReadSourceRecord(record, 0, 10000, buffer, 10000), 0);
  // The main thread polls the state while the worker threads read. The deadline makes a stuck
  // source fail the test after ten seconds instead of hanging it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (SourceStateOf(record) == kSourceReading && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // This must stop the test on failure, because the buffer may be compared only after the source
  // is done with it.
  ASSERT_EQ(SourceStateOf(record), kSourceDone);
  EXPECT_EQ(GuestBytes(buffer, 10000), bytes);
  EXPECT_EQ(DestroySourceRecord(record), 0);
}

TEST_F(FileTransferTest, TransferServiceSizesAndSetUp) {
  const uint32_t size = Word();
  struct Case {
    TransferJobParams params;
    int32_t result;
    uint32_t size;
  };
  // With a count of 0 the mode is not looked at, so mode 7 is accepted and needs no memory. With a
  // job to serve, mode 3 is refused. The size word is cleared before each case, so a value left by
  // the previous one cannot pass for a result.
  for (const Case& c : {Case{{1, 0}, 0, 629}, Case{{4, 2}, 0, 632}, Case{{2, 1}, 0, 606}, Case{{0, 7}, 0, 0},
                        Case{{1, 3}, kEngineErrorArgument, 0}, Case{{-1, 0}, kEngineErrorArgument, 0}}) {
    *GuestRecord<be_u32>(size) = 0u;
    EXPECT_EQ(CalcTransferServiceSize(c.params, size), c.result) << c.params.count << " " << c.params.mode;
    EXPECT_EQ(ReadWord(size), c.size) << c.params.count << " " << c.params.mode;
  }
  // One report for each of the two refused cases; the four accepted ones report nothing.
  EXPECT_EQ(ReportTexts().size(), 2u);
  ASSERT_EQ(InitTransferService({0, 0}, 0u, 0), 0);
  EXPECT_EQ(gTransferService->service, 0u);
  EXPECT_EQ(InitTransferService({0, 0}, 0u, 0), kEngineErrorState);
  EXPECT_EQ(ShutdownTransferService(), 0);
  EXPECT_EQ(ShutdownTransferService(), kEngineErrorState);
  // One job in mode 0 needs 629 bytes. The short block is an argument error here, while the source
  // pools answer a short block with a state error.
  EXPECT_EQ(InitTransferService({1, 0}, arena_.Take(600), 600), kEngineErrorArgument);
  EXPECT_EQ(gTransferService->initialised, 0u);
  // Mode 0 makes its lock, event and thread and takes them down again.
  ASSERT_EQ(InitTransferService({1, 0}, arena_.Take(629), 629), 0);
  const TransferService& service = *GuestRecord<TransferService>(gTransferService->service);
  EXPECT_NE(service.lock, 0u);
  EXPECT_NE(service.event, 0u);
  EXPECT_NE(service.thread, 0u);
  EXPECT_EQ(service.job_count, 1);
  EXPECT_EQ(ShutdownTransferService(), 0);
}

// The service runs in mode 1 with a single job, and the test calls its passes itself. A job is
// therefore advanced step by step: the service moves the copy along and the workers carry out the
// reads and writes it has queued.
class TransferJobTest : public FileTransferTest {
 protected:
  void SetUp() override {
    FileTransferTest::SetUp();
    InitPools(1, 0, 64);
    const uint32_t size = Word();
    ASSERT_EQ(CalcTransferServiceSize({1, 1}, size), 0);
    ASSERT_EQ(InitTransferService({1, 1}, arena_.Take(ReadWord(size)), static_cast<int32_t>(ReadWord(size))), 0);
    service_ = gTransferService->service;
  }
  // The service is shut down before the base fixture takes down the workers and the source pools
  // that its jobs rely on.
  void TearDown() override {
    ShutdownTransferService();
    FileTransferTest::TearDown();
  }
  // The source and sink are kept in members because the service does not own them: the tests
  // destroy the source themselves once the job is gone. The ring's memory must last as long as the
  // job.
  uint32_t StartJob(const char* source_path, int64_t ring_size) {
    source_ = NewSource(source_path);
    sink_ = NewTransfer("cache:\\copy.bin");
    GuestRecord<FileWriteTransfer>(sink_)->callback = 0u;
    return StartTransferJob(service_, source_, sink_, arena_.Take(static_cast<uint32_t>(ring_size)), ring_size);
  }
  // Waking the workers after the service's pass lets requests queued in that pass progress in the
  // same round.
  void Pass() {
    RunTransferPass(service_);
    WakeAll();
  }
  static TransferJob& J(uint32_t job) { return *GuestRecord<TransferJob>(job); }
  uint32_t service_ = 0;
  uint32_t source_ = 0;
  uint32_t sink_ = 0;
};

// With a ring of 16 KiB, 96 KiB is exactly six rings, while 100 KiB leaves 4 KiB over and so
// covers a short last piece. The content also depends on the length, so the two rounds copy
// different bytes.
TEST_F(TransferJobTest, FilesAreCopiedByteForByteThroughTheRing) {
  for (const size_t length : {size_t{100} << 10, size_t{96} << 10}) {
    const std::vector<uint8_t> bytes = CountingBytes(length, static_cast<uint32_t>(length));
    game_.Write("big.bin", bytes);
    const uint32_t job = StartJob("game:\\big.bin", 16 << 10);
    ASSERT_NE(job, 0u);
    EXPECT_EQ(StartTransferJob(service_, source_, sink_, 0u, 0), 0u);  // the one job block is taken
    std::vector<float> progress;
    for (int i = 0; i < 1000 && J(job).status == kJobRunning; ++i) {
      Pass();
      progress.push_back(J(job).progress);
    }
    ASSERT_EQ(J(job).status, kJobFinished) << length;
    EXPECT_EQ(J(job).total, static_cast<int64_t>(length));
    EXPECT_EQ(J(job).progress, 1.0f);
    EXPECT_EQ(cache_.Read("copy.bin"), std::string(bytes.begin(), bytes.end())) << length;
    // Half of 96 KiB is 48 KiB, three whole rings, so the progress lands on exactly 0.5. Half of
    // 100 KiB is 50 KiB, which is not a whole number of rings, so that round is left out.
    if (length == (size_t{96} << 10)) {
      EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end());
    }
    EXPECT_EQ(OpenRecords(), 0);  // both sides closed
    // A finished job keeps its block until it is stopped and a pass has run. The block, the single
    // source record and the copied file must all be cleared away, or the second round would fail
    // to start or could compare an old file.
    StopTransferJob(service_, job);
    Pass();
    EXPECT_EQ(GetPoolBlockAt(GuestRecord<TransferService>(service_)->job_pool, 0), 0u);
    DestroySourceRecord(source_);
    std::filesystem::remove(cache_.root() / "copy.bin");
  }
  EXPECT_EQ(Passed(), 0u);
}

// The job records which side failed and remains failed, with its block taken, until it is stopped.
// The stop may take several passes, since both sides have to come to rest first.
TEST_F(TransferJobTest, AFailingSourceFailsTheJobAndAStopReturnsItToIdle) {
  const uint32_t job = StartJob("game:\\missing.bin", 16 << 10);
  ASSERT_NE(job, 0u);
  for (int i = 0; i < 20 && J(job).status == kJobRunning; ++i) Pass();
  EXPECT_EQ(J(job).status, kJobFailed);
  EXPECT_EQ(J(job).failed_side, kFailedSideSource);
  EXPECT_EQ(J(job).source_state, kSideFailed);
  StopTransferJob(service_, job);
  // The job is read only while its block is still in use; once slot 0 is empty the loop ends
  // without touching it. The limit of 50 passes keeps a stop that never completes from hanging the
  // test.
  for (int i = 0; i < 50 && GetPoolBlockAt(GuestRecord<TransferService>(service_)->job_pool, 0) != 0u; ++i) {
    EXPECT_EQ(J(job).stop_request, 1u);
    Pass();
  }
  EXPECT_EQ(GetPoolBlockAt(GuestRecord<TransferService>(service_)->job_pool, 0), 0u);
  EXPECT_EQ(OpenRecords(), 0);  // the sink's file is closed too
  DestroySourceRecord(source_);
}

}  // namespace
}  // namespace korvend::soundengine::test
