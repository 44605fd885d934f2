// File read and write requests, stepped over the default file functions and
// over a table whose transfers complete later.

#include "soundengine/core/object_words.h"
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/file_read_request.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/file_write_request.h"
#include "tests/soundengine/file_request_fixture.h"
#include "tools/backward_lz_writer.h"

#include <filesystem>

namespace korvend::soundengine::test {
namespace {

// The request lives in guest memory, and R() looks at the same record that the request functions
// change, so a test can check its fields between steps.
class FileReadRequestTest : public FileRequestTest {
 protected:
  void SetUp() override {
    FileRequestTest::SetUp();
    request_ = arena_.Take(sizeof(FileReadRequest));
    InitFileReadRequest(request_);
    // Small enough to split the files of these tests: 10000 bytes take three reads, of 4096, 4096
    // and 1808.
    R().chunk_size = 4096;
    SetFileReadRequestCallback(request_, GuestAddressOf<&RecordRequestEvent>(), 0u);
  }
  FileReadRequest& R() { return *GuestRecord<FileReadRequest>(request_); }
  FileReadStart Start(uint32_t table, const char* path, int64_t offset, int32_t requested, uint32_t buffer,
                      int32_t capacity) {
    // Fields not set here are 0: no file passed in, no close when done, no existence check, no
    // decompression. A test sets what it needs before the start.
    FileReadStart start{};
    start.file_functions = table;
    start.path = arena_.Text(path);
    start.start_offset = offset;
    start.requested = requested;
    start.buffer = buffer;
    start.capacity = capacity;
    start.scratch = arena_.Take(260);
    return start;
  }
  // The states after each step until done, failed or idle.
  std::vector<uint32_t> StepToEnd() {
    std::vector<uint32_t> states;
    // The limit turns a request that never settles into a failed expectation instead of a hang.
    for (int i = 0; i < 100 && states.size() < 100; ++i) {
      StepFileReadRequest(request_);
      states.push_back(GetWordAtTwelve(request_));
      if (R().state == kRequestDone || R().state == kRequestFailed || R().state == kRequestIdle) break;
    }
    return states;
  }
  uint32_t Failure() {
    // The code comes back through a guest out-word, which holds it in big-endian order.
    const uint32_t code = Word();
    GetFileReadRequestFailure(request_, code, 0u);
    return ReadWord(code);
  }
  uint32_t request_ = 0;
};

TEST_F(FileReadRequestTest, ReadsAWholeFileInChunksWithEventsInOrder) {
  const std::vector<uint8_t> bytes = CountingBytes(10000);
  game_.Write("sound/ten.bin", bytes);
  const uint32_t buffer = arena_.Take(10000);
  FileReadStart start = Start(GetDefaultFileFunctionTable(), "game:\\sound\\ten.bin", 0, 10000, buffer, 10000);
  ASSERT_EQ(StartFileReadRequest(request_, start), 0);
  // The first step opens the file, the next three read a chunk each, and the last takes the
  // request from finishing to done.
  EXPECT_EQ(StepToEnd(), (std::vector<uint32_t>{kRequestReading, kRequestReading, kRequestReading, kRequestFinishing,
                                                kRequestDone}));
  EXPECT_EQ(GetFileReadRequestLength(request_), 10000);
  EXPECT_EQ(GuestBytes(buffer, 10000), bytes);
  // Events 1 and 2 frame the open. Events 3 and 4 frame each chunk with the same offset and count,
  // the last one being 10000 - 8192 = 1808 bytes.
  EXPECT_EQ(gSeenEvents, (std::vector<SeenEvent>{{1, 0, 0}, {2, 0, 0}, {3, 0, 4096}, {4, 0, 4096},
                                                 {3, 4096, 4096}, {4, 4096, 4096}, {3, 8192, 1808},
                                                 {4, 8192, 1808}}));
  // The file it opened is handed back open; a close-only start closes it.
  const uint32_t file = GetWordAtFour(request_);
  ASSERT_NE(file, 0u);
  EXPECT_EQ(OpenRecords(), 1);
  gSeenEvents.clear();
  FileReadStart close = Start(GetDefaultFileFunctionTable(), "game:\\sound\\ten.bin", 0, 0, 0u, 0);
  close.file = file;
  close.close_when_done = 1;
  ASSERT_EQ(StartFileReadRequest(request_, close), 0);
  // With nothing to read, the start itself closes the file and reaches done without a step.
  EXPECT_EQ(R().state, kRequestDone);
  EXPECT_EQ(GetWordAtFour(request_), 0u);
  EXPECT_EQ(OpenRecords(), 0);
  EXPECT_EQ(gSeenEvents, (std::vector<SeenEvent>{{5, 0, 0}, {6, 0, 0}}));
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(FileReadRequestTest, ShortFilesOpenOnlyStartsAndStartsPastTheEnd) {
  game_.Write("short.bin", CountingBytes(1000));
  const uint32_t buffer = arena_.Take(20000);
  struct Case {
    int64_t offset;
    int32_t requested;
    int32_t length;
  };
  // More than the file holds; open only (nothing to read, the file kept);
  // a start past the end hands the default table a negative chunk.
  for (const Case& c : {Case{0, 20000, 1000}, Case{900, 20000, 100}, Case{0, 0, 0}, Case{1200, 100, 0}}) {
    // The length is what the file has left after the offset, up to the size asked for: 1000 - 900
    // = 100 in the second case, and 0 from offset 1200.
    FileReadStart start = Start(GetDefaultFileFunctionTable(), "short.bin", c.offset, c.requested, buffer, 20000);
    start.close_when_done = c.requested != 0 ? 1 : 0;
    ASSERT_EQ(StartFileReadRequest(request_, start), 0) << c.offset;
    StepToEnd();
    EXPECT_EQ(R().state, kRequestDone) << c.offset;
    EXPECT_EQ(GetFileReadRequestLength(request_), c.length) << c.offset;
    EXPECT_EQ(OpenRecords(), c.requested == 0 ? 1 : 0) << c.offset;
    // The open-only case keeps its file, so the test must close it. Otherwise the next case would
    // still count one open record.
    if (c.requested == 0) CloseEngineFile(GetWordAtFour(request_));
  }
  // A file passed in without the close flag: nothing to do.
  FileReadStart given = Start(GetDefaultFileFunctionTable(), "short.bin", 0, 0, 0u, 0);
  // A made-up handle. The start must go straight to done and hand the same value back.
  given.file = 0x1234u;
  ASSERT_EQ(StartFileReadRequest(request_, given), 0);
  EXPECT_EQ(R().state, kRequestDone);
  EXPECT_EQ(GetWordAtFour(request_), 0x1234u);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(FileReadRequestTest, FailuresCarryTheirCodes) {
  const uint32_t table = FakeTable();
  const uint32_t buffer = arena_.Take(100);
  gFake.bytes = CountingBytes(100);
  // Runs one failure from start to end and answers its code. The setup comes after gFake is
  // renewed and the start is filled in, so it can change either one. Each run starts on a request
  // that may have just failed, which a start must accept.
  auto run = [&](auto setup) {
    gFake = FakeFileSystem{};
    gFake.bytes = CountingBytes(100);
    FileReadStart start = Start(table, "x", 0, 100, buffer, 100);
    setup(start);
    EXPECT_EQ(StartFileReadRequest(request_, start), 0);
    StepToEnd();
    return Failure();
  };
  EXPECT_EQ(run([](FileReadStart& s) {
              s.check_existence = 1;
              gFake.exists = false;
            }),
            kRequestFileMissing);
  // The existence check ends the request before any open is tried.
  EXPECT_EQ(gFake.calls, std::vector<std::string>{"exists"});
  EXPECT_EQ(run([](FileReadStart&) { gFake.open_result = -7; }), kRequestOpenFailed);
  EXPECT_EQ(R().failure_value, -7);
  EXPECT_EQ(run([](FileReadStart&) { gFake.exists = false; }), kRequestOpenFailed);  // 0 without a file
  EXPECT_EQ(R().failure_value, 0);
  EXPECT_EQ(run([](FileReadStart&) { gFake.read_result = -3; }), kRequestReadFailed);
  EXPECT_EQ(R().failure_value, -3);
  // The file it opened is closed after a failed read.
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"open 3 0", "read 0 100", "close 4B1D"}));
  // The close flag was not set. The request closes this file because it opened it itself and has
  // no result to hand back with it.
  EXPECT_EQ(R().file, 0u);
  EXPECT_EQ(Passed(), 0u);
  EXPECT_EQ(run([](FileReadStart& s) { s.reject = 1; }), kRequestRejectedFailure);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextReadRequestRejected)});
  EXPECT_EQ(GetFileReadRequestLength(request_), 0);

  // Refused starts leave the request as it was.
  gSeenReports.clear();
  // One byte less than the 100 asked for. The request still shows the failed state of the run
  // before.
  FileReadStart start = Start(table, "x", 0, 100, buffer, 99);
  EXPECT_EQ(StartFileReadRequest(request_, start), kEngineErrorState);
  EXPECT_EQ(R().state, kRequestFailed);
  start.capacity = 100;
  ASSERT_EQ(StartFileReadRequest(request_, start), 0);
  // The start just accepted has not been stepped yet. A second one must not disturb it, so the
  // state stays at opening.
  EXPECT_EQ(StartFileReadRequest(request_, start), kEngineErrorState);
  EXPECT_EQ(R().state, kRequestOpening);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextReadRequestCapacity), Text(kTextReadRequestBusy)}));
}

