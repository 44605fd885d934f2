// The bit reader over a byte ring, Layer II frame parsing and granule
// decoding: chunk changes and the end of the data, the sync search, the
// refused headers, allocation and scale factor patterns, protected frames,
// the sample code reads and the grouped codes.

#include "soundengine/decoders/layer2/bit_reader.h"
#include "soundengine/decoders/layer2/decoder_instance.h"
#include "soundengine/decoders/layer2/frame.h"
#include "soundengine/decoders/layer2/granule.h"
#include "soundengine/decoders/layer2/layer2_decoder.h"
#include "tests/soundengine/decoders/layer2_fixture.h"

namespace korvend::soundengine::test {
namespace {

// Bytes put into the input ring pass through a bit reader, which fetches them in chunks and counts
// the bits it hands out; on top of it a decoder finds the sync, parses the header, allocations and
// scale factors, and then decodes the frame in granules of 96 samples. The reader tests set up
// chunk borders by hand, while the frame tests feed whole frames or call single stages on prepared
// decoder state. Exact bit counts show that a stage read neither too much nor too little. Tests
// that loop over cases on one reader must drain the ring and reset the reader first, or leftover
// bits would precede the new ones.
class BitReaderTest : public Layer2Test {
 protected:
  uint32_t Create() { return CreateDecoderBitReader(input_view_, area_.address(), kDecoderBitReaderReservation); }
  // Makes the reader hold the ring's first `bytes` bytes as its chunk.
  void HoldChunk(uint32_t reader, uint32_t bytes) {
    // The span is acquired but not committed, so the bytes still belong to the ring's readable
    // side. The fields are then set as if the reader had fetched this chunk itself, which lets a
    // test place the chunk's end where it wants.
    AcquireRingSpan(input_, kRingSideReadable, bytes, span_.address());
    DecoderBitReader& r = *GuestRecord<DecoderBitReader>(reader);
    r.chunk_data = GuestRecord<EngineSpan>(span_.address())->position;
    r.chunk_size = static_cast<int32_t>(bytes);
    r.chunk_left = static_cast<int32_t>(bytes);
    r.chunk_next = r.chunk_data;
  }
  GuestStackScratch area_{kDecoderBitReaderReservation + 8};
};

TEST_F(BitReaderTest, CreationNeedsTheReservationAndAlignsTheReader) {
  // Setting the lowest bit guarantees a misaligned start, so the rounding up to 8 shows: an
  // address ending in hex 09 becomes one ending in 10.
  const uint32_t odd = (area_.address() + 8u) | 1u;
  EXPECT_EQ(CreateDecoderBitReader(input_view_, odd, kDecoderBitReaderReservation - 1), 0u);
  const uint32_t reader = CreateDecoderBitReader(input_view_, odd, kDecoderBitReaderReservation);
  EXPECT_EQ(reader, (odd + 7u) & ~7u);
  const DecoderBitReader& r = *GuestRecord<DecoderBitReader>(reader);
  EXPECT_EQ(r.valid, 1u);
  EXPECT_EQ(r.capacity, static_cast<int32_t>(kInputBytes));
  // The request equals the quarter of the ring size that the fixture passes when it creates the
  // input ring.
  EXPECT_EQ(r.chunk_request, static_cast<int32_t>(kInputBytes / 4));
}

TEST_F(BitReaderTest, AChunksTailGoesBackToTheSourceAndTheNextChunkStartsWithIt) {
  std::vector<uint8_t> bytes(102);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
  Put(input_, bytes);
  const uint32_t reader = Create();
  EXPECT_EQ(ReadDecoderBits(reader, 0), 0u);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(reader)->consumed, 0);
  // Two bytes cannot fill the window, so they go back and a new chunk of all 102 bytes begins with
  // them. Four bytes are then loaded, leaving 98; of their 32 bits, 12 are answered and 20 stay.
  // The bytes A0 A1 A2 A3 thus split into A0A and 1A2A3, with nothing lost or repeated at the
  // border.
  HoldChunk(reader, 2);
  EXPECT_EQ(ReadDecoderBits(reader, 12), 0xA0Au);
  const DecoderBitReader& r = *GuestRecord<DecoderBitReader>(reader);
  EXPECT_EQ(r.chunk_size, 102);
  EXPECT_EQ(r.chunk_left, 98);
  EXPECT_EQ(r.avail, 20);
  EXPECT_EQ(ReadDecoderBits(reader, 20), 0x1A2A3u);
}

TEST_F(BitReaderTest, ReadingPastTheEndAnswersZeroAndCountsWhatWasLeft) {
  Put(input_, {0xF8});
  const uint32_t reader = Create();
  EXPECT_EQ(ReadDecoderBits(reader, 3), 7u);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(reader)->avail, 5);
  // Only 5 bits are left for a read of 8. They are used up although the answer is zero, so
  // consumed becomes 3 + 5 = 8, not 11.
  EXPECT_EQ(ReadDecoderBits(reader, 8), 0u);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(reader)->consumed, 8);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(reader)->avail, 0);
}

