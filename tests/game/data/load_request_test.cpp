/*
 * Drives load requests through their life against files in the test folder: submit, loader passes,
 * completion or abort, and release. A submit queues the work and the reading happens in PumpLoader
 * passes, which the tests run one at a time or until the request is idle. Holding file reads
 * freezes a request in its reading state, so that cancel, resubmit and the accessors can be tried
 * there. The recording callbacks append to a shared list, and since a submit wipes callbacks set
 * earlier, tests that expect a call set them after it.
 */
#include "game/data/load_request.h"

#include "game/data/loader_failure.h"
#include "load_request_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::data {
namespace {

using testing_support::CallbackCall;
using testing_support::gCallbackCalls;
using testing_support::gCompletionResults;
using testing_support::kPathA;
using testing_support::kPathB;
using testing_support::kRequestA;
using testing_support::kRequestB;
using testing_support::LoadRequestTest;

// A record stores its callbacks as 32-bit guest addresses, so the host functions that record calls
// have to be named by their guest address.
uint32_t CompletionCallback() { return GuestAddressOf<&testing_support::RecordCompletion>(); }
uint32_t AbortCallback() { return GuestAddressOf<&testing_support::RecordAbort>(); }

TEST_F(LoadRequestTest, InitPreparesAnIdleRecordAndKeepsTheOwnersWords) {
  // With each byte set to 0xAB first, a field that init clears reads 0 and one it leaves alone
  // reads 0xABABABAB, which tells the two apart.
  std::memset(vela::GuestMemory::HostAddress(kRequestA), 0xAB, sizeof(LoadRequest));
  LoadRequest& record = LoadRequestAt(kRequestA);
  InitLoadRequest(kRequestA);
  EXPECT_EQ(record.operation, kLoadOperationNone);
  EXPECT_EQ(record.queue_class, kLoadClassOrdinary);
  EXPECT_EQ(record.state, kLoadIdle);
  EXPECT_EQ(record.heap, kLoadDefaultHeap);
  for (uint32_t word : {uint32_t{record.archive_name}, uint32_t{record.path}, uint32_t{record.resolved_name},
                        uint32_t{record.callbacks[0]}, uint32_t{record.callbacks[2]}, uint32_t{record.reserved},
                        uint32_t{record.file}, uint32_t{record.size}, uint32_t{record.data},
                        uint32_t{record.requested_length}}) {
    EXPECT_EQ(word, 0u);
  }
  EXPECT_EQ(record.cancel, 0);
  EXPECT_EQ(record.contexts[1], 0xABABABABu) << "contexts are the owner's";
  EXPECT_EQ(record.error_count, 0xABABABABu);
  EXPECT_FALSE(IsLoadRequestBusy(kRequestA));
}

TEST_F(LoadRequestTest, WholeFileArrivesInABufferOfWholeGranules) {
  struct Case {
    uint32_t file_size;
    uint32_t buffer_size;
  };
  // Sizes round up to 2048-byte granules: 5000 needs three (6144), 2048 fits one exactly and 2049
  // spills into a second (4096). An empty file still gets one granule, so its data address is not
  // 0.
  const Case cases[] = {{5000, 6144}, {0, 2048}, {2048, 2048}, {2049, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_size);
    std::vector<uint8_t> bytes = WriteFile("data/blob.bin", c.file_size);
    ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
    EXPECT_EQ(State(kRequestA), kLoadOpen) << "nothing is read before the next pass";
    EXPECT_TRUE(IsLoadRequestBusy(kRequestA));

    WaitLoadRequest(kRequestA);
    LoadRequest& record = LoadRequestAt(kRequestA);
    EXPECT_EQ(record.state, kLoadComplete);
    EXPECT_EQ(record.queue_class, kLoadClassFinished);
    ASSERT_EQ(GetLoadRequestSize(kRequestA), c.file_size);
    EXPECT_EQ(record.full_size, c.file_size);
    uint32_t data = GetLoadRequestData(kRequestA);
    ASSERT_NE(data, 0u);
    EXPECT_EQ(GameHeapBlockSize(data), c.buffer_size);
    EXPECT_EQ(Bytes(data, c.file_size), bytes);
    EXPECT_EQ(record.file, 0u) << "the file is closed once read whole";
    // Back to idle for the next size; a submit over the finished request would have to release it
    // first and log a warning.
    ReleaseLoadRequest(kRequestA);
  }
}

TEST_F(LoadRequestTest, DataIsReadableOnlyInTheCompletionCallbackAndOnceFinished) {
  WriteFile("data/blob.bin", 5000);
  xapi::HoldFileReads(true);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  // Set after the submit, which clears the callback slots, and still in time because the request
  // does not advance until a pass runs.
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, CompletionCallback(), kRequestA);
  EXPECT_EQ(GetLoadRequestData(kRequestA), 0u);

