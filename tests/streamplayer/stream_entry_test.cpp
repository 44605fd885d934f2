// The stream library's entry layer: start-up and shutdown, the service and
// its workers (on stand-in threads, and once on real ones), the tick wait
// and the clock.

#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_texts.h"
#include "tests/streamplayer/fake_stream_threads.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace korvend::streamplayer {
namespace {

// InitStreamLibrary starts the file service's two threads first.
constexpr uint32_t kFileThreads = 2;

// Atomic because the service's worker threads count here while the test thread reads.
std::atomic<uint32_t> gKind2Runs{0};
std::atomic<uint32_t> gKind4Runs{0};

// The comma operator drops the new count, so the handler returns 0 however often it has run.
uint32_t CountKind2() { return ++gKind2Runs, 0u; }
uint32_t CountKind4() { return ++gKind4Runs, 0u; }

constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(CountKind2), GUEST_FUNCTION(CountKind4)};

class StreamEntryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::LoadTitleWith(kTestFunctions);
  }
  // The library's state is global and outlives a test. A use or lock left behind would change the
  // counts the next test starts from, so it is reported here, against the test that left it.
  void TearDown() override {
    EXPECT_EQ(gStreamEntryState->initialized, 0u) << "a test left the library initialised";
    EXPECT_EQ(StreamLibraryLockUses(), 0u);
    EXPECT_EQ(StreamLibraryUses(), 0u);
  }

  // The expected text is read from the title at the global's address, so the tests hold no copy of
  // the wording.
  static bool Reported(const test::LogRecorder& log, const GuestGlobalBase* text) {
    return log.Contains(StreamTextAt(text->address()));
  }

  GuestThreadContext thread_;
};

TEST_F(StreamEntryTest, OnceOnlyEntriesReportASecondCallAndChangeNothing) {
  FakeThreadScope fake;
  test::LogRecorder log;
  const StreamEntryState& entry = *gStreamEntryState;
  InitStreamLibrary(0);
  EXPECT_STREQ(DefaultStreamDeviceName(), "GAME");
  EXPECT_EQ(StreamDeviceHandler("MEM"), GuestAddressOf<&MemoryStreamDevice>());
  EXPECT_EQ(StreamDeviceHandler("GAME"), GuestAddressOf<&GameStreamDevice>());
  // The second call adds no use to undo: `initialized` stays 1, and a single shutdown at the end
  // takes it back to 0.
  InitStreamLibrary(0);
  EXPECT_TRUE(Reported(log, &kTextInitTwice));
  EXPECT_EQ(entry.initialized, 1u);

  // The first attach wins: the second returns -1 and the engine stays 0x1000, not 0x3000.
  EXPECT_EQ(AttachStreamAudioEngine(0x1000, 0x2000), 0);
  EXPECT_EQ(AttachStreamAudioEngine(0x3000, 0x4000), -1);
  EXPECT_TRUE(Reported(log, &kTextAttachTwice));
  EXPECT_EQ(StreamEngine(), 0x1000u);

  struct ServiceCase {
    uint32_t mode;
    uint32_t started, stopped;
    int32_t mode_word;
  };
  // Mode 1 is accepted and needs no workers. Modes 3 and 0xFFFFFFFF are refused with 0 and a
  // report, yet they leave the mode word at kServiceModeWorkers, so each still needs its stop.
  // That stop also returns 0 and reports, but does bring the word back to kServiceModeStopped.
  const ServiceCase cases[] = {{1, 1, 1, kServiceModeCaller}, {3, 0, 0, kServiceModeWorkers},
                               {0xFFFFFFFF, 0, 0, kServiceModeWorkers}};
  for (const ServiceCase& c : cases) {
    SCOPED_TRACE(c.mode);
    log.Clear();
    EXPECT_EQ(StartStreamService(c.mode, 0), c.started);
    EXPECT_EQ(StreamServiceMode(), c.mode_word);
    EXPECT_EQ(gFake.created, kFileThreads) << "no worker for these modes";
    EXPECT_EQ(Reported(log, &kTextStartBadMode), c.started == 0u);
    EXPECT_EQ(StopStreamService(), c.stopped);
    EXPECT_EQ(Reported(log, &kTextStopBadMode), c.stopped == 0u);
    EXPECT_EQ(StreamServiceMode(), kServiceModeStopped);
  }
  EXPECT_EQ(StopStreamService(), 0u);
  EXPECT_TRUE(Reported(log, &kTextStopWithoutStart));

  *gStreamLayerCount = 1;
  // While the layer count is 1, detach returns 255 and shutdown returns without effect: both state
  // words stay 1. The count has to be back at 0 before the calls below can succeed.
  EXPECT_EQ(DetachStreamAudioEngine(), 255u);
  EXPECT_TRUE(Reported(log, &kTextDetachPlayersUp));
  ShutdownStreamLibrary();
  EXPECT_TRUE(Reported(log, &kTextShutdownPlayersUp));
  EXPECT_EQ(entry.initialized, 1u);
  EXPECT_EQ(entry.engine_attached, 1u);
  *gStreamLayerCount = 0;

  // The first detach succeeds with 0. The second returns the same 255 as the refusal above, so
  // only the reported text tells the two causes apart.
  EXPECT_EQ(DetachStreamAudioEngine(), 0u);
  EXPECT_EQ(DetachStreamAudioEngine(), 255u);
  EXPECT_TRUE(Reported(log, &kTextDetachWithoutAttach));
  ShutdownStreamLibrary();
  ShutdownStreamLibrary();
  EXPECT_TRUE(Reported(log, &kTextShutdownWithoutInit));
}

