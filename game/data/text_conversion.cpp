#include "game/data/text_conversion.h"

#include "game/audio/sjis_conversion.h"
#include "generated/default/be.h"
#include "platform/runtime/guest_memory.h"

namespace korvend::data {
namespace {

using vela::GuestMemory;

constexpr uint16_t kUnmappedChar = '?';

// Decodes one character of host bytes; as DecodeUtf8Char. Continuation
// bytes are read one at a time and only while the previous one was one, so
// a terminator ends the reading.
int32_t DecodeUtf8(uint16_t& unit, const uint8_t* src) {
  uint8_t b = src[0];
  if (b < 0x80) {
    unit = b;
    return b ? 1 : 0;
  }
  if (b >= 0xC0 && b <= 0xDF) {
    if (!(src[1] & 0x80)) return -1;
    unit = static_cast<uint16_t>((b & 0x1F) << 6 | (src[1] & 0x3F));
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF) {
    if (!(src[1] & 0x80) || !(src[2] & 0x80)) return -1;
    unit = static_cast<uint16_t>((b & 0x0F) << 12 | (src[1] & 0x3F) << 6 | (src[2] & 0x3F));
    return 3;
  }
  return -1;
}

// A character that cannot start UTF-8 (first byte 0x80 to 0xA0), read as
// Shift-JIS. Returns the bytes it takes: one for a single-byte character or
// for a lead byte whose trail is the terminator, else two.
int32_t DecodeSjis(uint16_t& unit, const uint8_t* src) {
  uint8_t utf8[3] = {};
  if (audio::SjisCharToUtf8(utf8, src) == 0 || DecodeUtf8(unit, utf8) <= 0) unit = kUnmappedChar;
  return audio::IsSjisLeadByte(src[0]) && src[1] != 0 ? 2 : 1;
}

void StoreUnit(uint32_t dst, uint16_t unit) { *reinterpret_cast<be_u16*>(GuestMemory::HostAddress(dst)) = unit; }

}  // namespace

int32_t DecodeUtf8Char(uint32_t dst, uint32_t src) {
  if (dst == 0 || src == 0) return -1;
  uint16_t unit = 0;
  int32_t used = DecodeUtf8(unit, GuestMemory::HostAddress(src));
  if (used >= 0) StoreUnit(dst, unit);
  return used;
}

int32_t ConvertToWideString(uint32_t dst, uint32_t src, uint32_t count) {
  if (count == 0) return 0;
  if (dst == 0 || src == 0) return -1;
  const uint8_t* at = GuestMemory::HostAddress(src);
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t unit = 0;
    int32_t used = DecodeUtf8(unit, at);
    if (used < 0) {
      if (at[0] < 0x80 || at[0] > 0xA0) return -1;
      used = DecodeSjis(unit, at);
    }
    StoreUnit(dst + 2 * i, unit);
    if (used == 0) return static_cast<int32_t>(i);
    at += used;
  }
  return static_cast<int32_t>(count);
}

int32_t ConvertToUtf8String(uint32_t dst, uint32_t src, uint32_t size) {
  if (size == 0) return 0;
  uint8_t* out = GuestMemory::HostAddress(dst);
  const be_u16* in = reinterpret_cast<const be_u16*>(GuestMemory::HostAddress(src));
  uint32_t written = 0;
  for (;; ++in) {
    uint16_t u = *in;
    uint8_t bytes[3];
    uint32_t length = 1;
    if (u < 0x80) {
      bytes[0] = static_cast<uint8_t>(u);
    } else if (u < 0x800) {
      bytes[0] = static_cast<uint8_t>(0xC0 | u >> 6);
      bytes[1] = static_cast<uint8_t>(0x80 | (u & 0x3F));
      length = 2;
    } else {
      bytes[0] = static_cast<uint8_t>(0xE0 | u >> 12);
      bytes[1] = static_cast<uint8_t>(0x80 | (u >> 6 & 0x3F));
      bytes[2] = static_cast<uint8_t>(0x80 | (u & 0x3F));
      length = 3;
    }
    for (uint32_t i = 0; i < length && written < size; ++i) out[written++] = bytes[i];
    if (u == 0) return static_cast<int32_t>(written - 1);
    if (written == size) return static_cast<int32_t>(size);
  }
}

}  // namespace korvend::data