TEST_F(BitReaderTest, HasBitsMovesTheLastByteInAndStillAnswersNoForTwentyBits) {
  Put(input_, {0x34});
  const uint32_t reader = Create();
  // The unread bits sit at the low end of the window. Moving in 0x34 behind 0x12 gives 16 bits,
  // still short of 20, and the later read of 0x1234 shows that the refused check kept them. The
  // check itself does not count as consumption.
  GuestRecord<DecoderBitReader>(reader)->window = 0x12u;
  GuestRecord<DecoderBitReader>(reader)->avail = 8;
  HoldChunk(reader, 1);
  EXPECT_EQ(HasDecoderBits(reader, 20), 0u);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(reader)->avail, 16);
  EXPECT_EQ(ReadDecoderBits(reader, 16), 0x1234u);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(reader)->consumed, 16);
}

class FrameTest : public Layer2Test {
 protected:
  void SetUp() override {
    Layer2Test::SetUp();
    // Rounding up to 8 skips at most 7 bytes, which the 8 extra bytes of core_ cover.
    decoder_ = InitLayer2Decoder((core_.address() + 7u) & ~7u, kCoreBytes);
    ASSERT_NE(decoder_, 0u);
    reader_ = CreateDecoderBitReader(input_view_, reader_area_.address(), kDecoderBitReaderReservation);
    Core().reader = reader_;
    // A frame has 12 granules of 96 samples, 1152 in all, so index 12 stands past the last one: no
    // granule is pending until a frame has been parsed.
    Core().granule_index = 12;
  }
  Layer2Decoder& Core() { return *GuestRecord<Layer2Decoder>(decoder_); }
  // The stages under test take addresses rather than host pointers, so a member is passed as its
  // offset added to the decoder's address.
  uint32_t Field(size_t offset) const { return decoder_ + static_cast<uint32_t>(offset); }
  int32_t Consumed() { return GuestRecord<DecoderBitReader>(reader_)->consumed; }
  // Decodes every frame the input holds; the samples of all granules.
  std::vector<float> DecodeAll() {
    std::vector<float> samples;
    GuestStackScratch pcm(96 * 4);
    // The outer loop stops at an end marker as well as at missing data, since both results are
    // nonzero. The inner one stops when a used-up frame answers 0 instead of 96.
    while (DecodeLayer2Frame(decoder_) == 0) {
      while (DecodeLayer2Granule(decoder_, pcm.address()) == 96u)
        samples.insert(samples.end(), GuestRecord<be_f32>(pcm.address()), GuestRecord<be_f32>(pcm.address()) + 96);
    }
    return samples;
  }
  // A one-subband granule: subband 0 with `allocation` and scale factor 1.0.
  void OneSubband(int32_t allocation) {
    // These fields normally come from a parsed header. Only subband 0 is written, so the bit
    // counts the tests expect hold only while the other subbands have allocation 0. Scale factor
    // index 3 means 2^(1 - 3/3) = 1.0, which leaves the dequantized values unscaled.
    Core().info.subband_limit = 30;
    Core().info.class_table = gLayer2Tables->class_table;
    Core().allocation[0][0] = allocation;
    Core().scale_factor_index[0][0][0] = 3;
  }
  std::array<float, 3> Rows(uint32_t subband) {
    // The buffer holds three rows of 32 subbands, so sample n of a subband is at 32 * n + subband.
    const be_f32* rows = GuestRecord<be_f32>(Core().sample_buffer);
    return {rows[subband], rows[32 + subband], rows[64 + subband]};
  }
  void Dequantize() {
    DequantizeGranule(reader_, Field(offsetof(Layer2Decoder, info)), Field(offsetof(Layer2Decoder, allocation)),
                      Field(offsetof(Layer2Decoder, scale_factor_index)), 0, Core().sample_buffer,
                      Core().scale_factor_table);
  }
  static float Sample(uint32_t code, uint32_t allocation) {
    const Layer2QuantClass& q = (*kLayer2QuantClasses)[allocation];
    // The fused form rounds once. Results are compared for equality, so a separate multiplication
    // and addition could differ in the last bit.
    return std::fma(static_cast<float>(code), float(q.step), float(q.offset));
  }

