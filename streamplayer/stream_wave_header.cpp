/*
 * Walks the chunks at the start of a RIFF/WAVE file up to 'data' and yields the format, data
 * range, frame count and loop, or the reason for refusal. CheckStreamWaveHeader finds each chunk
 * and checks its size, and the readers then fill one shared local StreamWaveFormat. Order matters:
 * the frame count needs 'fmt ' before 'data', and the loop can be checked only once that count is
 * known. The caller's format is written only on success.
 */
#include "streamplayer/stream_wave_header.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kChunkHeader = 8;
constexpr uint32_t kFmtPlainSize = 16;
constexpr uint32_t kFmtImaSize = 20;
constexpr uint32_t kSmplHeaderSize = 36;
constexpr uint32_t kSmplLoopSize = 24;
constexpr uint32_t kLoopForward = 0;

// Reads are little-endian and unchecked here, so the caller must have made sure that the bytes
// exist.
uint16_t Le16(std::span<const uint8_t> b, uint64_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t Le32(std::span<const uint8_t> b, uint64_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
bool IsId(std::span<const uint8_t> b, uint64_t at, const char (&id)[5]) {
  return std::equal(id, id + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

WaveCheck ReadFmt(std::span<const uint8_t> chunk, StreamWaveFormat& f) {
  if (chunk.size() < kFmtPlainSize) return WaveCheck::kFormat;
  f.tag = Le16(chunk, 0);
  f.channels = Le16(chunk, 2);
  f.rate = Le32(chunk, 4);
  f.block_align = Le16(chunk, 12);
  f.bits = Le16(chunk, 14);
  const bool pcm = f.tag == kWaveTagPcm && f.bits == 16;
  const bool ima = f.tag == kWaveTagImaAdpcm && f.bits == 4;
  if (!pcm && !ima) return WaveCheck::kFormat;
  if (f.channels != 1 && f.channels != 2) return WaveCheck::kChannels;
  if (f.rate < kWaveMinRate || f.rate > kWaveMaxRate) return WaveCheck::kRate;
  if (pcm) {
    f.frames_per_block = 1;
    // A PCM block is one frame of 2 bytes per channel, so stereo must state 4.
    return f.block_align == 2u * f.channels ? WaveCheck::kOk : WaveCheck::kBlockGeometry;
  }
  // IMA: a 4-byte header per channel, then groups of 4 bytes per channel
  // of 8 samples each; the header holds the block's first sample.
  if (chunk.size() < kFmtImaSize) return WaveCheck::kFormat;
  const uint32_t group = 4u * f.channels;
  // Needs at least one whole group after the headers and no partial one.
  if (f.block_align <= group || (f.block_align - group) % group != 0u) return WaveCheck::kBlockGeometry;
  // Each byte holds two samples, and the header adds one frame: a stereo block of 2048 bytes gives
  // (2048 - 8) * 2 / 2 + 1 = 2041 frames.
  f.frames_per_block = (f.block_align - group) * 2u / f.channels + 1u;
  return Le16(chunk, 18) == f.frames_per_block ? WaveCheck::kOk : WaveCheck::kBlockGeometry;
}

// The first forward loop of a 'smpl' chunk, its end made exclusive.
WaveCheck ReadSmpl(std::span<const uint8_t> chunk, StreamWaveFormat& f) {
  if (chunk.size() < kSmplHeaderSize) return WaveCheck::kChunkOutside;
  // The stated loop count is capped by the entries that fit, so a false count cannot lead outside
  // the chunk: 60 bytes hold one loop, whatever the count says.
  const uint64_t loops = std::min<uint64_t>(Le32(chunk, 28), (chunk.size() - kSmplHeaderSize) / kSmplLoopSize);
  for (uint64_t i = 0; i < loops; ++i) {
    const uint64_t at = kSmplHeaderSize + i * kSmplLoopSize;
    // Loops of another kind are passed over, not refused; if no forward one follows, the file
    // counts as having no loop.
    if (Le32(chunk, at + 4) != kLoopForward) continue;
    f.has_loop = true;
    f.loop_start = Le32(chunk, at + 8);
    f.loop_end = Le32(chunk, at + 12);
    return WaveCheck::kOk;
  }
  return WaveCheck::kOk;
}

WaveCheck CheckData(StreamWaveFormat& f, uint64_t start, uint64_t size) {
  if (f.tag == 0) return WaveCheck::kFormat;  // 'data' before 'fmt '
  f.data_start = static_cast<uint32_t>(start);
  f.data_end = static_cast<uint32_t>(start + size);
  // block_align cannot be 0 here, because a nonzero tag means that ReadFmt accepted the chunk. A
  // partial last block is not counted: 10 bytes of stereo PCM make 2 frames.
  const uint64_t blocks = size / f.block_align;
  // The cap also keeps the loop_end + 1 below from overflowing.
  f.total_frames = static_cast<uint32_t>(std::min<uint64_t>(blocks * f.frames_per_block, 0x7FFFFFFF));
  if (f.total_frames == 0u) return WaveCheck::kNoData;
  if (f.has_loop) {
    // The end read from the file is still the last frame played, so it must be below the total:
    // 0..99 of 100 frames becomes [0, 100).
    if (f.loop_end >= f.total_frames || f.loop_start > f.loop_end) return WaveCheck::kLoopRange;
    f.loop_end = f.loop_end + 1u;
  }
  return WaveCheck::kOk;
}

}  // namespace

WaveCheck CheckStreamWaveHeader(std::span<const uint8_t> bytes, uint64_t file_size, StreamWaveFormat* format) {
  StreamWaveFormat f;
  if (bytes.size() < 12) return file_size < 12 ? WaveCheck::kNotRiffWave : WaveCheck::kIncomplete;
  if (!IsId(bytes, 0, "RIFF") || !IsId(bytes, 8, "WAVE")) return WaveCheck::kNotRiffWave;
  // The stated size leaves out the 8 bytes of id and size before it. The 64-bit sum cannot wrap
  // for sizes near 2^32.
  const uint64_t riff_end = uint64_t{Le32(bytes, 4)} + kChunkHeader;
  if (riff_end > file_size) return WaveCheck::kChunkOutside;
  uint64_t at = 12;
  while (true) {
    if (at + kChunkHeader > riff_end) return WaveCheck::kNoData;
    // Comes after the test against riff_end: past that the file has no 'data', while here a longer
    // piece of the file may still hold it.
    if (at + kChunkHeader > bytes.size()) return WaveCheck::kIncomplete;
    const uint64_t size = Le32(bytes, at + 4);
    const uint64_t body = at + kChunkHeader;
    if (body + size > riff_end) return WaveCheck::kChunkOutside;
    if (IsId(bytes, at, "data")) {
      const WaveCheck check = CheckData(f, body, size);
      if (check == WaveCheck::kOk) *format = f;
      return check;
    }
    const bool fmt = IsId(bytes, at, "fmt ");
    const bool smpl = IsId(bytes, at, "smpl");
    // Only chunks that are read must be present in full; others are skipped by size, and 'data'
    // needs just its header.
    if ((fmt || smpl) && body + size > bytes.size()) return WaveCheck::kIncomplete;
    if (fmt) {
      if (const WaveCheck check = ReadFmt(bytes.subspan(body, size), f); check != WaveCheck::kOk) return check;
    } else if (smpl && !f.has_loop) {
      if (const WaveCheck check = ReadSmpl(bytes.subspan(body, size), f); check != WaveCheck::kOk) return check;
    }
    // Each pass moves on by at least 8 bytes, so the walk ends even with empty chunks.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
}

}  // namespace korvend::streamplayer
