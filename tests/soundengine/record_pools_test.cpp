// The four record pools: their sizes, initialisation and refusals, and the
// file-handle records.

#include "soundengine/core/core_texts.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/setup/block_pool.h"
#include "tests/soundengine/engine_fixture.h"

namespace korvend::soundengine::test {
namespace {

// Exercises the record pools through their global state, which persists between calls. Each test
// therefore starts from zeroed flags and pointers, and a pool left initialised by a failing call
// cannot make the next test's first initialisation look like a repeat.
class RecordPoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    *gRecordPools = RecordPoolState{};
  }
  // Rounds the scratch address up to a multiple of 8, so an address ending in 3 becomes one ending
  // in 8. At most 7 of the 10000 bytes are lost, which still leaves room for the largest pool
  // built here, 9216 bytes.
  uint32_t Buffer() const { return (buffer_.address() + 7u) & ~7u; }
  // Builds the expected text of a report that carries a result code: the message, a colon and the
  // code's name. Refusals reported without a code are compared with plain Text() instead.
  static std::string Coded(const GuestGlobalBase& text, int32_t code) {
    return Text(text) + ": " + EngineTextAt(ResultCodeNameOf(code));
  }
  uint32_t SizeOut() const { return out_.address(); }
  int32_t SizeRead() const { return *GuestRecord<be_i32>(out_.address()); }

  GuestStackScratch buffer_{10000};
  GuestStackScratch out_{4};
};

TEST_F(RecordPoolTest, SizesFollowTheBlockPoolRule) {
  for (const int32_t count : {1, 2}) EXPECT_EQ(GetSmallRecordCount(count), 8) << count;
  for (const int32_t count : {0, -5}) EXPECT_EQ(GetSmallRecordCount(count), 0) << count;
  EXPECT_EQ(CalcBlockPoolSize(kPairedRecordSize, 2), 1506u);
  EXPECT_EQ(CalcBlockPoolSize(kSmallRecordSize, 8), 248u);
  // The total is the sum of both pools, 1506 + 248 = 1754, and the build test below uses it as the
  // exact minimum.
  EXPECT_EQ(CalcPairedRecordPoolsSize(2, 8), 1754);
  EXPECT_EQ(CalcPairedRecordPoolsSize(0, 0), 0);
  // Sixteen records of 32 bytes fill 512 of these 640 bytes, so a buffer sized from the record
  // size alone would be too small.
  EXPECT_EQ(CalcFileHandlePoolSize(16), 640);
  EXPECT_EQ(CalcFileHandlePoolSize(0), 0);
  EXPECT_EQ(CalcFileHandlePoolSize(-1), 0);
  EXPECT_EQ(GetFileHandleRecordSize(), 32);
  // Both lengths must give one size because the block size is rounded up. At 448 bytes a block, 16
  // blocks take 7168 bytes and leave 128 over.
  for (const int32_t length : {256, 250}) {
    ASSERT_EQ(CalcNamedRecordPoolSize(16, length, SizeOut()), 0);
    EXPECT_EQ(SizeRead(), 7296) << length;
  }
  ASSERT_EQ(CalcPlainRecordPoolSize(16, SizeOut()), 0);
  EXPECT_EQ(SizeRead(), 9216);
  ASSERT_EQ(CalcPlainRecordPoolSize(0, SizeOut()), 0);
  EXPECT_EQ(SizeRead(), 0);
  // The output address is optional: a null one is accepted and the call still succeeds.
  EXPECT_EQ(CalcPlainRecordPoolSize(3, 0u), 0);
  EXPECT_EQ(Passed(), 0u);
  EXPECT_EQ(CalcPlainRecordPoolSize(-1, SizeOut()), kEngineErrorArgument);
  EXPECT_EQ(CalcNamedRecordPoolSize(1, -1, SizeOut()), kEngineErrorArgument);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Coded(kTextPlainPoolBadArgument, -2),
                                                     Coded(kTextNamedPoolBadArgument, -2)}));
}