  static constexpr uint32_t kCoreBytes = sizeof(Layer2Decoder) + 8 + 4124;
  GuestStackScratch core_{kCoreBytes + 8};
  GuestStackScratch reader_area_{kDecoderBitReaderReservation};
  uint32_t decoder_ = 0, reader_ = 0;
};

TEST_F(FrameTest, TheSyncSearchFindsTwelveOnesAtANibbleAndTheHeaderFollows) {
  // The sync begins at the fourth nibble, off a byte boundary: 12 bits are skipped and 12 matched,
  // hence 24. The next nibble D is 1101: id 1, layer bits 10, and a set protection bit, which
  // means no check word. The 8 after it is the bit rate index, and the top two bits of C give mode
  // 3.
  Put(input_, {0x12, 0x3F, 0xFF, 0xD8, 0x0C, 0x00, 0, 0});
  EXPECT_EQ(FindFrameSync(reader_), kFrameSyncFound);
  EXPECT_EQ(Consumed(), 24);
  EXPECT_EQ(ParseFrameHeader(reader_, Field(offsetof(Layer2Decoder, header))), 0);
  EXPECT_EQ(Core().header.id, 1);
  EXPECT_EQ(Core().header.layer, 2);
  EXPECT_EQ(Core().header.error_protection, 0);
  EXPECT_EQ(Core().header.bitrate_index, 8);
  EXPECT_EQ(Core().header.mode, 3);
}

TEST_F(FrameTest, TheEndMarkerEndsTheStreamAndRunningDryIsNoData) {
  Put(input_, {0x80, 0x01, 0x00, 0x0C});
  EXPECT_EQ(DecodeLayer2Frame(decoder_), 1);
  // The marker was consumed by the first call, so the second finds an empty input; callers can
  // tell a proper end (1) from running dry (-1).
  EXPECT_EQ(DecodeLayer2Frame(decoder_), -1);
}

TEST_F(FrameTest, OnlySingleChannelLayerTwoHeadersAreAccepted) {
  struct Case { uint8_t second, fourth; int32_t result; };
  // Byte 2 holds the layer and protection bits, byte 4 the mode and extension.
  for (const Case c : {Case{0xFD, 0xC0, 0}, Case{0xFD, 0x00, -1}, Case{0xFD, 0x40, -1}, Case{0xFD, 0xD0, -1},
                       Case{0xFF, 0xC0, -1}, Case{0xFB, 0xC0, -1}}) {
    TakeSamples(input_);
    ResetDecoderBitReader(reader_, input_view_);
    Put(input_, {0xFF, c.second, 0x80, c.fourth, 0, 0, 0, 0});
    ASSERT_EQ(FindFrameSync(reader_), kFrameSyncFound);
    EXPECT_EQ(ParseFrameHeader(reader_, Field(offsetof(Layer2Decoder, header))), c.result)
        << std::hex << int{c.second} << " " << int{c.fourth};
  }
}

