// The frame-coded stream decoder object: the header check on the input
// ring, the refusals, the steps per call, the finish once input and output
// are drained, keep-running, and the whole fixture against libmpg123's
// decoding of the same file, by alignment, SNR and largest difference and by
// level and pitch; written noise and swept streams at both rates, with and
// without check words, by largest difference.

#include "soundengine/core/allocator.h"
#include "soundengine/decoders/layer2/decoder_instance.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/decoders/layer2/layer2_texts.h"
#include "tests/soundengine/decoders/layer2_fixture.h"
#include "tests/soundengine/decoders/layer2_frame_writer.h"
#include "tests/soundengine/decoders/mpg123_reference.h"

#include <cmath>

namespace korvend::soundengine::test {
namespace {

class FrameStreamDecoderTest : public Layer2Test {
 protected:
  FrameStreamDecoderTest() : object_heap_(kObjectHeap) {}
  void SetUp() override {
    Layer2Test::SetUp();
    uses_before_ = gLayer2Tables->table_uses;
    decoder_ = CreateFrameStreamDecoder(object_heap_.heap());
    ASSERT_NE(decoder_, 0u);
    FrameStreamDecoder& o = Object();
    o.head.inputRing = input_;
    o.head.channelRings[0] = output_;
    o.head.keepRunning = 1u;
    o.head.playState = kDecoderRunning;
  }
  void TearDown() override {
    DestroyFrameStreamDecoder(decoder_);
    Layer2Test::TearDown();
  }
  FrameStreamDecoder& Object() { return *GuestRecord<FrameStreamDecoder>(decoder_); }
  void Process(uint32_t frames) { CallVirtual<void>(decoder_, kDecoderSlotNotify, frames); }
  int32_t Decoded() { return GuestRecord<Layer2DecoderHandle>(Object().handle)->decoded_count; }
  // Feeds the stream and runs the object as a voice would, taking the
  // samples out after each call, until it finishes.
  std::vector<float> Play(const std::vector<uint8_t>& stream) {
    Put(input_, stream);
    Object().head.drain = 1;
    std::vector<float> samples;
    for (int call = 0; call < 4000 && Object().head.playState == kDecoderRunning; ++call) {
      Process(256);
      const std::vector<float> more = TakeSamples(output_);
      samples.insert(samples.end(), more.begin(), more.end());
    }
    return samples;
  }

  // The largest difference of ours from the reference once aligned.
  static double MaxDifference(const std::vector<float>& ours, const std::vector<float>& reference, size_t lag) {
    double most = 0;
    for (size_t i = 0; i < ours.size() && i + lag < reference.size(); ++i)
      most = std::max(most, std::abs(double(ours[i]) - reference[i + lag]));
    return most;
  }

