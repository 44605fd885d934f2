#pragma once
// The header checks of the library's stream files: RIFF/WAVE with a 'fmt '
// chunk of 16-bit PCM (tag 1) or 4-bit IMA ADPCM (tag 0x11), 1 or 2
// channels at 8,000-48,000 Hz, a 'data' chunk inside the file and an
// optional 'smpl' chunk before it whose first forward loop lies inside the
// data. Chunks are walked up to 'data'; every size is checked against the
// file before it is used.

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint16_t kWaveTagPcm = 0x0001;
inline constexpr uint16_t kWaveTagImaAdpcm = 0x0011;
inline constexpr uint32_t kWaveMinRate = 8000;
inline constexpr uint32_t kWaveMaxRate = 48000;

enum class WaveCheck : uint8_t {
  kOk,
  kIncomplete,   // the bytes end before the 'data' chunk's header
  kNotRiffWave,
  kChunkOutside,
  kFormat,       // tag or bits not supported, or a short 'fmt '
  kChannels,
  kRate,
  kBlockGeometry,
  kNoData,
  kLoopRange,
};

struct StreamWaveFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t block_align = 0;        // bytes of one block (PCM: one frame)
  uint16_t bits = 0;               // 4 or 16
  uint32_t frames_per_block = 0;   // PCM: 1
  uint32_t data_start = 0;         // byte offsets in the file
  uint32_t data_end = 0;
  uint32_t total_frames = 0;
  bool has_loop = false;
  uint32_t loop_start = 0;  // frames; the loop plays [start, end)
  uint32_t loop_end = 0;
};

// Checks the header in `bytes`, the first bytes of a file of `file_size`
// bytes.
WaveCheck CheckStreamWaveHeader(std::span<const uint8_t> bytes, uint64_t file_size, StreamWaveFormat* format);

}  // namespace korvend::streamplayer
