// Backward LZ decompression over token streams and files from the writer:
// literal order, overlapping matches, the length ladder's boundaries, an
// in-place round trip, the in-place guard and malformed streams.

#include "soundengine/decoders/backward_lz.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/backward_lz_writer.h"

#include <cstring>
#include <random>

namespace korvend::soundengine::test {
namespace {

using tools::LzToken;

// Room for the largest output, 0x10000 bytes, with 0x4000 to spare. Tests with a separate output
// place it at 0x8000, which leaves 0xC000 for it.
constexpr uint32_t kRoom = 0x14000;

// Holds one guest buffer for input and output, plus the work memory the decompressor asks for.
class BackwardLzTest : public EngineTest {
 protected:
  BackwardLzTest() : room_(kRoom), scratch_(kLzScratchBytes) {}
  // Decompresses `file` in place at the start of the room; the output or an
  // empty vector on failure.
  std::vector<uint8_t> Expand(const std::vector<uint8_t>& file) {
    const uint32_t at = room_.address();
    // The fill makes sure that output left unwritten can't pass for decoded data.
    std::memset(GuestRecord<uint8_t>(at), 0xCC, kRoom);
    std::memcpy(GuestRecord<uint8_t>(at), file.data(), file.size());
    GuestStackScratch size(4);
    const int32_t total = GetDecompressedSize(at, static_cast<uint32_t>(file.size()), size.address());
    if (total < 0 || static_cast<uint32_t>(total) > kRoom) return {};
    // Input and output share one address. Output is written from its end downwards, so this works
    // only while the writer stays above the input still to be read.
    const uint32_t n = DecompressSoundFileInPlace(scratch_.address(), at, static_cast<uint32_t>(file.size()), at,
                                                  static_cast<uint32_t>(total));
    if (n == 0u) return {};
    EXPECT_EQ(n, static_cast<uint32_t>(total));
    return std::vector<uint8_t>(GuestRecord<uint8_t>(at), GuestRecord<uint8_t>(at) + n);
  }
  // The stream part (past the 256 stored bytes) of `tokens` over `length`
  // bytes, decoded into a separate buffer.
  std::vector<uint8_t> Tokens(const std::vector<LzToken>& tokens, uint32_t length) {
    const std::vector<uint8_t> file = tools::WriteBackwardLzTokens(tokens, length);
    const uint32_t in = room_.address();
    const uint32_t out = room_.address() + 0x8000;
    std::memcpy(GuestRecord<uint8_t>(in), file.data(), file.size());
    // The decoder answers the number of bytes written. Anything but the full length counts as
    // failure and gives an empty vector.
    if (DecodeBackwardLz(in, static_cast<uint32_t>(file.size()) - kLzStoredBytes, out, length) != length) return {};
    return std::vector<uint8_t>(GuestRecord<uint8_t>(out), GuestRecord<uint8_t>(out) + length);
  }

