// The demo banks played end to end through sound instances on a real
// engine: bound by alternate key from a table set of the context, started,
// updated once a game frame and rendered into the engine's six planes as
// the output pulls them, three renders a frame.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/sounds/table_set.h"
#include "tests/soundengine/sound_context_fixture.h"
#include "tools/demo_sound_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kPlanes = 6;
constexpr uint32_t kFrames = 256;
constexpr uint32_t kRendersPerFrame = 3;
constexpr double kEngineRate = 48000.0;  // the planes' rate
// Bank 0's definitions by alternate key, and bank 1's blip (cue 0x10073).
constexpr uint32_t kAmbienceKey = tools::kDemoAmbienceKey;
constexpr uint32_t kLayer2Key = tools::kDemoLayer2Key;
constexpr uint32_t kBlipKey = 0x0073;
constexpr uint32_t kStopped = 0;
constexpr uint32_t kEnded = 3;
constexpr uint32_t kStopAtOnce = 1;
constexpr uint32_t kSettleFrames = 120;

class InstancePlaybackTest : public SoundContextTest {
 protected:
  void SetUp() override {
    SoundContextTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    context_ = NewContext();
    ASSERT_NE(context_, 0u);
    for (uint32_t bank : {0u, 1u}) {
      const std::vector<uint8_t> image = tools::WriteSoundBank(tools::DemoSoundBank(bank));
      const uint32_t bytes = Scratch(static_cast<uint32_t>(image.size()));
      std::memcpy(GuestRecord<uint8_t>(bytes), image.data(), image.size());
      sets_[bank] = Scratch(sizeof(SoundTableSet));
      SoundTableSet& set = *GuestRecord<SoundTableSet>(sets_[bank]);
      set = SoundTableSet{};
      set.table_class = kSoundTableSetInterface.address();
      set.allocator = heap_;
      LoadInPlace(sets_[bank], bytes, static_cast<uint32_t>(image.size()), result_);
      ASSERT_EQ(Result(), 0) << "bank " << bank;
      AddTableSet(context_, sets_[bank], result_);
      ASSERT_EQ(Result(), 0) << "bank " << bank;
    }
    planes_ = Scratch(4 * kPlanes);
    for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(planes_)[j] = Scratch(4 * kFrames);
  }
  void TearDown() override {
    if (engineReleased_) {
      HoldEngineUpdateThreads(false);
      return;
    }
    // A release waits until its instance is stopped, which only the renders
    // bring about: whatever still plays is stopped and rendered out first.
    StopInstances(context_, kStopAtOnce, result_);
    for (uint32_t f = 0; f < kSettleFrames && IsContextActive(context_, result_) != 0u; ++f) Frame();
    ASSERT_EQ(IsContextActive(context_, result_), 0u) << "an instance still plays; its release would wait for ever";
    for (uint32_t instance : instances_) CallVirtual(instance, kInstanceSlotRelease, result_);
    for (uint32_t set : sets_) RemoveTableSet(context_, set, result_);
    for (uint32_t set : sets_) UnloadInPlace(set, result_);
    SoundContextTest::TearDown();
  }

  // A new instance bound to the definition of `key` in bank `bank`.
  uint32_t Bound(uint32_t bank, uint32_t key) {
    const uint32_t instance = CreateSoundInstance(context_, GuestPtr<be_i32>(result_));
    EXPECT_NE(instance, 0u);
    if (instance == 0u) return 0;
    instances_.push_back(instance);
    CallVirtual(instance, kInstanceSlotBindDefinitionByAltKeyFromTable, key, sets_[bank], result_);
    EXPECT_EQ(Result(), 0) << "key 0x" << std::hex << key;
    // As the game starts its cues: the parameters reset to their defaults.
    CallVirtual(instance, kInstanceSlotResetParams, result_);
    return instance;
  }
  uint32_t State(uint32_t instance) { return GetSoundInstanceState(instance, result_); }