  static constexpr int32_t kObjectHeap = 12424 + 1024;
  HeapBuffer object_heap_;
  uint32_t decoder_ = 0;
  // A stream voice's release leaves its decoder, and the decoder's use, to
  // the owner of its work heap: a voice test before this one may leave one.
  int32_t uses_before_ = 0;
};

TEST_F(FrameStreamDecoderTest, TheSizeBudgetsTheObjectInAnEngineHeap) {
  EXPECT_EQ(GetFrameStreamDecoderSize(), 48u + 12424u);
  EXPECT_EQ(Object().head.table, FrameStreamDecoderTable());
  EXPECT_EQ(gLayer2Tables->table_uses, uses_before_ + 1) << "the object holds one use of the tables";
}

TEST_F(FrameStreamDecoderTest, AnIncompleteHeaderWaitsWithoutConsumingAnything) {
  const std::vector<uint8_t> stream = Stream(2, 2000);
  Put(input_, std::vector<uint8_t>(stream.begin(), stream.begin() + 19));
  Process(0);
  EXPECT_EQ(Object().stage, kFrameStageHeader);
  EXPECT_EQ(Readable(input_), 19u);
  Put(input_, std::vector<uint8_t>(stream.begin() + 19, stream.end()));
  Process(0);
  EXPECT_EQ(Object().stage, kFrameStageDecoding);
  EXPECT_EQ(Object().head.totalFrames, 2000u);
  EXPECT_EQ(float(Object().head.rate), 44100.0f);
  EXPECT_EQ(Object().head.channelCount, 1u);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(FrameStreamDecoderTest, RefusedHeadersReportOnceAndStop) {
  struct Case { uint8_t version, channels; const ImageConstant<EngineText>* text; };
  for (const Case c : {Case{4, 1, &kTextFrameDecoderWrongVersion}, Case{6, 2, &kTextFrameDecoderChannels}}) {
    gSeenReports.clear();
    TakeSamples(input_);
    Object().stage = kFrameStageHeader;
    tools::Layer2StreamHeader header;
    header.version = c.version;
    header.channels = c.channels;
    header.sample_count = 1000;
    Put(input_, tools::WriteLayer2Stream(header, tools::Layer2Frames(SineFixture(), 0, 1)));
    Process(256);
    Process(256);
    EXPECT_EQ(Object().stage, kFrameStageError);
    EXPECT_EQ(Object().handle, 0u);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(*c.text)});
  }
}

// The allocation table follows from the first frame's rate and bit rate;
// only the 30-subband one is held, so a stream coded with another is refused
// at its header rather than decoded into noise.
TEST_F(FrameStreamDecoderTest, AStreamCodedWithAnAllocationTableNotHeldIsRefusedAtItsHeader) {
  struct Case { uint8_t rates; uint32_t rate, kbits; bool refused; };
  const Case cases[] = {
      {0x84, 48000, 128, true},  {0x40, 44100, 64, true}, {0x28, 32000, 48, true},
      {0x80, 44100, 128, false}, {0x68, 32000, 96, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz at " << c.kbits << " kbit/s");
    gSeenReports.clear();
    TakeSamples(input_);
    ResetFrameStreamDecoder(decoder_);
    Object().stage = kFrameStageHeader;
    tools::Layer2StreamHeader header;
    header.sample_rate = c.rate;
    header.sample_count = 1152;
    // A frame header (single channel, no protection) and a few bytes of it.
    const uint8_t frame[] = {0xFF, 0xFD, c.rates, 0xC0, 0, 0, 0, 0};
    Put(input_, tools::WriteLayer2Stream(header, frame));
    Process(256);
    EXPECT_EQ(Object().stage, c.refused ? kFrameStageError : kFrameStageDecoding);
    if (!c.refused) continue;
    EXPECT_EQ(Object().handle, 0u) << "nothing is opened";
    std::lock_guard lock(gSeenReportsLock);
    ASSERT_EQ(gSeenReports.size(), 1u);
    EXPECT_EQ(gSeenReports[0].text, Text(kTextFrameDecoderAllocationTable));
    EXPECT_EQ(gSeenReports[0].value1, decoder_);
    EXPECT_EQ(gSeenReports[0].value2, c.rate);
    EXPECT_EQ(gSeenReports[0].value3, c.kbits);
  }
}

TEST_F(FrameStreamDecoderTest, AFrameHeaderNotYetInTheInputIsWaitedFor) {
  const std::vector<uint8_t> stream = Stream(1, 1000);
  Put(input_, std::vector<uint8_t>(stream.begin(), stream.begin() + 26 + 3));
  Process(0);
  EXPECT_EQ(Object().stage, kFrameStageHeader);
  Put(input_, std::vector<uint8_t>(stream.begin() + 26 + 3, stream.end()));
  Process(0);
  EXPECT_EQ(Object().stage, kFrameStageDecoding);
}

TEST_F(FrameStreamDecoderTest, EachCallStepsOnceAndOnceMorePerNinetySixFrames) {
  Put(input_, Stream(2, 2000));
  Process(0);  // the header and the first frame
  EXPECT_EQ(Decoded(), 0);
  Process(191);
  EXPECT_EQ(Decoded(), 2 * 96);
  Process(95);
  EXPECT_EQ(Decoded(), 3 * 96);
}

TEST_F(FrameStreamDecoderTest, TheRestOfTheInputIsDiscardedAndTheObjectFinishesWhenTheOutputIsEmpty) {
  std::vector<uint8_t> stream = Stream(2, 1800);
  stream.insert(stream.end(), 100, 0x77);
  Put(input_, stream);
  Object().head.drain = 1;
  for (int call = 0; call < 40 && Object().stage != kFrameStageEnded; ++call) Process(256);
  ASSERT_EQ(Object().stage, kFrameStageEnded);
  Process(256);
  EXPECT_EQ(Readable(input_), 0u);
  EXPECT_EQ(Object().head.playState, kDecoderRunning) << "samples are still queued";
  EXPECT_EQ(TakeSamples(output_).size(), 1800u);
  Process(256);
  EXPECT_EQ(Object().head.playState, kDecoderFinished);
  EXPECT_EQ(Object().handle, 0u);
  EXPECT_EQ(Object().head.decodedPosition, 1800u);
}

TEST_F(FrameStreamDecoderTest, AStreamThatEndsBeforeItsCountStillFinishes) {
  const std::vector<float> samples = Play(Stream(1, 5000));
  EXPECT_EQ(samples.size(), 1152u - 480u);
  EXPECT_EQ(Object().head.playState, kDecoderFinished);
}

TEST_F(FrameStreamDecoderTest, AStreamCutOffBeforeItsEndMarkerFinishesOnceItsInputHasEnded) {
  const std::vector<uint8_t> whole = Stream(2, 5000);
  const std::vector<float> samples = Play(std::vector<uint8_t>(whole.begin(), whole.end() - 4 - 200));
  EXPECT_EQ(samples.size(), 2u * 1152u - 480u);
  EXPECT_EQ(Object().head.playState, kDecoderFinished);
}

TEST_F(FrameStreamDecoderTest, AStreamWaitsForMoreInputUntilTheInputHasEnded) {
  const std::vector<uint8_t> whole = Stream(2, 5000);
  Put(input_, std::vector<uint8_t>(whole.begin(), whole.begin() + 26 + 417));
  for (int call = 0; call < 40; ++call) {
    Process(256);
    TakeSamples(output_);
  }
  EXPECT_EQ(Object().stage, kFrameStageDecoding);
  Put(input_, std::vector<uint8_t>(whole.begin() + 26 + 417, whole.end()));
  for (int call = 0; call < 40 && Object().stage == kFrameStageDecoding; ++call) {
    Process(256);
    TakeSamples(output_);
  }
  EXPECT_EQ(Object().stage, kFrameStageEnded);
  EXPECT_EQ(Object().head.decodedPosition, 2u * 1152u - 480u);
}

TEST_F(FrameStreamDecoderTest, ClearingKeepRunningIdlesTheObjectAndDoesNothingElse) {
  Put(input_, Stream(2, 2000));
  Object().head.keepRunning = 0u;
  Process(256);
  EXPECT_EQ(Object().head.playState, kDecoderIdle);
  EXPECT_EQ(Object().stage, kFrameStageHeader);
  EXPECT_EQ(Object().handle, 0u);
}

TEST_F(FrameStreamDecoderTest, TheFixtureDecodesLikeTheReferenceDecoder) {
  const std::vector<uint8_t>& file = SineFixture();
  const uint32_t count = 88200;
  tools::Layer2StreamHeader header;
  header.sample_count = count;
  const std::vector<float> ours = Play(tools::WriteLayer2Stream(header, file));
  ASSERT_EQ(ours.size(), count);
  EXPECT_EQ(Object().head.playState, kDecoderFinished);
  const std::vector<float> reference = DecodeWithMpg123(file);
  ASSERT_GE(reference.size(), count);

  // Align by cross-correlation over the first second: ours drops 480.
  size_t best_lag = 0;
  double best = -1e30;
  for (size_t lag = 0; lag <= 1200; ++lag) {
    double sum = 0;
    for (size_t i = 0; i < 44100; ++i) sum += double(ours[i]) * reference[i + lag];
    if (sum > best) best = sum, best_lag = lag;
  }
  EXPECT_EQ(best_lag, 480u);
  double signal = 0, noise = 0;
  const size_t n = std::min(ours.size(), reference.size() - best_lag);
  for (size_t i = 0; i < n; ++i) {
    signal += double(reference[i + best_lag]) * reference[i + best_lag];
    const double d = double(ours[i]) - reference[i + best_lag];
    noise += d * d;
  }
  EXPECT_GE(10.0 * std::log10(signal / noise), 60.0);
  EXPECT_LE(MaxDifference(ours, reference, best_lag), 1e-5);

  // The encoded signal: 440 Hz at 0.5 and 3 kHz at 0.125.
  const std::vector<float> middle(ours.begin() + 22050, ours.begin() + 66150);
  EXPECT_NEAR(ToneAmplitude(middle, 440.0, 44100.0), 0.5, 0.02);
  EXPECT_NEAR(ToneAmplitude(middle, 3000.0, 44100.0), 0.125, 0.01);
  EXPECT_LT(ToneAmplitude(middle, 1000.0, 44100.0), 0.002);
}

// Written streams beyond the fixture's tone: every class, scale factor and
// selection at random (noise), and a tone swept up through the subbands, at
// both rates of the allocation table, with and without check words.
TEST_F(FrameStreamDecoderTest, WrittenStreamsDecodeLikeTheReferenceDecoderSampleForSample) {
  struct Case {
    const char* name;
    uint32_t frames;
    Layer2FrameFormat format;
    bool swept;
  };
  for (const Case c : {Case{"noise, 44.1 kHz, check words", 40, {44100, true}, false},
                       Case{"noise, 32 kHz", 30, {32000, false}, false},
                       Case{"sweep, 32 kHz", 60, {32000, false}, true},
                       Case{"sweep, 44.1 kHz, check words", 60, {44100, true}, true}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = c.swept ? SweptLayer2Frames(c.frames, c.format)
                                              : NoiseLayer2Frames(c.frames, c.format, c.frames);
    tools::Layer2StreamHeader header;
    header.sample_rate = c.format.sample_rate;
    header.sample_count = c.frames * 1152 - 480;
    TakeSamples(input_);
    TakeSamples(output_);
    Object().stage = kFrameStageHeader;
    Object().head.playState = kDecoderRunning;
    const std::vector<float> ours = Play(tools::WriteLayer2Stream(header, file));
    ASSERT_EQ(ours.size(), header.sample_count);
    EXPECT_EQ(float(Object().head.rate), float(c.format.sample_rate));
    const std::vector<float> reference = DecodeWithMpg123(file, c.format.sample_rate);
    ASSERT_EQ(reference.size(), c.frames * 1152u);
    double level = 0;
    for (const float v : reference) level = std::max(level, std::abs(double(v)));
    EXPECT_GT(level, 0.1) << "the stream sounds";
    EXPECT_LE(MaxDifference(ours, reference, 480), 1e-5);
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
