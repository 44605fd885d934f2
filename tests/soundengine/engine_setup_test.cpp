// Block pools, the three core use counts, the memory hooks and the atomic
// exchange.

#include "soundengine/core/engine_lock.h"
#include "soundengine/setup/block_pool.h"
#include "soundengine/setup/memory_hooks.h"
#include "soundengine/setup/start_counts.h"
#include "tests/soundengine/engine_fixture.h"

#include <cstring>

namespace korvend::soundengine::test {
namespace {

// Checks the parts the engine sets up before it runs: block pools carved out of a caller's slice,
// use counts that start and stop the core, hooks that supply work memory, and an atomic exchange.
// The pool tests compute addresses by hand and compare them with the pool record, then allocate
// and free blocks. The hook tests plug two recording functions into a hooks record and compare the
// calls they saw. Refused operations are recognised by their reports and by counts that stay put.
uint32_t gHookBlock = 0;
std::vector<uint32_t> gHookCalls;
// Appends its arguments to one flat list shared with the release hook, so the order of calls can
// be checked as well as the values. The address it returns is whatever the test put into
// gHookBlock.
uint32_t HookAllocate(uint32_t context, uint32_t size) {
  gHookCalls.insert(gHookCalls.end(), {context, size});
  return gHookBlock;
}
void HookRelease(uint32_t context, uint32_t address) { gHookCalls.insert(gHookCalls.end(), {context, address}); }

constexpr GuestFunctionDef kHookFunctions[] = {GUEST_FUNCTION(HookAllocate), GUEST_FUNCTION(HookRelease)};

class EngineSetupTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kHookFunctions); }
};

class BlockPoolTest : public EngineSetupTest {
 protected:
  // The 8 spare bytes absorb the rounding up in Slice(), which can skip up to 7.
  BlockPoolTest() : slice_(kSliceBytes + 8) {}
  // A slice at an 8-byte boundary plus `offset`.
  uint32_t Slice(uint32_t offset) const { return ((slice_.address() + 7u) & ~7u) + offset; }
  static BlockPool& Pool(uint32_t pool) { return *GuestRecord<BlockPool>(pool); }

  // The size of a pool with three 20-byte blocks, plus 4 for the start that lies off the boundary.
  static constexpr uint32_t kSliceBytes = 187 + 4;
  GuestStackScratch slice_;
};

TEST_F(BlockPoolTest, ThreeBlocksOfTwentyBytesFitTheirSizeFromEitherStart) {
  // The size has to include room for alignment: with the offset of 4 the pool begins 4 bytes into
  // its slice and must still end within 187 bytes.
  EXPECT_EQ(CalcBlockPoolSize(20, 3), 187u);
  for (const uint32_t offset : {0u, 4u}) {
    const uint32_t slice = Slice(offset);
    const uint32_t pool = InitBlockPool(20, 3, slice, CalcBlockPoolSize(20, 3));
    EXPECT_EQ(pool, (slice + 7u) & ~7u) << offset;
    // 20 is rounded up to a multiple of 8.
    EXPECT_EQ(Pool(pool).block_size, 24);
    EXPECT_EQ(Pool(pool).blocks, pool + kBlockPoolHeaderArea);
    // There is one flag byte per block, so the flags end at flags + 3.
    EXPECT_LE(Pool(pool).flags + 3, slice + 187) << offset;
    // As the pool itself is aligned to 8, this comes to pool + 32.
    EXPECT_EQ(Pool(pool).lock, (pool + 28 + 7u) & ~7u);
    const uint32_t first = AllocPoolBlock(pool);
    EXPECT_EQ(AllocPoolBlock(pool), first + 24);
    // Two blocks are still taken, so each of the two rounds adds one report.
    DestroyBlockPool(pool);
  }
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextPoolBlocksInUse), Text(kTextPoolBlocksInUse)}));
}