  PumpLoader();
  ASSERT_EQ(State(kRequestA), kLoadReading);
  // Read straight from the record, because the accessor hides the buffer while the read may still
  // be filling it.
  uint32_t buffer = LoadRequestAt(kRequestA).data;
  EXPECT_NE(buffer, 0u) << "the read has its buffer";
  EXPECT_EQ(GetLoadRequestData(kRequestA), 0u);
  EXPECT_EQ(GetLoadRequestSize(kRequestA), 0u);

  xapi::HoldFileReads(false);
  PumpUntilIdle(kRequestA);
  // The last three values are what the callback observed: the state is still kLoadDataReady, yet
  // the accessors already give the buffer and its 5000 bytes.
  EXPECT_EQ(gCallbackCalls,
            (std::vector<CallbackCall>{{kLoadCallbackCompletion, buffer, kRequestA, kLoadDataReady, buffer, 5000}}));
  EXPECT_EQ(GetLoadRequestData(kRequestA), buffer);
  EXPECT_EQ(GetLoadRequestSize(kRequestA), 5000u);

  ReleaseLoadRequest(kRequestA);
  EXPECT_EQ(State(kRequestA), kLoadIdle);
  EXPECT_EQ(GetLoadRequestData(kRequestA), 0u);
  EXPECT_EQ(GetLoadRequestSize(kRequestA), 0u);
}

TEST_F(LoadRequestTest, SubmitClearsCallbacksSetBeforeIt) {
  WriteFile("data/blob.bin", 10);
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, CompletionCallback(), 7);
  SetLoadRequestCallback(kRequestA, kLoadCallbackAbort, AbortCallback(), 8);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  LoadRequest& record = LoadRequestAt(kRequestA);
  // The contexts 7 and 8 must be gone along with the callbacks, so a slot filled after the submit
  // starts from zero.
  for (uint32_t slot = 0; slot < kLoadCallbackCount; ++slot) {
    EXPECT_EQ(record.callbacks[slot], 0u);
    EXPECT_EQ(record.contexts[slot], 0u);
  }
  PumpUntilIdle(kRequestA);
  EXPECT_TRUE(gCallbackCalls.empty());

  ReleaseLoadRequest(kRequestA);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, CompletionCallback(), kRequestA);
  PumpUntilIdle(kRequestA);
  ASSERT_EQ(gCallbackCalls.size(), 1u);
  EXPECT_EQ(gCallbackCalls[0].slot, kLoadCallbackCompletion);
  EXPECT_EQ(gCallbackCalls[0].context, kRequestA);
}

