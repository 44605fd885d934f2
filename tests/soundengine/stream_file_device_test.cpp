// The host's stream file device under a feeder, on the engine's threaded
// workers: a file of the game data folder, named by a relative path, reaches
// the span ring whole and in order, and the feeder plays out.

#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/stream/file_stream_feeder.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_file_device.h"
#include "soundengine/stream/stream_system.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/file_fixture.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

class StreamFileDeviceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(InitializeEngine(0u, 0u, 0u), 0);
    allocator_ = GuestRecord<StreamBufferPool>(*gStreamSystem)->allocator;
    const uint32_t options = arena_.Take(sizeof(SpanQueueOptions));
    *GuestRecord<SpanQueueOptions>(options) = SpanQueueOptions{0u, 2};
    ring_ = CreateSpanQueueWithOptions(allocator_, 1, 6, options);
  }
  void TearDown() override {
    DestroySpanQueue(ring_);
    FinalizeEngine();
  }

  // Runs update passes as the engine's worker would, the consumer taking
  // every span it is handed and releasing it, until the feeder plays out
  // or fails (at most 10 s).
  std::vector<uint8_t> Play(uint32_t feeder) {
    std::vector<uint8_t> received;
    const uint32_t span = arena_.Take(sizeof(EngineSpan));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetFeederState(feeder) != kFeederPlayedOut && GetFeederState(feeder) != kFeederFailed &&
           std::chrono::steady_clock::now() < limit) {
      ScheduleStreamSystem();
      UpdateFileStreamFeeder(feeder);
      CallVirtualSlotTwoExclusive(ring_, span);
      const EngineSpan got = *GuestRecord<EngineSpan>(span);
      if (got.position != 0u) {
        const std::vector<uint8_t> bytes = GuestBytes(got.position, got.length);
        received.insert(received.end(), bytes.begin(), bytes.end());
        AppendSpan(ring_, 0, span);
      }
      SleepForMilliseconds(1);
    }
    return received;
  }

  korvend::test::GameDataFolder game_;
  GuestArena arena_{1u << 16};
  uint32_t allocator_ = 0;
  uint32_t ring_ = 0;
};

TEST_F(StreamFileDeviceTest, TheEngineSetUpInstallsTheDeviceFactory) {
  EXPECT_EQ(gStreamDeviceFactory->hook, GuestAddressOf<&CreateStreamFileDevice>());
}

TEST_F(StreamFileDeviceTest, AFileRangeReachesTheRingWholeAndInOrder) {
  // Not a multiple of 32, so the last element reads past the file's end.
  const std::vector<uint8_t> bytes = CountingBytes(3 * 16384 + 1000 + 10);
  game_.Write("sound/feed.bin", bytes);
  const uint32_t feeder = CreateFileStreamFeeder(allocator_, ring_);
  ASSERT_NE(feeder, 0u);
  SetFeederStreamRate(feeder, 256000.0f);
  const uint32_t path = arena_.Text("sound\\feed.bin");
  // Two ranges, the second starting inside the first's last buffer.
  ASSERT_EQ(QueueFileStreamRequest(feeder, 0u, path, 0, 40000, 0), 1u);
  ASSERT_EQ(QueueFileStreamRequest(feeder, 0u, path, 40000, bytes.size() - 40000, 0), 1u);
  MarkFeederInputEnd(feeder);
  StartFileStreamFeeder(feeder);
  const std::vector<uint8_t> received = Play(feeder);
  EXPECT_EQ(GetFeederState(feeder), kFeederPlayedOut);
  ASSERT_EQ(received.size(), bytes.size());
  size_t first_difference = 0;
  while (first_difference < bytes.size() && received[first_difference] == bytes[first_difference]) ++first_difference;
  EXPECT_EQ(first_difference, bytes.size()) << "the first byte that differs";
  EXPECT_EQ(Passed(), 0u);
  DestroyFileStreamFeeder(feeder);
}

TEST_F(StreamFileDeviceTest, AMissingFileFailsTheFeeder) {
  const uint32_t feeder = CreateFileStreamFeeder(allocator_, ring_);
  ASSERT_NE(feeder, 0u);
  SetFeederStreamRate(feeder, 256000.0f);
  QueueFileStreamRequest(feeder, 0u, arena_.Text("sound\\absent.bin"), 0, 1000, 0);
  StartFileStreamFeeder(feeder);
  EXPECT_TRUE(Play(feeder).empty());
  EXPECT_EQ(GetFeederState(feeder), kFeederFailed);
  DestroyFileStreamFeeder(feeder);
}

}  // namespace
}  // namespace korvend::soundengine::test
