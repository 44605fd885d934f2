// The memory sample reader: region tables (row limit, loop rows, the
// whole-loop word, regions outside the data), the block-stream header's
// loop regions, the hand-over while the ring has room and the end states;
// the reader base's own slots.

#include "soundengine/sample/memory_reader.h"
#include "soundengine/sample/sample_readers.h"
#include "tests/soundengine/voice/voices_fixture.h"
#include "tools/block_stream_writer.h"
#include "tools/sample_data_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

using tools::SampleRegion;

class MemoryReaderTest : public VoicesTest {
 protected:
  void SetUp() override {
    VoicesTest::SetUp();
    const uint32_t options = Scratch(sizeof(SpanQueueOptions));
    *GuestRecord<SpanQueueOptions>(options) = SpanQueueOptions{0u, 2};
    ring_ = CreateSpanQueueWithOptions(heap_, 1, 6, options);
    count_ = Scratch(4);
  }
  // A running memory reader over `bytes` placed in guest memory.
  uint32_t Reader(const std::vector<uint8_t>& bytes) {
    data_ = Scratch(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(data_), bytes.data(), bytes.size());
    const uint32_t reader = CreateMemorySampleReader(heap_, ring_);
    MemorySampleReader& r = *GuestRecord<MemorySampleReader>(reader);
    r.data = data_;
    r.size = static_cast<uint32_t>(bytes.size());
    r.base.enable = 1;
    r.base.state = kReaderRunning;
    return reader;
  }
  static SampleReader& R(uint32_t reader) { return *GuestRecord<SampleReader>(reader); }
  void Update(uint32_t reader) { UpdateMemorySampleReader(reader, count_); }
  uint32_t Count() const { return *GuestRecord<be_u32>(count_); }
  // The spans queued for the voice, as offsets from the data, taken out.
  std::vector<std::pair<uint32_t, uint32_t>> TakeVoiceSide() {
    std::vector<std::pair<uint32_t, uint32_t>> spans;
    for (;;) {
      TakeSpan(ring_, 1, 0xFFFFFFFFu, span_);
      const EngineSpan s = *GuestRecord<EngineSpan>(span_);
      if (s.position == 0u) return spans;
      spans.emplace_back(uint32_t{s.position} - data_, uint32_t{s.length});
    }
  }
  static std::vector<uint8_t> Samples(uint32_t n) {
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
  }
  static std::vector<uint8_t> Table(std::vector<SampleRegion> regions, bool loopColumn = true) {
    uint32_t total = 0;
    for (const SampleRegion& r : regions) total += r.size;
    return tools::WriteSampleData({Samples(total), std::move(regions), loopColumn});
  }
  // A block stream with a loop from s to e (no loop when both are 0).
  static std::vector<uint8_t> Stream(uint32_t s, uint32_t e) {
    tools::BlockStreamHeader header;
    header.region_count = (s | e) != 0u ? 1 : 0;
    header.region_values = {0, s, 0, e};
    std::vector<float> samples(2000, 0.25f);
    return tools::WriteBlockStream(header, {samples});
  }

  uint32_t ring_ = 0;
  uint32_t count_ = 0;
  uint32_t data_ = 0;
};

TEST_F(MemoryReaderTest, ATableOfFiveRowsGivesThreeRegionsAndTheLastMarkedRowLoops) {
  const std::vector<uint8_t> bytes = Table({{10, true}, {20}, {30, true}, {40, true}, {50}});
  const uint32_t table = tools::SampleDataTableBytes({Samples(150), {{10}, {20}, {30}, {40}, {50}}, true});
  const uint32_t reader = Reader(bytes);
  ASSERT_EQ(ReadMemoryRegionTable(reader, count_), 1u);
  EXPECT_EQ(Count(), 3u);
  EXPECT_EQ(R(reader).regionCount, 3u);
  EXPECT_EQ(R(reader).loopFlag, 1u);
  EXPECT_EQ(R(reader).loopRegion, 2u);  // row 3 lies past the third region
  const uint32_t offsets[] = {table, table + 10, table + 30};
  const uint32_t sizes[] = {10, 20, 30};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(R(reader).regions[i].offset, offsets[i]) << i;
    EXPECT_EQ(R(reader).regions[i].size, sizes[i]) << i;
  }
}

TEST_F(MemoryReaderTest, TheLoopFlagComesFromTheLoopColumnAndTheWholeLoopWordOnlyFromAnUnmarkedTable) {
  struct Case {
    std::vector<SampleRegion> regions;
    bool loopColumn;
    int32_t wholeLoop;
    uint32_t count, loopFlag, loopRegion;
  } cases[] = {
      {{{8}, {8, true}}, false, 0, 2, 0, 0},  // one column: no loop flag
      {{{8}, {8}}, true, 0, 2, 0, 0},
      {{{8}, {8}}, true, 1, 1, 1, 0},         // a single looping region 0
      {{{8}, {8, true}}, true, 1, 2, 1, 1},   // a marked row wins
      {{{8, true}, {8}, {8, true}}, true, 0, 3, 1, 2},
  };
  for (const Case& c : cases) {
    const uint32_t reader = Reader(Table(c.regions, c.loopColumn));
    R(reader).wholeLoop = c.wholeLoop;
    ASSERT_EQ(ReadMemoryRegionTable(reader, count_), 1u);
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(R(reader).loopFlag, c.loopFlag) << c.regions.size() << " " << c.wholeLoop;
    EXPECT_EQ(R(reader).loopRegion, c.loopRegion) << c.regions.size() << " " << c.wholeLoop;
    EXPECT_EQ(R(reader).regions[0].size, 8u);
  }
}

