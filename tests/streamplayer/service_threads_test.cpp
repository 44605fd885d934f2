// The service tables against the library's real worker threads: a handler
// replaced while a worker runs its kind always runs with its own context, and
// the player layer comes up and goes down while the workers run their passes.
// Runs under ThreadSanitizer (scripts/test-tsan).

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_library_core.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kContextA = 0xA0A0A0A0u;
constexpr uint32_t kContextB = 0xB0B0B0B0u;
constexpr int32_t kKind = 3;

std::atomic<uint32_t> gCalls{0};

// Each answers 1 when it was handed another handler's context.
uint32_t ExpectContextA(uint32_t context) {
  gCalls.fetch_add(1);
  return context == kContextA ? 0u : 1u;
}
uint32_t ExpectContextB(uint32_t context) {
  gCalls.fetch_add(1);
  return context == kContextB ? 0u : 1u;
}

constexpr GuestFunctionDef kFunctions[] = {GUEST_FUNCTION(ExpectContextA), GUEST_FUNCTION(ExpectContextB)};

// Polls `done` every millisecond for at most five seconds.
template <typename Done>
bool WaitFor(Done done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ServiceThreadsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LoadTitleWith(kFunctions); }

  GuestThreadContext thread_;
};

TEST_F(ServiceThreadsTest, AHandlerReplacedWhileAWorkerRunsItsKindRunsWithItsOwnContext) {
  test::LogRecorder log;  // every overwrite is reported
  AcquireStreamLibrary();
  const uint32_t a = GuestAddressOf<&ExpectContextA>(), b = GuestAddressOf<&ExpectContextB>();
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> mismatches{0};
  gCalls = 0;
  std::thread worker([&] {
    GuestThreadContext context;
    while (!stop.load()) mismatches.fetch_add(RunStreamServiceKind(kKind));
  });
  for (int round = 0; round < 4000; ++round) {
    RegisterStreamServiceHandlerAt(kKind, 0, (round & 1) != 0 ? b : a, (round & 1) != 0 ? kContextB : kContextA, 0);
    if (round % 3 == 0) UnregisterStreamServiceHandler(kKind, 0);
  }
  RegisterStreamServiceHandlerAt(kKind, 0, a, kContextA, 0);
  const uint32_t seen = gCalls.load();
  EXPECT_TRUE(WaitFor([&] { return gCalls.load() > seen; })) << "the worker never ran the last handler";
  stop = true;
  worker.join();
  EXPECT_EQ(mismatches.load(), 0u) << "a handler ran with another handler's context";
  ReleaseStreamLibrary();
}

// The front end starts the service's workers before the sound slots bring the
// player layer up: the layer's tables are cleared and its handlers registered
// while workers A and B run kinds 2 and 4.
TEST_F(ServiceThreadsTest, ThePlayerLayerComesUpAndDownWhileTheWorkersRunTheirPasses) {
  InitStreamLibrary(0);
  ASSERT_EQ(StartStreamService(2, 0), 1u);
  for (int cycle = 0; cycle < 3; ++cycle) {
    StartStreamPlayers();
    InitStreamPlayerSystem();
    const uint32_t tick_runs = StreamServiceRuns(2), server_runs = StreamServiceRuns(4);
    EXPECT_TRUE(WaitFor([&] { return StreamServiceRuns(2) > tick_runs + 2 && StreamServiceRuns(4) > server_runs + 2; }))
        << "the workers stopped running their kinds";
    ShutdownStreamPlayerSystem();
    StopStreamPlayers();
    EXPECT_EQ(AreStreamPlayersStarted(), 0u);
  }
  EXPECT_EQ(StopStreamService(), 1u);
  ShutdownStreamLibrary();
  EXPECT_EQ(StreamLibraryLockUses(), 0u);
}

}  // namespace
}  // namespace korvend::streamplayer
