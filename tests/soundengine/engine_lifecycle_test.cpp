// The engine's work size, its set-up over a work buffer and its shutdown,
// the services count over the engine core, and the worker pump.

#include "soundengine/core/engine_lock.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/registry.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/setup/memory_hooks.h"
#include "soundengine/setup/setup_texts.h"
#include "soundengine/setup/start_counts.h"
#include "soundengine/setup/stream_pool_setup.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/support/log_recorder.h"

#include <string>

namespace korvend::soundengine::test {
namespace {

constexpr int32_t kDefaultWorkSize = 67763;

std::string gRunOrder;
// The context word carries the letter itself, so the string shows which items ran and in what
// order.
uint32_t LetterItem(uint32_t context) {
  gRunOrder += static_cast<char>(context);
  return kWorkDone;
}
constexpr GuestFunctionDef kLifecycleFunctions[] = {GUEST_FUNCTION(LetterItem)};

EngineSetupConfig GameConfig() { return EngineSetupConfig{0, 16, 16, 2, 16, 0, 16, 16, 256}; }
// The game's record with workers that run only when pumped.
EngineSetupConfig PumpedConfig() {
  EngineSetupConfig config = GameConfig();
  // One word turns the game's record into one whose items wait for PumpEngineWorkers, which makes
  // the order in gRunOrder predictable.
  config.threading_mode = 1;
  return config;
}

class EngineLifecycleTest : public EngineTest {
 protected:
  // Hides the base suite's set-up so that LetterItem is registered beside the recorder, and items
  // can then name its guest address.
  static void SetUpTestSuite() { LoadTitleWithRecorder(kLifecycleFunctions); }
  void SetUp() override {
    EngineTest::SetUp();
    gRunOrder.clear();
  }
  void TearDown() override {
    // Runs before the scratch members are released, so the engine is finalised while its work
    // buffer still exists, even when a test stopped early.
    if (IsEngineInitialized()) FinalizeEngine();
  }
  uint32_t Config(const EngineSetupConfig& config) {
    *config_.as<EngineSetupConfig>() = config;
    return config_.address();
  }
  // The work size of a record, or the status when sizing fails.
  int32_t WorkSize(uint32_t config) {
    *size_.as<be_u32>() = 0xDEADu;
    // The size word holds a marker beforehand, so a test can tell a refused call that left it
    // alone from one that wrote it.
    const int32_t result = GetEngineWorkSize(config, GuestPtr<be_u32>(size_.address()));
    return result != 0 ? result : static_cast<int32_t>(uint32_t{*size_.as<be_u32>()});
  }
  // Calls that pass exactly the work size succeed from this address, so the size must also cover
  // the bytes lost to alignment.
  uint32_t Buffer() const { return buffer_.address() + 3u; }  // deliberately unaligned
  // Each index is one slot of items_, which holds four. Items queued at the same time need
  // different indexes.
  uint32_t Item(char letter, uint32_t index) {
    const uint32_t item = items_.address() + index * sizeof(EngineWorkItem);
    InitEngineWorkItem(item, 0, GuestAddressOf<&LetterItem>(), static_cast<uint32_t>(letter));
    return item;
  }

