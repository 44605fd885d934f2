#pragma once
// Shift-JIS characters of the game's text as 16-bit codes and as UTF-8.
//
// A two-byte code goes to its JIS X 0208 row and cell (ui::ShiftJisToJis)
// and from there through the title's 94 x 94 JIS table to its 16-bit code.
// The table is the standard JIS X 0208 mapping, taken from the host's iconv
// (EUC-JP) when the image is loaded; 0 marks a row and cell without a
// character. Single bytes, the half-width katakana among them, are not
// converted.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::audio {

inline constexpr uint32_t kJisRowCount = 94;
inline constexpr uint32_t kJisTableSize = kJisRowCount * kJisRowCount;
inline constexpr uint32_t kJisFirstRowCell = 0x21;
using JisTable = std::array<be_u16, kJisTableSize>;

// The JIS table at 0x825108D0, entry (row - 0x21) * 94 + (cell - 0x21).
extern GuestGlobal<JisTable>& kJisTable;

// True for the first byte of a double-byte character.
constexpr bool IsSjisLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// `code`: lead byte in bits 8-15, trail byte in bits 0-7. The character's
// 16-bit code from the image's table, or 0 (no such code, or no character).
uint32_t ShiftJisToUnicode(uint32_t code);

// Reads one Shift-JIS character at guest `src` (two bytes after a lead byte,
// else one) and writes its UTF-8 form to guest `dst`, without a terminator.
// A single byte is copied as it is; a two-byte character without a code, or
// whose code is below 0x80, writes nothing. Returns the bytes written, 0 to 3.
int32_t ConvertSjisCharToUtf8(uint32_t dst, uint32_t src);

// The same over host bytes and the same table, for host code and tools that
// run without the image.
int32_t SjisCharToUtf8(uint8_t* dst, const uint8_t* src);

std::span<const GuestFunctionDef> SjisGuestFunctions();
std::span<GuestGlobalBase* const> SjisGuestGlobals();

}  // namespace korvend::audio