TEST_F(StreamEntryTest, WorkersStartOnceWithTheCallersConfiguration) {
  FakeThreadScope fake;
  InitStreamLibrary(0);
  GuestStackScratch config(sizeof(StreamThreadConfig));
  *config.as<StreamThreadConfig>() = {be_i32{-1}, be_i32{0}, be_i32{-2}, be_i32{1}, be_i32{2}, be_i32{4}};
  StartStreamWorkers(config.address());
  // A second start only adds a use, and its null configuration replaces nothing: five threads
  // exist in all, two for files and three workers, and the priorities below are still those of the
  // first call.
  StartStreamWorkers(0);
  EXPECT_EQ(gFake.created, kFileThreads + 3);
  EXPECT_EQ(gStreamEntryState->worker_uses, 2u);
  // Fake handles count up from kFakeHandleBase in order of creation. The file threads took 1 and
  // 2, so workers A, B and C have 3, 4 and 5.
  const uint32_t a = kFakeHandleBase + 3, b = kFakeHandleBase + 4, c = kFakeHandleBase + 5;
  EXPECT_EQ(gFake.priorities[a], -1);
  EXPECT_EQ(gFake.priorities[b], 0);
  EXPECT_EQ(gFake.priorities[c], -2);
  EXPECT_EQ(gFake.processors[a], 1u);
  EXPECT_EQ(gFake.processors[b], 2u);
  EXPECT_EQ(gFake.processors[c], 4u);
  EXPECT_EQ(StreamWakeFunction(6), GuestAddressOf<&WakeStreamWorkerC>());
  // Two starts need two releases. The first takes the uses from 2 to 1 and closes nothing; the
  // second reaches 0, closes the three workers and clears their handles.
  ReleaseStreamWorkers();
  EXPECT_EQ(gFake.closes, 0u);
  ReleaseStreamWorkers();
  EXPECT_EQ(gFake.closes, 3u);
  EXPECT_EQ(gStreamEntryState->workers[2].handle, 0u);
  ShutdownStreamLibrary();
}

TEST_F(StreamEntryTest, AWorkerThatNeverEndsIsWaitedForThirtyTimesAndClosed) {
  FakeThreadScope fake;
  test::LogRecorder log;
  InitStreamLibrary(0);
  StartStreamWorkers(0);
  gFake.never_ends = true;
  // Each of the three workers is waited for kStopWaits times, 3 * 30 = 90 waits in all, and its
  // handle is then closed even though the thread has not ended.
  EXPECT_EQ(StopStreamWorkers(), -3);
  gFake.never_ends = false;
  // StopStreamWorkers was called directly, not through ReleaseStreamWorkers, so the use taken by
  // the start is still counted. It is cleared by hand here, and ReleaseStreamLibrary below gives
  // back the library use that TearDown would otherwise find.
  gStreamEntryState->worker_uses = 0;
  EXPECT_EQ(gFake.waits, 3 * kStopWaits);
  EXPECT_EQ(gFake.closes, 3u);
  EXPECT_TRUE(Reported(log, &kTextWorkerANotEnded));
  EXPECT_TRUE(Reported(log, &kTextWorkerCNotEnded));
  ReleaseStreamLibrary();
  ShutdownStreamLibrary();
}

TEST_F(StreamEntryTest, AFailedWorkerStartIsUndoneWhole) {
  FakeThreadScope fake;
  test::LogRecorder log;
  InitStreamLibrary(0);
  // Taken after the init, so the comparisons below show only what the service's start and stop add
  // or release.
  const uint32_t library_uses = StreamLibraryUses();
  // Creations are counted from the file threads: 1 and 2 are theirs, 3 is worker A and 4 is worker
  // B, the one that fails.
  gFake.fail_create_at = kFileThreads + 2;
  // The start still returns 1 without its workers. A caller learns of the failure from the report
  // or from AreStreamWorkersStarted, and the service must be stopped as usual.
  EXPECT_EQ(StartStreamService(2, 0), 1u);
  EXPECT_TRUE(Reported(log, &kTextCreateB));
  EXPECT_EQ(gFake.closes, 1u) << "worker A, made before B failed";
  EXPECT_EQ(AreStreamWorkersStarted(), 0u);
  EXPECT_EQ(StreamLibraryUses(), library_uses);
  EXPECT_EQ(StopStreamService(), 1u);
  EXPECT_EQ(StreamLibraryUses(), library_uses) << "the service's stop releases the library no second time";
  ShutdownStreamLibrary();
}

