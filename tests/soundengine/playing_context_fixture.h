/*
 * SetUp creates one context and the guest buffers for rendering; LoadBank registers a bank with
 * that context, after which Playing can bind an instance to one of its keys and start it.
 * StartRendering moves the engine's render calls to a thread of their own, which runs until
 * StopRendering clears an atomic flag and joins it. The render thread writes its own planes and
 * result word, while the test thread's calls report through result_.
 */
#pragma once
// A sound context with its update threads running, whose instances play the
// demo banks while a render thread pulls the engine as the audio stream
// thread does.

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
#include <vector>

namespace korvend::soundengine::test {

class PlayingContextTest : public SoundContextTest {
 protected:
  static constexpr uint32_t kPlanes = 6;
  static constexpr uint32_t kFrames = 256;

  PlayingContextTest() : SoundContextTest(true) {}
  void SetUp() override {
    SoundContextTest::SetUp();
    context_ = NewContext();
    ASSERT_NE(context_, 0u);
    planes_ = Scratch(4 * kPlanes);
    // The plane table is an array of six guest addresses, each of a buffer with 256 four-byte
    // samples.
    for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(planes_)[j] = Scratch(4 * kFrames);
    // Kept apart from result_, so that the render thread does not overwrite the result the test is
    // about to read.
    renderResult_ = Scratch(4);
  }
  void TearDown() override {
    // The thread uses the engine, so it has to be joined before the base class takes its state
    // down.
    StopRendering();
    SoundContextTest::TearDown();
  }

  // A set loaded in place and registered with the context.
  uint32_t LoadBank(const tools::SoundBankSpec& bank) {
    const std::vector<uint8_t> image = tools::WriteSoundBank(bank);
    const uint32_t at = Scratch(static_cast<uint32_t>(image.size()));
    std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
    const uint32_t set = Scratch(sizeof(SoundTableSet));
    // The set is raw scratch memory on which no constructor has run, so its class table and
    // allocator are filled in before the load.
    GuestRecord<SoundTableSet>(set)->table_class = kSoundTableSetInterface.address();
    GuestRecord<SoundTableSet>(set)->allocator = heap_;
    LoadInPlace(set, at, static_cast<uint32_t>(image.size()), result_);
    EXPECT_EQ(Result(), 0);
    AddTableSet(context_, set, result_);
    EXPECT_EQ(Result(), 0);
    return set;
  }
  // The audio stream thread's pull, until StopRendering.
  void StartRendering() {
    // Set before the thread starts, or the loop could read false and end at once. A running
    // renderer must be stopped before another start, since assigning to a joinable std::thread
    // terminates the program.
    rendering_ = true;
    renderer_ = std::thread([this] {
      // Declared outside the loop, so one guest context covers the thread's render calls from
      // first to last.
      GuestThreadContext thread;
      while (rendering_) {
        RenderSoundEngine(engine_, kPlanes, kFrames, planes_, renderResult_);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  void StopRendering() {
    rendering_ = false;
    // The joinable check allows a call with no renderer running, as when TearDown follows a test
    // that never started one or already stopped it.
    if (renderer_.joinable()) renderer_.join();
  }
  uint32_t Instance() {
    const uint32_t instance = CreateSoundInstance(context_, GuestPtr<be_i32>(result_));
    EXPECT_NE(instance, 0u);
    return instance;
  }
  // An instance bound by alternate key and started.
  uint32_t Playing(uint32_t key) {
    const uint32_t instance = Instance();
    CallVirtual<void>(instance, kInstanceSlotBindDefinitionByAltKey, key, result_);
    EXPECT_EQ(Result(), 0);
    CallVirtual<void>(instance, kInstanceSlotStart, result_);
    EXPECT_EQ(Result(), 0);
    return instance;
  }
  uint32_t State(uint32_t instance) { return CallVirtual<uint32_t>(instance, kInstanceSlotGetState, result_); }
  static uint32_t Definition(uint32_t instance) { return GuestRecord<SoundInstance>(instance)->definition; }
  uint32_t ActiveVoices() const { return GuestRecord<VoiceGroup>(ContextAt(context_).voiceGroup)->active.count; }

  uint32_t context_ = 0;
  uint32_t planes_ = 0;
  uint32_t renderResult_ = 0;
  std::atomic<bool> rendering_{false};
  std::thread renderer_;
};

}  // namespace korvend::soundengine::test
