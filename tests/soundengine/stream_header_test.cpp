// The stream header chunk through the parser and its readers: the least
// header, the refusals, the two layouts and their information blocks, the
// history rules of versions 4 and 5, and inputs cut short.

#include "soundengine/decoders/stream_header.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/block_stream_writer.h"

#include <cstring>

namespace korvend::soundengine::test {
namespace {

using tools::BlockStreamHeader;

// Builds stream header chunks as byte vectors, by hand or with the chunk writer, runs them through
// the parser or a single reader in guest memory, and checks the answer and the decoded fields.
// Place copies the bytes into one room, Parse passes that address and the exact length on, and
// Info looks at the record filled in a second room. That record is not cleared between parses of
// one test, so older values stay until overwritten. The parser answers the data offset, or zero
// when it refuses.
class StreamHeaderTest : public EngineTest {
 protected:
  StreamHeaderTest() : room_(0x800), info_room_(sizeof(StreamHeaderInfo)) {
    std::memset(GuestRecord<uint8_t>(info_room_.address()), 0x5A, sizeof(StreamHeaderInfo));
  }
  // The bytes placed to end where the room ends; answers their address.
  uint32_t Place(const std::vector<uint8_t>& bytes) {
    // A 20-byte input starts 0x7EC into the room, so a read past the given length leaves the room.
    const uint32_t at = room_.address() + 0x800 - static_cast<uint32_t>(bytes.size());
    std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }
  uint16_t Parse(const std::vector<uint8_t>& bytes) {
    return ParseStreamHeader(Place(bytes), static_cast<uint32_t>(bytes.size()), info_room_.address());
  }
  StreamHeaderInfo& Info() { return *info_room_.as<StreamHeaderInfo>(); }