// With a delay of 2, the step that starts the read also polls it once, the next step uses up the
// second poll, and the one after that sees it done.
TEST_F(FileReadRequestTest, LateReadsArePolledAndCancelsWaitForThem) {
  const uint32_t table = FakeTable();
  gFake.bytes = CountingBytes(6000);
  gFake.delay = 2;
  const uint32_t buffer = arena_.Take(6000);
  ASSERT_EQ(StartFileReadRequest(request_, Start(table, "x", 0, 6000, buffer, 6000)), 0);
  StepFileReadRequest(request_);  // opened
  StepFileReadRequest(request_);  // started, not done
  EXPECT_EQ(R().read_in_flight, 1u);
  // The cancel cannot end the request yet: the read in flight still has the buffer as its target.
  CancelFileReadRequest(request_);
  StepFileReadRequest(request_);  // still waited for
  EXPECT_EQ(R().state, kRequestReading);
  EXPECT_EQ(R().read_in_flight, 1u);
  StepFileReadRequest(request_);  // seen done: the cancel leads to finishing
  EXPECT_EQ(R().state, kRequestFinishing);
  StepFileReadRequest(request_);  // the cancel closes the file it opened
  EXPECT_EQ(R().state, kRequestIdle);
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"open 3 0", "read 0 4096", "close 4B1D"}));
  // The chunk in flight arrived whole although the request was cancelled, so a caller must keep
  // its buffer until the request is idle.
  EXPECT_EQ(GuestBytes(buffer, 4096), std::vector<uint8_t>(gFake.bytes.begin(), gFake.bytes.begin() + 4096));

  // A file passed in without the close flag is not closed by a cancel.
  gFake.calls.clear();
  gFake.delay = 0;
  FileReadStart given = Start(table, "x", 0, 6000, buffer, 6000);
  given.file = 0x99u;
  ASSERT_EQ(StartFileReadRequest(request_, given), 0);
  StepFileReadRequest(request_);
  // Two steps make one read: with a file passed in, the first step still passes without a
  // transfer.
  StepFileReadRequest(request_);
  CancelFileReadRequest(request_);
  StepFileReadRequest(request_);
  EXPECT_EQ(R().state, kRequestIdle);
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"read 0 4096"}));

  // Destroying a busy request steps it to idle first, once reported.
  gFake.calls.clear();
  gFake.delay = 3;
  ASSERT_EQ(StartFileReadRequest(request_, Start(table, "x", 0, 6000, buffer, 6000)), 0);
  StepFileReadRequest(request_);
  StepFileReadRequest(request_);
  // The read still needs two empty polls. The destroy makes those steps itself, then the file is
  // closed and the record cleared.
  DestroyFileReadRequest(request_);
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"open 3 0", "read 0 4096", "close 4B1D"}));
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextReadRequestDestroyBusy)});
  EXPECT_EQ(R().state, 0u);
  // The chunk size of 4096 is cleared with the rest, so a request used again needs it set again.
  EXPECT_EQ(R().chunk_size, 0);
}

