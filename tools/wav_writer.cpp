/*
 * Appends whole WAVE files to a byte vector and makes sine samples to fill them.
 */
#include "tools/wav_writer.h"

#include "tools/riff_chunks.h"

#include <cmath>
#include <numbers>

namespace korvend::tools {

void AppendWav(std::vector<uint8_t>& out, const WavSpec& spec, const std::vector<int16_t>& samples) {
  // `out` may already hold earlier files, so this one's start is kept for finishing its header.
  const size_t start = out.size();
  riff::BeginRiffWave(out);
  riff::PutPcmFormat(out, spec.channels, spec.rate, 16);
  riff::PutId(out, "data");
  // The size covers all channels: 480 stereo frames are 960 samples, so 1,920 bytes.
  riff::Put32(out, static_cast<uint32_t>(samples.size() * 2));
  for (int16_t s : samples) riff::Put16(out, static_cast<uint16_t>(s));
  riff::EndRiffWave(out, start);
}

std::vector<uint8_t> WriteWav(const WavSpec& spec, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  AppendWav(out, spec, samples);
  return out;
}

std::vector<int16_t> SineSamples(const WavSpec& spec, double hz, double level, uint32_t frames) {
  std::vector<int16_t> out;
  out.reserve(size_t{frames} * spec.channels);
  for (uint32_t k = 0; k < frames; ++k) {
    const double v = level * std::sin(2.0 * std::numbers::pi * hz * k / spec.rate);
    // `level` must stay within 1, where the peak is 32,767, to fit 16 bits.
    for (uint32_t c = 0; c < spec.channels; ++c) out.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
  }
  return out;
}

}  // namespace korvend::tools
