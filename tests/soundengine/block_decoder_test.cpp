// The block decoder over hand-made blocks and the stream writer's encoder:
// zero blocks, gain masks and the scramble sequence, the block count's three
// limits, channel refusals, the end mark, the filter's closed form and a
// sine's round trip.

#include "soundengine/decoders/block_decoder.h"
#include "soundengine/decoders/decoder_constants.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/block_stream_writer.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace korvend::soundengine::test {
namespace {

// Samples each of the two output channels has room for.
constexpr uint32_t kCapacity = 4096;

class BlockDecoderTest : public EngineTest {
 protected:
  // The output room starts with 64 bytes whose first two words are the channels' buffer addresses,
  // followed by the two buffers of 4096 four-byte floats: 2 x 4096 x 4 + 64 = 32832 bytes.
  BlockDecoderTest() : state_room_(sizeof(StreamDecoderState)), input_room_(0x2000), output_room_(2 * kCapacity * 4 + 64) {
    state_ = state_room_.address();
    ClearDecoderState(state_);
    GuestRecord<be_u32>(output_room_.address())[0] = output_room_.address() + 64;
    GuestRecord<be_u32>(output_room_.address())[1] = output_room_.address() + 64 + kCapacity * 4;
    // Bytes of 0x7F read as a finite float near 3.4e38. Untouched samples therefore compare equal
    // to each other, which a NaN fill would not, and cannot be mistaken for decoded ones.
    std::memset(GuestRecord<uint8_t>(output_room_.address() + 64), 0x7F, 2 * kCapacity * 4);
  }
  StreamDecoderState& State() { return *GuestRecord<StreamDecoderState>(state_); }
  uint32_t Put(const std::vector<uint8_t>& bytes) {
    std::memcpy(GuestRecord<uint8_t>(input_room_.address()), bytes.data(), bytes.size());
    return input_room_.address();
  }
  uint32_t Decode(const std::vector<uint8_t>& bytes, uint32_t channels, uint32_t wanted = kCapacity,
                  uint32_t capacity = kCapacity, uint32_t length = 0) {
    // The marker separates two outcomes: a refused call leaves 0xDEAD in place, while a call that
    // accepts its arguments but decodes no block stores 0.
    consumed_ = 0xDEAD;
    GuestStackScratch consumed(4);
    *consumed.as<be_u32>() = 0xDEADu;
    // A length of 0 stands for the whole vector; any other value lets a test announce fewer bytes
    // than it supplies.
    const uint32_t n = DecodeStreamBlocks(state_, wanted, Put(bytes), length != 0 ? length : static_cast<uint32_t>(bytes.size()),
                                          consumed.address(), channels, output_room_.address(), capacity);
    consumed_ = *consumed.as<be_u32>();
    return n;
  }
  float Out(uint32_t channel, uint32_t i) { return GuestRecord<be_f32>(output_room_.address() + 64 + channel * kCapacity * 4)[i]; }

