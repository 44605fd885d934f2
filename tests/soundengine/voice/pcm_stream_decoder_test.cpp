/*
 * Exercises PCM stream decoding from its single steps up to whole voices. The early tests work on
 * a bare decoder: they parse wave headers, convert interleaved little-endian 16-bit samples into
 * big-endian float planes and count the passes of the decode loop. The later ones push wave bytes
 * into a voice's input ring, run the decoder and read the frames from one ring per channel. Those
 * cover several waves in a row, data with no usable size, refused channel counts and full output
 * rings. The recorded header calls and the decoder's play state show how far the input was
 * understood.
 */
#include "soundengine/decoders/decode_passes.h"
#include "soundengine/decoders/pcm_stream_decoder.h"
#include "soundengine/decoders/wave_pcm.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "tests/soundengine/voice/stream_voice_fixture.h"
#include "tools/wav_writer.h"

#include <gtest/gtest.h>

namespace korvend::soundengine::test {
namespace {

// decoder_ belongs to no voice and has no input ring until a test gives it one. The voice tests
// leave it alone and use the decoder inside the voice from PlayingVoice.
class PcmStreamDecoderTest : public StreamVoiceTest {
 protected:
  void SetUp() override {
    StreamVoiceTest::SetUp();
    decoder_ = CreatePcmStreamDecoder(work_);
    data_ = Scratch(4096);
  }
  // A 44-byte header with the channel byte, block align byte and data size.
  uint32_t Header(uint8_t channels, uint8_t align, uint32_t size, uint32_t length = 44) {
    // Starts from a valid header without samples and patches it. Byte 32 is the low byte of the
    // block align, and bytes 40 to 43 are the data size, low byte first.
    std::vector<uint8_t> h = tools::WriteWav({channels, 32000}, {});
    h[32] = align;
    for (uint32_t i = 0; i < 4; ++i) h[40 + i] = static_cast<uint8_t>(size >> (8 * i));
    // The whole header is copied whatever the length; length is only what the parser is told it
    // may read.
    std::memcpy(GuestRecord<uint8_t>(data_), h.data(), h.size());
    return ParseWaveHeader(decoder_, data_, length);
  }
  StreamDecoderHead& D() { return Head(decoder_); }
  uint32_t decoder_ = 0;
  uint32_t data_ = 0;
};

TEST_F(PcmStreamDecoderTest, TheHeaderGivesRateChannelsAndFramesAsSignedDivision) {
  D().headerCallback = GuestAddressOf<&RecordHeaderCall>();
  D().callbackContext = 77;
  // One byte short of a header: refused before the callback runs.
  EXPECT_EQ(Header(1, 2, 4096, 43), 0u);
  EXPECT_TRUE(gHeaderCalls.empty());
  struct Case {
    uint8_t channels, align;
    uint32_t size;
    int32_t frames;
  };
  // Frames are data size / block align, with both taken as signed and the result cut toward zero.
  // An align of 0 gives 0 frames instead of dividing. The align is read as one signed byte: 0xFC
  // is -4, where 252 would have given 4096 / 252 = 16 frames.
  const Case cases[] = {
      {1, 2, 4096, 2048},        {2, 0, 4096, 0},
      {2, 4, 0, 0},              {2, 4, 0xFFFFFFFFu, 0},  // -1 / 4
      {2, 4, 0x80000000u, -536870912}, {2, 0xFC, 4096, 0},  // an align below 0 gives no frames
  };
  for (const Case& c : cases) {
    gHeaderCalls.clear();
    ASSERT_EQ(Header(c.channels, c.align, c.size), 1u);
    EXPECT_EQ(static_cast<int32_t>(uint32_t{D().totalFrames}), c.frames) << c.size << " / " << int{c.align};
    EXPECT_EQ(D().channelCount, c.channels);
    EXPECT_EQ(float(D().rate), 32000.0f);
    ASSERT_EQ(gHeaderCalls.size(), 1u);
    EXPECT_EQ(gHeaderCalls[0], std::make_pair(77u, static_cast<uint32_t>(c.frames)));
  }
}

TEST_F(PcmStreamDecoderTest, ConversionTakesWholeFramesAndMapsBothEndsToOneExactly) {
  D().channelCount = 2;
  // Low byte first: -32768 and 32767, then 0 and 1, then 2 bytes that are only half a stereo
  // frame. Of the 10 bytes, 8 are consumed and the half frame stays for a later call.
  const uint8_t bytes[10] = {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00, 0x55, 0x55};
  std::memcpy(GuestRecord<uint8_t>(data_), bytes, sizeof(bytes));
  // Two plane addresses in 8 bytes, then 32 bytes for each plane, which is the room of 8 floats
  // passed below.
  const uint32_t planes = Scratch(8 + 64);
  GuestRecord<be_u32>(planes)[0] = planes + 8;
  GuestRecord<be_u32>(planes)[1] = planes + 40;
  const uint32_t consumed = Scratch(4);
  EXPECT_EQ(ConvertPcm16ToFloat(decoder_, 1000, data_, 10, consumed, planes, 8), 2u);
  EXPECT_EQ(*GuestRecord<be_u32>(consumed), 8u);
  const be_f32* left = GuestRecord<be_f32>(planes + 8);
  const be_f32* right = GuestRecord<be_f32>(planes + 40);
  EXPECT_EQ(float(left[0]), -1.0f);
  EXPECT_EQ(float(right[0]), 1.0f);
  EXPECT_EQ(float(left[1]), 0.0f);
  // Positive samples are scaled by 1 / 32767 and negative ones by 1 / 32768, which is why both
  // extremes land exactly on one.
  EXPECT_EQ(float(right[1]), 1.0f / 32767.0f);
  // The frames still owed and the room bound the batch too.
  EXPECT_EQ(ConvertPcm16ToFloat(decoder_, 1, data_, 10, consumed, planes, 8), 1u);
  // No room in the planes gives no frames, even with input at hand.
  EXPECT_EQ(ConvertPcm16ToFloat(decoder_, 1000, data_, 10, consumed, planes, 0), 0u);
}

// Runs of whole groups and a tail, for one, two and three channels: every
// sample is its value times the factor of its sign, in its own channel.
TEST_F(PcmStreamDecoderTest, EveryChannelOfALongBatchIsItsSamplesTimesTheirSignsFactor) {
  // An odd number, so groups of any even size leave a tail to convert.
  constexpr uint32_t kFrames = 21;
  for (const uint32_t channels : {1u, 2u, 3u}) {
    D().channelCount = channels;
    std::vector<int16_t> samples(kFrames * channels);
    // Spreads values of both signs over the batch, wrapping into 16 bits; the two extremes are
    // then forced in at the ends.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 7919u + (i % 5u) * 20000u);
    samples[0] = -32768;
    samples[samples.size() - 1] = 32767;
    for (size_t i = 0; i < samples.size(); ++i) {
      GuestRecord<uint8_t>(data_)[2 * i] = static_cast<uint8_t>(samples[i]);
      GuestRecord<uint8_t>(data_)[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
    }
    // The plane addresses come first, followed by the planes themselves, each exactly kFrames
    // floats long.
    const uint32_t planes = Scratch(4 * channels + 4 * kFrames * channels);
    for (uint32_t c = 0; c < channels; ++c) GuestRecord<be_u32>(planes)[c] = planes + 4 * channels + 4 * kFrames * c;
    const uint32_t consumed = Scratch(4);
    ASSERT_EQ(ConvertPcm16ToFloat(decoder_, 1000, data_, 2 * kFrames * channels, consumed, planes, 64), kFrames);
    for (uint32_t c = 0; c < channels; ++c) {
      const be_f32* plane = GuestRecord<be_f32>(GuestRecord<be_u32>(planes)[c]);
      for (uint32_t v = 0; v < kFrames; ++v) {
        const int16_t x = samples[v * channels + c];
        const float expected = static_cast<float>(x) * (x < 0 ? *kPcmNegativeScale : *kPcmPositiveScale);
        // Exact equality, so samples converted in groups must round the same as those in the tail.
        ASSERT_EQ(float(plane[v]), expected) << channels << " channels, channel " << c << " frame " << v;
      }
    }
  }
}

uint32_t gPassCalls = 0;
std::vector<uint32_t> gPassWanted;
// Answers 100 whatever is wanted, so the last pass can deliver more than was still owed.
uint32_t HundredPerPass(uint32_t /*decoder*/, uint32_t wanted) {
  ++gPassCalls;
  gPassWanted.push_back(wanted);
  return 100;
}

TEST_F(PcmStreamDecoderTest, DecodingRunsPassesUntilTheWantedFramesAreInAndAnswersTheLast) {
  gPassCalls = 0;
  gPassWanted.clear();
  EXPECT_EQ(RunDecodePasses(decoder_, 256, &HundredPerPass), 0u);  // no input ring: nothing
  EXPECT_EQ(gPassCalls, 0u);
  D().inputRing = Ring(64);
  // The wanted count shrinks by each answer, 256, 156, 56, and the third pass covers the rest. The
  // result is the last pass's 100, not the sum of 300.
  EXPECT_EQ(RunDecodePasses(decoder_, 256, &HundredPerPass), 100u);
  EXPECT_EQ(gPassWanted, (std::vector<uint32_t>{256, 156, 56}));
  gPassWanted.clear();
  RunDecodePasses(decoder_, 1000, &HundredPerPass);
  // At 100 frames a pass, 1000 would take ten passes, so the limit is what ends the loop.
  EXPECT_EQ(gPassWanted.size(), 4u);  // at most four
  EXPECT_EQ(DecodePcmStream(decoder_, 256), 0u);  // idle
}

TEST_F(PcmStreamDecoderTest, TwoWavesBackToBackPlayOneAfterTheOtherThroughAVoice) {
  const uint32_t voice = PlayingVoice(2, kStreamModePcm);
  ASSERT_NE(voice, 0u);
  std::vector<int16_t> first, second;
  // The right channel is the left one negated, so swapped channels or a wrong scale for negative
  // samples would show.
  for (int16_t k = 0; k < 300; ++k) first.insert(first.end(), {k, static_cast<int16_t>(-k)});
  for (int16_t k = 0; k < 50; ++k) second.insert(second.end(), {static_cast<int16_t>(1000 + k), 7});
  std::vector<uint8_t> bytes;
  tools::AppendWav(bytes, {2, 48000}, first);
  tools::AppendWav(bytes, {2, 48000}, {});  // data size 0: the next header follows at once
  tools::AppendWav(bytes, {2, 48000}, second);
  const auto out = Pump(voice, bytes);
  // 300 + 0 + 50 frames: the empty wave adds a header call but no sound, and nothing is lost at
  // the seams.
  ASSERT_EQ(out[0].size(), 350u);
  EXPECT_EQ(out[0][299], 299.0f / 32767.0f);
  EXPECT_EQ(out[1][299], -299.0f / 32768.0f);
  EXPECT_EQ(out[0][300], 1000.0f / 32767.0f);
  EXPECT_EQ(out[1][349], 7.0f / 32767.0f);
  ASSERT_EQ(gHeaderCalls.size(), 3u);
  EXPECT_EQ(gHeaderCalls[0].second, 300u);
  EXPECT_EQ(gHeaderCalls[1].second, 0u);
  EXPECT_EQ(gHeaderCalls[2].second, 50u);
  // The position counts within the current wave, so it is 50 and not 350.
  EXPECT_EQ(Head(V(voice).decoder).decodedPosition, 50u);
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderRunning);  // no drain yet
  // Running out of bytes doesn't finish the decoder, as another wave may follow. It needs the end
  // mark and one more decode.
  MarkVoiceInputEnded(voice);
  Decode(voice, 128);
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderFinished);
  DestroyStreamVoice(voice);
}

TEST_F(PcmStreamDecoderTest, AnOpenDataPartPlaysUntilTheInputHoldsAHeaderOrLess) {
  const uint32_t voice = PlayingVoice(1, kStreamModePcm);
  ASSERT_NE(voice, 0u);
  std::vector<uint8_t> bytes = tools::WriteWav({1, 48000}, std::vector<int16_t>(128, 5));
  // Sets the size to 0x80000000, low byte first. Taken as signed it is negative, and so is the
  // frame total, which leaves the data part without an end.
  for (uint32_t i = 0; i < 4; ++i) bytes[40 + i] = i == 3 ? 0x80 : 0;  // 2^31 bytes: no end
  Push(V(voice).inputRing, bytes);
  const uint32_t ring = V(voice).channelRing[0];
  Push(ring, std::vector<uint8_t>(kChannelRingBytes - 40, 0));  // room for 10 frames
  Decode(voice, 128);  // the last pass finds the ring full and answers 0
  EXPECT_EQ(Readable(ring), kChannelRingBytes);
  // 10 of the 128 frames went out, so 118 x 2 = 236 bytes are left, more than the 44 of a header.
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderRunning);  // 236 bytes wait
  Drain(ring);
  Decode(voice, 128);
  EXPECT_EQ(Readable(ring), 118u * 4u);
  // The voice was never told that its input ended; for open data, the empty ring itself finishes
  // the decoder.
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderFinished);  // the input is empty
  EXPECT_LT(static_cast<int32_t>(uint32_t{Head(V(voice).decoder).totalFrames}), 0);
  DestroyStreamVoice(voice);
}

