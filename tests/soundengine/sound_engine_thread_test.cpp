// The sound engine's first lock with real threads: a public operation
// called while a render pass runs waits until the pass has left the lock.
// Waits are on conditions. Runs under ThreadSanitizer (scripts/test-tsan).

#include "soundengine/core/engine_core.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/sound_engine_ops.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/mix/output_mixer.h"
#include "tests/soundengine/dsp_fixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvend::soundengine::test {
namespace {

std::mutex gHookLock;
std::condition_variable gHookChanged;
bool gInsidePass = false;
bool gReleasePass = false;
std::atomic<bool> gSetterDone{false};
std::atomic<bool> gSetterDoneBeforePassEnd{false};

// Before a pass: announces it and waits until the test lets it go on; after
// a pass: notes whether the setter finished while the pass held the lock.
void BlockingRenderHook(uint32_t phase, uint32_t /*frames*/) {
  std::unique_lock lock(gHookLock);
  if (phase == 0u) {
    gInsidePass = true;
    gHookChanged.notify_all();
    gHookChanged.wait(lock, [] { return gReleasePass; });
  } else if (gSetterDone.load()) {
    gSetterDoneBeforePassEnd = true;
  }
}

constexpr GuestFunctionDef kHookFunctions[] = {GUEST_FUNCTION(BlockingRenderHook)};

class SoundEngineThreadTest : public DspTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kHookFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    HoldEngineUpdateThreads(true);
    gInsidePass = false;
    gReleasePass = false;
    gSetterDone = false;
    gSetterDoneBeforePassEnd = false;
  }
  void TearDown() override { HoldEngineUpdateThreads(false); }
};

TEST_F(SoundEngineThreadTest, ASetterCalledDuringARenderWaitsForThePass) {
  const uint32_t config = Scratch(sizeof(SoundEngineConfig));
  const uint32_t result = Scratch(4);
  *GuestRecord<SoundEngineConfig>(config) = SoundEngineConfig{48000.0f, 128u, kEngineSourceCapacity, kEngineGroupCount};
  const uint32_t engine = CreateSoundEngineWithConfig(heap_, config, result);
  ASSERT_NE(engine, 0u);
  SetSoundEngineRenderHook(engine, GuestAddressOf<&BlockingRenderHook>());
  const uint32_t planes = Scratch(4);
  GuestRecord<be_u32>(planes)[0] = Scratch(4 * 128);
  const uint32_t setterResult = Scratch(4);

  std::thread renderer([&] {
    GuestThreadContext context;
    RenderSoundEngine(engine, 1, 128, planes, result);
  });
  {
    std::unique_lock lock(gHookLock);
    gHookChanged.wait(lock, [] { return gInsidePass; });
  }
  std::thread setter([&] {
    GuestThreadContext context;
    SetMixerOption(engine, 7u, setterResult);
    gSetterDone = true;
  });
  // The setter cannot finish while the pass holds the lock: give it time to
  // reach the lock, then let the pass end.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard lock(gHookLock);
    gReleasePass = true;
    gHookChanged.notify_all();
  }
  renderer.join();
  setter.join();
  EXPECT_FALSE(gSetterDoneBeforePassEnd.load());
  EXPECT_EQ(GetOutputMixerSendEnabled(GuestRecord<EngineCore>(GuestRecord<SoundEngine>(engine)->core)->mixer), 7u);
  ReleaseSoundEngine(engine, result);
}

}  // namespace
}  // namespace korvend::soundengine::test
