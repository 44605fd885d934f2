#pragma once
// Measures of short sounds in a captured channel: where each burst lies,
// its pitch from zero crossings and the sweep of a chirp, and the levels
// of the spans between bursts.

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::test {

struct SoundBurst {
  uint64_t first;   // first sample above the threshold
  uint64_t frames;  // to one past the last sample above it
};

// The spans of `samples` above `threshold_dbfs`; quiet stretches shorter
// than `join_frames` (a waveform's own zero crossings) stay inside a burst.
std::vector<SoundBurst> FindBursts(std::span<const float> samples, double threshold_dbfs, uint64_t join_frames);

// The samples of one burst.
std::span<const float> BurstSamples(std::span<const float> samples, const SoundBurst& burst);

// The pitch from the zero crossings, placed between samples, over the span
// from the first crossing to the last; 0 with fewer than two crossings.
double ZeroCrossingHz(std::span<const float> samples, uint32_t rate);

// A sweep's crossing rate: each half period's rate fitted with a line over
// the span's time, read at its first and last sample.
struct ChirpMeasure {
  double start_hz;
  double end_hz;
  double seconds;  // the span's length
};
ChirpMeasure MeasureChirp(std::span<const float> samples, uint32_t rate);

// Levels in dB against full scale; -inf for an empty or silent span.
double PeakDbfs(std::span<const float> samples);
double RmsDbfs(std::span<const float> samples);

}  // namespace korvend::test