  GuestStackScratch config_{sizeof(EngineSetupConfig)};
  GuestStackScratch size_{4};
  GuestStackScratch buffer_{kDefaultWorkSize + 4000};
  GuestStackScratch items_{4 * sizeof(EngineWorkItem)};
};

TEST_F(EngineLifecycleTest, WorkSizeAddsEveryModuleOfTheRecord) {
  // Sizes are given as differences from the default, so each case shows the cost of the words it
  // changes. Six characters less in the name length save 192 bytes, 32 per character. Four jobs
  // cost 632 + 1796 = 2428 bytes in mode 2 and 1208 + 1796 = 3004 in mode 0.
  struct Case {
    const char* what;
    EngineSetupConfig config;
    int32_t size;
  };
  // Four transfer jobs also add four named records of 449 bytes.
  const Case cases[] = {
      {"game record", GameConfig(), kDefaultWorkSize},
      {"name length 250", {0, 16, 16, 2, 16, 0, 16, 16, 250}, kDefaultWorkSize - 192},
      {"four jobs in mode 2", {2, 16, 16, 2, 16, 4, 16, 16, 256}, kDefaultWorkSize + 632 + 4 * 449},
      {"four jobs in mode 0", {0, 16, 16, 2, 16, 4, 16, 16, 256}, kDefaultWorkSize + 1208 + 4 * 449},
      {"no paired records", {0, 16, 16, 0, 16, 0, 16, 16, 256}, kDefaultWorkSize - 1754 - 8 * 521},
      {"no registry nodes", {0, 0, 16, 2, 16, 0, 0, 16, 256}, kDefaultWorkSize - 10592 - 32 * 521},
  };
  // A null record stands for the defaults and sizes the same as the game's record.
  EXPECT_EQ(WorkSize(0u), kDefaultWorkSize);
  for (const Case& c : cases) EXPECT_EQ(WorkSize(Config(c.config)), c.size) << c.what;
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineLifecycleTest, NegativeWordsAndAMissingSizeWordAreRefusedWithoutChangingAnything) {
  EngineSetupConfig config = GameConfig();
  config.plain_record_count = -1;
  EXPECT_EQ(WorkSize(Config(config)), kEngineErrorArgument);
  // The marker is still there, so a refused sizing writes nothing.
  EXPECT_EQ(*size_.as<be_u32>(), 0xDEADu);
  EXPECT_EQ(InitializeEngine(Config(config), Buffer(), kDefaultWorkSize), kEngineErrorArgument);
  EXPECT_FALSE(IsEngineInitialized());
  EXPECT_EQ(*gSharedWorkerFlag, 0u);
  EXPECT_EQ(GetEngineWorkSize(0u, GuestPtr<be_u32>()), kEngineErrorArgument);
  // A work size without a buffer has nowhere to lay the modules out.
  EXPECT_EQ(InitializeEngine(0u, 0u, kDefaultWorkSize), kEngineErrorArgument);
  EXPECT_FALSE(IsEngineInitialized());
  EXPECT_EQ(gEngineMemoryHooks->use_count, 0);
  // One report for each of the four refused calls above.
  EXPECT_EQ(ReportTexts().size(), 4u);
  // Word 0 is not a count: any value is valid.
  config = GameConfig();
  config.threading_mode = -7;
  EXPECT_EQ(WorkSize(Config(config)), kDefaultWorkSize);
}

TEST_F(EngineLifecycleTest, InitialisingLaysTheModulesOutInTheBufferAndFinalisingUndoesIt) {
  const uint32_t config = Config(PumpedConfig());
  ASSERT_EQ(InitializeEngine(config, Buffer(), kDefaultWorkSize), 0);
  EXPECT_TRUE(IsEngineInitialized());
  EXPECT_EQ(Passed(), 0u);
  EXPECT_NE((*gSharedWorkers)[4], 0u);
  EXPECT_NE(GetExtraWorkerEntry(0), 0u);
  // The answer is a status and not a truth value: 0 is what a set-up engine gives.
  EXPECT_EQ(IsRegistryReady(), 0);
  // The sum of the record's two node counts of 16. share_b is one of these shares.
  EXPECT_EQ(gRegistry->count, 32);
  EXPECT_EQ(gRegistry->share_b, 16);
  const uint32_t slice = gRegistry->root_list.slice;
  // The registry's memory has to lie wholly inside the caller's buffer, at both ends.
  EXPECT_GE(slice, Buffer());
  EXPECT_LE(slice + gRegistry->root_list.slice_size, Buffer() + kDefaultWorkSize);
  EXPECT_NE(gRecordPools->plain_pool, 0u);
  EXPECT_NE(gRecordPools->named_pool, 0u);
  EXPECT_NE(AllocFileHandleRecord(), 0u);

  // A second set-up is refused and leaves the running engine as it was, since the finalisation
  // below still succeeds.
  EXPECT_EQ(InitializeEngine(config, Buffer(), kDefaultWorkSize), kEngineErrorState);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextEngineAlreadyInitialised)});
  EXPECT_EQ(FinalizeEngine(), 0);
  EXPECT_FALSE(IsEngineInitialized());
  EXPECT_EQ(RegistryRoot(), 0u);
  EXPECT_EQ(gRecordPools->plain_flag, 0u);
  EXPECT_EQ((*gSharedWorkers)[0], 0u);
  EXPECT_EQ(FinalizeEngine(), kEngineErrorState);
  EXPECT_EQ(ReportTexts().back(), Text(kTextEngineNotInitialised));
  // After a finalisation the same record and buffer can be used again.
  ASSERT_EQ(InitializeEngine(config, Buffer(), kDefaultWorkSize), 0);
  EXPECT_EQ(gRegistry->count, 32);
}

