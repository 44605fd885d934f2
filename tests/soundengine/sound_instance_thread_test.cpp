// Sound instances on a real engine whose render pass runs on its own thread
// as the audio stream thread's does: a cue that ends without a stop leaves
// its instance in state 3, and releasing a sound just started waits for
// its voices and frees it. Runs under ThreadSanitizer (scripts/test-tsan).

#include "tests/soundengine/playing_context_fixture.h"

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kAmbienceKey = tools::kDemoAmbienceKey;
constexpr uint32_t kBlipKey = 0x73;
// A bound on the game frames a 150 ms cue may take to end.
constexpr int kFrameLimit = 2000;

class SoundInstanceThreadTest : public PlayingContextTest {
 protected:
  void SetUp() override {
    PlayingContextTest::SetUp();
    for (uint32_t bank : {0u, 1u}) LoadBank(tools::DemoSoundBank(bank));
    StartRendering();
  }
  // Game frames of the context's update until the instance is in the state.
  bool UpdateUntil(uint32_t instance, uint32_t state) {
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      UpdateSoundContext(context_, result_);
      if (State(instance) == state) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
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
