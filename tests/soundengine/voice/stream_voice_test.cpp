/*
 * Creates stream voices in guest memory, inspects the records that creation leaves behind, and
 * destroys them again. Apart from the last test, which builds a channel reader directly, the tests
 * pass an argument record from ArgsOf to CreateStreamVoice and read the result through V, Head and
 * GuestRecord. Leaks show as a difference between two HeapUsed readings, so the first reading has
 * to come before the creation it measures. The tests also share the fixture's route mixer and the
 * gSeenReports list: voices must be destroyed to give their slots back, and the list must be
 * cleared before new reports are counted.
 */
#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/decoders/pcm_stream_decoder.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/voice_constants.h"
#include "tests/soundengine/voice/stream_voice_fixture.h"

#include <gtest/gtest.h>

namespace korvend::soundengine::test {
namespace {

using StreamVoiceCreationTest = StreamVoiceTest;

// Follows two guest addresses: the mixer record holds the address of its route array, and the slot
// indexes that array. A zero entry is a free slot. The index is not checked, so slot has to stay
// below kMixerRoutes.
uint32_t RouteAt(uint32_t mixer, uint32_t slot) {
  return GuestRecord<be_u32>(GuestRecord<RouteMixer>(mixer)->routes)[slot];
}

TEST_F(StreamVoiceCreationTest, AVoiceBuildsItsChainRingsDecoderAndRouteAndLeavesNothingWhenDestroyed) {
  const uint32_t args = ArgsOf(2, kStreamModePcm, 32000.0f);
  // Read after ArgsOf, so whatever the argument record itself takes stays out of the comparison at
  // the end.
  const int32_t before = HeapUsed();
  const uint32_t voice = CreateStreamVoice(args);
  ASSERT_NE(voice, 0u);
  const StreamVoice& v = V(voice);
  EXPECT_EQ(v.table, StreamVoiceTable());
  // The ratio is the stream's rate over 48 kHz: 32000 / 48000 is about 0.667. The resampler must
  // hold the very same float, because a new voice has a pitch factor of 1.0 and nothing else
  // scales the ratio.
  EXPECT_FLOAT_EQ(v.rateRatio, 32000.0f / 48000.0f);
  EXPECT_EQ(float(v.resamplerUnit.ratio), float(v.rateRatio));
  EXPECT_EQ(float(v.pitchFactor), 1.0f);
  // Words 0 to 4 are the delay, attack, hold, decay and release times; word 5 is the sustain
  // level. Zero times with a unity sustain leave the sound unshaped.
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(float(v.envelope[i]), 0.0f);
  EXPECT_EQ(float(v.envelope[5]), kEnvelopeUnityLevel);
  EXPECT_EQ(Text(kNameFilterBankUnit), std::string(EngineTextAt(v.filterBankUnit.header.name)));
  EXPECT_EQ(Text(kNamePauseUnit), std::string(EngineTextAt(v.pauseUnit.header.name)));
  EXPECT_NE(v.channelRing[0], 0u);
  EXPECT_NE(v.channelRing[1], 0u);
  // Two channels fill entries 0 and 1; the unused entries stay zero, which is how a missing ring
  // is told from a real one.
  EXPECT_EQ(v.channelRing[2], 0u);
  // The decoder sees the voice's rings (all eight words) and reports headers to it.
  const StreamDecoderHead& d = Head(v.decoder);
  EXPECT_EQ(d.table, PcmStreamDecoderTable());
  EXPECT_EQ(d.inputRing, v.inputRing);
  for (uint32_t i = 0; i < kVoiceChannels; ++i) EXPECT_EQ(d.channelRings[i], v.channelRing[i]);
  EXPECT_EQ(d.callbackContext, voice);
  EXPECT_NE(d.headerCallback, 0u);
  const ChannelReader& r = *GuestRecord<ChannelReader>(v.reader);
  EXPECT_EQ(r.ringCount, 2u);
  EXPECT_EQ(r.context, voice);
  EXPECT_EQ(float(r.value), 32000.0f);
  // The route is the voice's output, pulled from the pause unit.
  ASSERT_GE(int32_t{v.outputSlot}, 0);
  // The route points into the voice, at its embedded output record, so the slot has to be cleared
  // before the voice's memory goes back to the heap. Otherwise the mixer would follow an address
  // in released memory.
  EXPECT_EQ(RouteAt(mixer_, v.outputSlot), voice + offsetof(StreamVoice, output));
  EXPECT_EQ(v.output.lastUnit, voice + offsetof(StreamVoice, pauseUnit));
  EXPECT_EQ(GuestRecord<be_u32>(GuestRecord<RouteMixer>(mixer_)->companions)[v.outputSlot], 0x51u);

  DestroyStreamVoice(voice);
  // From here on v refers to a released voice, so its outputSlot can no longer supply the index.
  EXPECT_EQ(RouteAt(mixer_, 0), 0u);
  EXPECT_EQ(HeapUsed(), before);
}

// Mode 1 plays frame-coded streams through the frame stream decoder.
TEST_F(StreamVoiceCreationTest, AFrameCodedVoiceTakesTheFrameStreamDecoderAndReleasesIt) {
  const uint32_t args = ArgsOf(1, kStreamModeFrame, 44100.0f);
  const int32_t before = HeapUsed();
  const uint32_t voice = CreateStreamVoice(args);
  ASSERT_NE(voice, 0u);
  const StreamDecoderHead& d = Head(V(voice).decoder);
  // The table address identifies the decoder's class, so this comparison proves which decoder the
  // mode selected.
  EXPECT_EQ(d.table, FrameStreamDecoderTable());
  EXPECT_EQ(d.inputRing, V(voice).inputRing);
  EXPECT_EQ(d.channelRings[0], V(voice).channelRing[0]);
  DestroyStreamVoice(voice);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(StreamVoiceCreationTest, AVoiceOfNoChannelsMakesNoRingAndAReaderOfNone) {
  const uint32_t args = ArgsOf(0, kStreamModeBlock);
  // Taken before creation to bound the growth of the work memory: staying under twice the size of
  // a block decoder leaves room for one decoder and its bookkeeping, but not for a second object
  // of that size.
  const int32_t work = GuestRecord<EngineHeap>(work_)->used;
  const uint32_t voice = CreateStreamVoice(args);
  ASSERT_NE(voice, 0u);
  for (uint32_t i = 0; i < kVoiceChannels; ++i) EXPECT_EQ(V(voice).channelRing[i], 0u);
  EXPECT_EQ(GuestRecord<ChannelReader>(V(voice).reader)->ringCount, 0u);
  // Only the decoder came from the work memory.
  EXPECT_LT(GuestRecord<EngineHeap>(work_)->used - work, 2 * int32_t{sizeof(BlockStreamDecoder)});
  // Having no rings does not count as having drained: the input has not ended, so the voice goes
  // on.
  EXPECT_EQ(uint32_t{IsStreamVoiceFinished(voice)}, 0u);
  DestroyStreamVoice(voice);
}

// Every refused creation is reported and leaves nothing in the owner heap.
TEST_F(StreamVoiceCreationTest, RefusedVoicesAreReportedAndReleaseEverything) {
  struct Case {
    const char* what;
    uint32_t channels, mode;
    const GuestGlobalBase& text;
    // Zero means that the case does not check the reported value.
    uint32_t value;
  };
  // Mode 3 is refused with the mode echoed as the report's value; nine channels is one more than
  // the eight a voice can hold.
  const Case cases[] = {
      {"mode 3", 1, 3, kTextUnknownStreamMode, 3},
      {"9 channels", 9, kStreamModePcm, kTextStreamVoiceTooManyChannels, 0},
  };
  for (const Case& c : cases) {
    gSeenReports.clear();
    const uint32_t args = ArgsOf(c.channels, c.mode);
    const int32_t before = HeapUsed();
    const int32_t work = GuestRecord<EngineHeap>(work_)->used;
    EXPECT_EQ(CreateStreamVoice(args), 0u) << c.what;
    EXPECT_EQ(HeapUsed(), before) << c.what;
    ASSERT_EQ(gSeenReports.size(), 1u) << c.what;
    // rfind with position 0 can match only at the start, so this is a prefix check and the report
    // may carry more text after the message.
    EXPECT_EQ(gSeenReports[0].text.rfind(Text(c.text), 0), 0u) << c.what;
    if (c.value != 0u) {
      EXPECT_EQ(gSeenReports[0].value1, c.value) << c.what;
    }
    // The channel count must be refused before any ring is taken from the work memory. The mode
    // case is not held to this.
    if (c.channels > kVoiceChannels) {
      EXPECT_EQ(GuestRecord<EngineHeap>(work_)->used, work) << "no ring made";
    }
  }
}

TEST_F(StreamVoiceCreationTest, AFullRouteMixerOrAnyFailedOwnerAllocationReleasesEverything) {
  // Fill the mixer: the next voice finds no slot.
  std::vector<uint32_t> voices;
  for (uint32_t k = 0; k < kMixerRoutes; ++k) voices.push_back(CreateStreamVoice(ArgsOf(1, kStreamModePcm)));
  for (uint32_t voice : voices) ASSERT_NE(voice, 0u);
  const uint32_t args = ArgsOf(1, kStreamModePcm);
  // All slots are taken by now, so this creation fails late and has to undo the allocations it had
  // already made.
  int32_t before = HeapUsed();
  EXPECT_EQ(CreateStreamVoice(args), 0u);
  EXPECT_EQ(HeapUsed(), before);
  for (uint32_t voice : voices) DestroyStreamVoice(voice);

  // The voice, the reader and five links come from the owner: refuse each.
  const uint32_t counted = ArgsOf(2, kStreamModeBlock, kMaxSampleRate, counting_);
  // Read again because the level may have moved since the mixer was filled.
  before = HeapUsed();
  // Refusing request n means that n - 1 earlier ones succeeded and must be undone: at 7, six
  // allocations have to be returned.
  for (uint32_t refuse = 1; refuse <= 7; ++refuse) {
    // Restarting the count makes refuseAt number a request within the next creation, not across
    // the whole loop.
    Counting().requests = 0;
    Counting().refuseAt = refuse;
    EXPECT_EQ(CreateStreamVoice(counted), 0u) << refuse;
    EXPECT_EQ(HeapUsed(), before) << refuse;
    EXPECT_EQ(RouteAt(mixer_, 0), 0u) << refuse;
  }
  Counting().requests = 0;
  // Proves that seven is the full number of owner requests: an eighth would be refused here and
  // creation would return 0.
  Counting().refuseAt = 8;
  const uint32_t voice = CreateStreamVoice(counted);
  ASSERT_NE(voice, 0u);
  DestroyStreamVoice(voice);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(StreamVoiceCreationTest, ARatioAtTheLowerLimitIsReportedAndOneAtTheUpperLimitPasses) {
  const float lowest = *kResampleRatioLowest;
  const float highest = *kResampleRatioHighest;
  // Multiplying the limit by kMaxSampleRate gives a source rate whose ratio comes out as the limit
  // itself. The lower limit is already reported, yet the voice is still created; the upper one
  // passes silently.
  const uint32_t low = CreateStreamVoice(ArgsOf(1, kStreamModePcm, lowest * kMaxSampleRate));
  ASSERT_NE(low, 0u);
  EXPECT_EQ(float(V(low).resamplerUnit.ratio), lowest);
  ASSERT_EQ(ReportTexts().size(), 1u);
  EXPECT_EQ(ReportTexts()[0], Text(kTextRatioTooLow));
  EXPECT_EQ(gSeenReports[0].value1, kRatioReportValue);
  gSeenReports.clear();
  const uint32_t high = CreateStreamVoice(ArgsOf(1, kStreamModePcm, highest * kMaxSampleRate));
  ASSERT_NE(high, 0u);
  EXPECT_EQ(float(V(high).resamplerUnit.ratio), highest);
  EXPECT_TRUE(ReportTexts().empty());
  DestroyStreamVoice(low);
  DestroyStreamVoice(high);
}

TEST_F(StreamVoiceCreationTest, AVoiceFinishesOnItsEnvelopeOrOnceItsEndedInputHasDrained) {
  const uint32_t voice = CreateStreamVoice(ArgsOf(1, kStreamModePcm));
  ASSERT_NE(voice, 0u);
  StreamVoice& v = V(voice);
  // Empty rings do not finish a voice whose input goes on.
  EXPECT_EQ(IsStreamVoiceFinished(voice), 0u);
  // With the input ended, the fill of the rings decides. A channel ring counts as drained below
  // four bytes, the size of one float, whereas a single byte in the input ring still keeps the
  // voice going.
  v.inputEnded = 1;
  Push(v.channelRing[0], {0, 0, 0, 0});
  EXPECT_EQ(IsStreamVoiceFinished(voice), 0u);  // one float left
  Drain(v.channelRing[0]);
  Push(v.inputRing, {1});
  EXPECT_EQ(IsStreamVoiceFinished(voice), 0u);  // input left
  Drain(v.inputRing);
  Push(v.channelRing[0], {0, 0, 0});  // less than a float
  EXPECT_EQ(IsStreamVoiceFinished(voice), 1u);

  // Sets by hand the three running marks that stopping has to clear: the voice's state, the shared
  // playing word and the decoder's keepRunning.
  v.playState = 1;
  *GuestRecord<be_u32>(playing_) = 1;
  Head(v.decoder).keepRunning = 1;
  StopFinishedStreamVoice(voice, 0);
  EXPECT_EQ(v.playState, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(playing_), 0u);
  EXPECT_EQ(Head(v.decoder).keepRunning, 0u);

  // Clearing inputEnded rules out the drained-ring path, so the envelope's finished stage must be
  // enough alone.
  v.inputEnded = 0;
  v.envelopeUnit.stage = kStageFinished;
  EXPECT_EQ(IsStreamVoiceFinished(voice), 1u);
  DestroyStreamVoice(voice);
}

TEST_F(StreamVoiceCreationTest, TheSettersWriteTheOutputRecordAndRampOnlyAPlayingUnpausedVoice) {
  const uint32_t voice = CreateStreamVoice(ArgsOf(2, kStreamModePcm));
  ASSERT_NE(voice, 0u);
  SetStreamVoiceMixGain(voice, 1, 3, 0.25f);
  // The raw offset pins the guest layout of the gains: 32 bytes, or eight floats, per first index
  // and 4 per second, so [1][3] lies at 1844 + 32 + 12 = 1888.
  EXPECT_EQ(float(*GuestRecord<be_f32>(voice + 1844 + 32 * 1 + 4 * 3)), 0.25f);
  // Negative send levels are stored as zero.
  SetStreamVoiceSendLevel(voice, 1, -0.5f);
  EXPECT_EQ(float(V(voice).output.sendLevel[1]), 0.0f);
  SetStreamVoiceSendLevel(voice, 0, 0.75f);
  EXPECT_EQ(float(V(voice).output.sendLevel[0]), 0.75f);

  const EnvelopeUnit& e = V(voice).envelopeUnit;
  SetStreamVoiceVolume(voice, 0.5f);  // not playing: at once
  EXPECT_EQ(float(e.currentVolume), 0.5f);
  V(voice).playState = 1;
  SetStreamVoiceVolume(voice, 0.25f);  // a ramp from 0.5
  EXPECT_EQ(float(e.currentVolume), 0.5f);
  EXPECT_EQ(float(e.targetVolume), 0.25f);
  // The pause unit is last in the chain and does not pull while paused, so no block would reach
  // the envelope to carry a ramp. The volume is therefore set directly.
  V(voice).pauseUnit.paused = 1;
  SetStreamVoiceVolume(voice, 0.125f);  // paused: at once
  EXPECT_EQ(float(e.currentVolume), 0.125f);
  DestroyStreamVoice(voice);
}

TEST_F(StreamVoiceCreationTest, AReaderWithoutRingsARingOrACallbackIsRefused) {
  const uint32_t rings = Scratch(8);
  GuestRecord<be_u32>(rings)[0] = Ring(64);
  const uint32_t before = GuestAddressOf<&ForwardVoiceDataEvent>();
  struct Case {
    uint32_t rings, count, before;
  };
  // In turn: no ring list, a count of two where the second word is zero, and no before-read
  // callback. All three must give the same report, ending in the name of result code -2.
  for (const Case& c : {Case{0, 0, before}, Case{rings, 2, before}, Case{rings, 1, 0}}) {
    gSeenReports.clear();
    EXPECT_EQ(CreateChannelReader(heap_, 0, kReaderFormatFloat, c.count, c.rings, c.before, 0, 1.0f, 0), 0u);
    ASSERT_EQ(ReportTexts().size(), 1u);
    EXPECT_EQ(ReportTexts()[0], Text(kTextChannelReaderArgument) + ": " + EngineTextAt(ResultCodeNameOf(-2)));
  }
  // The same single ring succeeds once the callback is present, so the last refusal above came
  // from the callback alone.
  const uint32_t reader = CreateChannelReader(heap_, 0, kReaderFormatFloat, 1, rings, before, 0, 1.0f, 7);
  ASSERT_NE(reader, 0u);
  EXPECT_EQ(GuestRecord<ChannelReader>(reader)->context, 7u);
}

}  // namespace
}  // namespace korvend::soundengine::test