  GuestStackScratch state_room_, input_room_, output_room_;
  uint32_t state_ = 0;
  uint32_t consumed_ = 0;
};

// A block of one gain code and 16 code bytes of `codes`.
std::vector<uint8_t> Block(uint16_t gain, uint8_t codes = 0) {
  // Two gain bytes, high byte first, then 16 bytes with two 4-bit codes each, which makes 32
  // samples in 18 bytes.
  std::vector<uint8_t> b(18, codes);
  b[0] = static_cast<uint8_t>(gain >> 8);
  b[1] = static_cast<uint8_t>(gain);
  return b;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> blocks) {
  std::vector<uint8_t> all;
  // With several channels the order matters: a frame is one block per channel, so for two channels
  // the blocks alternate between channel 0 and channel 1.
  for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
  return all;
}

TEST_F(BlockDecoderTest, ZeroCodesAndHistoryDecodeToZeros) {
  SetDecoderChannelCount(state_, 1);
  EXPECT_EQ(Decode(Block(0), 1), 32u);
  for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(Out(0, i), 0.0f) << i;
  EXPECT_EQ(consumed_, 18u);
}

TEST_F(BlockDecoderTest, GainCodesAreMaskedAndDescrambledPerBlock) {
  SetDecoderChannelCount(state_, 2);
  // Code 1 (0x11 bytes) with P1 = P2 = 0: each sample is the gain itself.
  EXPECT_EQ(Decode(Joined({Block(0x7FFF, 0x11), Block(0x0003, 0x11)}), 2), 32u);
  // The gain's upper bits are masked off: 0x7FFF becomes 0x1FFF = 8191, and one is added to give
  // 8192. In the same way 0x0003 gives 4.
  EXPECT_EQ(Out(0, 0), 8192.0f * float{*kGainUnit});  // 0x1FFF + 1
  EXPECT_EQ(Out(1, 5), 4.0f * float{*kGainUnit});
  State().scramble_value = 5;
  State().scramble_multiplier = 3;
  State().scramble_increment = 1;
  // Gain codes of 0 leave the scramble value itself as the gain, so each output shows the sequence
  // plus one. Each step is value x 3 + 1: 5, 16, 49, 148.
  EXPECT_EQ(Decode(Joined({Block(0, 0x11), Block(0, 0x11), Block(0, 0x11), Block(0, 0x11)}), 2), 64u);
  // 5, then 16, then 49, then 148: one step a block, channel 0 before channel 1.
  EXPECT_EQ(Out(0, 0), 6.0f * float{*kGainUnit});
  EXPECT_EQ(Out(1, 0), 17.0f * float{*kGainUnit});
  EXPECT_EQ(Out(0, 32), 50.0f * float{*kGainUnit});
  EXPECT_EQ(Out(1, 32), 149.0f * float{*kGainUnit});
  EXPECT_EQ(State().scramble_value, (148u * 3u + 1u) & 0x7FFFu);  // kept for the next call
}

TEST_F(BlockDecoderTest, TheBlockCountTakesTheLeastOfItsLimits) {
  SetDecoderChannelCount(state_, 1);
  const std::vector<uint8_t> two = Joined({Block(0), Block(0)});
  // 35 bytes hold one whole block of 18; the 17 left over are neither decoded nor counted as
  // consumed.
  EXPECT_EQ(Decode(two, 1, kCapacity, kCapacity, 35), 32u);
  EXPECT_EQ(consumed_, 18u);
  // The wanted count rounds up to whole blocks, so 33 samples need two blocks and 64 come back.
  // The capacity rounds down, so room for 40 allows only one.
  EXPECT_EQ(Decode(two, 1, 33), 64u);
  EXPECT_EQ(Decode(two, 1, 33, 40), 32u);
  EXPECT_EQ(Decode(two, 1, 0), 0u);
  EXPECT_EQ(consumed_, 0u);
}

TEST_F(BlockDecoderTest, ChannelMismatchesAndTooManyChannelsDecodeNothing) {
  SetDecoderChannelCount(state_, 2);
  EXPECT_EQ(Decode(Joined({Block(0), Block(0)}), 1), 0u);
  EXPECT_EQ(consumed_, 0xDEADu);
  EXPECT_EQ(Out(0, 0), Out(0, 1));  // untouched fill
  // A refused channel count is stored as 0 rather than leaving the earlier 2, so the state accepts
  // no blocks until a valid count is set.
  EXPECT_EQ(SetDecoderChannelCount(state_, 9), 0u);
  EXPECT_EQ(State().channel_count, 0u);
  EXPECT_EQ(Decode(Block(0), 9), 0u);
  EXPECT_EQ(consumed_, 0xDEADu);
  // The last call also disagrees with the stored count of 0, yet it reports too many channels, so
  // that check comes before the mismatch check.
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextDecoderChannelMismatch), Text(kTextDecoderTooManyChannels),
                                                      Text(kTextDecoderTooManyChannels)}));
}

TEST_F(BlockDecoderTest, AnEndMarkStopsItsFrameUncounted) {
  SetDecoderChannelCount(state_, 1);
  EXPECT_EQ(Decode(Joined({Block(0x8000), Block(0)}), 1), 0u);
  EXPECT_EQ(consumed_, 0u);
  SetDecoderChannelCount(state_, 2);
  // The second frame's channel 0 block is decoded before the mark in channel 1 is met. Only the
  // first frame counts: 32 samples and 2 x 18 = 36 bytes. 0x8123 ends the stream just as 0x8000
  // does.
  EXPECT_EQ(Decode(Joined({Block(0), Block(0), Block(0, 0x11), Block(0x8123)}), 2), 32u);
  EXPECT_EQ(consumed_, 36u);
  EXPECT_EQ(Out(0, 32), float{*kGainUnit});  // decoded, not reported
}