TEST_F(FileReadRequestTest, CompressedFilesAreDecompressedInPlaceOrFailWithCodeSix) {
  std::vector<uint8_t> data;
  for (int i = 0; i < 3000; ++i) data.push_back(static_cast<uint8_t>("sound engine "[i % 13]));
  std::vector<uint8_t> file = tools::CompressBackwardLz(data);
  ASSERT_LT(file.size(), data.size());
  game_.Write("packed.bin", file);
  const uint32_t buffer = arena_.Take(4000);
  // The size asked for is that of the packed file, while the capacity must hold the 3000 unpacked
  // bytes, since both use the same buffer.
  FileReadStart start = Start(GetDefaultFileFunctionTable(), "packed.bin", 0, static_cast<int32_t>(file.size()),
                              buffer, 3000);
  start.compressed = 1;
  start.close_when_done = 1;
  ASSERT_EQ(StartFileReadRequest(request_, start), 0);
  EXPECT_EQ(StepToEnd().back(), kRequestDone);
  EXPECT_EQ(GetFileReadRequestLength(request_), 3000);
  EXPECT_EQ(GuestBytes(buffer, 3000), data);

  // A size word that disagrees with the data, or one past the buffer.
  struct Case {
    uint32_t size_word;
    const GuestGlobalBase* text;
  };
  for (const Case& c : {Case{3000 - 256 - 1, &kTextDecompressedLengthDiffers}, Case{3000, &kTextDecompressedSizeTooLarge}}) {
    std::vector<uint8_t> wrong = file;
    // Overwrites bytes 8 to 11 of the file with the size word, low byte first: 3000 is 0xBB8 and
    // is stored as B8 0B 00 00.
    for (int i = 0; i < 4; ++i) wrong[8 + i] = static_cast<uint8_t>(c.size_word >> (8 * i));
    game_.Write("wrong.bin", wrong);
    gSeenReports.clear();
    // The buffer has 4000 bytes but the request is told 3000. The last 1000 must keep this fill,
    // which shows that a bad size word does not make the request write past its capacity.
    std::memset(GuestRecord<uint8_t>(buffer), 0xEE, 4000);
    FileReadStart bad = Start(GetDefaultFileFunctionTable(), "wrong.bin", 0, static_cast<int32_t>(wrong.size()),
                              buffer, 3000);
    bad.compressed = 1;
    bad.close_when_done = 1;
    ASSERT_EQ(StartFileReadRequest(request_, bad), 0);
    EXPECT_EQ(StepToEnd().back(), kRequestFailed);
    EXPECT_EQ(Failure(), kRequestDecompressFailed);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(*c.text)});
    for (uint32_t i = 3000; i < 4000; ++i) ASSERT_EQ(GuestRecord<uint8_t>(buffer)[i], 0xEE) << i;
  }
  // The failed requests closed their files as well.
  EXPECT_EQ(OpenRecords(), 0);
}

