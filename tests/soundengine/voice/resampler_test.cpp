// The resampler: pass-through at ratio 1, the ratio limits, the chunking of
// a block into pulls, the kernel's pairs, silent channels and offsets, and
// a sine converted from 44.1 to 48 kHz.

#include "soundengine/voice/envelope.h"
#include "soundengine/voice/filter_bank.h"
#include "soundengine/voice/resampler.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "tests/soundengine/voice/voice_fixture.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace korvend::soundengine::test {
namespace {

class ResamplerTest : public VoiceTest {
 protected:
  void SetUp() override {
    VoiceTest::SetUp();
    unit_ = Scratch(sizeof(ResamplerUnit));
    ConstructResamplerUnit(unit_, heap_, 0);
    Feed(unit_, Source());
    savedHighest_ = *kResampleRatioHighest;
    gSource.signal = [](uint32_t, uint64_t n) { return float(n); };  // a ramp: interpolation is exact
  }
  void TearDown() override {
    *kResampleRatioHighest = savedHighest_;
    VoiceTest::TearDown();
  }
  ResamplerUnit& U() { return *GuestRecord<ResamplerUnit>(unit_); }
  uint32_t unit_ = 0;
  float savedHighest_ = 0;
};

TEST_F(ResamplerTest, RatioOnePassesTheBlockThroughWithoutTouchingTheState) {
  const uint32_t block = BlockOf(32);
  ProcessResampler(unit_, block);
  ASSERT_EQ(gSource.blocks.size(), 1u);
  EXPECT_EQ(gSource.blocks[0], block);
  EXPECT_EQ(Samples(block, 0, 3), (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(U().first[0], 1u);
  EXPECT_EQ(float(U().position), 0.0f);
}

TEST_F(ResamplerTest, ARatioAtOrOutsideTheLimitsIsReportedClampedAndTheBlockLeftAlone) {
  struct Case {
    float ratio, clamped;
    const GuestGlobalBase* report;
  };
  const float lowest = *kResampleRatioLowest;
  for (const Case c : {Case{lowest, lowest, &kTextRatioTooLow}, Case{0.0f, lowest, &kTextRatioTooLow},
                       Case{savedHighest_ * 2, savedHighest_, &kTextRatioTooHigh}}) {
    gSeenReports.clear();
    U().ratio = c.ratio;
    const uint32_t block = BlockOf(16);
    Fill(block, 0, 7.0f);
    Block(block).active[0] = 1;
    Block(block).channels = 1;
    ProcessResampler(unit_, block);
    EXPECT_EQ(float(U().ratio), c.clamped);
    ASSERT_EQ(gSeenReports.size(), 1u);
    EXPECT_EQ(gSeenReports[0].text, Text(*c.report));
    EXPECT_EQ(gSeenReports[0].value1, 128u);
    EXPECT_TRUE(gSource.requests.empty());
    EXPECT_EQ(Block(block).active[0], 1u);
    EXPECT_EQ(Samples(block, 0, 1)[0], 7.0f);
  }
}

TEST_F(ResamplerTest, BlocksAreSplitIntoChunksOfAtMost128PulledFrames) {
  *kResampleRatioHighest = 128.0f;
  U().first[0] = 0;
  // Upsampling by two: E = 63.5, one chunk of 128 output and 63 pulled frames.
  U().ratio = 0.5f;
  const uint32_t up = BlockOf(128);
  ProcessResampler(unit_, up);
  EXPECT_EQ(gSource.requests, std::vector<uint32_t>{63});
  EXPECT_EQ(gSource.rates[0], 24000.0f);
  // Down by two: E = 254; the first chunk writes 65 frames from 128 pulled.
  ConstructResamplerUnit(unit_, heap_, 0);
  Feed(unit_, Source());
  U().first[0] = 0;
  U().ratio = 2.0f;
  gSource = ScriptedSource{};
  gSource.signal = [](uint32_t, uint64_t n) { return float(n); };
  const uint32_t down = BlockOf(128);
  ProcessResampler(unit_, down);
  ASSERT_GE(gSource.requests.size(), 2u);
  EXPECT_EQ(gSource.requests[0], 128u);
  for (const uint32_t pulled : gSource.requests) EXPECT_LE(pulled, 128u);
  // The chunks join: from the pair (0, 0), frame k reads source frame 2k - 2.
  const std::vector<float> out = Samples(down, 0, 128);
  EXPECT_EQ(out[0], 0.0f);
  for (uint32_t k = 1; k < 128; ++k) ASSERT_EQ(out[k], float(2 * k - 2)) << k;
  EXPECT_EQ(Block(down).active[0], 1u);
}

TEST_F(ResamplerTest, AnEmptyBlockOnlyHasItsActiveFlagsCleared) {
  U().ratio = 0.5f;
  const uint32_t block = BlockOf(0);
  for (uint32_t c = 0; c < 8; ++c) Block(block).active[c] = 1;
  ProcessResampler(unit_, block);
  EXPECT_TRUE(gSource.requests.empty());
  for (uint32_t c = 0; c < 8; ++c) EXPECT_EQ(Block(block).active[c], 0u);
}

TEST_F(ResamplerTest, TheFirstBlockStartsFromZeroAndThePairLagsOneFrame) {
  U().ratio = 1.0f;
  const uint32_t out = BlockOf(8);
  EXPECT_EQ(ResampleBlock(unit_, out, 0, 8, 8, 0, 48000.0f), 8u);
  EXPECT_EQ(Samples(out, 0, 8), (std::vector<float>{0, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(U().first[0], 0u);
  EXPECT_EQ(float(U().newer[0]), 7.0f);
  EXPECT_EQ(ResampleBlock(unit_, out, 0, 8, 8, 0, 48000.0f), 8u);
  EXPECT_EQ(Samples(out, 0, 3), (std::vector<float>{7, 8, 9}));
}

TEST_F(ResamplerTest, ASourceGivingMoreThanAskedClearsTheOutputAndKeepsTheState) {
  U().ratio = 0.5f;
  gSource.claimFrames = 9;
  const uint32_t out = BlockOf(8);
  Fill(out, 0, 7.0f);
  Block(out).active[0] = 1;
  EXPECT_EQ(ResampleBlock(unit_, out, 0, 8, 8, 0, 24000.0f), 0u);
  EXPECT_EQ(Samples(out, 0, 8), std::vector<float>(8, 0.0f));
  EXPECT_EQ(Block(out).active[0], 0u);
  EXPECT_EQ(U().first[0], 1u);
  EXPECT_EQ(float(U().position), 0.0f);
}

TEST_F(ResamplerTest, SilentSourceChannelsZeroOnlyActiveOutputsAndOffsetsZeroTheLead) {
  U().ratio = 0.5f;
  gSource.channels = 3;
  gSource.silent[0] = true;  // silent in the source, silent in the output
  gSource.silent[1] = true;  // silent in the source, active in the output
  const uint32_t out = BlockOf(8);
  for (uint32_t c = 0; c < 3; ++c) Fill(out, c, 7.0f);
  Block(out).active[1] = 1;
  EXPECT_EQ(ResampleBlock(unit_, out, 0, 4, 4, 2, 24000.0f), 4u);
  EXPECT_EQ(Samples(out, 0, 8), std::vector<float>(8, 7.0f));
  EXPECT_EQ(Samples(out, 1, 8), (std::vector<float>{7, 7, 0, 0, 0, 0, 7, 7}));
  EXPECT_EQ(Block(out).active[1], 1u);
  EXPECT_EQ(U().first[1], 0u);
  // Channel 2 was silent in the output: its first two frames become 0.
  EXPECT_EQ(Samples(out, 2, 6), (std::vector<float>{0, 0, 0, 0, 0, 0.5f}));
  EXPECT_EQ(Block(out).active[2], 1u);
  EXPECT_EQ(Block(out).channels, 3u);
}

// A silent block still moves through the source: the position it leaves
// keeps its fraction, so once the pair has refilled, the next block reads
// the source frames a block that sounded would have read.
TEST_F(ResamplerTest, ASilentBlockLeavesThePositionWithItsFractionAndSkipsNoSourceFrames) {
  for (const float ratio : {0.75f, 1.25f}) {
    struct Run {
      float position;
      std::vector<float> next;
    };
    auto run = [&](bool silentFirst) {
      ConstructResamplerUnit(unit_, heap_, 0);
      Feed(unit_, Source());
      gSource = ScriptedSource{};
      gSource.signal = [](uint32_t, uint64_t n) { return float(n); };
      U().ratio = ratio;
      gSource.silent[0] = silentFirst;
      ProcessResampler(unit_, BlockOf(30));
      const float position = U().position;
      gSource.silent[0] = false;
      const uint32_t next = BlockOf(30);
      ProcessResampler(unit_, next);
      return Run{position, Samples(next, 0, 30)};
    };
    const Run sounded = run(false);
    const Run silent = run(true);
    EXPECT_NE(sounded.position - std::trunc(sounded.position), 0.0f) << ratio << ": a fraction to keep";
    EXPECT_EQ(silent.position, sounded.position) << ratio;
    // The pair starts from zeros after the silent block: two frames refill it.
    for (uint32_t k = 3; k < 30; ++k) ASSERT_EQ(silent.next[k], sounded.next[k]) << ratio << " frame " << k;
  }
}

// Each output frame is fma(1 - I, older, I x newer) from the position I,
// which moves by the ratio after the frame and gives up 1 for every source
// frame shifted into the pair (while I >= 1 and the pull has frames left):
// the kernel's bits, from several positions, with pulls that run out.
TEST_F(ResamplerTest, EachFrameHasTheBitsOfTheStatedStepsWhateverThePositionAndPull) {
  struct Case {
    float ratio, position;
    uint32_t pull, outFrames;
  };
  const Case cases[] = {{0.5f, 0.0f, 65, 128},       {2.0f / 3.0f, 0.3f, 86, 128}, {44100.0f / 48000.0f, 1.7f, 129, 128},
                        {0.999999f, 1.999f, 129, 128}, {0.75f, 0.0f, 40, 128},     {0.5f, -0.25f, 129, 100},
                        {1.25f, 0.6f, 129, 100},      {3.0f, 2.5f, 129, 40}};
  for (const Case& c : cases) {
    ConstructResamplerUnit(unit_, heap_, 0);
    Feed(unit_, Source());
    gSource = ScriptedSource{};
    gSource.signal = [](uint32_t, uint64_t n) { return std::sin(0.37f * float(n)) * 0.8f; };
    U().ratio = c.ratio;
    U().position = c.position;
    const uint32_t out = BlockOf(c.outFrames);
    ResampleBlock(unit_, out, 0, c.pull, c.outFrames, 0, 48000.0f);
    float i = c.position, older = 0.0f, newer = gSource.signal(0, 0);
    uint32_t consumed = 1;
    const std::vector<float> got = Samples(out, 0, c.outFrames);
    for (uint32_t k = 0; k < c.outFrames; ++k) {
      while (i >= 1.0f && consumed < c.pull) {
        i = i - 1.0f;
        older = newer;
        newer = gSource.signal(0, consumed++);
      }
      ASSERT_EQ(std::bit_cast<uint32_t>(got[k]), std::bit_cast<uint32_t>(std::fma(1.0f - i, older, i * newer)))
          << c.ratio << " from " << c.position << ", frame " << k;
      i = i + c.ratio;
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(float(U().position)), std::bit_cast<uint32_t>(i)) << c.ratio;
    EXPECT_EQ(float(U().older[0]), older) << c.ratio;
    EXPECT_EQ(float(U().newer[0]), newer) << c.ratio;
  }
}

TEST_F(ResamplerTest, ASineConvertedFrom44100To48000KeepsItsFrequencyAndLevel) {
  U().ratio = 44100.0f / 48000.0f;
  gSource.signal = [](uint32_t, uint64_t n) {
    return std::sin(2.0 * std::numbers::pi * 440.0 * double(n) / 44100.0);
  };
  std::vector<float> out;
  for (uint32_t b = 0; b < 100; ++b) {
    const uint32_t block = BlockOf(128);
    ProcessResampler(unit_, block);
    const std::vector<float> part = Samples(block, 0, 128);
    if (b > 0) out.insert(out.end(), part.begin(), part.end());
  }
  uint32_t first = 0, last = 0, crossings = 0;
  double sum = 0;
  for (size_t k = 1; k < out.size(); ++k) {
    sum += double(out[k]) * out[k];
    if (out[k - 1] < 0.0f && out[k] >= 0.0f) {
      if (crossings == 0) first = k;
      last = k;
      ++crossings;
    }
  }
  const double hz = 48000.0 * double(crossings - 1) / double(last - first);
  EXPECT_NEAR(hz, 440.0, 0.5);
  const double db = 20.0 * std::log10(std::sqrt(sum / double(out.size() - 1)) * std::sqrt(2.0));
  EXPECT_NEAR(db, 0.0, 0.1);
}

}  // namespace
}  // namespace korvend::soundengine::test

namespace korvend::soundengine::test {
namespace {

// A voice keeps state for 8 channels: further channels of a block stay
// inactive in every unit instead of running past the eight sections and
// pairs, and the kernel never pulls more than its 129-frame block holds.
TEST_F(ResamplerTest, ChannelsBeyondEightAndOversizePullsStayWithinTheUnitsState) {
  gSource.channels = 10;
  U().ratio = 0.5f;
  const uint32_t out = BlockOf(8, 16);
  for (uint32_t c = 0; c < 16; ++c) Block(out).active[c] = 1;
  EXPECT_EQ(ResampleBlock(unit_, out, 0, 200, 8, 0, 24000.0f), 8u);
  EXPECT_EQ(gSource.requests, std::vector<uint32_t>{129});
  EXPECT_EQ(Block(out).active[7], 1u);
  EXPECT_EQ(Block(out).active[8], 0u);
  EXPECT_EQ(Block(out).active[9], 0u);

  const uint32_t filter = Scratch(sizeof(FilterBankUnit));
  ConstructFilterBankUnit(filter, heap_, 0);
  UpdateFilterBankCutoffs(filter, 500, 2000);
  Feed(filter, Source());
  const uint32_t filtered = BlockOf(8, 16);
  ProcessFilterBank(filter, filtered);
  EXPECT_EQ(Block(filtered).active[7], 1u);
  EXPECT_EQ(Block(filtered).active[8], 0u);
  EXPECT_EQ(Block(filtered).active[9], 0u);

  const uint32_t envelope = Scratch(sizeof(EnvelopeUnit));
  ConstructEnvelopeUnit(envelope, heap_, 0);
  GuestRecord<EnvelopeUnit>(envelope)->level = 0.5f;
  Feed(envelope, Source());
  const uint32_t shaped = BlockOf(8, 16);
  ProcessEnvelopeUnit(envelope, shaped);
  EXPECT_EQ(Block(shaped).channels, 10u);
  EXPECT_EQ(Block(shaped).active[7], 1u);
  EXPECT_EQ(Block(shaped).active[8], 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
