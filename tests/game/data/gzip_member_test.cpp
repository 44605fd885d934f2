// Gzip members from the archive writer, with every combination of header
// fields, inflated whole and through the streaming inflater in pieces the way
// the loader hands them over (a small output buffer refilled while input is
// left).

#include "game/data/gzip_member.h"
#include "game/data/stream_inflate.h"
#include "archive_test_support.h"
#include "tools/archive_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace korvend::data {
namespace {

constexpr uint32_t kProduced = kTestRecordRegion;
constexpr uint32_t kStreamOutputSize = 4096;

class GzipMemberTest : public ArchiveTest {
 protected:
  struct Streamed {
    std::vector<uint8_t> output;
    bool active_after = false;
    int32_t failed = 0;
    uint32_t input_left = 0;  // avail_in of the guest record at the end
  };

  // Begins with the member's header alone, then hands the rest over in
  // pieces cut at `cuts` (offsets into the member, ascending).
  static Streamed Stream(const std::vector<uint8_t>& member, uint32_t header, const std::vector<uint32_t>& cuts) {
    uint32_t input = PlaceInput(member);
    uint32_t output = OutputBuffer(kStreamOutputSize);
    Streamed result;
    EXPECT_EQ(BeginStreamInflate(output, kStreamOutputSize, input, header), 0);
    EXPECT_EQ(IsStreamInflateActive(), 1);
    uint32_t from = header;
    for (size_t i = 0; i <= cuts.size(); ++i) {
      uint32_t to = i < cuts.size() ? cuts[i] : static_cast<uint32_t>(member.size());
      int32_t more = 0;
      do {
        *GuestRecord<be_u32>(kProduced) = 0xDEADBEEF;
        more = ContinueStreamInflate(kProduced, output, kStreamOutputSize, input + from, to - from);
        uint32_t produced = *GuestRecord<be_u32>(kProduced);
        EXPECT_LE(produced, kStreamOutputSize);
        std::vector<uint8_t> piece = Bytes(output, std::min(produced, kStreamOutputSize));
        result.output.insert(result.output.end(), piece.begin(), piece.end());
      } while (more == 1);
      from = to;
    }
    result.active_after = IsStreamInflateActive() != 0;
    result.failed = HasStreamInflateFailed();
    result.input_left = GuestRecord<StreamInflateState>(gStreamInflateState.address())->avail_in;
    return result;
  }

  // Cuts every `piece` bytes after the header, plus one 4 bytes before the
  // end so that the trailer arrives in two pieces.
  static std::vector<uint32_t> PieceCuts(uint32_t header, uint32_t size, uint32_t piece) {
    std::vector<uint32_t> cuts;
    for (uint32_t at = header + piece; at < size - 4; at += piece) cuts.push_back(at);
    cuts.push_back(size - 4);
    return cuts;
  }

  static int32_t InflateWhole(const std::vector<uint8_t>& member, std::vector<uint8_t>& output, size_t size) {
    uint32_t destination = OutputBuffer(size);
    int32_t result = InflateGzipMember(destination, static_cast<uint32_t>(size), PlaceInput(member),
                                       static_cast<uint32_t>(member.size()));
    output = Bytes(destination, size);
    return result;
  }
};

uint32_t ExpectedHeaderSize(const tools::GzipOptions& options) {
  uint32_t size = 10;
  if (options.flags & tools::kGzipExtra) size += 2 + static_cast<uint32_t>(options.extra.size());
  if (options.flags & tools::kGzipName) size += static_cast<uint32_t>(options.name.size()) + 1;
  if (options.flags & tools::kGzipComment) size += static_cast<uint32_t>(options.comment.size()) + 1;
  if (options.flags & tools::kGzipHeaderCrc) size += 2;
  return size;
}

TEST_F(GzipMemberTest, EveryHeaderFieldCombinationInflatesWholeAndStreamed) {
  // Small pieces take text; the 65,536-byte pieces take text and noise, so
  // that the deflate stream spans several of them.
  const std::vector<uint8_t> text = TextLikeBytes(20000, 7);
  std::vector<uint8_t> mixed = text;
  std::vector<uint8_t> noise = NoisyBytes(150000, 8);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  for (uint8_t flags = 0; flags <= tools::kGzipAllFlags; ++flags) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << int{flags});
    tools::GzipOptions options{.flags = flags};
    for (uint32_t piece : {0u, 1u, 7u, 65536u}) {
      SCOPED_TRACE(testing::Message() << "pieces of " << piece << " (0: whole)");
      const std::vector<uint8_t>& data = piece == 65536 ? mixed : text;
      std::vector<uint8_t> member = tools::BuildGzipMember(data, options);
      auto size = static_cast<uint32_t>(member.size());
      int32_t header = ParseGzipHeader(PlaceInput(member), size);
      ASSERT_EQ(header, static_cast<int32_t>(ExpectedHeaderSize(options)));
      if (piece == 0) {
        std::vector<uint8_t> whole;
        EXPECT_EQ(InflateWhole(member, whole, data.size()), Z_OK);
        EXPECT_EQ(whole, data);
        continue;
      }
      Streamed streamed = Stream(member, static_cast<uint32_t>(header), PieceCuts(header, size, piece));
      EXPECT_EQ(streamed.output, data);
      EXPECT_FALSE(streamed.active_after);
      EXPECT_EQ(streamed.failed, 0);
      EXPECT_EQ(streamed.input_left, 0u);
    }
  }
}

