/*
 * Converts Shift-JIS characters to 16-bit codes and to UTF-8 through a 94 x 94 table. The host's
 * iconv fills a host table on first use, and that table in turn supplies the initial value of the
 * image's table. Guest calls look characters up in the image's table, host calls in the host
 * table, and both share JisIndex and CharToUtf8. Zero means "no character" throughout, from a
 * failed conversion to a lookup out of range.
 */
#include "game/audio/sjis_conversion.h"

#include "game/ui/shift_jis.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace korvend::audio {
namespace {

using HostJisTable = std::array<uint16_t, kJisTableSize>;

// The character of one row and cell: EUC-JP sets the high bit of both.
uint16_t ConvertWithIconv(iconv_t cd, uint32_t row, uint32_t cell) {
  // Row 0x30, cell 0x21 becomes the bytes 0xB0 0xA1, which convert to 0x4E9C.
  char in[2] = {static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
  char out[8];
  char* in_at = in;
  char* out_at = out;
  size_t in_left = sizeof(in);
  size_t out_left = sizeof(out);
  // Returns the shared descriptor to its initial state, so a failed character cannot affect the
  // next one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Cells without a character make iconv fail, which is expected here and simply leaves 0 in the
  // table.
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) || in_left != 0) return 0;
  // One 16-bit unit, or the character is outside what the game's text holds.
  if (out_at - out != 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 | static_cast<uint8_t>(out[1]));
}

HostJisTable BuildTable() {
  HostJisTable table{};
  iconv_t cd = iconv_open("UTF-16BE", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    VELA_LOG("audio", spdlog::level::err,
             "the host's iconv has no EUC-JP (error {}): Shift-JIS text shows no two-byte characters", errno);
    // The table is still all zeros, so two-byte characters convert to nothing while single bytes
    // still pass through.
    return table;
  }
  for (uint32_t r = 0; r < kJisRowCount; ++r) {
    for (uint32_t c = 0; c < kJisRowCount; ++c) {
      table[r * kJisRowCount + c] = ConvertWithIconv(cd, kJisFirstRowCell + r, kJisFirstRowCell + c);
    }
  }
  iconv_close(cd);
  return table;
}

// Built once on first use; safe from any thread.
const HostJisTable& HostTable() {
  static const HostJisTable table = BuildTable();
  return table;
}

// The image's table, written from the host table when the image loads.
class JisTableGlobal final : public GuestGlobal<JisTable> {
 public:
  JisTableGlobal() : GuestGlobal<JisTable>("kJisTable", PinnedAt{0x825108D0}) {}
  void WriteInitialValue(uint8_t* host) const override {
    JisTable table;
    // Copied entry by entry because the element types differ: each assignment turns a host
    // uint16_t into the image's be_u16.
    for (uint32_t i = 0; i < kJisTableSize; ++i) table[i] = HostTable()[i];
    std::memcpy(host, &table, sizeof(table));
  }
};

JisTableGlobal gJisTable;

// The table index of a two-byte code, or -1.
int32_t JisIndex(uint32_t code) {
  const uint32_t jis = ui::ShiftJisToJis(code);
  const uint32_t row = (jis >> 8) & 0xFF;
  const uint32_t cell = jis & 0xFF;
  // 0x7E is 0x21 + 93, the last of 94. Checking both halves keeps the index within 0 to 8835; row
  // 0x30, cell 0x21 gives 15 * 94 = 1410.
  const auto in_range = [](uint32_t v) { return v >= kJisFirstRowCell && v <= 0x7E; };
  if (!in_range(row) || !in_range(cell)) return -1;
  return static_cast<int32_t>((row - kJisFirstRowCell) * kJisRowCount + (cell - kJisFirstRowCell));
}

uint32_t HostShiftJisToUnicode(uint32_t code) {
  const int32_t index = JisIndex(code);
  return index < 0 ? 0u : HostTable()[static_cast<uint32_t>(index)];
}

// One character through `to_unicode`, assembled in a cleared buffer and
// copied out by its length.
template <typename Lookup>
int32_t CharToUtf8(uint8_t* dst, const uint8_t* src, Lookup to_unicode) {
  uint8_t bytes[3] = {};
  int32_t length = 1;
  const uint8_t b = src[0];
  if (!IsSjisLeadByte(b)) {
    bytes[0] = b;
  } else {
    // The second byte is read only after a lead byte, so a single byte at the end of a buffer is
    // not read past.
    const uint32_t u = to_unicode(static_cast<uint32_t>(b) << 8 | src[1]);
    if (u < 0x80) return 0;
    if (u < 0x800) {
      bytes[0] = static_cast<uint8_t>(0xC0 | u >> 6);
      bytes[1] = static_cast<uint8_t>(0x80 | (u & 0x3F));
      length = 2;
    } else {
      // Three bytes are enough for any 16-bit code: 0x4E9C becomes 0xE4 0xBA 0x9C.
      bytes[0] = static_cast<uint8_t>(0xE0 + (u >> 12));
      bytes[1] = static_cast<uint8_t>(0x80 | (u >> 6 & 0x3F));
      bytes[2] = static_cast<uint8_t>(0x80 | (u & 0x3F));
      length = 3;
    }
  }
  // Copies only the bytes produced, so the rest of the destination keeps its contents and the
  // caller must add any terminator.
  std::memcpy(dst, bytes, static_cast<size_t>(length));
  return length;
}

}  // namespace

GuestGlobal<JisTable>& kJisTable = gJisTable;

uint32_t ShiftJisToUnicode(uint32_t code) {
  const int32_t index = JisIndex(code);
  return index < 0 ? 0u : uint32_t{(*kJisTable)[static_cast<uint32_t>(index)]};
}

int32_t ConvertSjisCharToUtf8(uint32_t dst, uint32_t src) {
  return CharToUtf8(vela::GuestMemory::HostAddress(dst), vela::GuestMemory::HostAddress(src), ShiftJisToUnicode);
}

// Touches no guest memory, as its lookup uses the host table.
int32_t SjisCharToUtf8(uint8_t* dst, const uint8_t* src) { return CharToUtf8(dst, src, HostShiftJisToUnicode); }

std::span<const GuestFunctionDef> SjisGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8214D1B8, ShiftJisToUnicode),
      GUEST_FUNCTION_AT(0x8214D230, ConvertSjisCharToUtf8),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SjisGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gJisTable};
  return globals;
}

}  // namespace korvend::audio
