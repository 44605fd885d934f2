#pragma once
// Sound contexts on a real engine (its update threads held unless the test
// runs them): contexts made through the game's entry from the test heap or
// a counting allocator, and their table-set table read back.

#include "soundengine/core/sound_engine.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/sound_context.h"
#include "tests/soundengine/mix_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::soundengine::test {

class SoundContextTest : public MixTest {
 protected:
  explicit SoundContextTest(bool runThreads = false) : runThreads_(runThreads) {}
  void SetUp() override {
    MixTest::SetUp();
    HoldEngineUpdateThreads(!runThreads_);
    result_ = Scratch(4);
    engine_ = NewEngine();
    ASSERT_NE(engine_, 0u);
    name_ = Scratch(8);
  }
  void TearDown() override {
    for (uint32_t context : contexts_) DestroySoundContext(context, result_);
    CallVirtual<void>(engine_, kEngineSlotRelease, result_);
    if (!runThreads_) HoldEngineUpdateThreads(false);
  }

  // An engine of 48 kHz over the test heap.
  uint32_t NewEngine() {
    const uint32_t config = Scratch(sizeof(SoundEngineConfig));
    *GuestRecord<SoundEngineConfig>(config) =
        SoundEngineConfig{48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount};
    return CreateSoundEngineWithConfig(heap_, config, result_);
  }
  // A context destroyed at the end of the test unless the test destroys it.
  uint32_t NewContext(uint32_t capacity = kGameTableSetCapacity, uint32_t allocator = 0) {
    const uint32_t context =
        CreateSoundContext(allocator != 0u ? allocator : heap_, engine_, name_, capacity, result_);
    if (context != 0u) contexts_.push_back(context);
    return context;
  }
  void Destroy(uint32_t context) {
    std::erase(contexts_, context);
    DestroySoundContext(context, result_);
  }
  int32_t Result() const { return *GuestRecord<be_i32>(result_); }
  static SoundContext& ContextAt(uint32_t context) { return *GuestRecord<SoundContext>(context); }
  std::vector<uint32_t> Tables(uint32_t context) {
    std::vector<uint32_t> tables;
    const uint32_t count = CallVirtual<uint32_t>(context, kSoundContextSlotGetTableCount, result_);
    for (uint32_t i = 0; i < count; ++i) tables.push_back(GetTable(context, i, result_));
    return tables;
  }
  // The registered contexts from the registry's head.
  static std::vector<uint32_t> Registered() {
    std::vector<uint32_t> contexts;
    for (uint32_t node = gSoundContextRegistry->contexts.head; node != 0u;
         node = GuestRecord<EngineListNode>(node)->next) {
      contexts.push_back(node - offsetof(SoundContext, registryNode));
    }
    return contexts;
  }
  uint32_t Core() const { return GuestRecord<SoundEngine>(engine_)->core; }

  const bool runThreads_;
  uint32_t engine_ = 0;
  uint32_t result_ = 0;
  uint32_t name_ = 0;
  std::vector<uint32_t> contexts_;
};

}  // namespace korvend::soundengine::test
