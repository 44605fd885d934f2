/*
 * Exercises a stream sound, which moves bytes from a source ring into an input ring it shares with
 * its voice. The tests fill in a creation record, create the sound, push bytes into the source,
 * feed, and drain the input ring to compare contents. The sound's end mark reaches the voice in a
 * feed that leaves the source empty. Sounds that were created are released through their function
 * table before being deleted, and refused ones are judged by heap use and reports.
 */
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
  // Byte k holds (k + 1) mod 256, so index 255 holds 0 and index 300 holds 45; bytes lost or
  // swapped around a ring's end then show up in a comparison.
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
  // Mode 5 has no decoder size: the answer is 0, and the report carries the mode as its first
  // value.
  EXPECT_EQ(GetVoiceDecoderSize(1, 5), 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextStreamInputUnknownMode));
  EXPECT_EQ(gSeenReports.back().value1, 5u);
  // Release clears the voice and ring fields but leaves the sound's own memory readable, so the
  // fields can be checked before the delete call.
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  EXPECT_EQ(S(sound).voice, 0u);
  EXPECT_EQ(S(sound).inputRing, 0u);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

TEST_F(StreamSoundTest, AFailedVoiceReleasesTheSoundAndLeavesNothingInTheOwner) {
  const uint32_t record = RecordOf(9, kStreamModePcm, Ring(64));
  // Measured after the record and its source ring exist, so a difference can only come from the
  // failed creation.
  const int32_t before = HeapUsed();
  EXPECT_EQ(CreateStreamSound(record), 0u);
  EXPECT_EQ(HeapUsed(), before);
  // Searching backwards from position 0 matches only at the start, so the report may continue
  // after the fixed text.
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
    // The comparison below expects exactly one report, so those of the previous mode must go
    // first.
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
  // Ending the sound alone does not touch the voice; the next feed finds the source empty, marks
  // the voice ended and sets its decoder draining.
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
  // From 250 in a ring of 400, these bytes lie as 150 up to the end and 250 from the start; the
  // input ring of 300 takes 50 and then 250.
  ASSERT_EQ(Push(source, bytes), 400u);
  S(sound).inputEnded = 1;
  CallGuest<void>(V(S(sound).voice).dataCallback, sound, 8u, 128u);  // as the reader calls it
  EXPECT_EQ(Drain(input), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 300));
  EXPECT_EQ(Readable(source), 100u);  // the rest waits for the next feed
  // The sound is already marked ended, but 100 bytes are still in the source, so the voice must
  // not be told yet.
  EXPECT_EQ(V(S(sound).voice).inputEnded, 0u);
  FeedVoiceFromInput(sound);
  EXPECT_EQ(Drain(input), std::vector<uint8_t>(bytes.begin() + 300, bytes.end()));
  EXPECT_EQ(V(S(sound).voice).inputEnded, 1u);
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

std::vector<uint32_t> gCopied;  // the byte counts a sound's copy slot was given
// Has to forward to the real copy, since the test also checks the bytes that arrive.
void CopyAndRecord(uint32_t sound, uint32_t to, uint32_t from, uint32_t n) {
  gCopied.push_back(n);
  CopyBytes(sound, to, from, n);
}
// Repeats the base fixture's functions because the suite set-up below replaces that of the base;
// CopyAndRecord is added so that it can be placed in a guest table.
constexpr GuestFunctionDef kCopyTestFunctions[] = {GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),
                                                   GUEST_FUNCTION(CountedFree), GUEST_FUNCTION(RecordHeaderCall),
                                                   GUEST_FUNCTION(CopyAndRecord)};

class StreamSoundCopyTest : public StreamSoundTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kCopyTestFunctions); }
};

// The feed runs the sound's own copy without the guest call, but a class
// holding another function in the copy slot gets that one called.
TEST_F(StreamSoundCopyTest, AFeedCopiesThroughWhatTheSoundsCopySlotHolds) {
  const uint32_t source = Ring(400, 144);
  const uint32_t sound = CreateStreamSound(RecordOf(1, kStreamModePcm, source));
  ASSERT_NE(sound, 0u);
  // The first word of a sound is the address of its function table.
  const uint32_t own = *GuestRecord<be_u32>(sound);
  constexpr uint32_t kSlots = 5;
  const uint32_t table = Scratch(4 * kSlots);
  // Copying the slots into scratch memory keeps the sound's own table unchanged, and the slots
  // other than the copy slot still lead to the usual functions.
  for (uint32_t k = 0; k < kSlots; ++k) GuestRecord<be_u32>(table)[k] = GuestRecord<be_u32>(own)[k];
  GuestRecord<be_u32>(table)[kStreamSoundSlotCopy] = GuestAddressOf<&CopyAndRecord>();
  const std::vector<uint8_t> bytes = Counting(400);
  ASSERT_EQ(Push(source, bytes), 400u);
  gCopied.clear();
  *GuestRecord<be_u32>(sound) = table;
  FeedVoiceFromInput(sound);
  *GuestRecord<be_u32>(sound) = own;
  // Both rings start at position 0 here, so the 300 bytes that fit are contiguous and need a
  // single copy.
  EXPECT_EQ(gCopied, std::vector<uint32_t>{300u});
  EXPECT_EQ(Drain(S(sound).inputRing), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 300));
  EXPECT_EQ(Readable(source), 100u);
  FeedVoiceFromInput(sound);
  // With its own table back, the sound moves the last 100 bytes without reaching the recorder, so
  // the count stays at 1.
  EXPECT_EQ(gCopied.size(), 1u);
  EXPECT_EQ(Drain(S(sound).inputRing), std::vector<uint8_t>(bytes.begin() + 300, bytes.end()));
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