TEST_F(BlockPoolTest, TheLowestFreeBlockComesBackZeroedAndAFullPoolGivesNone) {
  const uint32_t pool = InitBlockPool(20, 3, Slice(0), 187);
  // A braced list is evaluated from left to right, so blocks[i] is the pool's block number i.
  const uint32_t blocks[] = {AllocPoolBlock(pool), AllocPoolBlock(pool), AllocPoolBlock(pool)};
  EXPECT_EQ(AllocPoolBlock(pool), 0u);
  EXPECT_EQ(Pool(pool).used_count, 3);
  std::memset(GuestRecord<uint8_t>(blocks[1]), 0x5A, 24);
  FreePoolBlock(pool, blocks[1]);
  // The index is valid but its block is free: the answer is 0, without a report.
  EXPECT_EQ(GetPoolBlockAt(pool, 1), 0u);
  EXPECT_EQ(GetPoolBlockAt(pool, 2), blocks[2]);
  // Dirtied again after the free, so the zeros found below must come from the allocation.
  std::memset(GuestRecord<uint8_t>(blocks[1]), 0x5A, 24);
  EXPECT_EQ(AllocPoolBlock(pool), blocks[1]);
  for (uint32_t i = 0; i < 24; ++i) EXPECT_EQ(GuestRecord<uint8_t>(blocks[1])[i], 0u);
  // The peak keeps the highest use seen and did not move when block 1 was freed and taken again.
  EXPECT_EQ(Pool(pool).peak_count, 3);
  for (const uint32_t block : blocks) FreePoolBlock(pool, block);
  EXPECT_EQ(Pool(pool).used_count, 0);
  DestroyBlockPool(pool);
  EXPECT_EQ(Pool(pool).lock, 0u);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(BlockPoolTest, BadIndexesFreeBlocksAndForeignPointersAreRefused) {
  const uint32_t pool = InitBlockPool(20, 3, Slice(0), 187);
  const uint32_t block = AllocPoolBlock(pool);
  EXPECT_EQ(GetPoolBlockAt(pool, 3), 0u);
  EXPECT_EQ(GetPoolBlockAt(pool, -1), 0u);
  // Blocks are 24 bytes apart, so block + 24 is the second one, never taken, and block + 72 is the
  // first address past the third. All four calls give the same report.
  FreePoolBlock(pool, block + 24);  // free
  FreePoolBlock(pool, block + 4);   // inside a block
  FreePoolBlock(pool, block - 8);   // before the blocks
  FreePoolBlock(pool, block + 72);  // behind them
  // The refused frees must not lower the count or release the one block really in use.
  EXPECT_EQ(Pool(pool).used_count, 1);
  EXPECT_EQ(GetPoolBlockAt(pool, 0), block);
  const std::string bad_index = Text(kTextPoolBadIndex) + Text(kTextCodeSeparator) + "invalid or missing argument";
  const std::string not_in_use = Text(kTextPoolBlockNotInUse);
  EXPECT_EQ(ReportTexts(),
            (std::vector<std::string>{bad_index, bad_index, not_in_use, not_in_use, not_in_use, not_in_use}));
  FreePoolBlock(pool, block);
  DestroyBlockPool(pool);
}

TEST_F(EngineSetupTest, EachUseCountStartsTheCoreOnceAndStopsItAtItsLastRelease) {
  GuestStackScratch result(4);
  auto& word = *result.as<be_i32>();
  // A value other than 0, so that the 0 read afterwards must have been written by the call.
  word = 5;
  AcquireEngineCoreA(GuestPtr<be_i32>(result.address()));
  EXPECT_EQ(word, 0);
  AcquireEngineCoreA(GuestPtr<be_i32>(result.address()));
  AcquireEngineCoreC(GuestPtr<be_i32>(result.address()));
  // Two acquires of A start the core once and C starts it once more, which makes 2 and not 3.
  EXPECT_EQ(*gEngineCoreStartCount, 2);
  *gEngineStatusWord = 9;
  // A is still held once, so neither the start count nor the status word may change yet.
  ReleaseEngineCoreA(GuestPtr<be_i32>(result.address()));
  EXPECT_EQ(*gEngineCoreStartCount, 2);
  EXPECT_EQ(*gEngineStatusWord, 9);
  ReleaseEngineCoreA(GuestPtr<be_i32>(result.address()));
  // The last release of A clears the status word, while the lock stays because C still holds the
  // core.
  EXPECT_EQ(*gEngineStatusWord, 0);
  EXPECT_NE(*gEngineLock, 0u);
  ReleaseEngineCoreC(GuestPtr<be_i32>(result.address()));
  EXPECT_EQ(*gEngineCoreStartCount, 0);
  EXPECT_EQ(*gEngineLock, 0u);
  EXPECT_EQ(gEngineCoreUseCounts->a, 0);
}

TEST_F(EngineSetupTest, MemoryHooksCountEveryAskAndReportMissingFunctions) {
  GuestStackScratch record(sizeof(EngineMemoryHooks));
  EngineMemoryHooks& hooks = *record.as<EngineMemoryHooks>();
  hooks = EngineMemoryHooks{};
  EXPECT_EQ(AllocEngineWorkMemory(record.address(), 4096), 0u);
  // The ask is counted although no function is set and no memory was given.
  EXPECT_EQ(hooks.use_count, 1);
  FreeEngineWorkMemory(record.address(), 0x1000);
  // Without a release function the count is not lowered either.
  EXPECT_EQ(hooks.use_count, 1);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextNoAllocHook), Text(kTextNoReleaseHook)}));

  // Each function is followed by its own context value, and the use count comes last. The
  // different contexts 11 and 22 show that each hook gets its own.
  hooks = EngineMemoryHooks{GuestAddressOf<&HookAllocate>(), 11, GuestAddressOf<&HookRelease>(), 22, 0};
  gHookBlock = 0x1234000;
  gHookCalls.clear();
  EXPECT_EQ(AllocEngineWorkMemory(record.address(), 4096), 0x1234000u);
  FreeEngineWorkMemory(record.address(), 0x1234000);
  EXPECT_EQ(hooks.use_count, 0);
  EXPECT_EQ(gHookCalls, (std::vector<uint32_t>{11, 4096, 22, 0x1234000}));
}

TEST_F(EngineSetupTest, TheGameHooksTakeWorkMemoryFromHeapFour) {
  const uint32_t hooks = gEngineMemoryHooks.address();
  const uint32_t block = AllocEngineWorkMemory(hooks, 4096);
  ASSERT_NE(block, 0u);
  // Work memory must come back aligned to 128 bytes.
  EXPECT_EQ(block % 128, 0u);
  std::memset(GuestRecord<uint8_t>(block), 0x33, 4096);
  FreeEngineWorkMemory(hooks, block);
  EXPECT_EQ(gEngineMemoryHooks->use_count, 0);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineSetupTest, AtomicExchangeWordAnswersThePreviousValue) {
  GuestStackScratch word(4);
  *word.as<be_u32>() = 7;
  EXPECT_EQ(AtomicExchangeWord(word.address(), 1), 7u);
  EXPECT_EQ(*word.as<be_u32>(), 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