class FileWriteRequestTest : public FileRequestTest {
 protected:
  void SetUp() override {
    FileRequestTest::SetUp();
    request_ = arena_.Take(sizeof(FileWriteRequest));
    // The record starts as zeroed arena memory, and the chunk size is the one field a test sets
    // before its first start.
    W().chunk_size = 4096;
  }
  FileWriteRequest& W() { return *GuestRecord<FileWriteRequest>(request_); }
  FileWriteStart Start(uint32_t table, const char* path, int64_t total, uint32_t buffer) {
    FileWriteStart start{};
    start.file_functions = table;
    start.path = arena_.Text(path);
    start.total = total;
    start.buffer = buffer;
    // Equal to the total, the least a start accepts. The test of refused starts lowers it by one.
    start.capacity = total;
    return start;
  }
  uint32_t StepToEnd() {
    for (int i = 0; i < 100; ++i) {
      StepFileWriteRequest(request_);
      if (W().state == kWriteDone || W().state == kWriteFailed || W().state == kWriteIdle) break;
    }
    // Gives the last state, read through the accessor. After 100 steps without an end this is
    // whatever state the request is stuck in, and the expectation fails.
    return GetWordAtEight(request_);
  }
  uint32_t request_ = 0;
};

TEST_F(FileWriteRequestTest, WritesCreateTheFileInChunks) {
  const std::vector<uint8_t> bytes = CountingBytes(10000);
  const uint32_t buffer = arena_.Bytes(bytes);
  FileWriteStart start = Start(GetDefaultFileFunctionTable(), "cache:\\out\\w.dat", 10000, buffer);
  start.close_when_done = 1;
  start.flush_when_done = 1;
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  EXPECT_EQ(StepToEnd(), kWriteDone);
  EXPECT_EQ(GetFileWriteResult(request_), 10000);
  EXPECT_EQ(cache_.Read("out/w.dat"), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(OpenRecords(), 0);

  // Must exist: a missing file fails and nothing is created.
  start = Start(GetDefaultFileFunctionTable(), "cache:\\none.dat", 10, buffer);
  // The same request record is used again after done, and below after a failure, without being set
  // up anew.
  start.must_exist = 1;
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  EXPECT_EQ(StepToEnd(), kWriteFailed);
  EXPECT_FALSE(std::filesystem::exists(cache_.root() / "none.dat"));
  // Outside the cache device nothing is written, and the request fails.
  game_.Write("keep.bin", "keep");
  ASSERT_EQ(StartFileWriteRequest(request_, Start(GetDefaultFileFunctionTable(), "game:\\keep.bin", 10, buffer)), 0);
  EXPECT_EQ(StepToEnd(), kWriteFailed);
  EXPECT_EQ(GetFileWriteResult(request_), 0);
  EXPECT_EQ(OpenRecords(), 0);
}

// Nothing is written for a total of 0, so the log holds just the close or the open.
TEST_F(FileWriteRequestTest, ATotalOfZeroRunsToDoneInOneStep) {
  const uint32_t table = FakeTable();
  FileWriteStart start = Start(table, "x", 0, 0u);
  start.file = kFakeFile;
  start.close_when_done = 1;
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  StepFileWriteRequest(request_);
  EXPECT_EQ(W().state, kWriteDone);
  EXPECT_EQ(GetFileWriteResult(request_), 0);
  EXPECT_EQ(gFake.calls, std::vector<std::string>{"close 4B1D"});
  // Opened by path: the open takes one step of its own (creation mode 4).
  gFake.calls.clear();
  ASSERT_EQ(StartFileWriteRequest(request_, Start(table, "x", 0, 0u)), 0);
  StepFileWriteRequest(request_);
  EXPECT_EQ(W().state, kWriteWriting);
  StepFileWriteRequest(request_);
  EXPECT_EQ(W().state, kWriteDone);
  // Without the close flag the file opened by path is handed back open, and no close is logged.
  EXPECT_EQ(GetWordAtFour(request_), kFakeFile);
  EXPECT_EQ(gFake.calls, std::vector<std::string>{"open 4 1"});
}

TEST_F(FileWriteRequestTest, AFailedWriteFailsAndARestartSucceeds) {
  const uint32_t table = FakeTable();
  const uint32_t buffer = arena_.Bytes(CountingBytes(5000));
  // Fails the first write and lets the next ones through, so the restart below meets a working
  // file.
  gFake.write_failures = 1;
  FileWriteStart start = Start(table, "x", 5000, buffer);
  start.file = kFakeFile;
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  EXPECT_EQ(StepToEnd(), kWriteFailed);
  EXPECT_EQ(GetFileWriteResult(request_), 0);
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  EXPECT_EQ(StepToEnd(), kWriteDone);
  EXPECT_EQ(GetFileWriteResult(request_), 5000);
  EXPECT_EQ(gFake.bytes, CountingBytes(5000));
  // The failed run stops after its first chunk and does not try it again. The restart begins at
  // offset 0 and writes 4096 and then 5000 - 4096 = 904 bytes. No close is logged even after the
  // failure, because the file was passed in without the close flag.
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"write 0 4096", "write 0 4096", "write 4096 904"}));
  // Refused starts.
  start.capacity = 4999;
  EXPECT_EQ(StartFileWriteRequest(request_, start), kEngineErrorState);
  start.capacity = 5000;
  // This start is accepted and makes the request busy, so the same start is refused on the next
  // line.
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  EXPECT_EQ(StartFileWriteRequest(request_, start), kEngineErrorState);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextWriteRequestCapacity), Text(kTextWriteRequestBusy)}));
}