TEST_F(EngineLifecycleTest, ASmallBufferIsRefusedAndLeavesTheEngineFinalised) {
  // One byte under the work size is already too little.
  EXPECT_EQ(InitializeEngine(Config(PumpedConfig()), Buffer(), kDefaultWorkSize - 1), kEngineErrorMemory);
  EXPECT_FALSE(IsEngineInitialized());
  EXPECT_EQ(*gSharedWorkerFlag, 0u);
  EXPECT_EQ(ReportTexts().front(), Text(kTextEngineBufferTooSmall));
  // The report carries the size given and then the size needed. Just the first report is looked at
  // here.
  EXPECT_EQ(gSeenReports.front().value1, uint32_t{kDefaultWorkSize - 1});
  EXPECT_EQ(gSeenReports.front().value2, uint32_t{kDefaultWorkSize});
}

TEST_F(EngineLifecycleTest, WithoutABufferTheHooksGiveTheWorkMemoryAndTakeItBack) {
  korvend::test::LogRecorder log;
  const int32_t uses = gEngineMemoryHooks->use_count;
  ASSERT_EQ(InitializeEngine(0u, 0u, 0u), 0);
  EXPECT_NE(*gEngineAllocatedBuffer, 0u);
  // One use for the work memory and one for each stream buffer.
  EXPECT_EQ(gEngineMemoryHooks->use_count, uses + 1 + kEngineStreamBufferCount);
  EXPECT_EQ(gRegistry->root_list.slice > *gEngineAllocatedBuffer, true);
  EXPECT_EQ(FinalizeEngine(), 0);
  EXPECT_EQ(*gEngineAllocatedBuffer, 0u);
  EXPECT_EQ(gEngineMemoryHooks->use_count, uses);
  EXPECT_EQ(log.Texts("sound", spdlog::level::info),
            (std::vector<std::string>{"Stream buffer pool: 16 buffers of 16384 bytes",
                                      "Sound engine set up: 67763 bytes of work memory, 6 workers, threaded",
                                      "Sound engine finalised"}));
}

TEST_F(EngineLifecycleTest, TheSetUpMakesTheStreamBufferPoolOutsideTheWorkBuffer) {
  const uint32_t config = Config(PumpedConfig());
  const int32_t uses = gEngineMemoryHooks->use_count;
  ASSERT_EQ(InitializeEngine(config, Buffer(), kDefaultWorkSize), 0);
  const uint32_t pool = *gStreamSystem;
  ASSERT_NE(pool, 0u);
  const StreamBufferPool& p = *GuestRecord<StreamBufferPool>(pool);
  EXPECT_EQ(p.buffer_count, 16);
  EXPECT_EQ(p.buffer_size, 16384);
  EXPECT_FLOAT_EQ(p.seconds_per_stream, 0.5f);
  EXPECT_FLOAT_EQ(p.minimum_seconds, 1.0f);
  int32_t free_buffers = 0;
  // The walk counts the buffers as it goes, and the total of 16 shows that none is in use after
  // the set-up.
  for (uint32_t b = p.free_list; b != 0u; b = GetLinkNext(b), ++free_buffers) {
    const StreamBuffer& buffer = *GuestRecord<StreamBuffer>(b);
    EXPECT_EQ(buffer.capacity, 16384u);
    EXPECT_EQ(buffer.file_offset, kFreeBufferOffset);
    // Each buffer has to end before the work buffer starts or begin after it ends, so the two
    // never overlap.
    EXPECT_TRUE(buffer.data + 16384u <= Buffer() || buffer.data >= Buffer() + kDefaultWorkSize);
    // The header lies directly in front of the data, so its mark is found by stepping back from
    // the data address.
    EXPECT_EQ(std::string(GuestRecord<char>(buffer.data - kStreamBufferHeaderSize), 4), "SBUF");
  }
  EXPECT_EQ(free_buffers, 16);
  EXPECT_EQ(gEngineMemoryHooks->use_count, uses + kEngineStreamBufferCount);

  // Queues come from the hooks too, and every buffer comes back to the pool.
  const uint32_t queue = CreateStreamQueue(pool);
  ASSERT_NE(queue, 0u);
  EXPECT_EQ(gEngineMemoryHooks->use_count, uses + kEngineStreamBufferCount + 1);
  SetStreamRate(queue, 128000.0f);
  ASSERT_EQ(StartStreamRange(queue, 0u, 0, 1 << 20), 1);
  // Takes all 16 buffers into the queue, which leaves the pool's free list empty.
  for (int i = 0; i < 16; ++i) AppendPendingBuffer(queue, AcquireReadBuffer(queue));
  EXPECT_EQ(p.free_list, 0u);
  DestroyStreamQueue(queue);
  // Destroying the queue gives back its own single use, while the buffers keep theirs until the
  // engine is finalised.
  EXPECT_EQ(gEngineMemoryHooks->use_count, uses + kEngineStreamBufferCount);
  EXPECT_EQ(Passed(), 0u);

  EXPECT_EQ(FinalizeEngine(), 0);
  EXPECT_EQ(*gStreamSystem, 0u);
  EXPECT_EQ(gEngineMemoryHooks->use_count, uses);
}

