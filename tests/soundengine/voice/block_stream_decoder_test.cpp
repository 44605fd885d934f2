/*
 * Feeds encoded sine streams to stream voices and checks what the block stream decoder makes of
 * them. Bytes go into a voice's input ring and come out as samples in its channel rings, while the
 * decoder's head shows position and play state. Tests either pump a whole input through or fill
 * and drain the rings themselves around single process calls. The last one runs a stream sound
 * through the route mixer and judges the result by pitch and level.
 */
#include "soundengine/decoders/block_stream_decoder.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "tests/soundengine/voice/stream_voice_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvend::soundengine::test {
namespace {

using BlockStreamDecoderTest = StreamVoiceTest;

// Sample k stands for the time k / rate. At 500 Hz and 32000 frames per second a cycle takes 64
// frames, so the 64-frame streams below hold exactly one.
std::vector<float> Sine(double hz, double level, uint32_t frames, uint32_t rate) {
  std::vector<float> out(frames);
  for (uint32_t k = 0; k < frames; ++k) {
    out[k] = static_cast<float>(level * std::sin(2.0 * std::numbers::pi * hz * k / rate));
  }
  return out;
}

TEST_F(BlockStreamDecoderTest, TwoStreamsInOneInputReportTwoHeadersAndRestartThePosition) {
  const uint32_t voice = PlayingVoice(1, kStreamModeBlock);
  ASSERT_NE(voice, 0u);
  std::vector<uint8_t> bytes = BlockStream({Sine(500, 0.5, 64, 32000)});
  const std::vector<uint8_t> second = BlockStream({Sine(700, 0.5, 80, 32000)});
  bytes.insert(bytes.end(), second.begin(), second.end());
  const auto out = Pump(voice, bytes);
  EXPECT_EQ(out[0].size(), 64u + 80u);
  ASSERT_EQ(gHeaderCalls.size(), 2u);
  EXPECT_EQ(gHeaderCalls[0], std::make_pair(voice, 64u));
  EXPECT_EQ(gHeaderCalls[1], std::make_pair(voice, 80u));
  const BlockStreamDecoder& d = *GuestRecord<BlockStreamDecoder>(V(voice).decoder);
  // 80 and not 144: the second header sets the position back to 0 and replaces the total.
  EXPECT_EQ(d.head.decodedPosition, 80u);
  EXPECT_EQ(d.head.totalFrames, 80u);
  EXPECT_EQ(Readable(V(voice).inputRing), 0u);  // the last end block went too
  EXPECT_EQ(d.head.playState, kDecoderRunning);  // waiting for a further stream
  // An empty ring alone does not finish the decoder, as more input could follow; this mark tells
  // it that none will.
  MarkVoiceInputEnded(voice);
  Decode(voice, 128);
  EXPECT_EQ(d.head.playState, kDecoderFinished);
  DestroyStreamVoice(voice);
}

TEST_F(BlockStreamDecoderTest, FullRingsConsumeNothingAndKeepRunningZeroIdles) {
  const uint32_t voice = PlayingVoice(1, kStreamModeBlock);
  ASSERT_NE(voice, 0u);
  Push(V(voice).inputRing, BlockStream({Sine(500, 0.5, 640, 32000)}));
  ASSERT_GT(ProcessBlockStreamDecoder(V(voice).decoder), 0u);
  Fill(V(voice).channelRing[0]);
  const uint32_t waiting = Readable(V(voice).inputRing);
  EXPECT_EQ(ProcessBlockStreamDecoder(V(voice).decoder), 0u);
  EXPECT_EQ(Readable(V(voice).inputRing), waiting);
  // With room in the output again, the idle state below can come from keepRunning alone. The
  // waiting input must survive it.
  Drain(V(voice).channelRing[0]);
  Head(V(voice).decoder).keepRunning = 0;
  EXPECT_EQ(ProcessBlockStreamDecoder(V(voice).decoder), 0u);
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderIdle);
  EXPECT_EQ(Readable(V(voice).inputRing), waiting);
  DestroyStreamVoice(voice);
}

TEST_F(BlockStreamDecoderTest, AStreamEndingWithAFollowingStreamWaitingStaysRunning) {
  const uint32_t voice = PlayingVoice(2, kStreamModeBlock);
  ASSERT_NE(voice, 0u);
  const uint32_t decoder = V(voice).decoder;
  // Last frames out, 36 bytes (a stereo frame's blocks) still waiting: more
  // than 18, so the decoder goes on.
  std::vector<uint8_t> bytes = BlockStream({Sine(500, 0.5, 64, 32000), Sine(500, 0.5, 64, 32000)});
  // Takes off the stream's last four bytes, so that filler stands directly behind the last frames.
  bytes.resize(bytes.size() - 4);
  bytes.insert(bytes.end(), 36, 0x11);
  Pump(voice, bytes);
  EXPECT_EQ(Head(decoder).decodedPosition, 64u);
  EXPECT_EQ(Head(decoder).playState, kDecoderRunning);
  // With 18 bytes or fewer left it finishes, and 19 arriving wake it.
  const uint32_t quiet = PlayingVoice(1, kStreamModeBlock);
  ASSERT_NE(quiet, 0u);
  bytes = BlockStream({Sine(500, 0.5, 64, 32000)});
  bytes.resize(bytes.size() - 4);
  bytes.insert(bytes.end(), 18, 0x11);
  Pump(quiet, bytes);
  EXPECT_EQ(Head(V(quiet).decoder).playState, kDecoderFinished);
  // One byte makes 18 + 1 = 19. This step just changes the state back to running and yields no
  // frames.
  Push(V(quiet).inputRing, {0x11});
  EXPECT_EQ(ProcessBlockStreamDecoder(V(quiet).decoder), 0u);
  EXPECT_EQ(Head(V(quiet).decoder).playState, kDecoderRunning);
  DestroyStreamVoice(voice);
  DestroyStreamVoice(quiet);
}