TEST_F(RecordPoolTest, PairedPoolsOfCountZeroBuildNothingButRefuseASecondInitialisation) {
  // Two zero counts are a valid request. No pool pointer is set, but the call still counts as an
  // initialisation, so a repeat is refused until shutdown.
  EXPECT_EQ(InitPairedRecordPools(0, 0, Buffer(), 0), 0);
  EXPECT_EQ(gRecordPools->paired, 0u);
  EXPECT_EQ(InitPairedRecordPools(0, 0, Buffer(), 0), kEngineErrorState);
  EXPECT_EQ(ShutdownPairedRecordPools(), 0);
  EXPECT_EQ(ShutdownPairedRecordPools(), kEngineErrorState);
  EXPECT_EQ(ReportTexts(),
            (std::vector<std::string>{Text(kTextPairedPoolsInitialised), Text(kTextPairedPoolsNotInitialised)}));
}

TEST_F(RecordPoolTest, PairedPoolsAreBuiltBackToBackOrFailWithTheFlagKept) {
  ASSERT_EQ(InitPairedRecordPools(2, 8, Buffer(), 1754), 0);
  const PairedRecordPools& pools = gRecordPools->paired_pools;
  // The pointer leads to a structure inside the global state, not to a separate allocation, so the
  // reference above stays readable after shutdown.
  EXPECT_EQ(gRecordPools->paired, gRecordPools.address() + offsetof(RecordPoolState, paired_pools));
  EXPECT_EQ(pools.first_pool, Buffer());
  // The first pool ends at offset 1506, which is not a multiple of 8, so the second starts at
  // offset 1512.
  EXPECT_EQ(pools.second_pool, (Buffer() + 1506u + 7u) & ~7u);
  EXPECT_EQ(pools.first_count, 2);
  EXPECT_EQ(pools.second_count, 8);
  const uint32_t block = AllocPoolBlock(pools.second_pool);
  EXPECT_NE(block, 0u);
  FreePoolBlock(pools.second_pool, block);
  EXPECT_EQ(ShutdownPairedRecordPools(), 0);
  EXPECT_EQ(pools.first_pool, 0u);
  EXPECT_EQ(pools.second_count, 0);

  // One byte short fails, yet the flag stays set. The next call is refused as a repeat although
  // its buffer is large enough, and a shutdown is needed before trying again.
  EXPECT_EQ(InitPairedRecordPools(2, 8, Buffer(), 1753), kEngineErrorState);
  EXPECT_EQ(gRecordPools->paired_flag, 1u);
  EXPECT_EQ(InitPairedRecordPools(2, 8, Buffer(), 1754), kEngineErrorState);
  EXPECT_EQ(ShutdownPairedRecordPools(), 0);
  EXPECT_EQ(InitPairedRecordPools(-1, 8, Buffer(), 1754), kEngineErrorState);
  EXPECT_EQ(ShutdownPairedRecordPools(), 0);
  // One zero count beside a positive one is refused, unlike the pair of zeros accepted in the
  // previous test.
  EXPECT_EQ(InitPairedRecordPools(2, 0, Buffer(), 1754), kEngineErrorState);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextPairedPoolsTooSmall),
                                                     Text(kTextPairedPoolsInitialised),
                                                     Text(kTextPairedPoolsBadCounts),
                                                     Text(kTextPairedPoolsBadCounts)}));
}