TEST_F(MemoryReaderTest, ARegionOutsideTheDataMakesTheTableCountAsAbsentAndTheHeaderIsTried) {
  std::vector<uint8_t> bytes = Table({{16}, {16}});
  bytes.resize(bytes.size() - 1);  // the second region's last byte is missing
  const uint32_t reader = Reader(bytes);
  *GuestRecord<be_u32>(count_) = 9;
  EXPECT_EQ(ReadMemoryRegionTable(reader, count_), 0u);
  EXPECT_EQ(Count(), 0u);
  Update(reader);  // no header either: nothing handed over
  EXPECT_EQ(R(reader).tablePhase, kTableUnread);
  EXPECT_EQ(R(reader).state, kReaderRunning);
  EXPECT_TRUE(TakeVoiceSide().empty());
}

TEST_F(MemoryReaderTest, DataWithoutTableOrLoopIsOneRegionThatEndsWhenTheVoiceSideIsDrained) {
  const std::vector<uint8_t> bytes = Stream(0, 0);
  const uint32_t reader = Reader(bytes);
  Update(reader);
  EXPECT_EQ(R(reader).tablePhase, kTableSubmitting);
  EXPECT_EQ(R(reader).regionCount, 1u);
  EXPECT_EQ(R(reader).state, kReaderSubmitted);  // in the same update
  EXPECT_EQ(Count(), 0u);                         // no table was read
  EXPECT_TRUE(ReportTexts().empty());             // nor refused
  const auto spans = TakeVoiceSide();
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0], std::make_pair(0u, static_cast<uint32_t>(bytes.size())));
  Update(reader);
  EXPECT_EQ(R(reader).state, kReaderFinished);
}

TEST_F(MemoryReaderTest, AHeaderLoopHandsOverTheLeadAndTheLoopAgainAndAgainButNeverTheTail) {
  const std::vector<uint8_t> bytes = Stream(100, 400);
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  const uint32_t reader = Reader(bytes);
  Update(reader);
  EXPECT_EQ(R(reader).regionCount, 3u);
  EXPECT_EQ(R(reader).loopRegion, 1u);
  EXPECT_EQ(R(reader).regions[2].offset, 400u);
  EXPECT_EQ(R(reader).regions[2].size, n - 400u);
  std::vector<std::pair<uint32_t, uint32_t>> seen = TakeVoiceSide();
  for (int i = 0; i < 3; ++i) {
    Update(reader);
    for (auto s : TakeVoiceSide()) seen.push_back(s);
  }
  // The lead and the first loop join into one span of the voice side.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(0u, 400u));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], std::make_pair(100u, 300u)) << i;
  EXPECT_EQ(R(reader).state, kReaderRunning);
}

TEST_F(MemoryReaderTest, FourOrFewerFreeNodesHandNothingOver) {
  const uint32_t reader = Reader(Table({{8}, {8}, {8}}));
  Append(ring_, 2, 0x1000, 4);  // two nodes of another queue
  Append(ring_, 3, 0x3000, 4);
  ASSERT_EQ(CountFreeSpanNodes(ring_), 4u);
  Update(reader);
  EXPECT_EQ(R(reader).tablePhase, kTableSubmitting);
  EXPECT_EQ(R(reader).regionIndex, 0u);
  EXPECT_TRUE(TakeVoiceSide().empty());
}

TEST_F(MemoryReaderTest, ADisabledReaderGoesIdleAndTheBaseSlotsKeepToThemselves) {
  const uint32_t reader = Reader(Table({{8}}));
  R(reader).enable = 0;
  Update(reader);
  EXPECT_EQ(R(reader).state, kReaderIdle);
  EXPECT_TRUE(TakeVoiceSide().empty());
  EXPECT_EQ(CallVirtual<float>(reader, kReaderSlotBufferedTime), 0.0f);
  EXPECT_EQ(DeleteReaderIfPresent(0), 0u);
  const int32_t used = HeapUsed();
  EXPECT_EQ(DeleteSampleReader(reader, 0), reader);  // the base table, nothing freed
  EXPECT_EQ(HeapUsed(), used);
  EXPECT_NE(R(reader).table, MemorySampleReaderTable());
  const uint32_t other = Reader(Table({{8}}));
  const int32_t before = HeapUsed();
  EXPECT_EQ(DeleteReaderIfPresent(other), other);  // through its own slot 4, freed
  EXPECT_LT(HeapUsed(), before);
}

}  // namespace
}  // namespace korvend::soundengine::test
