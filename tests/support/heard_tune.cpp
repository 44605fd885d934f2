/*
 * Scores a window against the bass frequencies of each demo tune and picks the tune owning the
 * strongest one; a tune's own level is measured by synthesising it and taking the RMS.
 */
#include "tests/support/heard_tune.h"

#include "tests/support/disk_audio_capture.h"
#include "tests/support/sound_bursts.h"
#include "tools/demo_tunes.h"

#include <vector>

namespace korvend::test {
namespace {

constexpr double kBassFloor = 0.01;  // -40 dB

}  // namespace

int32_t StrongestDemoTune(std::span<const float> samples, uint32_t rate) {
  const std::vector<float> window(samples.begin(), samples.end());
  int32_t strongest = -1;
  double loudest = kBassFloor;
  for (uint32_t t = 0; t < tools::kDemoTuneCount; ++t) {
    for (double hz : tools::DemoTuneBassHz(tools::GetDemoTune(t))) {
      const double level = GoertzelLevel(window, rate, hz);
      // The comparison is strict, so on equal levels the lower tune number stays.
      if (level > loudest) {
        loudest = level;
        strongest = static_cast<int32_t>(t);
      }
    }
  }
  return strongest;
}

double DemoTuneRmsDbfs(uint32_t tune) {
  const std::vector<int16_t> frames = tools::SynthesiseDemoTune(tools::GetDemoTune(tune), 1);
  std::vector<float> samples;
  // Scales 16-bit samples to the range -1 up to just below 1: 16384 becomes 0.5.
  for (int16_t s : frames) samples.push_back(static_cast<float>(s) / 32768.0f);
  return RmsDbfs(samples);
}

}  // namespace korvend::test