TEST_F(LoadRequestTest, CompletionReturningNonZeroRunsAgainInEachFollowingPass) {
  WriteFile("data/blob.bin", 100);
  // One result per call: the first two calls return 1 and ask for another pass, the third returns
  // 0 and lets the request finish. That makes three calls in three passes, with the request busy
  // until the last.
  gCompletionResults = {1, 1, 0};
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, CompletionCallback(), kRequestA);

  PumpUntilFirstCompletion(kRequestA);
  EXPECT_TRUE(IsLoadRequestBusy(kRequestA));
  PumpLoader();
  EXPECT_EQ(gCallbackCalls.size(), 2u);
  EXPECT_TRUE(IsLoadRequestBusy(kRequestA));
  EXPECT_EQ(*gLoaderActivity, 1u) << "the request keeps the loader to itself";
  PumpLoader();
  EXPECT_EQ(gCallbackCalls.size(), 3u);
  EXPECT_FALSE(IsLoadRequestBusy(kRequestA));
  EXPECT_EQ(State(kRequestA), kLoadComplete);
  PumpLoader();
  EXPECT_EQ(gCallbackCalls.size(), 3u) << "a finished request is not stepped";
}

TEST_F(LoadRequestTest, CancelInFlightAbortsAtTheNextPass) {
  WriteFile("data/blob.bin", 5000);
  xapi::HoldFileReads(true);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, CompletionCallback(), kRequestA);
  SetLoadRequestCallback(kRequestA, kLoadCallbackAbort, AbortCallback(), kRequestA);
  PumpLoader();
  ASSERT_EQ(State(kRequestA), kLoadReading);

  // The read is still in flight here, so the cancel leaves a mark in the record and the next pass
  // does the cleaning up and calls the abort callback.
  CancelLoadRequest(kRequestA, 0);
  EXPECT_TRUE(IsLoadRequestBusy(kRequestA));
  EXPECT_TRUE(gCallbackCalls.empty()) << "only marked";

  PumpLoader();
  ASSERT_EQ(gCallbackCalls.size(), 1u);
  EXPECT_EQ(gCallbackCalls[0].slot, kLoadCallbackAbort);
  EXPECT_EQ(gCallbackCalls[0].context, kRequestA);
  LoadRequest& record = LoadRequestAt(kRequestA);
  EXPECT_EQ(record.state, kLoadIdle);
  EXPECT_EQ(record.data, 0u);
  EXPECT_EQ(record.path, 0u);
  // The mark is cleared with the rest, otherwise the next load through this record would start out
  // cancelled.
  EXPECT_EQ(record.cancel, 0);
  EXPECT_FALSE(IsLoadRequestBusy(kRequestA));
}

TEST_F(LoadRequestTest, ACompletionThatCancelsItsOwnRequestLeavesItIdle) {
  WriteFile("data/blob.bin", 5000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  // The callback gives up the request while the loader is still inside the step that called it. On
  // return the loader must not go on to mark the record complete, or it would show a finished load
  // without data.
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, GuestAddressOf<&testing_support::CancelOwnRequest>(), kRequestA);
  PumpUntilFirstCompletion(kRequestA);
  LoadRequest& record = LoadRequestAt(kRequestA);
  EXPECT_EQ(record.state, kLoadIdle);
  EXPECT_EQ(record.data, 0u);
  EXPECT_FALSE(IsLoadRequestBusy(kRequestA));
}