TEST_F(FrameTest, UnallocatedSubbandsAndTheTopTwoHaveNoScaleFactors) {
  Put(input_, tools::Layer2Frames(SineFixture(), 0, 1));
  ASSERT_EQ(DecodeLayer2Frame(decoder_), 0);
  EXPECT_EQ(Core().info.subband_limit, 30);
  EXPECT_EQ(Core().info.channels, 1);
  EXPECT_EQ(Core().info.sample_rate, 44100);
  EXPECT_NE(Core().allocation[0][0], 0);
  int unallocated = 0;
  for (uint32_t sb = 0; sb < 32; ++sb) {
    if (Core().allocation[0][sb] != 0) continue;
    ++unallocated;
    // Valid scale factor indices run from 0 to 62, so 63 marks a subband for which none was read.
    for (uint32_t part = 0; part < 3; ++part) EXPECT_EQ(Core().scale_factor_index[0][part][sb], 63) << sb;
  }
  // Subbands 30 and 31 lie beyond the limit and account for two; a larger count proves that a
  // subband within the limit was left unallocated too.
  EXPECT_GT(unallocated, 2);
  for (uint32_t sb : {30u, 31u}) {
    EXPECT_EQ(Core().allocation[0][sb], 0);
    EXPECT_EQ(Core().scfsi[0][sb], 0);
  }
}

TEST_F(FrameTest, ScaleFactorSelectionSharesTheReadsBetweenTheParts) {
  struct Case { uint32_t scfsi; std::array<int32_t, 3> parts; };
  for (const Case c : {Case{1, {5, 5, 9}}, Case{3, {5, 9, 9}}, Case{2, {5, 5, 5}}, Case{0, {5, 9, 11}}}) {
    TakeSamples(input_);
    ResetDecoderBitReader(reader_, input_view_);
    // Three indices are offered whatever the selection needs. With selection 1, parts 0 and 1
    // share the 5, part 2 takes the 9, and the 11 stays unread; selection 2 reads just the 5.
    Put(input_, PackBits({{c.scfsi, 2}, {5, 6}, {9, 6}, {11, 6}}));
    OneSubband(1);
    Core().info.channels = 1;
    ReadScaleFactors(reader_, Field(offsetof(Layer2Decoder, info)), Field(offsetof(Layer2Decoder, allocation)),
                     Field(offsetof(Layer2Decoder, scfsi)), Field(offsetof(Layer2Decoder, scale_factor_index)));
    for (uint32_t part = 0; part < 3; ++part)
      EXPECT_EQ(Core().scale_factor_index[0][part][0], c.parts[part]) << "scfsi " << c.scfsi;
    EXPECT_EQ(Core().scale_factor_index[0][0][1], 63);
  }
}

TEST_F(FrameTest, AProtectedFrameDecodesLikeItsUnprotectedTwin) {
  const std::vector<uint8_t> frames = tools::Layer2Frames(SineFixture(), 0, 3);
  Put(input_, frames);
  const std::vector<float> plain = DecodeAll();
  ASSERT_EQ(plain.size(), 3u * 1152u);
  std::vector<uint8_t> protected_frames;
  for (uint32_t i = 0; i < 3; ++i) {
    const std::vector<uint8_t> one = tools::ProtectLayer2Frame(tools::Layer2Frames(SineFixture(), i, 1));
    protected_frames.insert(protected_frames.end(), one.begin(), one.end());
  }
  // Layer II synthesis carries history from earlier samples, so the second run must start from the
  // same state as the first for the outputs to be equal. The reader and granule index are then set
  // again as in SetUp.
  ResetLayer2Decoder(decoder_);
  ResetDecoderBitReader(reader_, input_view_);
  Core().reader = reader_;
  Core().granule_index = 12;
  Put(input_, protected_frames);
  EXPECT_EQ(DecodeAll(), plain);
}