TEST_F(StreamEntryTest, WakingWorkerCGivesUpAfterThreeMillionTries) {
  FakeThreadScope fake;
  test::LogRecorder log;
  // Neither the library nor its workers are started here, so the configuration is put in place by
  // hand.
  gStreamEntryState->config = kDefaultStreamThreadConfig;
  WakeStreamWorkerC();
  EXPECT_EQ(gFake.resumes, kWakeTries);
  EXPECT_TRUE(Reported(log, &kTextWakeGaveUp));
  // Giving up leaves the request set, since no worker ran to take it. It is cleared by hand so
  // that it does not reach the next test.
  EXPECT_EQ(gStreamEntryState->wake_request, 1u);
  gStreamEntryState->wake_request = 0;
}

TEST_F(StreamEntryTest, TheTickWaitWakesJustAfterTheNextSixtiethOfASecond) {
  FakeThreadScope fake;
  InitStreamLibrary(0);
  // Ticks fall every 16.67 ms. From 0 the next is at 16.67, so the sleep is 17; from 16 it is 1.
  // From 34 the next is at exactly 50, and the sleep of 17 ends at 51: the wake comes after the
  // tick, not on it.
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 17}, {16, 1}, {17, 17}, {33, 1}, {34, 17}};
  for (auto [tick, sleep] : cases) {
    gFake.tick = tick;
    gFake.sleeps.clear();
    WaitNextStreamTick();
    ASSERT_EQ(gFake.sleeps.size(), 1u);
    EXPECT_EQ(gFake.sleeps[0], sleep) << "at " << tick << " ms";
  }
  // The 32-bit tick wraps between the two readings: 16 ms up to the wrap and 16 after it make
  // 0x20. The upper half of the 64-bit clock holds the number of wraps.
  gFake.tick = 0xFFFFFFF0u;
  const uint64_t before = GetStreamClockMs();
  gFake.tick = 0x10;
  const uint64_t after = GetStreamClockMs();
  EXPECT_EQ(after - before, 0x20u);
  EXPECT_EQ(after >> 32, uint64_t{gStreamEntryState->clock_wraps});
  gStreamEntryState->clock_wraps = 0;
  gStreamEntryState->clock_last = 0;
  ShutdownStreamLibrary();
}

TEST_F(StreamEntryTest, RealWorkersRunTheirKindsAtSixtyHertzAndStopWithinASecond) {
  InitStreamLibrary(0);
  gKind2Runs = 0;
  gKind4Runs = 0;
  ASSERT_EQ(StartStreamService(2, 0), 1u);
  RegisterStreamServiceHandler(2, GuestAddressOf<&CountKind2>(), 0, 0);
  RegisterStreamServiceHandler(4, GuestAddressOf<&CountKind4>(), 0, 0);
  // The pass counter is not reset by the test, so worker C is measured by the difference over the
  // second.
  const uint32_t c_before = gStreamEntryState->passes_c;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Copied before the stop, because the workers go on counting until they end.
  const uint32_t kind2 = gKind2Runs, kind4 = gKind4Runs;
  const uint32_t c_passes = gStreamEntryState->passes_c - c_before;
  const auto stop_start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopStreamService(), 1u);
  const auto stop_time = std::chrono::steady_clock::now() - stop_start;
  // About 60 a second; a loaded machine may miss a few ticks.
  EXPECT_GE(kind2, 40u);
  // The upper bound shows that a handler runs once a tick: two calls a tick would give about 120.
  EXPECT_LE(kind2, 62u);
  EXPECT_GE(kind4, 40u);
  EXPECT_LE(kind4, 62u);
  EXPECT_GE(c_passes, 30u) << "worker C, resumed by A every tick, suspends itself when idle";
  // Allows two passes of C for each tick of A, and two more at the ends: 60 ticks permit 122. A
  // worker that kept running without suspending itself would go far past that.
  EXPECT_LE(c_passes, 2 * kind2 + 2);
  EXPECT_LT(stop_time, std::chrono::seconds(1));
  EXPECT_EQ(gStreamEntryState->workers[0].handle, 0u);
  ShutdownStreamLibrary();
}

}  // namespace
}  // namespace korvend::streamplayer