TEST_F(PcmStreamDecoderTest, AHeaderWithChannelsTheVoiceHasNoRingsForIsRefusedAndTheVoiceFinishes) {
  // The voice has rings for two channels, so 3 and 9 are too many, 0 is none, and 0xFF is the
  // highest value the byte can hold.
  for (uint8_t channels : {uint8_t{9}, uint8_t{3}, uint8_t{0}, uint8_t{0xFF}}) {
    gSeenReports.clear();
    const uint32_t voice = PlayingVoice(2, kStreamModePcm);
    ASSERT_NE(voice, 0u);
    std::vector<uint8_t> bytes = tools::WriteWav({2, 48000}, {});
    // Byte 22 is the low byte of the header's channel count.
    bytes[22] = channels;
    Push(V(voice).inputRing, bytes);
    V(voice).inputEnded = 1;
    EXPECT_EQ(Decode(voice, 128), 0u);
    EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderFinished) << int{channels};
    // The refused header must not stay in the ring, or the voice could never count as finished.
    EXPECT_EQ(Readable(V(voice).inputRing), 0u);
    ASSERT_EQ(ReportTexts().size(), 1u);
    EXPECT_EQ(ReportTexts()[0], Text(kTextWaveChannelsRefused));
    EXPECT_EQ(IsStreamVoiceFinished(voice), 1u);
    DestroyStreamVoice(voice);
  }
}