// Of the 9000 bytes the first chunk is written in full, but the cancelled request reports a result
// of 0. A caller cannot tell from the result that the file was changed.
TEST_F(FileWriteRequestTest, ACancelWhileWritingClosesAndEndsIdle) {
  const uint32_t table = FakeTable();
  const uint32_t buffer = arena_.Bytes(CountingBytes(9000));
  gFake.delay = 2;
  FileWriteStart start = Start(table, "x", 9000, buffer);
  start.close_when_done = 1;
  ASSERT_EQ(StartFileWriteRequest(request_, start), 0);
  StepFileWriteRequest(request_);  // opened
  StepFileWriteRequest(request_);  // first chunk in flight
  CancelFileWriteRequest(request_);
  StepFileWriteRequest(request_);  // the write in flight is waited for
  EXPECT_EQ(W().state, kWriteWriting);
  // The step before used up the second empty poll, so this one finds the write complete. No second
  // chunk may start after it, and the log below shows a single write.
  StepFileWriteRequest(request_);  // seen done: the next step closes
  StepFileWriteRequest(request_);
  EXPECT_EQ(W().state, kWriteIdle);
  EXPECT_EQ(GetFileWriteResult(request_), 0);
  EXPECT_EQ(gFake.calls, (std::vector<std::string>{"open 4 1", "write 0 4096", "close 4B1D"}));
}

}  // namespace
}  // namespace korvend::soundengine::test