  GuestStackScratch room_;
  GuestStackScratch info_room_;
};

std::vector<uint8_t> LeastHeader() {
  std::vector<uint8_t> b(20, 0);
  b[0] = 0x80;
  // The data offset is this field plus four: 16 + 4 = 20, exactly the size of the input.
  b[3] = 16;
  b[4] = 1;   // coding
  b[5] = 18;  // block bytes
  b[6] = 4;   // bits
  b[7] = 1;
  b[10] = 0x7D;  // rate 32,000
  b[15] = 99;
  b[16] = 0x01;
  b[17] = 0x2C;  // filter 300
  b[18] = 2;
  b[19] = 0x33;
  return b;
}

TEST_F(StreamHeaderTest, TheLeastHeaderParses) {
  EXPECT_EQ(Parse(LeastHeader()), 20u);
  EXPECT_EQ(Info().version, 2u);
  EXPECT_EQ(Info().flags, 0x33u);
  EXPECT_EQ(Info().coding_kind, 1u);
  EXPECT_EQ(Info().block_bytes, 18u);
  EXPECT_EQ(Info().bits_per_sample, 4u);
  EXPECT_EQ(Info().channel_count, 1u);
  EXPECT_EQ(Info().sample_rate, 32000u);
  EXPECT_EQ(Info().sample_count, 99u);
  EXPECT_EQ(Info().samples_per_block, 32u);
  EXPECT_EQ(Info().filter_frequency, 300u);
  EXPECT_EQ(Info().history_first[0], 0);
  EXPECT_EQ(Info().history_second[1], 0);
  EXPECT_EQ(Info().region_count, 0u);
  EXPECT_EQ(Info().info_id[0], 0x5Au);  // no information block: untouched
}

TEST_F(StreamHeaderTest, UnusableHeadersParseToZero) {
  std::vector<uint8_t> field15 = LeastHeader();
  field15[3] = 15;
  EXPECT_EQ(Parse(field15), 0u);
  std::vector<uint8_t> past = LeastHeader();
  past[3] = 17;  // data offset 21 past a 20-byte input
  EXPECT_EQ(Parse(past), 0u);
  std::vector<uint8_t> data_chunk = LeastHeader();
  data_chunk[1] = 1;
  EXPECT_EQ(Parse(data_chunk), 0u);
  std::vector<uint8_t> short_input = LeastHeader();
  short_input.pop_back();
  EXPECT_EQ(Parse(short_input), 0u);
}

TEST_F(StreamHeaderTest, SamplesPerBlockUseSignedBytes) {
  // Worked as (block - 2) * 8 / bits on signed bytes, with zero bits answering zero. Block 18
  // gives 128 / 4 = 32, block 1 gives -8 / 4 = -2, block 0x90 is -112 and gives -912 / 4 = -228,
  // and bits 0xFC is -4 and gives 128 / -4 = -32. Negative results are stored as unsigned words.
  const struct { uint8_t block_bytes, bits; uint32_t expected; } cases[] = {
      {18, 4, 32}, {9, 4, 14}, {18, 0, 0}, {1, 4, 0xFFFFFFFEu}, {0x90, 4, 0xFFFFFF1Cu}, {18, 0xFC, 0xFFFFFFE0u}};
  for (const auto& c : cases) {
    std::vector<uint8_t> b = LeastHeader();
    b[5] = c.block_bytes;
    b[6] = c.bits;
    ASSERT_EQ(Parse(b), 20u);
    EXPECT_EQ(Info().samples_per_block, c.expected) << int{c.block_bytes} << "/" << int{c.bits};
  }
}

TEST_F(StreamHeaderTest, TheInformationBlockFollowsTheRegionCount) {
  BlockStreamHeader h;
  h.region_kind = 7;
  h.region_values = {1, 2, 3, 0xFFFFFFFF};
  h.region_lead = -5;
  h.info_word = 0x11223344;
  h.info_id[0] = 'I';
  h.info_values = {10, 20, 30};
  const std::vector<uint8_t> with_region = tools::WriteStreamHeaderChunk(h);
  // 20 fixed bytes, 2 of region lead, 2 of region count, a 20-byte region record and a 32-byte
  // information block make 76, so the block starts at 44.
  ASSERT_EQ(with_region.size(), 76u);
  EXPECT_EQ(with_region[44], 'A');
  EXPECT_EQ(Parse(with_region), 76u);
  EXPECT_EQ(Info().region_lead, -5);
  EXPECT_EQ(Info().region_count, 1u);
  EXPECT_EQ(Info().region_kind, 7u);
  EXPECT_EQ(Info().region_values[3], 0xFFFFFFFFu);
  EXPECT_EQ(Info().info_id[0], 'I');
  EXPECT_EQ(Info().info_values[0], 10u);
  EXPECT_EQ(Info().info_values[2], 30u);

  h.region_count = 0;
  const std::vector<uint8_t> without = tools::WriteStreamHeaderChunk(h);
  EXPECT_EQ(without[24], 'A');
  std::vector<uint8_t> padded = without;
  padded.resize(60, 0);  // the reader needs 60 bytes whatever the layout
  padded[3] = 56;
  // The first parse left 10 here; clearing it makes the check below prove a fresh read.
  Info().info_values[0] = 0;
  EXPECT_EQ(Parse(padded), 60u);
  EXPECT_EQ(Info().region_count, 0u);
  EXPECT_EQ(Info().info_values[0], 10u);
}

TEST_F(StreamHeaderTest, VersionFourPutsTheHistoryFirst) {
  BlockStreamHeader h;
  h.version = 4;
  h.channels = 2;
  h.history = {{100, -100}, {200, -200}};
  h.region_lead = 9;
  h.info_values = {4, 5, 6};
  const std::vector<uint8_t> b = tools::WriteStreamHeaderChunk(h);
  // The region lead moves from 20 to 32, and the two 4-byte history pairs account for 8 of those
  // bytes. Index 33 is the low byte of the big-endian value.
  EXPECT_EQ(b[32 + 1], 9u);  // region lead at 32
  EXPECT_EQ(b[35], 1u);      // region count at 34
  EXPECT_EQ(b[56], 'A');
  EXPECT_EQ(Parse(b), b.size());
  EXPECT_EQ(Info().history_first[0], 100);
  EXPECT_EQ(Info().history_second[0], -100);
  EXPECT_EQ(Info().history_first[1], 200);
  EXPECT_EQ(Info().region_lead, 9);
  EXPECT_EQ(Info().info_values[1], 5u);

  h.channels = 3;
  h.history.push_back({300, -300});
  const std::vector<uint8_t> three = tools::WriteStreamHeaderChunk(h);
  EXPECT_EQ(three[60], 'A');  // 56 + 4 bytes of the third pair
  EXPECT_EQ(Parse(three), three.size());
  EXPECT_EQ(Info().history_second[2], -300);
  EXPECT_EQ(Info().info_values[2], 6u);
}

TEST_F(StreamHeaderTest, VersionFiveReadsHistoryOverTheStandardLayout) {
  BlockStreamHeader h;
  h.version = 5;
  h.region_kind = 0x1234;
  h.region_values = {0xAAAABBBB, 0, 0, 0};
  // Still 76 bytes, as without history: the chunk has no room of its own for the pairs, so the
  // parser takes them from bytes that the region record also uses.
  ASSERT_EQ(Parse(tools::WriteStreamHeaderChunk(h)), 76u);
  // Pairs at 24..31: the region record's unread word, its kind and the first value.
  EXPECT_EQ(Info().history_first[0], 0);
  EXPECT_EQ(Info().history_second[0], 0x1234);
  EXPECT_EQ(static_cast<uint16_t>(Info().history_first[1]), 0xAAAAu);
  EXPECT_EQ(Info().region_kind, 0x1234u);
}

TEST_F(StreamHeaderTest, ReadersRefuseWrongTagsCountsAndShortInputs) {
  BlockStreamHeader h;
  h.info_values = {1, 2, 3};
  std::vector<uint8_t> b = tools::WriteStreamHeaderChunk(h);
  b[47] = 0x45;
  const uint32_t at = Place(b);
  GuestStackScratch out(64);
  const uint32_t o = out.address();
  std::memset(GuestRecord<uint8_t>(o), 0x77, 64);
  // A wrong tag answers -2. The 0x77 fill shows what was touched: the first output is cleared, the
  // one at o + 8 is not.
  EXPECT_EQ(ReadStreamInfoBlock(at, 76, o, o + 8, o + 24, o + 28), -2);
  EXPECT_EQ(GuestRecord<uint8_t>(o)[8], 0x77u);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(o)}, 0u);
  b[47] = 0x46;
  // Cut inside the block: 60 bytes pass the header test but the block ends at 76.
  std::vector<uint8_t> cut(b.begin(), b.begin() + 60);
  // Keeps the data offset at 56 + 4 = 60, the input's length, so that the block's end is what
  // causes the refusal.
  cut[3] = 56;
  const uint32_t cut_at = Place(cut);
  EXPECT_EQ(ReadStreamInfoBlock(cut_at, 60, o, o + 8, o + 24, o + 28), -1);
  EXPECT_EQ(GuestRecord<uint8_t>(o)[8], 0x77u);

