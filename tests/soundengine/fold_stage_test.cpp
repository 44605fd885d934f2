// The channel fold stage: its construction and filters, the fold maps of
// the layout modes, and the render pass that folds the input's channels.

#include "soundengine/mix/fold_stage.h"
#include "soundengine/mix/mix_constants.h"
#include "tests/soundengine/mix_fixture.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Checks the channel fold stage at two levels: the map and filter state that creation and mode
// changes leave in its record, and the block it produces when rendered. The fixture reads that
// record directly through guest addresses, so expectations can look at fields as well as at query
// results. Render cases put the stage over a source in which every slot has its own value, so an
// output sum shows which channels went into it. The low channel's filter is made neutral there,
// and cases that need to see whether it runs set its gain to 2 afterwards.
class FoldStageTest : public MixTest {
 protected:
  uint32_t NewStage() {
    const uint32_t stage = CreateChannelFoldStage(heap_, 0x1234);
    EXPECT_NE(stage, 0u);
    return stage;
  }
  static ChannelFoldStage& Stage(uint32_t stage) { return *GuestRecord<ChannelFoldStage>(stage); }
  static uint32_t MapOf(uint32_t stage) { return stage + offsetof(ChannelFoldStage, map); }
  static FoldMap& Map(uint32_t stage) { return Stage(stage).map; }
  static int32_t Target(uint32_t stage, uint32_t c, uint32_t k) { return Map(stage).targets[c][k]; }
  static float Gain(uint32_t stage, uint32_t c) { return Map(stage).gains[c]; }
  // Filter 5 passes its input through unchanged.
  static void MakeIdentityFilter(uint32_t stage) {
    // Every coefficient up to the full capacity is cleared first, so no earlier input or output
    // feeds into the result. With coeffB[0] and the gain at 1, each output is then just the
    // current input.
    IirFilter& f = Stage(stage).filters[kFoldFilteredChannel];
    for (uint32_t k = 0; k < kFilterCoefficientCapacity; ++k) f.coeffA[k] = f.coeffB[k] = 0.0f;
    f.coeffB[0] = 1.0f;
    f.gain = 1.0f;
  }
  // A stage in `mode` over a source whose slot j carries j + 1 with the
  // flags of activeMask.
  uint32_t StageOver(uint32_t mode, uint32_t channels, uint32_t activeMask) {
    const uint32_t stage = NewStage();
    LinkEngineObjects(SourceOf(channels, activeMask, 1.0f), stage);
    MakeIdentityFilter(stage);
    SetFoldLayoutMode(stage, mode);
    return stage;
  }
  // RMS gain of the stage's filter on a sine, after it has settled.
  float FilterGainAt(float frequency) {
    const uint32_t stage = NewStage();
    IirFilter& f = Stage(stage).filters[0];
    const uint32_t plane = Scratch(4 * 4800);
    be_f32* samples = GuestRecord<be_f32>(plane);
    // Ten blocks are filtered in place, each written over the one before. The phase runs on
    // through k + n and the filter keeps its history between calls, so the start-up transient has
    // faded by the block that is measured.
    for (uint32_t k = 0; k < 4800 * 10; k += 4800) {
      for (uint32_t n = 0; n < 4800; ++n) {
        samples[n] = std::sin(2.0 * std::numbers::pi * frequency * double(k + n) / 48000.0);
      }
      RunIirFilter(f, plane, 4800);
    }
    // Only the last block is still in the plane. At 48000 samples a second it lasts 0.1 s, which
    // is 5 whole cycles at 50 Hz and 100 at 1000 Hz, so no partial cycle distorts the RMS. Times
    // the square root of 2 it gives the amplitude, which is the gain because the input's amplitude
    // is 1. Keeping new frequencies to multiples of 10 Hz preserves this.
    double sum = 0.0;
    for (uint32_t n = 0; n < 4800; ++n) sum += double(float(samples[n])) * double(float(samples[n]));
    return float(std::sqrt(sum / 4800.0) * std::numbers::sqrt2);
  }
};