TEST_F(PcmStreamDecoderTest, FullChannelRingsEndThePassWithoutConsuming) {
  const uint32_t voice = PlayingVoice(1, kStreamModePcm);
  ASSERT_NE(voice, 0u);
  Push(V(voice).inputRing, tools::WriteWav({1, 48000}, std::vector<int16_t>(100, 1)));
  Fill(V(voice).channelRing[0]);
  const uint32_t before = Readable(V(voice).inputRing);
  EXPECT_EQ(Decode(voice, 128), 0u);
  // The header is parsed without needing output room, while the 200 bytes of samples wait for it.
  EXPECT_EQ(Readable(V(voice).inputRing), before - 44u);  // only the header went
  DestroyStreamVoice(voice);
}

TEST_F(PcmStreamDecoderTest, ABatchFitsTheSmallestChannelSpanAndGivesTheOthersBack) {
  const uint32_t voice = PlayingVoice(2, kStreamModePcm);
  ASSERT_NE(voice, 0u);
  std::vector<int16_t> frames;
  for (int16_t k = 0; k < 100; ++k) frames.insert(frames.end(), {k, k});
  Push(V(voice).inputRing, tools::WriteWav({2, 48000}, frames));
  const uint32_t left = V(voice).channelRing[0];
  const uint32_t right = V(voice).channelRing[1];
  Push(left, std::vector<uint8_t>(kChannelRingBytes - 40, 0));  // room for 10 frames
  Decode(voice, 128);
  EXPECT_EQ(Readable(left), kChannelRingBytes);
  // The right ring had far more room, but it gets the same 10 frames, 40 bytes, so the channels
  // stay aligned.
  EXPECT_EQ(Readable(right), 40u);
  // The left ring's unused room came back: it takes its whole capacity.
  Drain(left);
  Drain(right);
  EXPECT_EQ(GetRingAvailable(left, kRingSideFree), kChannelRingBytes);
  // Now the right ring is the one that blocks, while 90 frames still wait in the input. Room taken
  // in the left ring for this pass must be handed back in full.
  Push(right, std::vector<uint8_t>(kChannelRingBytes, 0));
  Decode(voice, 128);  // the right ring is full: nothing taken anywhere
  EXPECT_EQ(GetRingAvailable(left, kRingSideFree), kChannelRingBytes);
  DestroyStreamVoice(voice);
}

}  // namespace
}  // namespace korvend::soundengine::test