  GuestStackScratch room_;
  GuestStackScratch scratch_;
};

LzToken Literal(uint8_t byte) { return {false, byte, 0, 0}; }
// A distance of 0 reaches three bytes up from the byte being written, the nearest a match can copy
// from in these streams.
LzToken Match(uint32_t distance, uint32_t length) { return {true, 0, distance, length}; }

TEST_F(BackwardLzTest, LiteralsFillTheOutputFromItsEnd) {
  EXPECT_EQ(Tokens({Literal('a'), Literal('b'), Literal('c')}, 3), (std::vector<uint8_t>{'c', 'b', 'a'}));
}

TEST_F(BackwardLzTest, MatchesCopyFromAboveAndMayOverlap) {
  // In writing order, from the end down, the output is a, b, c and then a, b, c, a, b. The match
  // is longer than the three bytes before it, so its last two come from bytes it wrote itself;
  // copying has to go byte by byte.
  EXPECT_EQ(Tokens({Literal('a'), Literal('b'), Literal('c'), Match(0, 5)}, 8),
            (std::vector<uint8_t>{'b', 'a', 'c', 'b', 'a', 'c', 'b', 'a'}));
}

TEST_F(BackwardLzTest, LengthsCrossTheLadderAtItsBoundaries) {
  // The pairs 5 and 6, 12 and 13, 43 and 44, 298 and 299, 553 and 554 lie on either side of a step
  // in the length coding. The last steps are 255 apart.
  for (uint32_t length : {3u, 5u, 6u, 12u, 13u, 43u, 44u, 298u, 299u, 553u, 554u}) {
    const std::vector<uint8_t> out = Tokens({Literal('x'), Literal('y'), Literal('z'), Match(0, length)}, length + 3);
    ASSERT_EQ(out.size(), length + 3u) << length;
    // Read from the end, the output must repeat xyz throughout. A length wrong by even one would
    // spoil the size or the pattern.
    for (uint32_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[out.size() - 1 - i], "xyz"[i % 3]) << length << " " << i;
  }
}

TEST_F(BackwardLzTest, MixedDataRoundTripsInItsOwnBuffer) {
  std::vector<uint8_t> data;
  // A fixed seed gives the same data on every run.
  std::mt19937 random(3);
  const char* words[] = {"sound ", "bank ", "wave ", "template ", "\x00\x01\x02\x03", "loop "};
  while (data.size() < 0x10000) {
    const uint32_t pick = random() % 10;
    // Word 4 starts with a zero byte, so strlen answers 0 and its four bytes are added by hand.
    if (pick < 6) data.insert(data.end(), words[pick], words[pick] + std::strlen(words[pick]) + (pick == 4 ? 4 : 0));
    else if (pick < 8) data.insert(data.end(), 1 + random() % 40, static_cast<uint8_t>(random()));
    else data.push_back(static_cast<uint8_t>(random()));
  }
  // The last piece may run past the target size, so the excess is cut off.
  data.resize(0x10000);
  const std::vector<uint8_t> file = tools::CompressBackwardLz(data);
  EXPECT_LT(file.size(), data.size());
  EXPECT_EQ(Expand(file), data);
}

TEST_F(BackwardLzTest, TheInPlaceGuardRefusesToOverwriteUnreadInput) {
  std::vector<uint8_t> noise(0x4000);
  std::mt19937 random(5);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
  const std::vector<uint8_t> file = tools::CompressBackwardLz(noise);
  // At nine bits a byte, 0x4000 bytes of noise need about 0x4800. The packed stream is longer than
  // its output, so decoding in place would write over input not yet read.
  EXPECT_GT(file.size(), noise.size());  // literals only: nine bits a byte
  EXPECT_TRUE(Expand(file).empty());
  // The same file decodes into a buffer of its own.
  const uint32_t in = room_.address();
  const uint32_t out = room_.address() + 0x8000;
  std::memcpy(GuestRecord<uint8_t>(in), file.data(), file.size());
  // The guard looks at overlap and not at the file: with the output at 0x8000 the same bytes
  // decode in full.
  EXPECT_EQ(DecompressSoundFileInPlace(scratch_.address(), in, static_cast<uint32_t>(file.size()), out, 0x4000), 0x4000u);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(out), noise.data(), noise.size()), 0);
}

TEST_F(BackwardLzTest, MalformedStreamsEndWithZero) {
  const uint32_t in = room_.address();
  const uint32_t out = room_.address() + 0x8000;
  const struct {
    const char* what;
    std::vector<LzToken> tokens;
    uint32_t length;
  } cases[] = {
      {"a match before any output reaches past the end", {Match(0, 3)}, 8},
      {"a far match reaches past the end", {Literal(1), Literal(2), Literal(3), Match(100, 3)}, 8},
      {"a match longer than the output left", {Literal(1), Literal(2), Literal(3), Match(0, 6)}, 8},
      {"the input runs out", {Literal(1)}, 4000},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> file = tools::WriteBackwardLzTokens(c.tokens, c.length);
    std::memset(GuestRecord<uint8_t>(in), 0, 0x8000);
    // The file is placed to end at 0x4000 with zeros around it, so reads outside it meet known
    // bytes.
    std::memcpy(GuestRecord<uint8_t>(in + 0x4000 - file.size()), file.data(), file.size());
    // Output grows downwards, so an overrun would land just below its start. These 16 bytes must
    // survive each failure.
    std::memset(GuestRecord<uint8_t>(out - 16), 0xAB, 16);
    const uint32_t start = in + 0x4000 - static_cast<uint32_t>(file.size());
    // The start moves up 12 and the length drops by 12, so the input still ends where the stored
    // bytes begin.
    EXPECT_EQ(DecodeBackwardLz(start + 12, static_cast<uint32_t>(file.size()) - 12 - kLzStoredBytes, out, c.length), 0u) << c.what;
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(GuestRecord<uint8_t>(out - 16)[i], 0xABu) << c.what;
  }
  EXPECT_EQ(DecodeBackwardLz(in, 16, out, 0), 0u);
  // 255 is one byte short of the 256 stored bytes that a file must hold.
  EXPECT_EQ(DecompressSoundFileInPlace(scratch_.address(), in, 255, out, 300), 0u);
  GuestStackScratch size(4);
  // The size is read from the first 12 bytes, so 11 are too few.
  EXPECT_EQ(GetDecompressedSize(in, 11, size.address()), -1);
  // The last four bytes are 0x7FFFFFFF in little-endian order, the largest int32_t. Adding the
  // stored bytes to it would overflow, so the size is refused.
  const uint8_t huge[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  std::memcpy(GuestRecord<uint8_t>(in), huge, 12);
  EXPECT_EQ(GetDecompressedSize(in, 12, size.address()), -1);
  // The failure is written to the size word too, not just returned.
  EXPECT_EQ(int32_t{*size.as<be_i32>()}, -1);
}

}  // namespace
}  // namespace korvend::soundengine::test
