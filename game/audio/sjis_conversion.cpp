#include "game/audio/sjis_conversion.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace korvend::audio {
namespace {

// The 16-bit code of every character, indexed by its bytes: a double-byte
// character at (lead << 8) | trail, a single byte at itself. 0: no mapping.
using SjisTable = std::array<uint16_t, 0x10000>;

uint16_t ConvertWithIconv(iconv_t cd, const uint8_t* bytes, size_t length) {
  char in[2];
  std::memcpy(in, bytes, length);
  char out[8];
  char* in_at = in;
  char* out_at = out;
  size_t in_left = length;
  size_t out_left = sizeof(out);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) || in_left != 0) return 0;
  // One 16-bit unit, or the character is outside what the game's text can hold.
  if (out_at - out != 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 | static_cast<uint8_t>(out[1]));
}

std::unique_ptr<SjisTable> BuildTable() {
  auto table = std::make_unique<SjisTable>();
  table->fill(0);
  iconv_t cd = iconv_open("UTF-16BE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    VELA_LOG("audio", spdlog::level::err,
             "the host's iconv has no code page 932 (error {}): Shift-JIS text shows no characters", errno);
    return table;
  }
  for (unsigned first = 0x80; first <= 0xFF; ++first) {
    uint8_t bytes[2] = {static_cast<uint8_t>(first), 0};
    if (!IsSjisLeadByte(bytes[0])) {
      (*table)[first] = ConvertWithIconv(cd, bytes, 1);
      continue;
    }
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      bytes[1] = static_cast<uint8_t>(trail);
      (*table)[first << 8 | trail] = ConvertWithIconv(cd, bytes, 2);
    }
  }
  iconv_close(cd);
  return table;
}

const SjisTable& Table() {
  static const std::unique_ptr<SjisTable> table = BuildTable();
  return *table;
}

int32_t EncodeUtf8(uint8_t* dst, uint16_t u) {
  if (u < 0x80) {
    dst[0] = static_cast<uint8_t>(u);
    return 1;
  }
  if (u < 0x800) {
    dst[0] = static_cast<uint8_t>(0xC0 | u >> 6);
    dst[1] = static_cast<uint8_t>(0x80 | (u & 0x3F));
    return 2;
  }
  dst[0] = static_cast<uint8_t>(0xE0 | u >> 12);
  dst[1] = static_cast<uint8_t>(0x80 | (u >> 6 & 0x3F));
  dst[2] = static_cast<uint8_t>(0x80 | (u & 0x3F));
  return 3;
}

}  // namespace

int32_t SjisCharToUtf8(uint8_t* dst, const uint8_t* src) {
  uint8_t first = src[0];
  if (first < 0x80) {
    dst[0] = first;
    return 1;
  }
  if (!IsSjisLeadByte(first)) {
    uint16_t u = Table()[first];
    return u ? EncodeUtf8(dst, u) : 0;
  }
  // A trail byte of 0 is the text's terminator: it maps to nothing.
  uint16_t u = Table()[first << 8 | src[1]];
  return u < 0x80 ? 0 : EncodeUtf8(dst, u);
}

int32_t ConvertSjisCharToUtf8(uint32_t dst, uint32_t src) {
  return SjisCharToUtf8(vela::GuestMemory::HostAddress(dst), vela::GuestMemory::HostAddress(src));
}

}  // namespace korvend::audio