TEST_F(FoldStageTest, ANewStageHasNoModeEightOutputsTheResetMapAndEqualFilters) {
  const uint32_t stage = NewStage();
  const ChannelFoldStage& s = Stage(stage);
  EXPECT_EQ(s.header.name, 0x1234u);
  EXPECT_EQ(GetFoldLayoutMode(stage), 0u);
  EXPECT_EQ(s.outputChannels, 8u);
  // Two empty filters would also compare equal, so the reference filter must have coefficients
  // before the others are held against it.
  EXPECT_GT(s.filters[0].countB, 0u);
  for (uint32_t k = 1; k < kFoldChannels; ++k) {
    const IirFilter& f = s.filters[k];
    EXPECT_EQ(float(f.gain), float(s.filters[0].gain)) << k;
    EXPECT_EQ(f.countA, s.filters[0].countA) << k;
    EXPECT_EQ(f.countB, s.filters[0].countB) << k;
    EXPECT_EQ(std::memcmp(f.coeffA, s.filters[0].coeffA, sizeof f.coeffA), 0) << k;
    EXPECT_EQ(std::memcmp(f.coeffB, s.filters[0].coeffB, sizeof f.coeffB), 0) << k;
    for (uint32_t n = 0; n < kFilterHistoryLength; ++n) {
      EXPECT_EQ(float(f.inputHistory[n]), 0.0f);
      EXPECT_EQ(float(f.outputHistory[n]), 0.0f);
    }
  }
  // A result of -1 can be a valid answer meaning no target, as for channel 0. The report list is
  // checked before the two bad queries because they return the same -1: only the reports, one for
  // channel 8 and one for target index 2, tell them apart.
  EXPECT_EQ(GetFoldTarget(MapOf(stage), 4, 1), 1);
  EXPECT_EQ(GetFoldTarget(MapOf(stage), 5, 0), 0);
  EXPECT_EQ(GetFoldTarget(MapOf(stage), 0, 0), -1);
  EXPECT_TRUE(gSeenReports.empty());
  EXPECT_EQ(GetFoldTarget(MapOf(stage), 8, 0), -1);
  EXPECT_EQ(GetFoldTarget(MapOf(stage), 0, 2), -1);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextFoldChannelRange), Text(kTextFoldTargetIndex)}));
}

TEST_F(FoldStageTest, TheLowFrequencyFilterPassesItsBandAndAttenuatesAbove) {
  // Within 1 dB of 0 is a gain between about 0.89 and 1.12; -12 dB or less is a gain of about 0.25
  // or lower.
  EXPECT_NEAR(20.0f * std::log10(FilterGainAt(50.0f)), 0.0f, 1.0f);
  EXPECT_LE(20.0f * std::log10(FilterGainAt(1000.0f)), -12.0f);
}

TEST_F(FoldStageTest, ModeZeroOnlyStoresTheMode) {
  const uint32_t stage = NewStage();
  // Mode 5 first gives the map and the output count values unlike a new stage's, so a mode 0 that
  // reset them would show in the byte comparison.
  SetFoldLayoutMode(stage, 5);
  std::vector<uint8_t> before(GuestRecord<uint8_t>(stage), GuestRecord<uint8_t>(stage) + sizeof(ChannelFoldStage));
  SetFoldLayoutMode(stage, 0);
  std::vector<uint8_t> after(GuestRecord<uint8_t>(stage), GuestRecord<uint8_t>(stage) + sizeof(ChannelFoldStage));
  EXPECT_EQ(GetFoldLayoutMode(stage), 0u);
  for (size_t i = 0; i < before.size(); ++i) {
    // Bytes 28 to 31 are the mode word, which goes from 5 to 0. These offsets are tied to the
    // record's layout and have to move with it.
    if (i < 28 || i >= 32) {
      EXPECT_EQ(before[i], after[i]) << "byte " << i;
    }
  }
}

TEST_F(FoldStageTest, ModeFiveFoldsEveryChannelIntoTheFirstOutput) {
  const uint32_t stage = NewStage();
  SetFoldLayoutMode(stage, 5);
  // The count is 2 although the map names output 0 alone, because rendering duplicates the sum
  // into output 1.
  EXPECT_EQ(Stage(stage).outputChannels, 2u);
  const float f = kDefaultFoldGain;
  const float k = kSingleOutputFoldFactor;
  // Gains are compared exactly, so the rounding of each product counts: f * f * k is worked from
  // left to right, and regrouping it could change the last bit.
  const float gains[kFoldChannels] = {f, f, f * f, f * f, f * f * k, f * f * k, f * f * f, f * f * f};
  for (uint32_t c = 0; c < kFoldChannels; ++c) {
    EXPECT_EQ(Target(stage, c, 0), 0) << c;
    EXPECT_EQ(Target(stage, c, 1), -1) << c;
    EXPECT_EQ(Gain(stage, c), gains[c]) << c;
  }
}

