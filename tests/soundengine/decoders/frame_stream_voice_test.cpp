// The encoded fixture played through a stream voice of mode 1 at the
// voice's own rate: the first channel ring holds the header's sample count,
// and the samples agree with libmpg123's decoding of the same file.

#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "tests/soundengine/decoders/mpg123_reference.h"
#include "tests/soundengine/voice/stream_voice_fixture.h"
#include "tools/layer2_stream_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::soundengine::test {
namespace {

using FrameStreamVoiceTest = StreamVoiceTest;

TEST_F(FrameStreamVoiceTest, TheFixtureThroughAStreamVoiceMatchesTheReferenceDecoder) {
  constexpr float kRate = 44100.0f;
  *GuestRecord<be_f32>(engine_ + kEngineOutputRateOffset) = kRate;  // ratio 1
  const std::vector<uint8_t> file = tools::ReadFileBytes(KORVEND_LAYER2_FIXTURE);
  constexpr uint32_t kCount = 88200;
  tools::Layer2StreamHeader header;
  header.sample_count = kCount;
  const uint32_t voice = PlayingVoice(1, kStreamModeFrame, kRate);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(Head(V(voice).decoder).table, FrameStreamDecoderTable());
  EXPECT_FLOAT_EQ(V(voice).rateRatio, 1.0f);
  std::vector<float> ours = Pump(voice, tools::WriteLayer2Stream(header, file), 20000)[0];
  // With the whole stream delivered the input has ended: the decoder drains
  // what it holds and finishes.
  Head(V(voice).decoder).drain = 1;
  for (int round = 0; round < 8 && Head(V(voice).decoder).playState != kDecoderFinished; ++round) {
    const std::vector<float> rest = Pump(voice, {}, 20000)[0];
    ours.insert(ours.end(), rest.begin(), rest.end());
  }
  EXPECT_EQ(Head(V(voice).decoder).playState, kDecoderFinished);
  ASSERT_EQ(ours.size(), kCount);

  // Ours drops the decoder's first 480 samples; libmpg123 keeps them.
  const std::vector<float> reference = DecodeWithMpg123(file);
  constexpr size_t kLag = 480;
  ASSERT_GE(reference.size(), kCount + kLag);
  double signal = 0, noise = 0;
  for (size_t i = 0; i < kCount; ++i) {
    const double r = reference[i + kLag];
    signal += r * r;
    noise += (double(ours[i]) - r) * (double(ours[i]) - r);
  }
  EXPECT_GE(10.0 * std::log10(signal / noise), 60.0);
  DestroyStreamVoice(voice);
}

}  // namespace
}  // namespace korvend::soundengine::test