TEST_F(LoadRequestTest, CancelOfAFinishedRequestFreesAtOnceWithoutAbort) {
  WriteFile("data/blob.bin", 5000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  WaitLoadRequest(kRequestA);
  SetLoadRequestCallback(kRequestA, kLoadCallbackAbort, AbortCallback(), kRequestA);
  // Counted once the load has finished, so the buffer and both name strings are in the figure and
  // must all leave it within the cancel call, with no pass run.
  uint32_t blocks = GameHeapBlocksInUse();

  CancelLoadRequest(kRequestA, 1);
  EXPECT_TRUE(gCallbackCalls.empty());
  EXPECT_EQ(State(kRequestA), kLoadIdle);
  EXPECT_EQ(LoadRequestAt(kRequestA).data, 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks - 3) << "data, path and resolved name";
  EXPECT_EQ(QueueEntries(kRequestA), 0u) << "pruned at once";
}

TEST_F(LoadRequestTest, ReleaseInStateTwoRunsTheAbortCallbackBeforeReturning) {
  WriteFile("data/blob.bin", 5000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  SetLoadRequestCallback(kRequestA, kLoadCallbackAbort, AbortCallback(), kRequestA);
  // The heap is full: the buffer cannot be had yet and the request waits.
  std::vector<uint32_t> taken = TakeHeap(core::kGameHeapSlot);
  // The pass opens the file but gets no buffer, so the request stops in kLoadStartRead with a file
  // and no data. The heap is refilled before the assertion, so that a failure there does not leave
  // it exhausted.
  PumpLoader();
  GiveBack(core::kGameHeapSlot, taken);
  ASSERT_EQ(State(kRequestA), kLoadStartRead);
  // Kept because the release clears the field. File numbers start at 1, with 0 for none, so file N
  // is described by records[N - 1].
  uint32_t file = LoadRequestAt(kRequestA).file;
  ASSERT_NE(file, 0u);

  ReleaseLoadRequest(kRequestA);
  ASSERT_EQ(gCallbackCalls.size(), 1u);
  EXPECT_EQ(gCallbackCalls[0].slot, kLoadCallbackAbort);
  // The abort callback receives address 0, since no buffer was obtained before the release.
  EXPECT_EQ(gCallbackCalls[0].data, 0u);
  LoadRequest& record = LoadRequestAt(kRequestA);
  EXPECT_EQ(record.state, kLoadIdle);
  EXPECT_EQ(record.file, 0u);
  EXPECT_EQ(gFileLayerTable->records[file - 1].in_use, 0) << "the file is closed";
  EXPECT_EQ(QueueEntries(kRequestA), 0u);
}

TEST_F(LoadRequestTest, RequestedLengthReadsOnlyThatMuchAndKeepsTheFileOpen) {
  std::vector<uint8_t> bytes = WriteFile("data/blob.bin", 5000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  // Written after the submit, which resets it to 0, and before the first pass, which acts on it.
  // The 100 bytes need a single 2048-byte granule, while full_size still reports the whole 5000.
  LoadRequestAt(kRequestA).requested_length = 100;
  PumpUntilIdle(kRequestA);

  LoadRequest& record = LoadRequestAt(kRequestA);
  EXPECT_EQ(GetLoadRequestSize(kRequestA), 100u);
  EXPECT_EQ(record.full_size, 5000u);
  EXPECT_EQ(GameHeapBlockSize(record.data), 2048u);
  EXPECT_EQ(Bytes(record.data, 100), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100));
  // A partial read leaves the file open, so the number is kept to check that the next submit
  // closes it.
  uint32_t file = record.file;
  ASSERT_NE(file, 0u);

  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  EXPECT_EQ(record.requested_length, 0u) << "cleared by start";
  EXPECT_EQ(gFileLayerTable->records[file - 1].in_use, 0) << "the old file was closed";
}

TEST_F(LoadRequestTest, RefusedStartLeavesTheRequestAsItWas) {
  WriteFile("data/blob.bin", 10);
  struct Case {
    const char* name;
    uint32_t archive;
    uint32_t path;
    uint32_t heap;
  };
  // Other tests load through kLoadCrtHeap itself, so one more is the first heap number to be
  // refused.
  const Case cases[] = {
      {"null path", 0, 0, core::kGameHeapSlot},
      {"heap beyond the run time's", 0, Path(kPathA, "data/blob.bin"), kLoadCrtHeap + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments have to be checked before anything is stored or queued, which is why the
    // state, the path and the queue are all looked at after the refusal.
    EXPECT_FALSE(StartLoadRequest(kRequestA, c.archive, c.path, c.heap, 0));
    EXPECT_EQ(State(kRequestA), kLoadIdle);
    EXPECT_EQ(LoadRequestAt(kRequestA).path, 0u);
    EXPECT_EQ(QueueEntries(kRequestA), 0u);
  }
}

TEST_F(LoadRequestTest, SubmitWhileReadingIsRefusedAndTheLoadGoesOn) {
  std::vector<uint8_t> first = WriteFile("data/first.bin", 300);
  WriteFile("data/second.bin", 20);
  xapi::HoldFileReads(true);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/first.bin"), core::kGameHeapSlot));
  PumpLoader();
  ASSERT_EQ(State(kRequestA), kLoadReading);

  // A refusal must leave the buffer, the path and the queue entry alone, because the held read
  // still delivers into them. Afterwards the 300 bytes of the first file arrive and the request is
  // queued once, not twice.
  EXPECT_FALSE(SubmitLoadRequest(kRequestA, Path(kPathB, "data/second.bin"), core::kGameHeapSlot));
  xapi::HoldFileReads(false);
  PumpUntilIdle(kRequestA);
  ASSERT_EQ(GetLoadRequestSize(kRequestA), 300u);
  EXPECT_EQ(Bytes(GetLoadRequestData(kRequestA), 300), first);
  EXPECT_EQ(QueueEntries(kRequestA), 1u);
}

TEST_F(LoadRequestTest, SubmittingAFinishedRequestReleasesItFirst) {
  WriteFile("data/first.bin", 300);
  std::vector<uint8_t> second = WriteFile("data/second.bin", 20);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/first.bin"), core::kGameHeapSlot));
  WaitLoadRequest(kRequestA);
  SetLoadRequestCallback(kRequestA, kLoadCallbackAbort, AbortCallback(), kRequestA);
  uint32_t blocks = GameHeapBlocksInUse();

  test::LogRecorder log;
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathB, "data/second.bin"), core::kGameHeapSlot));
  EXPECT_TRUE(gCallbackCalls.empty()) << "a finished request is not aborted";
  // The finished load held three blocks: data, path and resolved name. The submit frees them and
  // allocates two new names; the new buffer is not taken until a later pass, so the count drops by
  // one.
  EXPECT_EQ(GameHeapBlocksInUse(), blocks - 1) << "the old buffer is freed, the names replaced";
  EXPECT_EQ(QueueEntries(kRequestA), 1u);
  // Dropping finished data by resubmitting is allowed but logged, in one warning that names both
  // the old and the new file.
  std::vector<std::string> warnings = log.Texts("data", spdlog::level::warn);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("data/first.bin"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("data/second.bin"), std::string::npos) << warnings[0];

  WaitLoadRequest(kRequestA);
  EXPECT_EQ(Bytes(GetLoadRequestData(kRequestA), GetLoadRequestSize(kRequestA)), second);
}

TEST_F(LoadRequestTest, HaltedLoaderKeepsEveryRequestBusyAndWaitThrows) {
  WriteFile("data/blob.bin", 10);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "data/blob.bin"), core::kGameHeapSlot));
  WaitLoadRequest(kRequestA);
  // Set after request A has finished, so its busy answer below can come from the halt alone and
  // not from work left to do.
  gResourceLoaderStorage->halted = 1;

  EXPECT_TRUE(IsLoadRequestBusy(kRequestA)) << "finished";
  EXPECT_TRUE(IsLoadRequestBusy(kRequestB)) << "idle";
  EXPECT_TRUE(LoadRequestStatusForward(kRequestB));
  EXPECT_FALSE(SubmitLoadRequest(kRequestB, Path(kPathB, "data/blob.bin"), core::kGameHeapSlot));
  try {
    // A halted loader will make no more progress and reports the request busy, so waiting would go
    // on for ever. The exception carries the path of the request that was waited for.
    WaitLoadRequest(kRequestA);
    ADD_FAILURE() << "WaitLoadRequest returned on a halted loader";
  } catch (const LoaderFailure& failure) {
    EXPECT_EQ(failure.path(), "data/blob.bin");
  }
}

}  // namespace
}  // namespace korvend::data