TEST_F(RecordPoolTest, TheFileHandlePoolHandsOutZeroedRecordsOnlyWhenBuilt) {
  // These functions return no result, so the outcome has to be read from the flag, the reports and
  // later allocations. A null buffer sets the flag but builds no pool: allocation yields 0 and
  // freeing changes nothing.
  InitFileHandlePool(16, 0u, 640);
  EXPECT_EQ(gRecordPools->file_handle_flag, 1u);
  EXPECT_EQ(AllocFileHandleRecord(), 0u);
  FreeFileHandleRecord(Buffer());
  ShutdownFileHandlePool();
  InitFileHandlePool(0, Buffer(), 0);
  EXPECT_EQ(gRecordPools->file_handle_flag, 1u);
  EXPECT_EQ(AllocFileHandleRecord(), 0u);
  ShutdownFileHandlePool();
  EXPECT_EQ(Passed(), 0u);

  InitFileHandlePool(16, Buffer(), 640);
  const uint32_t record = AllocFileHandleRecord();
  ASSERT_NE(record, 0u);
  // Records come out in address order, 32 bytes apart, and a freed one is handed out again before
  // an untouched one.
  EXPECT_EQ(AllocFileHandleRecord(), record + 32u);
  FreeFileHandleRecord(record);
  EXPECT_EQ(AllocFileHandleRecord(), record);
  FreeFileHandleRecord(record);
  FreeFileHandleRecord(record + 32u);
  InitFileHandlePool(16, Buffer(), 640);
  ShutdownFileHandlePool();
  ShutdownFileHandlePool();
  // A buffer one byte short leaves the flag clear here, whereas the paired pools keep theirs set
  // after the same failure.
  InitFileHandlePool(16, Buffer(), 639);
  EXPECT_EQ(gRecordPools->file_handle_flag, 0u);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextFileHandlePoolInitialised),
                                                     Text(kTextFileHandlePoolNotInitialised),
                                                     Coded(kTextFileHandlePoolTooSmall, -3)}));
}

TEST_F(RecordPoolTest, PlainAndNamedPoolsRefuseBadArgumentsRepeatsAndSmallBuffers) {
  EXPECT_EQ(InitPlainRecordPool(16, Buffer(), 9216), 0);
  EXPECT_NE(gRecordPools->plain_pool, 0u);
  EXPECT_EQ(InitPlainRecordPool(16, Buffer(), 9216), kEngineErrorState);
  EXPECT_EQ(ShutdownPlainRecordPool(), 0);
  EXPECT_EQ(ShutdownPlainRecordPool(), kEngineErrorState);
  // A null buffer with a positive count is an argument error for this pool, while the file-handle
  // pool accepts it quietly.
  EXPECT_EQ(InitPlainRecordPool(16, 0u, 9216), kEngineErrorArgument);
  // No shutdown is needed after the refusal above, because a failed initialisation leaves this
  // pool's flag clear.
  EXPECT_EQ(InitPlainRecordPool(16, Buffer(), 9215), kEngineErrorState);
  EXPECT_EQ(gRecordPools->plain_flag, 0u);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextPlainPoolInitialised),
                                                     Text(kTextPlainPoolNotInitialised),
                                                     Coded(kTextPlainPoolBadArgument, -2),
                                                     Coded(kTextPlainPoolTooSmall, -3)}));
  // Drops the plain pool's four reports so that the list at the end holds just those of the named
  // pool.
  gSeenReports.clear();

  EXPECT_EQ(InitNamedRecordPool(16, 250, Buffer(), 7296), 0);
  // The length is kept as given, 250, although the block is sized with rounding.
  EXPECT_EQ(gRecordPools->named_data_length, 250);
  EXPECT_EQ(GuestRecord<BlockPool>(gRecordPools->named_pool)->block_size, 448);
  EXPECT_EQ(InitNamedRecordPool(16, 250, Buffer(), 7296), kEngineErrorState);
  EXPECT_EQ(ShutdownNamedRecordPool(), 0);
  EXPECT_EQ(gRecordPools->named_data_length, 0);
  EXPECT_EQ(ShutdownNamedRecordPool(), kEngineErrorState);
  EXPECT_EQ(InitNamedRecordPool(16, -1, Buffer(), 7296), kEngineErrorArgument);
  EXPECT_EQ(InitNamedRecordPool(16, 256, Buffer(), 7295), kEngineErrorState);
  EXPECT_EQ(gRecordPools->named_flag, 0u);
  // A count of zero succeeds without a pool, but it still has to be shut down, and that shutdown
  // succeeds.
  EXPECT_EQ(InitNamedRecordPool(0, 256, Buffer(), 0), 0);
  EXPECT_EQ(gRecordPools->named_pool, 0u);
  EXPECT_EQ(ShutdownNamedRecordPool(), 0);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextNamedPoolInitialised),
                                                     Text(kTextNamedPoolNotInitialised),
                                                     Coded(kTextNamedPoolBadArgument, -2),
                                                     Coded(kTextNamedPoolTooSmall, -3)}));
}

}  // namespace
}  // namespace korvend::soundengine::test
