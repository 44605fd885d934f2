#include "tools/demo_tunes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace korvend::tools {
namespace {

// The melody's and the bass's peak levels and the share of the melody's
// second harmonic (the bass is a pure tone, so it sounds at its notes
// alone): together about -18 dBFS RMS, peaks below -8 dBFS.
constexpr double kMelodyLevel = 0.16;
constexpr double kBassLevel = 0.15;
constexpr double kMelodyHarmonic = 0.25;
constexpr double kAttackSeconds = 0.008;
constexpr double kDecaySeconds = 0.080;
constexpr double kSustain = 0.7;
constexpr double kReleaseSeconds = 0.040;

// Menus: C major, C F G C, 96 beats a minute.
constexpr TuneNote kMenuMelody[] = {
    {76, 2}, {79, 1}, {76, 1}, {72, 2}, {67, 2}, {69, 2}, {72, 1}, {77, 1}, {81, 2}, {77, 2},
    {79, 1}, {77, 1}, {76, 1}, {74, 1}, {71, 2}, {74, 2}, {72, 4}, {67, 2}, {0, 2}};
constexpr TuneNote kMenuBass[] = {{36, 4}, {43, 4}, {41, 4}, {36, 4}, {43, 8}, {36, 8}};
// Craft selection: A minor, Am Dm E Am, 120 beats a minute.
constexpr TuneNote kSelectionMelody[] = {
    {69, 1}, {72, 1}, {76, 2}, {81, 2}, {76, 2}, {77, 2}, {74, 1}, {77, 1}, {81, 2}, {0, 2},
    {80, 2}, {76, 2}, {71, 1}, {74, 1}, {76, 2}, {81, 2}, {76, 1}, {72, 1}, {69, 4}};
constexpr TuneNote kSelectionBass[] = {{45, 4}, {52, 4}, {50, 4}, {45, 4}, {52, 8}, {45, 8}};
// Stage 0: B minor, Bm A F# Bm, 150 beats a minute.
constexpr TuneNote kStageMelody[] = {
    {71, 1}, {74, 1}, {78, 1}, {83, 1}, {78, 1}, {74, 1}, {71, 2}, {73, 1}, {76, 1}, {81, 2}, {76, 1}, {73, 1},
    {69, 2}, {78, 2}, {73, 1}, {70, 1}, {73, 2}, {78, 2}, {83, 3}, {81, 1}, {78, 2}, {0, 2}};
constexpr TuneNote kStageBass[] = {{47, 4}, {54, 4}, {57, 8}, {54, 8}, {47, 4}, {54, 4}};
// Name entry: E flat major, Eb Ab Bb Eb, 100 beats a minute.
constexpr TuneNote kNameEntryMelody[] = {{67, 2}, {70, 2}, {75, 3}, {74, 1}, {72, 2}, {75, 2}, {80, 2},
                                         {79, 2}, {77, 2}, {74, 2}, {70, 2}, {77, 2}, {75, 4}, {70, 2}, {0, 2}};
constexpr TuneNote kNameEntryBass[] = {{39, 4}, {34, 4}, {32, 4}, {39, 4}, {34, 8}, {39, 8}};

constexpr uint32_t EighthFrames(uint32_t beats_a_minute) { return kDemoTuneRate * 30u / beats_a_minute; }

const DemoTune kTunes[kDemoTuneCount] = {
    {"menus", EighthFrames(96), kMenuMelody, kMenuBass},
    {"selection", EighthFrames(120), kSelectionMelody, kSelectionBass},
    {"stage", EighthFrames(150), kStageMelody, kStageBass},
    {"name_entry", EighthFrames(100), kNameEntryMelody, kNameEntryBass},
};

double Envelope(uint32_t at, uint32_t length) {
  const double t = static_cast<double>(at) / kDemoTuneRate;
  const double left = static_cast<double>(length - at) / kDemoTuneRate;
  double level = t < kAttackSeconds ? t / kAttackSeconds
                                    : kSustain + (1.0 - kSustain) * std::exp(-(t - kAttackSeconds) / kDecaySeconds);
  if (left < kReleaseSeconds) level *= left / kReleaseSeconds;
  return level;
}

// Adds one voice's notes into `mix`; the voice must fill the tune's bars.
void AddVoice(std::span<const TuneNote> notes, uint32_t eighth_frames, double level, double harmonic,
              std::vector<double>& mix) {
  uint32_t start = 0;
  for (const TuneNote& note : notes) {
    const uint32_t length = note.eighths * eighth_frames;
    if (note.key != 0) {
      const double w = 2.0 * std::numbers::pi * TuneKeyHz(note.key) / kDemoTuneRate;
      for (uint32_t i = 0; i < length; ++i) {
        mix[start + i] += level * Envelope(i, length) * (std::sin(w * i) + harmonic * std::sin(2.0 * w * i));
      }
    }
    start += length;
  }
  if (start != mix.size()) {
    throw std::logic_error("demo tune voice lasts " + std::to_string(start) + " frames, not " +
                           std::to_string(mix.size()));
  }
}

}  // namespace

const DemoTune& GetDemoTune(uint32_t id) {
  if (id >= kDemoTuneCount) throw std::out_of_range("demo tune " + std::to_string(id));
  return kTunes[id];
}

double TuneKeyHz(uint8_t key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

uint32_t DemoTuneBarFrames(const DemoTune& tune) { return kEighthsPerBar * tune.eighth_frames; }

uint32_t DemoTuneFrames(const DemoTune& tune) { return kDemoTuneBars * DemoTuneBarFrames(tune); }

std::vector<double> DemoTuneBassHz(const DemoTune& tune) {
  std::vector<double> hz;
  for (const TuneNote& note : tune.bass) {
    const double f = TuneKeyHz(note.key);
    if (note.key != 0 && std::find(hz.begin(), hz.end(), f) == hz.end()) hz.push_back(f);
  }
  return hz;
}

std::vector<int16_t> SynthesiseDemoTune(const DemoTune& tune, uint32_t channels) {
  std::vector<double> mix(DemoTuneFrames(tune), 0.0);
  AddVoice(tune.melody, tune.eighth_frames, kMelodyLevel, kMelodyHarmonic, mix);
  AddVoice(tune.bass, tune.eighth_frames, kBassLevel, 0.0, mix);
  std::vector<int16_t> out;
  out.reserve(mix.size() * channels);
  for (double v : mix) {
    for (uint32_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
  }
  return out;
}

}  // namespace korvend::tools
