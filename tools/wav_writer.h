#pragma once
// Writes the canonical 44-byte RIFF/WAVE file of 16-bit PCM the sound
// engine's PCM stream decoder reads: 'fmt ' of 16 bytes, 'data' at 36 and
// no other chunk, 1 to 8 channels; several files may be written back to
// back into one stream.

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kWaveHeaderBytes = 44;

struct WavSpec {
  uint32_t channels = 1;
  uint32_t rate = 48000;
};

// Interleaved frames; the sample count is a multiple of the channels.
std::vector<uint8_t> WriteWav(const WavSpec& spec, const std::vector<int16_t>& samples);
// Appends the file to `out` (files back to back).
void AppendWav(std::vector<uint8_t>& out, const WavSpec& spec, const std::vector<int16_t>& samples);
// The interleaved frames of a sine on every channel, peak `level` of full
// scale.
std::vector<int16_t> SineSamples(const WavSpec& spec, double hz, double level, uint32_t frames);

}  // namespace korvend::tools
