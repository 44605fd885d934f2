#pragma once
// Shift-JIS characters of the game's text as UTF-8.
//
// The 16-bit codes come from a table of JIS X 0208 (code page 932) built once
// on first use from the host's iconv; building it is safe from any thread.

#include <cstdint>

namespace korvend::audio {

// Reads one Shift-JIS character at guest `src` (two bytes after a lead byte
// 0x81-0x9F or 0xE0-0xFC, else one) and writes its UTF-8 form to guest `dst`
// (room for 3 bytes). ASCII is copied as it is; a character without a 16-bit
// mapping, or a double-byte one that maps below 0x80, writes nothing.
// Returns the bytes written, 0 to 3.
int32_t ConvertSjisCharToUtf8(uint32_t dst, uint32_t src);

// The same over host bytes.
int32_t SjisCharToUtf8(uint8_t* dst, const uint8_t* src);

// True for the first byte of a double-byte character.
constexpr bool IsSjisLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace korvend::audio