TEST_F(FoldStageTest, ModesSevenAndEightFoldIntoTwoOutputsAndDifferOnlyInTheLowChannel) {
  const uint32_t stage = NewStage();
  SetFoldLayoutMode(stage, 8);
  EXPECT_EQ(Stage(stage).outputChannels, 2u);
  // Channels 0 and 1 have no target because they are the outputs themselves and stay in place at
  // gain 1. Channels 2 and 6 go to output 0, 3 and 7 to output 1, and 4 and 5 to both.
  const int32_t targets[kFoldChannels][2] = {{-1, -1}, {-1, -1}, {0, -1}, {1, -1}, {0, 1}, {0, 1}, {0, -1}, {1, -1}};
  const float f = kDefaultFoldGain;
  const float gains[kFoldChannels] = {1.0f, 1.0f, f, f, f, f, f * f, f * f};
  for (uint32_t c = 0; c < kFoldChannels; ++c) {
    EXPECT_EQ(Target(stage, c, 0), targets[c][0]) << c;
    EXPECT_EQ(Target(stage, c, 1), targets[c][1]) << c;
    EXPECT_EQ(Gain(stage, c), gains[c]) << c;
  }
  // Map returns a reference into the stage, so mode 8's map has to be copied before mode 7
  // overwrites it.
  const FoldMap eight = Map(stage);
  SetFoldLayoutMode(stage, 7);
  EXPECT_EQ(Gain(stage, 5), kZeroGain);
  // The two entries in which the modes differ are made equal, so the byte comparison covers all
  // the rest of the map and fails on any further difference.
  Map(stage).gains[5] = eight.gains[5];
  Map(stage).foldGains[4] = eight.foldGains[4];
  EXPECT_EQ(std::memcmp(&Map(stage), &eight, sizeof eight), 0);
}

TEST_F(FoldStageTest, AnInvalidModeIsReportedTwiceAndFoldsOnlyTheLowChannels) {
  const uint32_t stage = NewStage();
  // Going through mode 4 makes the count 2 instead of a new stage's 8, so the check below can tell
  // a kept count from a reset one.
  SetFoldLayoutMode(stage, 4);
  SetFoldLayoutMode(stage, 10);
  EXPECT_EQ(GetFoldLayoutMode(stage), 0u);
  EXPECT_EQ(Stage(stage).outputChannels, 2u) << "kept from mode 4";
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextFoldModeInvalid), Text(kTextFoldModeGainInvalid)}));
  for (uint32_t c = 0; c < kFoldChannels; ++c) {
    const bool low = c == 4 || c == 5;
    EXPECT_EQ(Target(stage, c, 0), low ? 0 : -1) << c;
    EXPECT_EQ(Target(stage, c, 1), low ? 1 : -1) << c;
    EXPECT_EQ(Gain(stage, c), low ? kDefaultFoldGain : 1.0f) << c;
  }
}

TEST_F(FoldStageTest, ModeZeroRendersTheInputAndChangesNothing) {
  const uint32_t stage = StageOver(0, 6, 0b111111);
  const uint32_t block = OutBlock(8);
  Render(stage, block);
  for (uint32_t j = 0; j < 6; ++j) EXPECT_TRUE(Holds(block, j, float(j + 1), 0, kPrivateBlockFrames)) << j;
  // The count is the input's 6, not the new stage's 8 outputs.
  EXPECT_EQ(Block(block).channels, 6u);
}

TEST_F(FoldStageTest, ModeEightAddsTheFoldedChannelsIntoBothOutputs) {
  const uint32_t stage = StageOver(8, 6, 0b111111);
  const uint32_t block = OutBlock(8);
  Render(stage, block);
  const float f = kDefaultFoldGain;
  // Each step is a fused multiply-add, rounded once, in ascending channel order. Output 0 starts
  // from its own 1 and adds 3, 5 and 6, each times f; output 1 starts from 2 and adds 4, 5 and 6.
  // Another order, or a separate multiply, could differ in the last bit.
  const float out0 = std::fmaf(6.0f, f, std::fmaf(5.0f, f, std::fmaf(3.0f, f, 1.0f)));
  const float out1 = std::fmaf(6.0f, f, std::fmaf(5.0f, f, std::fmaf(4.0f, f, 2.0f)));
  EXPECT_TRUE(Holds(block, 0, out0, 0, kPrivateBlockFrames)) << float(Plane(block, 0)[0]);
  EXPECT_TRUE(Holds(block, 1, out1, 0, kPrivateBlockFrames)) << float(Plane(block, 1)[0]) << " channel 4 reaches both";
  const uint8_t active[6] = {1, 1, 0, 0, 0, 0};
  // Slots 2 to 5 were active in the input and must come out inactive, since their signal is
  // already in the outputs.
  for (uint32_t j = 0; j < 6; ++j) EXPECT_EQ(Block(block).active[j], active[j]) << j;
  EXPECT_EQ(Block(block).channels, 2u);
}

