#include "soundengine/core/engine_heap.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "tests/soundengine/voice/stream_voice_fixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace korvend::soundengine::test {
namespace {

class StreamSoundTest : public StreamVoiceTest {
 protected:
  static StreamSound& S(uint32_t sound) { return *GuestRecord<StreamSound>(sound); }
  static std::vector<uint8_t> Counting(size_t n) {
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
  }
};

TEST_F(StreamSoundTest, TheInputRingIsSizedByModeAndChannels) {
  EXPECT_EQ(StreamInputRingBytes(2, kStreamModeFrame), 1024u);
  EXPECT_EQ(StreamInputRingBytes(2, kStreamModeBlock), 272u);
  EXPECT_EQ(StreamInputRingBytes(1, kStreamModePcm), 300u);
  const uint32_t sound = CreateStreamSound(RecordOf(2, kStreamModeBlock, Ring(64)));
  ASSERT_NE(sound, 0u);
  EXPECT_EQ(GuestRecord<ByteRing>(S(sound).inputRing)->capacity, 272u);
  EXPECT_EQ(V(S(sound).voice).inputRing, S(sound).inputRing);
  EXPECT_EQ(V(S(sound).voice).dataCallbackContext, sound);
  // The budget covers the input ring, the channel rings and the decoder.
  EXPECT_EQ(GetStreamInputSize(2, kStreamModeBlock),
            GetByteRingSize(272, kStreamInputMirror, 4) + 2 * GetByteRingSize(1024, 512, 4) +
                static_cast<uint32_t>(CalcEngineHeapSize(4)) + 312u);
  EXPECT_EQ(GetVoiceDecoderSize(1, 5), 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextStreamInputUnknownMode));
  EXPECT_EQ(gSeenReports.back().value1, 5u);
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  EXPECT_EQ(S(sound).voice, 0u);
  EXPECT_EQ(S(sound).inputRing, 0u);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

TEST_F(StreamSoundTest, AFailedVoiceReleasesTheSoundAndLeavesNothingInTheOwner) {
  const uint32_t record = RecordOf(9, kStreamModePcm, Ring(64));
  const int32_t before = HeapUsed();
  EXPECT_EQ(CreateStreamSound(record), 0u);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(ReportTexts().back().rfind(Text(kTextStreamVoiceTooManyChannels), 0), 0u);
}

// Its input ring would hold 0 bytes, and the first feed would wrap a
// position by that capacity.
TEST_F(StreamSoundTest, ASoundOfNoChannelsIsRefusedBeforeItIsFed) {
  const uint32_t source = Ring(64);
  ASSERT_EQ(Push(source, Counting(32)), 32u);
  for (const uint32_t mode : {kStreamModeBlock, kStreamModeFrame, kStreamModePcm}) {
    SCOPED_TRACE(mode);
    const uint32_t record = RecordOf(0, mode, source);
    const int32_t before = HeapUsed();
    gSeenReports.clear();
    const uint32_t sound = CreateStreamSound(record);
    if (sound != 0u) FeedVoiceFromInput(sound);
    EXPECT_EQ(sound, 0u);
    EXPECT_EQ(HeapUsed(), before);
    ASSERT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextStreamSoundNoChannels)});
    EXPECT_NE(gSeenReports[0].value1, 0u) << "the sound";
    EXPECT_EQ(gSeenReports[0].value2, 0u) << "its channels";
    EXPECT_EQ(gSeenReports[0].value3, mode);
  }
  EXPECT_EQ(Readable(source), 32u) << "nothing was taken from the source";
}

TEST_F(StreamSoundTest, AnEmptySourceChangesNothingAndOnceEndedMarksTheVoice) {
  const uint32_t sound = CreateStreamSound(RecordOf(1, kStreamModePcm, Ring(64)));
  ASSERT_NE(sound, 0u);
  const uint32_t voice = S(sound).voice;
  FeedVoiceFromInput(sound);
  EXPECT_EQ(Readable(S(sound).inputRing), 0u);
  EXPECT_EQ(V(voice).inputEnded, 0u);
  S(sound).inputEnded = 1;
  FeedVoiceFromInput(sound);
  EXPECT_EQ(V(voice).inputEnded, 1u);
  EXPECT_EQ(Head(V(voice).decoder).drain, 1u);
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

TEST_F(StreamSoundTest, AFeedMovesWhatFitsAndCarriesAcrossTheWrapOfBothRings) {
  const uint32_t source = Ring(400, 144);
  const uint32_t sound = CreateStreamSound(RecordOf(1, kStreamModePcm, source));
  ASSERT_NE(sound, 0u);
  const uint32_t input = S(sound).inputRing;
  // Both rings start 250 bytes in, so each transfer crosses their ends.
  Push(input, std::vector<uint8_t>(250, 0));
  Drain(input);
  Push(source, std::vector<uint8_t>(250, 0));
  Drain(source);
  const std::vector<uint8_t> bytes = Counting(400);
  ASSERT_EQ(Push(source, bytes), 400u);
  S(sound).inputEnded = 1;
  CallGuest<void>(V(S(sound).voice).dataCallback, sound, 8u, 128u);  // as the reader calls it
  EXPECT_EQ(Drain(input), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 300));
  EXPECT_EQ(Readable(source), 100u);  // the rest waits for the next feed
  EXPECT_EQ(V(S(sound).voice).inputEnded, 0u);
  FeedVoiceFromInput(sound);
  EXPECT_EQ(Drain(input), std::vector<uint8_t>(bytes.begin() + 300, bytes.end()));
  EXPECT_EQ(V(S(sound).voice).inputEnded, 1u);
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