  std::vector<uint8_t> regions = tools::WriteStreamHeaderChunk(h);
  // Sets the low byte of the region count. Two regions are refused, yet the count itself is still
  // written out.
  regions[23] = 2;
  EXPECT_EQ(ReadStreamRegion(Place(regions), 76, o, o + 4, o + 8, o + 12), -2);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u16>(o + 4)}, 2u);
  EXPECT_EQ(ReadStreamRegion(Place(regions), 47, o, o + 4, o + 8, o + 12), -1);
  EXPECT_EQ(ReadStreamVersion(Place(regions), 19, o, o + 1), -1);
  EXPECT_EQ(ReadStreamHeaderBasics(Place(regions), 15, o, o, o, o, o, o, o, o), -1);
}

TEST_F(StreamHeaderTest, NineChannelsOfVersionFourDoNotFit) {
  BlockStreamHeader h;
  h.version = 4;
  h.channels = 9;
  EXPECT_EQ(Parse(tools::WriteStreamHeaderChunk(h)), 0u);
  h.channels = 8;
  EXPECT_NE(Parse(tools::WriteStreamHeaderChunk(h)), 0u);
  // The same nine channels pass in version 3, so the limit of eight belongs to the version 4
  // history.
  h.version = 3;
  h.channels = 9;
  EXPECT_NE(Parse(tools::WriteStreamHeaderChunk(h)), 0u);
}

TEST_F(StreamHeaderTest, DataChunkLengthsAreSignedSixteenBit) {
  GuestStackScratch out(4);
  std::vector<uint8_t> chunk(16, 0);
  chunk[0] = 0x80;
  chunk[1] = 0x01;
  chunk[2] = 0x01;
  EXPECT_EQ(ReadDataChunkLength(Place(chunk), 16, out.address()), 0);
  EXPECT_EQ(uint32_t{*out.as<be_u32>()}, 0x104u);
  // 0x7FFC + 4 = 0x8000, which is negative as a signed 16-bit value and widens to 0xFFFF8000.
  chunk[2] = 0x7F;
  chunk[3] = 0xFC;
  EXPECT_EQ(ReadDataChunkLength(Place(chunk), 16, out.address()), 0);
  EXPECT_EQ(uint32_t{*out.as<be_u32>()}, 0xFFFF8000u);
  chunk[1] = 0x00;
  EXPECT_EQ(ReadDataChunkLength(Place(chunk), 16, out.address()), -2);
  EXPECT_EQ(ReadDataChunkLength(Place(chunk), 15, out.address()), -1);
  // The word last held 0xFFFF8000, so zero shows that a refusal leaves no stale length behind.
  EXPECT_EQ(uint32_t{*out.as<be_u32>()}, 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