TEST_F(FrameTest, AUsedUpFrameReadsAndWritesNothing) {
  Put(input_, tools::Layer2Frames(SineFixture(), 0, 1));
  ASSERT_EQ(DecodeLayer2Frame(decoder_), 0);
  GuestStackScratch pcm(96 * 4);
  for (int g = 0; g < 12; ++g) ASSERT_EQ(DecodeLayer2Granule(decoder_, pcm.address()), 96u);
  // The marker value shows whether the thirteenth call touches the output buffer.
  GuestRecord<be_f32>(pcm.address())[0] = 7.0f;
  const int32_t consumed = Consumed();
  EXPECT_EQ(DecodeLayer2Granule(decoder_, pcm.address()), 0u);
  EXPECT_EQ(Consumed(), consumed);
  EXPECT_EQ(float(GuestRecord<be_f32>(pcm.address())[0]), 7.0f);
}

TEST_F(FrameTest, SampleCodesOfUpToEightBitsComeInOneReadAndWiderOnesInThree) {
  // Subband 0: allocation 7 has 255 levels (8-bit codes), 8 has 511 (9-bit).
  Put(input_, PackBits({{1, 8}, {2, 8}, {250, 8}, {3, 9}, {300, 9}, {510, 9}}));
  OneSubband(7);
  Dequantize();
  EXPECT_EQ(Consumed(), 24);
  EXPECT_EQ(Rows(0), (std::array<float, 3>{Sample(1, 7), Sample(2, 7), Sample(250, 7)}));
  EXPECT_EQ(Rows(1), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
  // The reader is not reset here, so the 9-bit codes are read on from bit 24.
  OneSubband(8);
  Dequantize();
  EXPECT_EQ(Consumed(), 24 + 27);
  EXPECT_EQ(Rows(0), (std::array<float, 3>{Sample(3, 8), Sample(300, 8), Sample(510, 8)}));
}

TEST_F(FrameTest, GroupedCodesSplitIntoThreeSamplesLowestFirst) {
  struct Case { uint32_t code; std::array<uint32_t, 3> samples; };
  // Three samples of 3 levels make 27 combinations, which fit in 5 bits. The code is a base 3
  // number with the first sample as its lowest digit: 5 = 2 + 1 * 3 + 0 * 9 gives 2, 1, 0.
  for (const Case c : {Case{26, {2, 2, 2}}, Case{5, {2, 1, 0}}, Case{0, {0, 0, 0}}}) {
    TakeSamples(input_);
    ResetDecoderBitReader(reader_, input_view_);
    Put(input_, PackBits({{c.code, 5}}));
    OneSubband(1);  // 3 levels in 5 bits
    Dequantize();
    EXPECT_EQ(Consumed(), 5);
    EXPECT_EQ(Rows(0), (std::array<float, 3>{Sample(c.samples[0], 1), Sample(c.samples[1], 1),
                                             Sample(c.samples[2], 1)}))
        << c.code;
  }
  EXPECT_FLOAT_EQ(Sample(2, 1), 2.0f / 3.0f);
}

TEST_F(FrameTest, AFrameWithoutAllocationsReadsNoSamplesAndIsSilent) {
  Put(input_, {0xFF, 0xFD, 0x80, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(DecodeLayer2Frame(decoder_), 0);
  const int32_t consumed = Consumed();
  // The header takes 32 bits and the allocation fields of the 30 subbands take 94: 3 and 8
  // subbands at 4 bits, 12 at 3 and 7 at 2. With all of them zero, no selection or scale factor
  // bits follow, so the total is 126.
  EXPECT_EQ(consumed, 32 + 3 * 4 + 8 * 4 + 12 * 3 + 7 * 2);
  GuestStackScratch pcm(96 * 4);
  ASSERT_EQ(DecodeLayer2Granule(decoder_, pcm.address()), 96u);
  EXPECT_EQ(Consumed(), consumed);
  for (uint32_t i = 0; i < 96; ++i) EXPECT_EQ(float(GuestRecord<be_f32>(pcm.address())[i]), 0.0f);
}

}  // namespace
}  // namespace korvend::soundengine::test