TEST_F(FoldStageTest, ModeFiveSumsIntoTheFirstOutputAndDuplicatesIt) {
  const uint32_t stage = StageOver(5, 2, 0b11);
  const uint32_t block = OutBlock(8);
  Render(stage, block);
  const float f = kDefaultFoldGain;
  // Output 0's own channel is scaled too, so the sum starts from the product 1 * f, and channel
  // 1's 2 is added to it with a single rounding.
  const float out = std::fmaf(2.0f, f, 1.0f * f);
  EXPECT_TRUE(Holds(block, 0, out, 0, kPrivateBlockFrames));
  EXPECT_TRUE(Holds(block, 1, out, 0, kPrivateBlockFrames));
  EXPECT_EQ(Block(block).active[0], 1);
  EXPECT_EQ(Block(block).active[1], 1);
  EXPECT_EQ(Block(block).channels, 2u);
}

TEST_F(FoldStageTest, TheLowChannelIsKeptInSixChannelLayoutsAndDroppedInModeSeven) {
  {
    const uint32_t stage = StageOver(3, 6, 0b100000);
    Stage(stage).filters[kFoldFilteredChannel].gain = 2.0f;  // would show if it ran
    const uint32_t block = OutBlock(8);
    Render(stage, block);
    EXPECT_TRUE(Holds(block, 5, 6.0f, 0, kPrivateBlockFrames));
    EXPECT_EQ(Block(block).active[5], 1);
    EXPECT_EQ(Block(block).channels, 6u);
  }
  {
    const uint32_t stage = StageOver(7, 6, 0b100000);
    Stage(stage).filters[kFoldFilteredChannel].gain = 2.0f;
    const uint32_t block = OutBlock(8);
    Render(stage, block);
    // The doubled 6 shows that the filter runs even though mode 7 gives this channel a gain of
    // zero. Slot 0's buffer holds 1 although the mask leaves it inactive, so a 1 there afterwards
    // means that nothing was mixed in.
    EXPECT_TRUE(Holds(block, 5, 12.0f, 0, kPrivateBlockFrames)) << "filtered in place, then dropped";
    EXPECT_EQ(Block(block).active[5], 0);
    EXPECT_TRUE(Holds(block, 0, 1.0f, 0, kPrivateBlockFrames)) << "nothing added";
  }
  {
    const uint32_t stage = StageOver(8, 6, 0b100000);
    const uint32_t block = OutBlock(4);
    // Raised beforehand so that a 0 afterwards can only come from the render. A filter that had
    // run would have kept the slot's 6 at index 1 of its input history.
    Block(block).active[5] = 1;
    Render(stage, block);
    EXPECT_EQ(Block(block).active[5], 0) << "no buffer 5 within the capacity";
    EXPECT_FLOAT_EQ(float(Stage(stage).filters[kFoldFilteredChannel].inputHistory[1]), 0.0f);
  }
}

TEST_F(FoldStageTest, TheIdentityFilterKeepsTheSamplesAndShiftsThemThroughItsHistory) {
  const uint32_t stage = NewStage();
  MakeIdentityFilter(stage);
  IirFilter& f = Stage(stage).filters[kFoldFilteredChannel];
  const uint32_t plane = Scratch(16);
  const float input[4] = {0.25f, -1.0f, 3.0f, 7.5f};
  for (uint32_t n = 0; n < 4; ++n) GuestRecord<be_f32>(plane)[n] = input[n];
  RunIirFilter(f, plane, 4);
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(float(GuestRecord<be_f32>(plane)[n]), input[n]) << n;
  // Histories are newest first, starting at index 1. Input and output agree because the filter is
  // neutral.
  EXPECT_EQ(float(f.inputHistory[1]), 7.5f);
  EXPECT_EQ(float(f.inputHistory[2]), 3.0f);
  EXPECT_EQ(float(f.outputHistory[1]), 7.5f);
  EXPECT_EQ(float(f.outputHistory[2]), 3.0f);
}

TEST_F(FoldStageTest, ACreationWithoutMemoryIsReportedAndDeletionFreesTheStage) {
  Counting().refuseAt = 1;
  EXPECT_EQ(CreateChannelFoldStage(counting_, 0), 0u);
  EXPECT_EQ(gSeenReports.size(), 1u);
  // Usage is read before NewStage runs inside the call, so equality means that deletion gave back
  // what creation took. NewStage allocates from heap_, which the refusal set on counting_ does not
  // touch.
  const int32_t before = HeapUsed();
  CallVirtual<uint32_t>(NewStage(), kNodeSlotDelete, 1u);
  EXPECT_EQ(HeapUsed(), before);
}

}  // namespace
}  // namespace korvend::soundengine::test