  // One game frame: the contexts' update, then the output's three pulls;
  // answers the frame's samples of each plane, renders in order.
  std::vector<std::vector<float>> Frame() {
    UpdateAllSoundContexts(result_);
    RunEngineUpdatePass(GuestRecord<EngineCore>(Core())->updateWorker);
    std::vector<std::vector<float>> heard(kPlanes);
    for (uint32_t r = 0; r < kRendersPerFrame; ++r) {
      CallVirtual<void>(engine_, kEngineSlotRender, kPlanes, kFrames, planes_, result_);
      for (uint32_t j = 0; j < kPlanes; ++j) {
        const be_f32* plane = GuestRecord<be_f32>(GuestRecord<be_u32>(planes_)[j]);
        for (uint32_t k = 0; k < kFrames; ++k) heard[j].push_back(plane[k]);
      }
    }
    return heard;
  }
  // `frames` game frames, each plane's samples end to end.
  std::vector<std::vector<float>> Frames(uint32_t frames) {
    std::vector<std::vector<float>> heard(kPlanes);
    for (uint32_t f = 0; f < frames; ++f) {
      const std::vector<std::vector<float>> one = Frame();
      for (uint32_t j = 0; j < kPlanes; ++j) heard[j].insert(heard[j].end(), one[j].begin(), one[j].end());
    }
    return heard;
  }
  static double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
  }
  static float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
  }

  uint32_t context_ = 0;
  uint32_t sets_[2] = {};
  uint32_t planes_ = 0;
  std::vector<uint32_t> instances_;
  bool engineReleased_ = false;
};

// Loud is above -60 dBFS, silent below -90 dBFS.
constexpr float kLoud = 1e-3f;
constexpr float kSilent = 3.16e-5f;
constexpr uint32_t kPlayFrames = 30;  // half a second

TEST_F(InstancePlaybackTest, TheLayer2SoundAndTheLoopingAmbienceSoundUntilStoppedAndEndInStateZero) {
  struct Case {
    const char* name;
    uint32_t key;
    bool reverb;  // the template's reverb send reaches planes 2 and 3
  };
  for (const Case& c : {Case{"layer2", kLayer2Key, false}, Case{"ambience", kAmbienceKey, true}}) {
    SCOPED_TRACE(c.name);
    const uint32_t instance = Bound(0, c.key);
    ASSERT_NE(instance, 0u);
    CallVirtual(instance, kInstanceSlotStart, result_);
    EXPECT_EQ(Result(), 0);
    const std::vector<std::vector<float>> playing = Frames(kPlayFrames);
    EXPECT_GT(Peak(playing[0]), kLoud);
    EXPECT_GT(Peak(playing[1]), kLoud);
    if (c.reverb) {
      EXPECT_GT(Peak(playing[2]), kLoud) << "the reverb send";
      EXPECT_GT(Peak(playing[3]), kLoud) << "the reverb send";
    }
    const uint32_t state = State(instance);
    EXPECT_TRUE(state == 1u || state == 2u) << "playing, state " << state;
    StopSoundInstanceEx(instance, kStopAtOnce, result_);
    uint32_t frames = 0;
    while (State(instance) != kStopped && frames++ < kPlayFrames) Frame();
    EXPECT_EQ(State(instance), kStopped);
    // The reverb's tail, which returns to the fronts too, dies away over
    // about two seconds; a dry sound's fronts are silent at once.
    const std::vector<std::vector<float>> after = Frames(c.reverb ? 8 * kPlayFrames : 2);
    const size_t tail = c.reverb ? after[0].size() * 3 / 4 : after[0].size() / 2;
    EXPECT_LT(Peak({after[0].begin() + static_cast<std::ptrdiff_t>(tail), after[0].end()}), kSilent);
    EXPECT_EQ(QueryPlaybackRegistry(context_, result_), 0u);
  }
}

// The blip is 150 ms: its instance ends by itself in state 3.
TEST_F(InstancePlaybackTest, AOneShotInterfaceSoundEndsInStateThreeByItself) {
  const uint32_t instance = Bound(1, kBlipKey);
  ASSERT_NE(instance, 0u);
  CallVirtual(instance, kInstanceSlotStart, result_);
  const std::vector<std::vector<float>> heard = Frames(kPlayFrames);
  EXPECT_GT(Peak(heard[0]), kLoud);
  EXPECT_EQ(State(instance), kEnded);
  EXPECT_LT(Peak(Frame()[0]), kSilent);
}

