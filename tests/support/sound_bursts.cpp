/*
 * Locates bursts of sound in a run of samples and measures their frequency, sweep and level.
 * FindBursts gives index ranges, which BurstSamples turns into views of the same samples for the
 * measuring functions. Both frequency measures rest on the same interpolated sign changes, two
 * half-periods making one cycle.
 */
#include "tests/support/sound_bursts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvend::test {
namespace {

double Dbfs(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity(); }

// The times in samples where the waveform changes sign, placed linearly
// between the two samples around each change.
std::vector<double> CrossingTimes(std::span<const float> samples) {
  std::vector<double> times;
  for (size_t i = 1; i < samples.size(); ++i) {
    const double a = samples[i - 1];
    const double b = samples[i];
    if ((a < 0.0) == (b < 0.0)) continue;
    // With a = 0.25 and b = -0.75 the crossing lies 0.25 of a sample after a.
    times.push_back(static_cast<double>(i - 1) + (a == b ? 0.0 : a / (a - b)));
  }
  return times;
}

}  // namespace

std::vector<SoundBurst> FindBursts(std::span<const float> samples, double threshold_dbfs, uint64_t join_frames) {
  const double threshold = std::pow(10.0, threshold_dbfs / 20.0);
  std::vector<SoundBurst> bursts;
  for (uint64_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) <= threshold) continue;
    // The difference counts the quiet samples since the burst's end. A burst at 10 of 5 frames
    // ends at 15; a loud sample at 18 leaves a gap of 3, so a join of 4 extends it to 9 frames. A
    // join of 0 merges nothing, not even neighbours.
    if (!bursts.empty() && i - (bursts.back().first + bursts.back().frames) < join_frames) {
      bursts.back().frames = i + 1 - bursts.back().first;
    } else {
      bursts.push_back({i, 1});
    }
  }
  return bursts;
}

std::span<const float> BurstSamples(std::span<const float> samples, const SoundBurst& burst) {
  // Clamping the start keeps subspan in range; a burst past the end gives an empty view.
  const uint64_t first = std::min<uint64_t>(burst.first, samples.size());
  return samples.subspan(first, std::min<uint64_t>(burst.frames, samples.size() - first));
}

double ZeroCrossingHz(std::span<const float> samples, uint32_t rate) {
  const std::vector<double> times = CrossingTimes(samples);
  if (times.size() < 2 || times.back() <= times.front()) return 0.0;
  // Five crossings over 480 samples are two cycles: at 48000 Hz, 200 Hz.
  return static_cast<double>(times.size() - 1) / 2.0 * rate / (times.back() - times.front());
}

ChirpMeasure MeasureChirp(std::span<const float> samples, uint32_t rate) {
  const double seconds = static_cast<double>(samples.size()) / rate;
  const std::vector<double> times = CrossingTimes(samples);
  if (times.size() < 3) return {0.0, 0.0, seconds};
  // Least squares over (mid time, half-period rate) in seconds and hertz.
  double n = 0.0, st = 0.0, sf = 0.0, stt = 0.0, stf = 0.0;
  for (size_t i = 1; i < times.size(); ++i) {
    const double half = times[i] - times[i - 1];
    if (half <= 0.0) continue;
    const double t = (times[i] + times[i - 1]) / 2.0 / rate;
    const double f = rate / (2.0 * half);
    n += 1.0;
    st += t;
    sf += f;
    stt += t * t;
    stf += t * f;
  }
  // Zero when fewer than two points were usable, where the slope would divide by zero.
  const double spread = n * stt - st * st;
  if (spread <= 0.0) return {0.0, 0.0, seconds};
  const double slope = (n * stf - st * sf) / spread;
  const double start = (sf - slope * st) / n;
  const double last = static_cast<double>(samples.size() - 1) / rate;
  // The fitted line is read at the first and last sample, beyond the outermost crossings.
  return {start, start + slope * last, seconds};
}

double PeakDbfs(std::span<const float> samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return Dbfs(peak);
}

double RmsDbfs(std::span<const float> samples) {
  // Without this, 0 / 0 would give NaN instead of minus infinity.
  if (samples.empty()) return Dbfs(0.0);
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return Dbfs(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace korvend::test
