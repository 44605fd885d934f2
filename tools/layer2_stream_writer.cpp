/*
 * Builds byte vectors for one stream layout: a big-endian header, frames copied unchanged, then an
 * end marker. A frame's length comes from its first four bytes alone, which lets the cutter step
 * through a file without decoding. The variant helpers return altered copies and need at least
 * those four bytes.
 */
#include "tools/layer2_stream_writer.h"

#include <fstream>
#include <iterator>

namespace korvend::tools {
namespace {

// Kbit/s by bitrate index of Layer II frames, and Hz by sampling index.
constexpr uint32_t kBitrates[16] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0};
constexpr uint32_t kRates[4] = {44100, 48000, 32000, 0};

void Put16(std::vector<uint8_t>& out, uint32_t at, uint32_t value) {
  out[at] = static_cast<uint8_t>(value >> 8);
  out[at + 1] = static_cast<uint8_t>(value);
}
void Put32(std::vector<uint8_t>& out, uint32_t at, uint32_t value) {
  Put16(out, at, value >> 16);
  Put16(out, at + 2, value & 0xFFFFu);
}

}  // namespace

std::vector<uint8_t> WriteLayer2StreamHeader(const Layer2StreamHeader& header) {
  // Positions not written below stay zero; the default size of 22 gives 26 bytes.
  std::vector<uint8_t> out(header.size + 4u, 0);
  Put16(out, 0, 0x8000u);
  Put16(out, 2, header.size);
  out[7] = header.channels;
  Put32(out, 8, header.sample_rate);
  Put32(out, 12, header.sample_count);
  out[18] = header.version;
  return out;
}

std::vector<uint8_t> WriteLayer2Stream(const Layer2StreamHeader& header, std::span<const uint8_t> frames) {
  std::vector<uint8_t> out = WriteLayer2StreamHeader(header);
  out.insert(out.end(), frames.begin(), frames.end());
  // Taken before the resize, because the marker starts where the frames ended.
  const size_t end = out.size();
  out.resize(end + 4);
  Put32(out, static_cast<uint32_t>(end), kLayer2EndMarker);
  return out;
}

uint32_t Layer2FrameLength(std::span<const uint8_t> frame) {
  // The mask drops the protection bit, so 0xFC and 0xFD both pass.
  if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xFE) != 0xFC) return 0;
  const uint32_t bitrate = kBitrates[frame[2] >> 4];
  const uint32_t rate = kRates[(frame[2] >> 2) & 3];
  if (bitrate == 0 || rate == 0) return 0;
  // Integer division drops the fraction before padding is added: 192 kbit/s at 44100 Hz gives 626
  // bytes, or 627 with the padding bit.
  return 144000u * bitrate / rate + ((frame[2] >> 1) & 1u);
}

std::vector<uint8_t> Layer2Frames(std::span<const uint8_t> file, uint32_t first, uint32_t count) {
  size_t at = 0;
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < first + count && at < file.size(); ++i) {
    const uint32_t length = Layer2FrameLength(file.subspan(at));
    // A zero length would never advance the position, so scanning ends at the first bytes that are
    // no frame header.
    if (length == 0) break;
    const size_t end = std::min(file.size(), at + length);
    if (i >= first) out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  return out;
}

std::vector<uint8_t> ProtectLayer2Frame(std::span<const uint8_t> frame) {
  std::vector<uint8_t> out(frame.begin(), frame.end());
  // In MPEG audio a cleared bit announces the check word.
  out[1] = static_cast<uint8_t>(out[1] & 0xFE);
  const uint8_t check[2] = {0xA5, 0x5A};
  out.insert(out.begin() + 4, check, check + 2);
  return out;
}

std::vector<uint8_t> WithLayer2Mode(std::span<const uint8_t> frame, uint8_t mode, uint8_t extension) {
  std::vector<uint8_t> out(frame.begin(), frame.end());
  out[3] = static_cast<uint8_t>((out[3] & 0x0F) | (mode & 3) << 6 | (extension & 3) << 4);
  return out;
}

std::vector<uint8_t> ReadFileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace korvend::tools