TEST_F(GzipMemberTest, StreamStaysActiveUntilTheWholeTrailerHasArrived) {
  std::vector<uint8_t> data = TextLikeBytes(20000, 9);
  std::vector<uint8_t> member = tools::BuildGzipMember(data);
  auto size = static_cast<uint32_t>(member.size());
  uint32_t input = PlaceInput(member);
  uint32_t output = OutputBuffer(data.size());
  ASSERT_EQ(BeginStreamInflate(output, static_cast<uint32_t>(data.size()), input, 10), 0);

  // All of the deflate stream and 3 trailer bytes: the stream ends but stays
  // open, and the input is not stepped past.
  EXPECT_EQ(ContinueStreamInflate(kProduced, 0, 0, input + 10, size - 15), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(kProduced), data.size());
  EXPECT_EQ(IsStreamInflateActive(), 1);
  const StreamInflateState& state = *GuestRecord<StreamInflateState>(gStreamInflateState.address());
  EXPECT_EQ(state.avail_in, 0u);
  EXPECT_EQ(Bytes(output, data.size()), data);

  // The next piece brings the other 5 trailer bytes and 2 bytes beyond.
  std::vector<uint8_t> tail(member.end() - 5, member.end());
  tail.insert(tail.end(), {0xAA, 0xBB});
  uint32_t tail_at = PlaceInput(tail);
  EXPECT_EQ(ContinueStreamInflate(kProduced, 0, 0, tail_at, 7), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(kProduced), 0u);
  EXPECT_EQ(IsStreamInflateActive(), 0);
  EXPECT_EQ(HasStreamInflateFailed(), 0);
  EXPECT_EQ(state.avail_in, 2u);
  EXPECT_EQ(state.next_in, 0u);
  EXPECT_EQ(state.total_out, data.size());

  // After the end nothing is touched.
  *GuestRecord<be_u32>(kProduced) = 77;
  EXPECT_EQ(ContinueStreamInflate(kProduced, output, 16, tail_at, 7), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(kProduced), 77u);
}

TEST_F(GzipMemberTest, StreamRemembersADamagedTrailer) {
  std::vector<uint8_t> data = TextLikeBytes(30000, 10);
  for (size_t damaged : {0u, 4u}) {  // CRC, length
    SCOPED_TRACE(damaged);
    std::vector<uint8_t> member = tools::BuildGzipMember(data);
    member[member.size() - 8 + damaged] ^= 0x10;
    auto size = static_cast<uint32_t>(member.size());
    Streamed streamed = Stream(member, 10, PieceCuts(10, size, 7));
    EXPECT_EQ(streamed.output, data);
    EXPECT_FALSE(streamed.active_after);
    EXPECT_EQ(streamed.failed, 1);

    std::vector<uint8_t> whole;
    EXPECT_EQ(InflateWhole(member, whole, data.size()), Z_DATA_ERROR);
  }
  // The next stream starts without the failure.
  std::vector<uint8_t> member = tools::BuildGzipMember(data);
  EXPECT_EQ(Stream(member, 10, {}).failed, 0);
}

TEST_F(GzipMemberTest, StreamRefusesBadHeadersAndRemembersCorruptData) {
  std::vector<uint8_t> member = tools::BuildGzipMember(TextLikeBytes(1000, 11), {.flags = tools::kGzipName});
  uint32_t input = PlaceInput(member);
  uint32_t output = OutputBuffer(kStreamOutputSize);
  EXPECT_EQ(BeginStreamInflate(output, kStreamOutputSize, input, 12), Z_DATA_ERROR) << "name cut off";
  EXPECT_EQ(IsStreamInflateActive(), 0);
  *GuestRecord<be_u32>(kProduced) = 5;
  EXPECT_EQ(ContinueStreamInflate(kProduced, output, kStreamOutputSize, input, 4), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(kProduced), 5u) << "nothing is touched before a stream begins";

  std::vector<uint8_t> corrupt = tools::BuildGzipMember(TextLikeBytes(1000, 11));
  corrupt[10] = 0xFF;  // reserved block type
  uint32_t corrupt_at = PlaceInput(corrupt);
  ASSERT_EQ(BeginStreamInflate(output, kStreamOutputSize, corrupt_at, 10), 0);
  EXPECT_EQ(ContinueStreamInflate(kProduced, 0, 0, corrupt_at + 10, static_cast<uint32_t>(corrupt.size() - 10)), 0);
  EXPECT_EQ(HasStreamInflateFailed(), 1);
  EXPECT_EQ(IsStreamInflateActive(), 1);
}

}  // namespace
}  // namespace korvend::data