TEST_F(EngineLifecycleTest, ServicesStartTheCoreOnTheFirstUserAndStopItAfterTheLast) {
  GuestStackScratch status(4);
  const GuestPtr<be_i32> word(status.address());
  // Compared as differences, because the start count need not be 0 when the test begins.
  const int32_t starts = *gEngineCoreStartCount;
  *word = 5;
  AcquireEngineServices(word);
  // The status word was set to 5 first, so a 0 shows that the call wrote it.
  EXPECT_EQ(*word, 0);
  AcquireEngineServices(word);
  EXPECT_EQ(EngineServiceUses(), 2u);
  EXPECT_EQ(gEngineCoreUseCounts->a, 1);
  EXPECT_EQ(gEngineCoreUseCounts->b, 1);
  EXPECT_EQ(gEngineCoreUseCounts->c, 1);
  // The first user starts the core once for each of the three counts, and the second user adds
  // nothing.
  EXPECT_EQ(*gEngineCoreStartCount, starts + 3);
  ReleaseEngineServices(word);
  // One user is left after the first release, so the core stays up.
  EXPECT_EQ(gEngineCoreUseCounts->c, 1);
  ReleaseEngineServices(word);
  EXPECT_EQ(EngineServiceUses(), 0u);
  EXPECT_EQ(gEngineCoreUseCounts->a, 0);
  EXPECT_EQ(gEngineCoreUseCounts->c, 0);
  EXPECT_EQ(*gEngineCoreStartCount, starts);
}

TEST_F(EngineLifecycleTest, PumpingRunsOneItemPerWorkerAndSkipsAPassHeldElsewhere) {
  ASSERT_EQ(InitializeEngine(Config(PumpedConfig()), Buffer(), kDefaultWorkSize), 0);
  QueueWorkerItem(GetSetWorker(0), Item('a', 0));
  QueueWorkerItem(GetSetWorker(0), Item('b', 1));
  QueueWorkerItem(GetSetWorker(3), Item('d', 2));
  QueueWorkerItem(GetExtraWorkerEntry(0), Item('x', 3));
  *gSharedWorkerPumpGuard = 1u;  // another caller's pass of the shared workers
  // With the guard taken, the shared workers' pass is skipped but the extra worker still runs its
  // item. The answer is 0 all the same.
  EXPECT_EQ(PumpEngineWorkers(), 0);
  EXPECT_EQ(gRunOrder, "x");
  // A skipped pass must leave the guard as it found it, since it belongs to the other caller.
  EXPECT_EQ(*gSharedWorkerPumpGuard, 1u);
  *gSharedWorkerPumpGuard = 0u;
  EXPECT_EQ(PumpEngineWorkers(), 0);
  // Worker 0 runs just its first item and worker 3 its own, so b waits for the next pass.
  EXPECT_EQ(gRunOrder, "xad");
  EXPECT_EQ(*gSharedWorkerPumpGuard, 0u);
  EXPECT_EQ(*gExtraWorkerPumpGuard, 0u);
  PumpEngineWorkers();
  EXPECT_EQ(gRunOrder, "xadb");
}

TEST_F(EngineLifecycleTest, TransferModesFollowWordZero) {
  struct Case {
    int32_t word0;
    int32_t mode;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{0x7FFFFFFF, 0}}) {
    EngineSetupConfig config = GameConfig();
    config.threading_mode = c.word0;
    config.transfer_job_count = 3;
    const TransferJobParams params = GetTransferJobParams(Config(config));
    // Words 0, 1 and 2 carry over as the mode, and the other words tried, negative ones included,
    // fall back to 0. The job count is passed on in each case.
    EXPECT_EQ(params.mode, c.mode) << c.word0;
    EXPECT_EQ(params.count, 3);
  }
  // The six calls together raise a single report.
  EXPECT_EQ(ReportTexts().size(), 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