TEST_F(BlockDecoderTest, HistoryCarriesThePredictorAcrossBlocks) {
  SetDecoderChannelCount(state_, 1);
  SetDecoderFilter(state_, 0, 32000);
  // At frequency 0 the cosine is 1 and the double pole lies at 1, so the coefficients are 2 and -1
  // in units of 1/4096. Each sample is then predicted as twice the last minus the one before.
  EXPECT_EQ(State().first_coefficient, 8192);
  EXPECT_EQ(State().second_coefficient, -4096);
  // The newest sample comes first: 2 is the last one and 1 the one before it, so the first output
  // is 2 x 2 - 1 = 3.
  SetDecoderChannelHistory(state_, 0, 2, 1);
  EXPECT_EQ(State().raw_history[0][0], 2);
  const float unit = float{*kHistoryScale};
  EXPECT_EQ(Decode(Block(0), 1), 32u);
  // Linear extrapolation of 1, 2 (in history units): 3, 4, 5, ...
  for (uint32_t i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(Out(0, i), (3.0f + static_cast<float>(i)) * unit) << i;
  // The 32nd output is 3 + 31 = 34. It and the 33 before it become the history from which the next
  // block continues.
  EXPECT_FLOAT_EQ(float{State().history[0][0]}, 34.0f * unit);
  EXPECT_FLOAT_EQ(float{State().history[0][1]}, 33.0f * unit);
}

TEST_F(BlockDecoderTest, TheFilterIsADoublePoleWithinOneUnit) {
  for (const auto& [f, rate] : std::initializer_list<std::pair<uint16_t, uint32_t>>{{440, 32000}, {4000, 48000}, {100, 44100}, {12000, 32000}}) {
    SetDecoderFilter(state_, f, rate);
    const double v = 2.0 - std::cos(2.0 * std::numbers::pi * f / rate);
    // m is the smaller root of m + 1/m = 2v, so it stays below 1 for a nonzero frequency and the
    // predictor decays. A double pole at m gives the coefficients 2m and -m^2.
    const double m = v - std::sqrt(v * v - 1.0);
    EXPECT_NEAR(State().first_coefficient / 4096.0, 2.0 * m, 1.0 / 4096.0) << f;
    EXPECT_NEAR(State().second_coefficient / 4096.0, -m * m, 1.0 / 4096.0) << f;
    // The writer's predictor must match to the unit, not just closely: an encoder predicting with
    // other coefficients would choose its codes for a signal the decoder does not rebuild.
    const auto [first, second] = tools::StreamPredictor(f, rate);
    EXPECT_EQ(State().first_coefficient, first);
    EXPECT_EQ(State().second_coefficient, second);
  }
  EXPECT_EQ(SaturateToInt32(3e9f), INT32_MAX);
  EXPECT_EQ(SaturateToInt32(-3e9f), INT32_MIN);
  // NaN is neither above nor below a limit and needs a result of its own. Values in range are cut
  // toward zero, so -2.9 gives -2, not -3.
  EXPECT_EQ(SaturateToInt32(std::nanf("")), INT32_MIN);
  EXPECT_EQ(SaturateToInt32(-2.9f), -2);
}

TEST_F(BlockDecoderTest, AnEncodedSineComesBackAboveTwentyDecibels) {
  tools::BlockStreamHeader h;
  h.sample_rate = 32000;
  h.filter_frequency = 440;
  std::vector<float> sine(32 * 100);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / 32000.0f);
  const std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(h, {sine});
  SetDecoderChannelCount(state_, 1);
  SetDecoderFilter(state_, h.filter_frequency, h.sample_rate);
  // Asserted rather than expected, because the loop below reads every sample and a short decode
  // would mix the fill into the noise.
  ASSERT_EQ(Decode(blocks, 1), sine.size());
  EXPECT_EQ(consumed_, 18u * 100u);  // the end block is not consumed
  double signal = 0, noise = 0;
  for (size_t i = 0; i < sine.size(); ++i) {
    signal += double(sine[i]) * sine[i];
    noise += double(Out(0, static_cast<uint32_t>(i)) - sine[i]) * (Out(0, static_cast<uint32_t>(i)) - sine[i]);
  }
  // Twenty decibels means the error's energy is at most a hundredth of the signal's.
  EXPECT_GE(10.0 * std::log10(signal / noise), 20.0);
}

}  // namespace
}  // namespace korvend::soundengine::test
