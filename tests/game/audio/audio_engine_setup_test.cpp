// The audio front end over the sound engine's real set-up: the work buffer
// it sizes and hands over, the six engine worker threads that exist while
// the engine runs, and the shutdown that joins them and gives the services
// back.

#include "game/audio/audio_front_end.h"
#include "game/audio/audio_front_end_calls.h"
#include "platform/xapi/thread_control.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/registry.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/setup/memory_hooks.h"
#include "soundengine/setup/stream_pool_setup.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::audio {
namespace {

struct WorkerThread {
  int32_t recorded_priority;
  int32_t priority;
  int32_t processor;
};

WorkerThread ThreadOf(uint32_t worker) {
  const auto& looping = *GuestRecord<soundengine::LoopingWorker>(GuestRecord<soundengine::EngineWorker>(worker)->thread);
  const auto& record = *GuestRecord<soundengine::ThreadRecord>(looping.thread);
  return {xapi::GetThreadPriority(record.handle), record.priority, record.processor};
}

class AudioEngineSetupTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { test::LoadTitleWith({}); }
  void SetUp() override {
    AudioFixture::SetUp();
    UseOutput(2);
  }
  void TearDown() override { FrontEndCalls() = ConsoleFrontEndCalls(); }
};

TEST_F(AudioEngineSetupTest, StartUpSetsTheEngineUpWithSixWorkerThreadsAndShutdownTakesThemDown) {
  test::LogRecorder log;
  AudioFrontEndInit();
  ASSERT_TRUE(soundengine::IsEngineInitialized());
  // The front end's own buffer from heap 4: the engine took none itself, only
  // the stream pool's buffers through the hooks.
  EXPECT_EQ(*soundengine::gEngineAllocatedBuffer, 0u);
  EXPECT_EQ(soundengine::gEngineMemoryHooks->use_count, soundengine::kEngineStreamBufferCount);
  EXPECT_EQ(soundengine::gRegistry->count, 32);
  EXPECT_EQ(soundengine::EngineServiceUses(), 1u);
  std::vector<WorkerThread> threads;
  for (int32_t k = 0; k < soundengine::kSharedWorkerCount; ++k) threads.push_back(ThreadOf(soundengine::GetSetWorker(k)));
  threads.push_back(ThreadOf(soundengine::GetExtraWorkerEntry(0)));
  for (size_t k = 0; k < threads.size(); ++k) {
    const int32_t expected = k < 5 ? soundengine::kSharedWorkerPriority : soundengine::kExtraWorkerPriority;
    EXPECT_EQ(threads[k].recorded_priority, expected) << k;
    EXPECT_EQ(threads[k].priority, expected) << k;
    EXPECT_EQ(threads[k].processor, soundengine::kEngineWorkerProcessor) << k;
  }
  EXPECT_EQ(soundengine::PumpEngineWorkers(), 0);

  AudioFrontEndShutdown();
  EXPECT_FALSE(soundengine::IsEngineInitialized());
  EXPECT_EQ(soundengine::EngineServiceUses(), 0u);
  EXPECT_EQ(soundengine::RegistryRoot(), 0u);
  for (const be_u32& worker : *soundengine::gSharedWorkers) EXPECT_EQ(worker, 0u);
  EXPECT_EQ(soundengine::GetExtraWorkerEntry(0), 0u);
  EXPECT_EQ(log.Texts("sound", spdlog::level::info),
            (std::vector<std::string>{"Stream buffer pool: 16 buffers of 16384 bytes",
                                      "Sound engine set up: 67763 bytes of work memory, 6 workers, threaded",
                                      "Sound engine finalised"}));
}

}  // namespace
}  // namespace korvend::audio
