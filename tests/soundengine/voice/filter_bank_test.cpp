// The filter bank: the cutoff clamps and the one design per band, the open
// filter, the per-channel sections and their state, and the band's effect
// on sines.

#include "soundengine/voice/filter_bank.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "tests/soundengine/voice/voice_fixture.h"

#include <cmath>
#include <numbers>

namespace korvend::soundengine::test {
namespace {

// Holds one freshly constructed unit per test, with helpers that take a unit address so a test can
// compare several.
class FilterBankTest : public VoiceTest {
 protected:
  void SetUp() override {
    VoiceTest::SetUp();
    unit_ = NewUnit();
  }
  uint32_t NewUnit() {
    const uint32_t unit = Scratch(sizeof(FilterBankUnit));
    ConstructFilterBankUnit(unit, heap_, 0);
    return unit;
  }
  FilterBankUnit& U(uint32_t unit) { return *GuestRecord<FilterBankUnit>(unit); }
  FilterBankUnit& U() { return U(unit_); }
  // Puts one known value into every history entry of all sections, so a later check can tell
  // whether a section's state was cleared, advanced or left alone.
  void MarkState(uint32_t unit, float value) {
    for (FilterSection& s : U(unit).sections) {
      for (uint32_t i = 0; i < 8; ++i) s.inputHistory[i] = s.outputHistory[i] = value;
    }
  }
  // The RMS of channel 0 of a block of the filtered sine, after 20 blocks
  // of settling.
  float SineLevel(uint32_t unit, float hz) {
    // A fresh source restarts the sine at frame 0 and drops channel or silence settings made
    // earlier in the test.
    gSource = ScriptedSource{};
    gSource.signal = [hz](uint32_t, uint64_t n) {
      return std::sin(2.0f * std::numbers::pi_v<float> * hz * float(n) / 48000.0f);
    };
    const uint32_t source = Source();
    // The source is linked for this measurement only and unlinked at the end, so the next
    // frequency can link its own to the same unit.
    const uint32_t link = LinkEngineObjects(source, unit);
    double sum = 0;
    uint32_t count = 0;
    for (uint32_t b = 0; b < 40; ++b) {
      const uint32_t block = BlockOf(128);
      ProcessFilterBank(unit, block);
      // The first 20 blocks are still processed, because running them is what lets the filter
      // state settle. The other 20 give 20 x 128 = 2,560 measured samples.
      if (b < 20) continue;
      for (const float v : Samples(block, 0, 128)) sum += double(v) * v, ++count;
    }
    UnlinkEngineObjects(source, unit, link);
    return float(std::sqrt(sum / count));
  }
  uint32_t unit_ = 0;
};

TEST_F(FilterBankTest, CutoffsAreClampedIntoAValidBand) {
  struct Case {
    float first, second, low, high;
  };
  // upper = 48,000 x 0.5 - 100 = 23,900; the first stays 10 Hz below the
  // second; floors 20 and 40.
  for (const Case c : {Case{500, 2000, 500, 2000}, Case{100, 30000, 100, 23900}, Case{23899, 30000, 23890, 23900},
                       Case{5, 30, 20, 40}, Case{50, 20, 30, 40}, Case{1000, 1005, 995, 1005}}) {
    // A new unit for each case, so no cached band from the case before can decide the result.
    const uint32_t unit = NewUnit();
    // The second cutoff is settled first, as the first depends on it. For 50 and 20 the second
    // rises to its floor of 40, and the first drops to 40 - 10 = 30. For 23899 and 30000 they end
    // at 23900 and 23890.
    UpdateFilterBankCutoffs(unit, c.first, c.second);
    EXPECT_EQ(float(U(unit).firstCutoff), c.low) << c.first << " " << c.second;
    EXPECT_EQ(float(U(unit).secondCutoff), c.high) << c.first << " " << c.second;
  }
}

TEST_F(FilterBankTest, ABandIsDesignedOnceAndCopiedIntoEverySectionWhichKeepsItsState) {
  // Planted before the design: copying section 0 over the others must carry the coefficients but
  // not the histories.
  U().sections[3].inputHistory[1] = 0.75f;
  UpdateFilterBankCutoffs(unit_, 500, 2000);
  const FilterSection& zero = U().sections[0];
  EXPECT_EQ(zero.countA, 3u);
  for (uint32_t k = 1; k < 8; ++k) {
    const FilterSection& s = U().sections[k];
    EXPECT_EQ(float(s.gain), float(zero.gain)) << k;
    EXPECT_EQ(s.countA, zero.countA);
    EXPECT_EQ(s.countB, zero.countB);
    for (uint32_t i = 0; i < 8; ++i) {
      EXPECT_EQ(float(s.coeffA[i]), float(zero.coeffA[i])) << k << " " << i;
      EXPECT_EQ(float(s.coeffB[i]), float(zero.coeffB[i])) << k << " " << i;
    }
  }
  EXPECT_EQ(float(U().sections[3].inputHistory[1]), 0.75f);
  // The same band, or one clamping to the cached pair, designs nothing:
  // a marker in section 0's set-up word stays.
  U().sections[0].coeffState = 99;
  UpdateFilterBankCutoffs(unit_, 500, 2000);
  UpdateFilterBankCutoffs(unit_, 500, 2000);
  EXPECT_EQ(U().sections[0].coeffState, 99u);
  // A change of one cutoff is enough to design again, which resets the set-up word from 99 to 0.
  UpdateFilterBankCutoffs(unit_, 600, 2000);
  EXPECT_EQ(U().sections[0].coeffState, 0u);
  // The open pair clears every state, both times, without designing.
  for (int round = 0; round < 2; ++round) {
    // Marked again in each round, because the second call meets an already cached open pair and
    // must clear the histories all the same.
    MarkState(unit_, 0.5f);
    U().sections[0].coeffState = 99;
    // The pair 0, 0 is a case of its own: it is stored as it is and not raised to the floors of 20
    // and 40.
    UpdateFilterBankCutoffs(unit_, 0, 0);
    EXPECT_EQ(U().sections[0].coeffState, 99u);
    EXPECT_EQ(float(U().firstCutoff), 0.0f);
    for (const FilterSection& s : U().sections) {
      for (uint32_t i = 0; i < 8; ++i) ASSERT_EQ(float(s.inputHistory[i]) + float(s.outputHistory[i]), 0.0f);
    }
  }
}

TEST_F(FilterBankTest, TheOpenFilterPassesBlocksAndSkippedChannelsKeepTheirState) {
  // No cutoffs have been set, so the unit is still open from its construction and frame 15 of
  // channel c must come out as c + 0.15.
  Feed(unit_, Source());
  gSource.signal = [](uint32_t c, uint64_t n) { return float(c) + 0.01f * float(n); };
  gSource.channels = 3;
  const uint32_t open = BlockOf(16);
  ProcessFilterBank(unit_, open);
  for (uint32_t c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(Samples(open, c, 16)[15], float(c) + 0.15f);

  UpdateFilterBankCutoffs(unit_, 500, 2000);
  MarkState(unit_, 0.25f);
  gSource.silent[1] = true;
  const uint32_t block = BlockOf(16, 2);  // channel 2 has no plane
  // Flagged active in advance, so that the missing plane is the reason to skip channel 2, as
  // silence is for channel 1.
  Block(block).active[2] = 1;
  ProcessFilterBank(unit_, block);
  // Channel 0 was filtered, so its history has moved off the marker.
  EXPECT_NE(float(U().sections[0].outputHistory[1]), 0.25f);
  for (const uint32_t k : {1u, 2u}) {
    EXPECT_EQ(float(U().sections[k].inputHistory[1]), 0.25f) << k;
    EXPECT_EQ(float(U().sections[k].outputHistory[2]), 0.25f) << k;
  }
  // A block of 0 frames changes nothing.
  const FilterSection before = U().sections[0];
  ProcessFilterBank(unit_, BlockOf(0));
  // Compares the whole section, coefficients and histories alike.
  EXPECT_EQ(std::memcmp(&before, &U().sections[0], sizeof(FilterSection)), 0);
}

TEST_F(FilterBankTest, FiveFramesAtOnceEqualFiveSingleFrames) {
  const uint32_t other = NewUnit();
  for (const uint32_t unit : {unit_, other}) UpdateFilterBankCutoffs(unit, 300, 3000);
  gSource.signal = [](uint32_t, uint64_t n) { return std::sin(0.7f * float(n)); };
  Feed(unit_, Source());
  const uint32_t five = BlockOf(5);
  ProcessFilterBank(unit_, five);
  const std::vector<float> together = Samples(five, 0, 5);
  // Rewinds the signal so the second unit hears the same five samples. The results must match
  // exactly, so work on several frames at once has to round just as single frames do, and the
  // state must carry over between blocks.
  gSource.cursor = 0;
  Feed(other, Source());
  for (uint32_t k = 0; k < 5; ++k) {
    const uint32_t one = BlockOf(1);
    ProcessFilterBank(other, one);
    EXPECT_EQ(Samples(one, 0, 1)[0], together[k]) << k;
  }
}

TEST_F(FilterBankTest, ABandKeepsItsMiddleAndCutsFarFrequencies) {
  UpdateFilterBankCutoffs(unit_, 500, 2000);
  // The RMS of a sine of amplitude 1, which makes 0 dB mean that the filter left the level
  // unchanged.
  const float full = 1.0f / std::sqrt(2.0f);
  auto db = [&](float hz) { return 20.0f * std::log10(SineLevel(unit_, hz) / full); };
  // 1000 Hz is the geometric middle of the band, the square root of 500 x 2000. The two far tones
  // must fall below -12 dB, about a quarter of their amplitude.
  EXPECT_NEAR(db(1000), 0.0f, 1.0f);
  EXPECT_LT(db(50), -12.0f);
  EXPECT_LT(db(15000), -12.0f);
}

}  // namespace
}  // namespace korvend::soundengine::test
