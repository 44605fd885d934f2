#pragma once
// The RIFF chunk writing every WAVE writer of tools/ shares: little-endian
// fields, four-character ids, the RIFF/WAVE frame whose size word is set
// once the file is complete, and the PCM 'fmt ' chunk.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvend::tools::riff {

inline constexpr uint16_t kFormatPcm = 1;

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}
inline void PutId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}
inline void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (uint32_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// "RIFF", a size word for EndRiffWave, "WAVE".
inline void BeginRiffWave(std::vector<uint8_t>& out) {
  PutId(out, "RIFF");
  Put32(out, 0);
  PutId(out, "WAVE");
}
// The RIFF size word of the file that starts at `start`.
inline void EndRiffWave(std::vector<uint8_t>& out, size_t start = 0) {
  Set32(out, start + 4, static_cast<uint32_t>(out.size() - start - 8));
}
// The 16-byte PCM format chunk.
inline void PutPcmFormat(std::vector<uint8_t>& out, uint32_t channels, uint32_t rate, uint32_t bits) {
  const uint32_t align = channels * bits / 8u;
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * align);
  Put16(out, align);
  Put16(out, bits);
}

}  // namespace korvend::tools::riff