// Bank 0's "distance" curve set halves the volume at a quarter of its
// range: the ambience, playing, is heard 6 dB lower once it is set.
TEST_F(InstancePlaybackTest, TheDistanceVariableLowersAPlayingSoundAsItsCurveSays) {
  const uint32_t instance = Bound(0, kAmbienceKey);
  ASSERT_NE(instance, 0u);
  CallVirtual(instance, kInstanceSlotStart, result_);
  Frames(4);
  const double near = Rms(Frames(kPlayFrames)[0]);
  const uint32_t name = Scratch(16);
  std::strcpy(GuestRecord<char>(name), "distance");
  CallVirtual(instance, kInstanceSlotSetInstanceVariable, name, 0.25f, result_);
  EXPECT_EQ(Result(), 0);
  CallVirtual(instance, kInstanceSlotCommit, result_);
  Frames(4);
  const double far = Rms(Frames(kPlayFrames)[0]);
  ASSERT_GT(near, 0.0);
  // The volume curve: 65535 at 0, 32768 at 16384 (of 65535).
  EXPECT_NEAR(20.0 * std::log10(far / near), 20.0 * std::log10(32768.0 / 65535.0), 0.5);
}

// The craft's engine hum loops for as long as it plays, far past its 0.5 s
// wave, at a steady level; its "frq" variable (the lever's pitch in
// thousandths) raises the pitch as the curve says: none at the back stop,
// half of it at rest, all of it at full thrust.
TEST_F(InstancePlaybackTest, TheEngineHumLoopsAndItsFrqVariableBendsItsPitch) {
  struct Case {
    float frq;
    float semitones;
  };
  const uint32_t name = Scratch(16);
  std::strcpy(GuestRecord<char>(name), "frq");
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.1f, tools::kDemoEnginePitchHigh / 2.0f},
                        Case{0.2f, tools::kDemoEnginePitchHigh}}) {
    SCOPED_TRACE(testing::Message() << "frq " << c.frq);
    const uint32_t instance = Bound(0, tools::kDemoOwnEngineKey);
    ASSERT_NE(instance, 0u);
    CallVirtual(instance, kInstanceSlotSetInstanceVariable, name, c.frq, result_);
    EXPECT_EQ(Result(), 0);
    CallVirtual(instance, kInstanceSlotStart, result_);
    Frames(4);
    const double hz = tools::kDemoEngineHumHz * std::pow(2.0, c.semitones / 12.0);
    double first_rms = 0.0;
    for (uint32_t half = 0; half < 8; ++half) {  // 4 s
      SCOPED_TRACE(testing::Message() << "half second " << half);
      const std::vector<float> heard = Frames(kPlayFrames)[0];
      uint32_t crossings = 0;
      for (size_t i = 1; i < heard.size(); ++i) crossings += (heard[i - 1] < 0.0f) != (heard[i] < 0.0f) ? 1u : 0u;
      EXPECT_NEAR(crossings / 2.0 * kEngineRate / static_cast<double>(heard.size()), hz, hz * 0.02);
      if (half == 0) first_rms = Rms(heard);
      EXPECT_NEAR(20.0 * std::log10(Rms(heard) / first_rms), 0.0, 0.5) << "steady";
    }
    EXPECT_GT(first_rms, 0.01);
    StopSoundInstanceEx(instance, kStopAtOnce, result_);
    for (uint32_t f = 0; f < kPlayFrames && State(instance) != kStopped; ++f) Frame();
    EXPECT_EQ(State(instance), kStopped);
  }
}

// Shutting down mid-stage: the engine goes while the looping ambience still
// plays, its voice holding a playback in a buffer the core's bank lent it
// and a route in the source stage's mixer.
TEST_F(InstancePlaybackTest, TheEngineIsReleasedWhileASoundStillPlays) {
  const uint32_t instance = Bound(0, kAmbienceKey);
  ASSERT_NE(instance, 0u);
  CallVirtual(instance, kInstanceSlotStart, result_);
  ASSERT_GT(Peak(Frames(kPlayFrames)[0]), kLoud);
  CallVirtual<void>(engine_, kEngineSlotRelease, result_);
  engineReleased_ = true;
  EXPECT_EQ(Result(), 0);
}

}  // namespace
}  // namespace korvend::soundengine::test
