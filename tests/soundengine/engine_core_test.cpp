// The engine core and the source stage: what each owns after creation, the
// locks behind the core's slots, and creations refused at every step.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_pool.h"
#include "tests/soundengine/mix_fixture.h"

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kSources = 100;
constexpr uint32_t kGroups = 2;

// Each test runs with the engine's update threads held, so a test that wants a worker pass runs it
// itself with RunEngineUpdatePass.
class EngineCoreTest : public MixTest {
 protected:
  void SetUp() override {
    MixTest::SetUp();
    HoldEngineUpdateThreads(true);
  }
  void TearDown() override { HoldEngineUpdateThreads(false); }
  static EngineCore& Core(uint32_t core) { return *GuestRecord<EngineCore>(core); }
  static SourceStage& Stage(uint32_t stage) { return *GuestRecord<SourceStage>(stage); }
  // Reads two guest addresses in a row without a null check, so the core must have been created
  // with its bank and at least one pool.
  static uint32_t FirstPool(uint32_t core) {
    return GuestRecord<be_u32>(GuestRecord<VoiceBank>(Core(core).voiceBank)->pools)[0];
  }
  // The stage is given the voice table of the core's first pool and the guest address of that
  // pool's requestCursor field, not the cursor's value. It therefore points into the core, and the
  // tests destroy the stage before the core.
  static uint32_t StageFor(uint32_t allocator, uint32_t core) {
    const uint32_t pool = FirstPool(core);
    return CreateSourceStage(allocator, 0, kSources, kGroups, GuestRecord<VoicePool>(pool)->voiceTable,
                             pool + offsetof(VoicePool, requestCursor), 48000.0f);
  }
  // Refuses the n-th request for n = 1, 2, ... until a creation succeeds;
  // every refused one answers 0 and leaves the heap as it was.
  template <typename Create, typename Destroy>
  void RefuseEachStep(Create create, Destroy destroy) {
    // The loop ends at the first creation that makes fewer requests than the number to be refused.
    // A creation with 20 requests fails for 1 to 20 and succeeds at 21.
    for (uint32_t refuse = 1;; ++refuse) {
      const int32_t before = HeapUsed();
      // The count restarts for each attempt, so that refuse means the n-th request of this
      // creation and not of the whole test.
      Counting().requests = 0u;
      Counting().refuseAt = refuse;
      const uint32_t made = create();
      if (made != 0u) {
        // Success above 3 shows that refusing each of the first three requests made the creation
        // answer 0.
        EXPECT_GT(refuse, 3u);
        Counting().refuseAt = 0u;
        destroy(made);
        EXPECT_EQ(HeapUsed(), before);
        return;
      }
      EXPECT_EQ(HeapUsed(), before) << "refused at request " << refuse;
      ASSERT_LT(refuse, 1000u);
    }
  }
};

TEST_F(EngineCoreTest, ACoreOwnsItsLocksMixerGraphBankAndWorker) {
  const int32_t before = HeapUsed();
  const uint32_t core = CreateEngineCore(heap_, 0x42, kSources, kGroups);
  ASSERT_NE(core, 0u);
  const EngineCore& c = Core(core);
  EXPECT_EQ(c.name, 0x42u);
  EXPECT_NE(c.firstLock, 0u);
  EXPECT_NE(c.secondLock, 0u);
  EXPECT_NE(c.firstLock, c.secondLock);
  ASSERT_NE(c.mixer, 0u);
  ASSERT_NE(c.effectGraph, 0u);
  EXPECT_EQ(GuestRecord<OutputMixer>(c.mixer)->sendTarget, c.effectGraph);
  const VoiceBank& bank = *GuestRecord<VoiceBank>(c.voiceBank);
  EXPECT_EQ(bank.poolCount, 1u);
  EXPECT_EQ(bank.ownerWord, kGroups);
  EXPECT_EQ(GuestRecord<VoicePool>(FirstPool(core))->capacity, kSources);
  EXPECT_EQ(GuestRecord<EngineUpdateWorker>(c.updateWorker)->owner, core);
  // The worker's pass takes and leaves both locks through the core's slots.
  RunEngineUpdatePass(c.updateWorker);
  CallVirtual<void>(core, kEngineCoreSlotDestroy);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(EngineCoreTest, AStageOwnsItsHeapVoicePoolAndRouteMixer) {
  const uint32_t core = CreateEngineCore(heap_, 0, kSources, kGroups);
  // Measured with the core already alive, so the later comparison covers the stage alone.
  const int32_t before = HeapUsed();
  const uint32_t stage = StageFor(heap_, core);
  ASSERT_NE(stage, 0u);
  const SourceStage& s = Stage(stage);
  EXPECT_EQ(float(s.rate), 48000.0f);
  EXPECT_NE(s.lock, 0u);
  EXPECT_NE(s.heap, 0u);
  ASSERT_NE(s.voicePool, 0u);
  EXPECT_EQ(GuestRecord<EngineVoicePool>(s.voicePool)->count, kSources);
  ASSERT_NE(s.routeMixer, 0u);
  EXPECT_EQ(GuestRecord<RouteMixer>(s.routeMixer)->companion, s.voicePool);
  CallVirtual<void>(stage, kSourceStageSlotDestroy);
  EXPECT_EQ(HeapUsed(), before);
  CallVirtual<void>(core, kEngineCoreSlotDestroy);
}

TEST_F(EngineCoreTest, ACoreRefusedAtAnyStepLeavesNothingAllocated) {
  RefuseEachStep([&] { return CreateEngineCore(counting_, 0, kSources, kGroups); },
                 [](uint32_t core) { CallVirtual<void>(core, kEngineCoreSlotDestroy); });
}

TEST_F(EngineCoreTest, AStageRefusedAtAnyStepLeavesNothingAllocated) {
  // The core comes from the plain heap, which keeps its requests out of the count. The same core
  // serves every attempt, so a refused stage must also leave its pool fit for the next one.
  const uint32_t core = CreateEngineCore(heap_, 0, kSources, kGroups);
  RefuseEachStep([&] { return StageFor(counting_, core); },
                 [](uint32_t stage) { CallVirtual<void>(stage, kSourceStageSlotDestroy); });
  CallVirtual<void>(core, kEngineCoreSlotDestroy);
}

}  // namespace
}  // namespace korvend::soundengine::test
