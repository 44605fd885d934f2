// Voice control: the envelope, pitch, ratio, filter and delay settings, the
// start delay and pause units, the loop bookkeeping, start and release, and
// the reader's data notification.

#include "soundengine/tables/table_constants.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_control.h"
#include "tests/soundengine/voice/voice_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::soundengine::test {
namespace {

using VoiceControlTest = VoiceTest;

TEST_F(VoiceControlTest, EnvelopeTimesBecomeFramesAtTheSourceRateSaturatingToTheLowWord) {
  const uint32_t voice = Voice();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The arguments are delay, attack, hold, decay and release in milliseconds, then the sustain
  // level. The voice keeps them as given, while the envelope unit gets frame counts at 48 frames
  // per millisecond.
  SetVoiceEnvelope(voice, 10.0f, 0.5f, 1e30f, nan, -10.0f, 0.25f);
  const StreamVoice& v = V(voice);
  const float stored[] = {10.0f, 0.5f, 1e30f, 0.0f, -10.0f, 0.25f};
  for (int i = 0; i < 6; ++i) {
    // NaN never compares equal, even to itself, so this entry needs isnan and its 0.0f in stored
    // is not used.
    if (i == 3) {
      EXPECT_TRUE(std::isnan(float(v.envelope[i])));
    } else {
      EXPECT_EQ(float(v.envelope[i]), stored[i]) << i;
    }
  }
  const EnvelopeUnit& e = v.envelopeUnit;
  EXPECT_EQ(e.delayFrames, 480u);         // 10 ms at 48 kHz
  EXPECT_EQ(e.attackFrames, 24u);         // 0.5 ms
  // Times go through a signed 64-bit integer and keep its low 32 bits. The largest such integer
  // ends in 0xFFFFFFFF and the smallest in 0, and -480 becomes 2^32 - 480 = 0xFFFFFE20.
  EXPECT_EQ(e.holdFrames, 0xFFFFFFFFu);   // saturated to the largest 64-bit value
  EXPECT_EQ(e.decayFrames, 0u);           // NaN gives the smallest
  EXPECT_EQ(e.releaseFrames, 0xFFFFFE20u);  // -480
  // Sustain is a level, not a time, so it is copied without scaling.
  EXPECT_EQ(float(e.sustainLevel), 0.25f);
}

TEST_F(VoiceControlTest, PitchIsClampedAndTwelveSemitonesDoubleTheRatio) {
  struct Case {
    float pitch, factor;
  };
  const uint32_t voice = Voice();
  V(voice).rateRatio = 0.75f;
  // The factor is 2^(pitch / 12), so 24 semitones give 4. A pitch of 100 is clamped to 24, and
  // -100 to -48, because 2^(-48 / 12) = 1/16.
  for (const Case c : {Case{0.0f, 1.0f}, Case{12.0f, 2.0f}, Case{-12.0f, 0.5f}, Case{24.0f, 4.0f},
                       Case{100.0f, 4.0f}, Case{-100.0f, 1.0f / 16.0f}}) {
    SetVoicePitch(voice, c.pitch);
    EXPECT_NEAR(float(V(voice).pitchFactor), c.factor, 1e-6f * c.factor) << c.pitch;
    // Pitch multiplies the voice's rateRatio: 12 semitones give 0.75 * 2 = 1.5. Each call starts
    // again from rateRatio, so earlier pitches do not accumulate.
    EXPECT_NEAR(float(V(voice).resamplerUnit.ratio), 0.75f * c.factor, 1e-6f * c.factor) << c.pitch;
  }
  // Even the clamped extremes, 0.75 * 4 = 3 and 0.75 / 16 = 0.047, stay inside the resampler's
  // limits.
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(VoiceControlTest, RatiosOutsideTheLimitsAreReportedAndClamped) {
  const float lowest = *kResampleRatioLowest;
  const float highest = *kResampleRatioHighest;
  struct Case {
    float ratio, stored;
    const GuestGlobalBase* report;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The limits are not symmetric: the lowest ratio itself is reported, the highest is not. NaN has
  // to end at the lowest, which constrains how the check is written, because ratio <= lowest is
  // false for NaN.
  for (const Case c : {Case{1.5f, 1.5f, nullptr}, Case{lowest, lowest, &kTextRatioTooLow},
                       Case{0.001f, lowest, &kTextRatioTooLow}, Case{nan, lowest, &kTextRatioTooLow},
                       Case{highest, highest, nullptr}, Case{highest * 2, highest, &kTextRatioTooHigh}}) {
    gSeenReports.clear();
    const uint32_t unit = Scratch(sizeof(ResamplerUnit));
    ConstructResamplerUnit(unit, heap_, 0);
    SetResamplerRatio(unit, c.ratio);
    EXPECT_EQ(float(GuestRecord<ResamplerUnit>(unit)->ratio), c.stored) << c.ratio;
    if (c.report == nullptr) {
      EXPECT_TRUE(gSeenReports.empty()) << c.ratio;
    } else {
      ASSERT_EQ(gSeenReports.size(), 1u) << c.ratio;
      EXPECT_EQ(gSeenReports[0].text, Text(*c.report));
      EXPECT_EQ(gSeenReports[0].value1, kRatioReportValue);
    }
  }
}

TEST_F(VoiceControlTest, TheCutoffMappingSpansTwentyHertzToTwentyKilohertzAndInvertsTheLogPosition) {
  // The mapping is 20 * 1000^x Hz, and controls outside 0 to 1 are clamped to the end frequencies.
  EXPECT_FLOAT_EQ(MapCutoffExponential(0.0f), 20.0f);
  EXPECT_NEAR(MapCutoffExponential(1.0f), 20000.0f, 20000.0f * 1e-5f);
  EXPECT_EQ(MapCutoffExponential(-1.0f), 20.0f);
  EXPECT_EQ(MapCutoffExponential(2.0f), 20000.0f);
  // Halfway on a logarithmic scale is the geometric mean, about 632 Hz, not the arithmetic 10010
  // Hz.
  EXPECT_NEAR(MapCutoffExponential(0.5f), std::sqrt(20.0f * 20000.0f), 0.05f);
  for (const float hz : {20.0f, 55.0f, 440.0f, 1000.0f, 7500.0f, 20000.0f}) {
    // Checks that the two mappings undo each other to within 0.1 percent of the frequency.
    EXPECT_NEAR(MapCutoffExponential(MapToLogPosition(hz)), hz, hz * 1e-3f) << hz;
  }
}

TEST_F(VoiceControlTest, TheFilterControlsZeroAndOneOpenTheFilterAndOthersAreMapped) {
  const uint32_t voice = Voice();
  // A first control of 0 does not open the filter by itself: it maps to 20 Hz, and 0.5 maps to
  // about 632 Hz.
  SetVoiceFilter(voice, 0.0f, 0.5f);
  const FilterBankUnit& f = V(voice).filterBankUnit;
  EXPECT_FLOAT_EQ(float(f.firstCutoff), 20.0f);
  EXPECT_NEAR(float(f.secondCutoff), std::sqrt(20.0f * 20000.0f), 0.05f);
  EXPECT_NE(uint32_t{f.sections[0].countA}, 0u);  // designed
  // Controls 0 and 1 together span the whole band. Both cutoffs go back to zero, the mark of an
  // open filter, instead of 20 Hz and 20 kHz.
  SetVoiceFilter(voice, 0.0f, 1.0f);
  EXPECT_EQ(float(f.firstCutoff), 0.0f);
  EXPECT_EQ(float(f.secondCutoff), 0.0f);
}

TEST_F(VoiceControlTest, AStartDelaySilencesWholeBlocksWithoutPullingUntilItHasRunOut) {
  const uint32_t voice = Voice();
  const uint32_t delay = At(voice, offsetof(StreamVoice, delayUnit));
  Feed(delay, Source());
  // A zero delay never arms.
  StartVoice(voice);
  // Arming with nothing to wait for would still cost a silent block, since the delay is counted in
  // whole blocks.
  EXPECT_EQ(V(voice).delayUnit.active, 0u);
  const uint32_t block = BlockOf(128);
  ProcessDelayUnit(delay, block);
  EXPECT_EQ(gSource.requests.size(), 1u);
  // 2 ms is 96 frames: the first block of 128 is silent in full, unpulled.
  SetVoiceStartDelay(voice, 2.0f);
  StartVoice(voice);
  EXPECT_EQ(V(voice).delayUnit.active, 1u);
  // Starts from a block that claims sound, so the values checked below must have been written by
  // the delay unit.
  Block(block).channels = 2;
  Block(block).active[0] = 1;
  ProcessDelayUnit(delay, block);
  EXPECT_EQ(gSource.requests.size(), 1u);
  // Silence is one channel marked inactive, unlike a paused voice, which leaves no channel at all.
  EXPECT_EQ(Block(block).channels, 1u);
  EXPECT_EQ(Block(block).active[0], 0u);
  // The whole block is counted, so the 96-frame delay ends after 128 frames, and the sound starts
  // 32 frames later than asked. The unit disarms itself in the same call.
  EXPECT_EQ(V(voice).delayUnit.elapsed, 128u);
  EXPECT_EQ(V(voice).delayUnit.active, 0u);
  ProcessDelayUnit(delay, block);
  EXPECT_EQ(gSource.requests.size(), 2u);
  // Release and the fade-out cancel a pending delay.
  V(voice).delayUnit.active = 1;
  ReleaseVoice(voice);
  EXPECT_EQ(V(voice).delayUnit.active, 0u);
  // Armed again by hand, because the release just cleared it.
  V(voice).delayUnit.active = 1;
  StopVoiceWithFade(voice);
  EXPECT_EQ(V(voice).delayUnit.active, 0u);
}

TEST_F(VoiceControlTest, PauseLeavesNoChannelAndDoesNotPull) {
  const uint32_t voice = Voice();
  const uint32_t pause = At(voice, offsetof(StreamVoice, pauseUnit));
  Feed(pause, Source());
  const uint32_t block = BlockOf(64);
  SetVoicePaused(voice, 1);
  EXPECT_EQ(GetVoicePaused(voice), 1u);
  // All eight channels are marked active beforehand, so a flag that the pause unit failed to clear
  // would be seen.
  Block(block).channels = 3;
  for (uint32_t c = 0; c < 8; ++c) Block(block).active[c] = 1;
  ProcessPauseUnit(pause, block);
  // Not pulling is what holds the stream in place: units further up see no request while the voice
  // is paused.
  EXPECT_TRUE(gSource.requests.empty());
  EXPECT_EQ(Block(block).channels, 0u);
  for (uint32_t c = 0; c < 8; ++c) EXPECT_EQ(Block(block).active[c], 0u);
  SetVoicePaused(voice, 0);
  ProcessPauseUnit(pause, block);
  EXPECT_EQ(gSource.requests.size(), 1u);
  EXPECT_EQ(Block(block).active[0], 1u);
}

TEST_F(VoiceControlTest, TheLoopPositionFoldsTheReadPositionByMode) {
  struct Case {
    uint8_t mode;
    uint32_t l1, l2, position, wrapped;
  };
  const uint32_t voice = Voice();
  // In mode 2, l1 frames come before a loop of l2 frames, and folding starts past l1 + l2: 150
  // stays, 151 becomes 101, and 260 becomes 100 + 160 % 50 = 110. Mode 1 takes the position modulo
  // l1, so 250 becomes 50. A zero length must not be divided by: mode 2 then leaves the position
  // alone and mode 1 gives 0, as do modes 0 and 3.
  for (const Case c : {Case{2, 100, 50, 150, 150}, Case{2, 100, 50, 151, 101}, Case{2, 100, 50, 260, 110},
                       Case{2, 100, 0, 260, 260}, Case{2, 100, 50, 0, 0}, Case{1, 100, 0, 250, 50},
                       Case{1, 0, 0, 250, 0}, Case{0, 100, 50, 250, 0}, Case{3, 100, 50, 250, 0}}) {
    StreamVoice& v = V(voice);
    // Written directly, since SetVoiceLoopModeOnce would keep the first mode for all later cases
    // on this one voice.
    v.loopMode = c.mode;
    v.loopPoint[0] = c.l1;
    v.loopPoint[1] = c.l2;
    GuestRecord<ChannelReader>(v.reader)->framesDelivered = c.position;
    EXPECT_EQ(GetVoiceReadPosition(voice), c.position);
    EXPECT_EQ(WrapVoicePosition(voice), c.wrapped) << int(c.mode) << " " << c.position;
  }
}

TEST_F(VoiceControlTest, LoopPointsReplaceTheFirstInModeOneAndOtherwiseFillFirstThenSecond) {
  struct Case {
    uint8_t mode;
    uint32_t l1, l2;
  };
  // Mode 1 keeps the latest point alone, so 100, 200, 300 ends as 300. In the other modes 100
  // takes the first place, 200 the second, and 300 then replaces 200.
  for (const Case c : {Case{1, 300, 0}, Case{2, 100, 300}, Case{0, 100, 300}}) {
    const uint32_t voice = Voice();
    SetVoiceLoopModeOnce(voice, c.mode);
    SetVoiceLoopModeOnce(voice, 3);  // only the first non-zero mode holds
    // Setting mode 0 does not use up the single change, so the following 3 is still accepted.
    EXPECT_EQ(V(voice).loopMode, c.mode == 0 ? 3u : c.mode);
    // Puts back the mode under test, because the zero case holds 3 by now.
    V(voice).loopMode = c.mode;
    for (const uint32_t frames : {100u, 200u, 300u}) AddVoiceLoopPoint(voice, frames);
    EXPECT_EQ(V(voice).loopPoint[0], c.l1) << int(c.mode);
    EXPECT_EQ(V(voice).loopPoint[1], c.l2) << int(c.mode);
  }
}

TEST_F(VoiceControlTest, StartRestartsTheDecoderOnlyFromIdleOrFinished) {
  struct Case {
    uint32_t playState;
    bool restarted;
  };
  for (const Case c : {Case{kDecoderIdle, true}, Case{kDecoderFinished, true}, Case{kDecoderRunning, false}}) {
    const uint32_t voice = Voice();
    StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(V(voice).decoder);
    d.playState = c.playState;
    // A non-zero position and drain flag make a restart visible: it clears both and raises
    // keepRunning. A decoder that is already running must keep its position, or the stream would
    // lose its place.
    d.decodedPosition = 500;
    d.drain = 1;
    StartVoice(voice);
    EXPECT_EQ(d.playState, kDecoderRunning);
    EXPECT_EQ(d.decodedPosition, c.restarted ? 0u : 500u) << c.playState;
    EXPECT_EQ(d.drain, c.restarted ? 0u : 1u);
    EXPECT_EQ(d.keepRunning, c.restarted ? 1u : 0u);
    // The voice's own state, the playing word and the envelope's delay stage are set whether or
    // not the decoder was restarted.
    EXPECT_EQ(V(voice).playState, 1u);
    EXPECT_EQ(*GuestRecord<be_u32>(V(voice).playingWord), 1u);
    EXPECT_EQ(V(voice).envelopeUnit.stage, kStageDelay);
  }
  const uint32_t voice = Voice();
  V(voice).playState = 0;
  SetVoiceStatePlaying(voice);
  EXPECT_EQ(V(voice).playState, 1u);
}

TEST_F(VoiceControlTest, DataNotificationCallsTheOwnerThenTheDecoderWithTheFrameCount) {
  const uint32_t voice = Voice();
  const uint32_t block = BlockOf(77, 4);
  NotifyVoiceData(voice, block);
  // Without an owner callback, the decoder alone is notified. In the recorded calls the first word
  // tells the two receivers apart: 0 for the owner, 1 for the decoder.
  ASSERT_EQ(gVoiceCalls.size(), 1u);
  EXPECT_EQ(gVoiceCalls[0], (std::vector<uint32_t>{1u, V(voice).decoder, 77u}));
  gVoiceCalls.clear();
  V(voice).dataCallback = GuestAddressOf<&RecordOwnerCallback>();
  V(voice).dataCallbackContext = 0x99;
  NotifyVoiceData(voice, block);
  ASSERT_EQ(gVoiceCalls.size(), 2u);
  // The owner is called first and gets its context, the block's 4 and the 77 frames; the decoder
  // gets the frame count alone.
  EXPECT_EQ(gVoiceCalls[0], (std::vector<uint32_t>{0u, 0x99u, 4u, 77u}));
  EXPECT_EQ(gVoiceCalls[1], (std::vector<uint32_t>{1u, V(voice).decoder, 77u}));
}

}  // namespace
}  // namespace korvend::soundengine::test
