// The burst measures the listening tests use, on signals made here: where
// the bursts lie, the pitch from zero crossings, a chirp's sweep and the
// levels between bursts.

#include "tests/support/sound_bursts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvend::test {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint64_t kJoin = kRate / 100;  // 10 ms

// Appends `frames` of a sine of `hz` at `peak`, its phase from 0, after
// `silence` frames of nothing.
void AddTone(std::vector<float>& samples, uint64_t silence, uint64_t frames, double hz, double peak) {
  samples.insert(samples.end(), silence, 0.0f);
  for (uint64_t i = 0; i < frames; ++i) {
    samples.push_back(static_cast<float>(peak * std::sin(2.0 * std::numbers::pi * hz * i / kRate)));
  }
}

// A linear sweep from `from` to `to` hertz over `frames`.
std::vector<float> Sweep(double from, double to, uint64_t frames) {
  const double seconds = static_cast<double>(frames) / kRate;
  std::vector<float> samples(frames);
  for (uint64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    samples[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * (from * t + (to - from) * t * t / (2.0 * seconds))));
  }
  return samples;
}

TEST(SoundBurstsTest, BurstsSplitAtSilenceAndJoinAcrossTheirOwnCrossings) {
  std::vector<float> samples;
  AddTone(samples, 4800, 7200, 440.0, 0.5);   // 150 ms from 100 ms
  AddTone(samples, 9600, 7200, 660.0, 0.5);   // 200 ms of silence, then another
  AddTone(samples, 100, 4800, 300.0, 0.5);    // a 2 ms pause joins the next
  AddTone(samples, 4800, 4800, 440.0, 1e-4);  // -80 dBFS stays under -60
  samples.insert(samples.end(), 1000, 0.0f);
  const std::vector<SoundBurst> bursts = FindBursts(samples, -60.0, kJoin);
  ASSERT_EQ(bursts.size(), 2u);
  // Each tone starts and ends on a zero: the first loud sample is the next.
  EXPECT_EQ(bursts[0].first, 4801u);
  EXPECT_NEAR(static_cast<double>(bursts[0].frames), 7199.0, 2.0);
  EXPECT_EQ(bursts[1].first, 4800u + 7200u + 9600u + 1u);
  EXPECT_NEAR(static_cast<double>(bursts[1].frames), 7200.0 + 100.0 + 4800.0 - 1.0, 2.0);
  EXPECT_TRUE(FindBursts(std::vector<float>(2000, 0.0f), -60.0, kJoin).empty());
}

TEST(SoundBurstsTest, ZeroCrossingPitchOfTones) {
  struct Case {
    double hz;
    uint64_t frames;
  };
  for (const Case& c : {Case{440.0, 7200}, Case{660.0, 7200}, Case{1000.0, 480}, Case{302.5, 9600}}) {
    SCOPED_TRACE(c.hz);
    std::vector<float> samples;
    AddTone(samples, 0, c.frames, c.hz, 0.5);
    EXPECT_NEAR(ZeroCrossingHz(samples, kRate), c.hz, c.hz * 1e-3);
  }
  EXPECT_EQ(ZeroCrossingHz(std::vector<float>(100, 0.25f), kRate), 0.0);
}

TEST(SoundBurstsTest, ChirpSweepIsReadAtBothEnds) {
  struct Case {
    double from;
    double to;
    uint64_t frames;
  };
  for (const Case& c : {Case{300.0, 1200.0, 9600}, Case{1200.0, 300.0, 9600}, Case{440.0, 440.0, 7200}}) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    const ChirpMeasure measure = MeasureChirp(Sweep(c.from, c.to, c.frames), kRate);
    EXPECT_NEAR(measure.start_hz, c.from, c.from * 0.01);
    EXPECT_NEAR(measure.end_hz, c.to, c.to * 0.01);
    EXPECT_DOUBLE_EQ(measure.seconds, static_cast<double>(c.frames) / kRate);
  }
}

TEST(SoundBurstsTest, LevelsOfSilenceAToneAndAFloor) {
  std::vector<float> sine;
  AddTone(sine, 0, 4800, 1000.0, 0.5);
  EXPECT_NEAR(PeakDbfs(sine), -6.02, 0.01);
  EXPECT_NEAR(RmsDbfs(sine), -6.02 - 3.01, 0.01);
  EXPECT_EQ(PeakDbfs(std::vector<float>(100, 0.0f)), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(RmsDbfs({}), -std::numeric_limits<double>::infinity());
  EXPECT_NEAR(PeakDbfs(std::vector<float>{0.0f, -3.16e-5f, 1e-5f}), -90.0, 0.01);
}

}  // namespace
}  // namespace korvend::test