TEST_F(BlockStreamDecoderTest, AHeaderOfMoreChannelsThanTheVoiceHasIsRefusedAndFinishes) {
  const uint32_t voice = PlayingVoice(1, kStreamModeBlock);
  ASSERT_NE(voice, 0u);
  std::vector<uint8_t> bytes = BlockStream({Sine(500, 0.5, 32, 32000), Sine(500, 0.5, 32, 32000)});
  Push(V(voice).inputRing, bytes);
  EXPECT_EQ(ProcessBlockStreamDecoder(V(voice).decoder), 0u);
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderFinished);
  ASSERT_EQ(ReportTexts().size(), 1u);
  EXPECT_EQ(ReportTexts()[0], Text(kTextBlockStreamChannelsRefused));
  // The report carries the refused channel count, 2 for a voice of one channel. The refusal comes
  // before the header call and before a sample is written.
  EXPECT_EQ(gSeenReports[0].value1, 2u);
  EXPECT_TRUE(gHeaderCalls.empty());
  EXPECT_EQ(Readable(V(voice).channelRing[0]), 0u);
  DestroyStreamVoice(voice);
}

// Zero crossings per second and RMS of a signal.
std::pair<double, double> PitchAndLevel(const std::vector<float>& x, double rate) {
  uint32_t crossings = 0;
  double sum = 0;
  for (size_t k = 1; k < x.size(); ++k) {
    // A sine changes sign twice per cycle, hence the 2 in the result. At 440 Hz, 38400 samples at
    // 48000 per second hold about 704 changes, and 704 * 48000 / 76800 = 440.
    if ((x[k - 1] < 0.0f) != (x[k] < 0.0f)) ++crossings;
    sum += double(x[k]) * x[k];
  }
  return {crossings * rate / (2.0 * double(x.size())), std::sqrt(sum / double(x.size()))};
}

TEST_F(BlockStreamDecoderTest, A440HertzStreamAt32KilohertzPlaysOutOfTheMixerAt48Kilohertz) {
  const std::vector<float> sine = Sine(440, 0.5, 32000, 32000);
  const std::vector<uint8_t> bytes = BlockStream({sine});
  const uint32_t source = Ring(static_cast<uint32_t>(bytes.size()) + 64, 144);
  ASSERT_EQ(Push(source, bytes), bytes.size());
  const uint32_t record = RecordOf(1, kStreamModeBlock, source, 32000.0f);
  const uint32_t sound = CreateStreamSound(record);
  ASSERT_NE(sound, 0u);
  // The whole stream is already in the ring, so the end is marked before the start and the voice
  // can finish by itself.
  GuestRecord<StreamSound>(sound)->inputEnded = 1;
  const uint32_t voice = GuestRecord<StreamSound>(sound)->voice;
  SetStreamVoiceMixGain(voice, 0, 0, 1.0f);
  StartVoice(voice);
  const uint32_t out = OutBlock(8);
  std::vector<float> heard;
  // The loop ends when no voice is playing; the limit of 400 blocks stops it if the voice does not
  // finish.
  for (uint32_t block = 0; block < 400 && *GuestRecord<be_u32>(playing_) != 0u; ++block) {
    RenderRouteMixer(mixer_, out);
    for (uint32_t k = 0; k < Block(out).frames; ++k) heard.push_back(Plane(out, 0)[k]);
  }
  EXPECT_EQ(*GuestRecord<be_u32>(playing_), 0u);  // the voice finished at the stream's end
  ASSERT_GT(heard.size(), 47000u);
  // One second of input gives about 48000 samples. The first 0.1 s and what follows 0.9 s are left
  // out, so start and end do not affect the measurement.
  const std::vector<float> middle(heard.begin() + 4800, heard.begin() + 43200);
  const auto [pitch, level] = PitchAndLevel(middle, 48000.0);
  EXPECT_NEAR(pitch, 440.0, 2.0);
  // The RMS of a sine is its peak over the square root of 2, here about 0.354. The 2 dB allowed is
  // a factor of roughly 0.79 to 1.26.
  const double source_level = 0.5 / std::sqrt(2.0);
  EXPECT_LT(std::abs(20.0 * std::log10(level / source_level)), 2.0);
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
