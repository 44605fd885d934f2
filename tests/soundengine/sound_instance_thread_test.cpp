// Sound instances on a real engine whose render pass runs on its own thread
// as the audio stream thread's does: a cue that ends without a stop leaves
// its instance in state 3, and releasing a sound just started waits for
// its voices and frees it. Runs under ThreadSanitizer (scripts/test-tsan).

#include "soundengine/core/sound_engine_ops.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_slots.h"
#include "soundengine/sounds/table_set.h"
#include "tests/soundengine/sound_context_fixture.h"
#include "tools/demo_sound_banks.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kPlanes = 6;
constexpr uint32_t kFrames = 256;
constexpr uint32_t kAmbienceKey = tools::kDemoAmbienceKey;
constexpr uint32_t kBlipKey = 0x73;
// A bound on the game frames a 150 ms cue may take to end.
constexpr int kFrameLimit = 2000;

class SoundInstanceThreadTest : public SoundContextTest {
 protected:
  SoundInstanceThreadTest() : SoundContextTest(true) {}
  void SetUp() override {
    SoundContextTest::SetUp();
    context_ = NewContext();
    ASSERT_NE(context_, 0u);
    for (uint32_t bank : {0u, 1u}) {
      const std::vector<uint8_t> image = tools::WriteSoundBank(tools::DemoSoundBank(bank));
      const uint32_t at = Scratch(static_cast<uint32_t>(image.size()));
      std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
      const uint32_t set = Scratch(sizeof(SoundTableSet));
      GuestRecord<SoundTableSet>(set)->table_class = kSoundTableSetInterface.address();
      GuestRecord<SoundTableSet>(set)->allocator = heap_;
      LoadInPlace(set, at, static_cast<uint32_t>(image.size()), result_);
      ASSERT_EQ(Result(), 0);
      AddTableSet(context_, set, result_);
      ASSERT_EQ(Result(), 0);
    }
    planes_ = Scratch(4 * kPlanes);
    for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(planes_)[j] = Scratch(4 * kFrames);
    renderResult_ = Scratch(4);
    rendering_ = true;
    renderer_ = std::thread([this] {
      GuestThreadContext thread;
      while (rendering_) {
        RenderSoundEngine(engine_, kPlanes, kFrames, planes_, renderResult_);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  void TearDown() override {
    rendering_ = false;
    if (renderer_.joinable()) renderer_.join();
    SoundContextTest::TearDown();
  }
  uint32_t Playing(uint32_t key) {
    const uint32_t instance = CreateSoundInstance(context_, GuestPtr<be_i32>(result_));
    EXPECT_NE(instance, 0u);
    CallVirtual<void>(instance, kInstanceSlotBindDefinitionByAltKey, key, result_);
    EXPECT_EQ(Result(), 0);
    CallVirtual<void>(instance, kInstanceSlotStart, result_);
    EXPECT_EQ(Result(), 0);
    return instance;
  }
  uint32_t State(uint32_t instance) { return CallVirtual<uint32_t>(instance, kInstanceSlotGetState, result_); }
  uint32_t ActiveVoices() const { return GuestRecord<VoiceGroup>(ContextAt(context_).voiceGroup)->active.count; }
  // Game frames of the context's update until the instance is in the state.
  bool UpdateUntil(uint32_t instance, uint32_t state) {
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      UpdateSoundContext(context_, result_);
      if (State(instance) == state) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  uint32_t context_ = 0;
  uint32_t planes_ = 0;
  uint32_t renderResult_ = 0;
  std::atomic<bool> rendering_{false};
  std::thread renderer_;
};

TEST_F(SoundInstanceThreadTest, ACueThatEndsUnstoppedIsStoppedAndAStopThenMakesItIdle) {
  const uint32_t blip = Playing(kBlipKey);
  EXPECT_EQ(State(blip), kInstanceSummaryStarting);
  ASSERT_TRUE(UpdateUntil(blip, kInstanceSummaryStopped)) << "state " << State(blip);
  EXPECT_EQ(GuestRecord<SoundInstance>(blip)->stopRequested, 0u);
  CallVirtual<void>(blip, kInstanceSlotStop, result_);
  EXPECT_EQ(State(blip), kInstanceSummaryIdle);
}

TEST_F(SoundInstanceThreadTest, ReleasingAStartedSoundWaitsForItsVoicesAndFreesIt) {
  const uint32_t ambience = Playing(kAmbienceKey);
  ASSERT_GT(ActiveVoices(), 0u);
  const uint32_t before = ContextAt(context_).instances.count;
  CallVirtual<void>(ambience, kInstanceSlotRelease, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(ActiveVoices(), 0u);
  EXPECT_EQ(ContextAt(context_).instances.count, before - 1);
}

}  // namespace
}  // namespace korvend::soundengine::test
