#pragma once
// Conversions between the game's 8-bit text and 16-bit strings.
//
// 8-bit text is UTF-8 of at most three bytes per character; a character whose
// first byte is 0x80 to 0xA0, which cannot start UTF-8, is read as Shift-JIS.
// 16-bit strings hold one big-endian unit per character and end in a zero
// unit. Every argument is a guest address. Nothing is read past a source's
// terminator and nothing written past `count` or `size`.

#include <cstdint>

namespace korvend::data {

// Decodes the character at `src` into the unit at `dst`. Returns the bytes
// used (1 to 3), 0 at the terminator (stored too) and -1 for a null argument
// or bytes that are not UTF-8 of one to three bytes (nothing stored then).
int32_t DecodeUtf8Char(uint32_t dst, uint32_t src);

// Converts up to `count` characters of the text at `src` into units at `dst`.
// Returns `count` when that many were converted (no terminator written), the
// number of characters before the terminator (which is written), or -1 for
// bytes that are neither UTF-8 nor Shift-JIS. A Shift-JIS character without a
// 16-bit mapping becomes '?'.
int32_t ConvertToWideString(uint32_t dst, uint32_t src, uint32_t count);

// Encodes the 16-bit string at `src` as UTF-8 into the `size` bytes at `dst`.
// Returns the bytes written before the terminator, or `size` when `dst`
// filled up first (no terminator then; the last character may be cut).
int32_t ConvertToUtf8String(uint32_t dst, uint32_t src, uint32_t size);

}  // namespace korvend::data
