// The game's string routines, each source placed so that its last byte is the
// last committed byte of guest memory: a read past the terminator faults.

#include "game/data/string_utilities.h"
#include "game/data/text_conversion.h"
#include "game/data/text_format.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace korvend::data {
namespace {

// Drives the string routines from one table of cases through a single dispatcher. For each case
// the destination is filled with 0xCC, the source is placed against the end of its page, and the
// routine runs; then its result, the bytes it wrote and the untouched rest of the 64 guard bytes
// are checked. Destination and source pages are neighbours, committed together before a test and
// decommitted after it.
constexpr uint32_t kDstPage = 0x40540000;
constexpr uint32_t kSrcPage = 0x40541000;  // the page after it is never committed
constexpr uint32_t kPageSize = 0x1000;
// Expected output must not be longer than this: the length of the remaining tail is an unsigned
// subtraction from it and would wrap.
constexpr uint32_t kGuard = 64;  // destination bytes checked
constexpr uint8_t kUntouched = 0xCC;

enum class Op { kFormat, kCopyLimited, kCopyLower, kPrintable, kDecode, kToWide, kToUtf8 };

class TextUtilitiesTest : public testing::Test {
 protected:
  void SetUp() override {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kDstPage, 2 * kPageSize, "text utilities test");
  }
  void TearDown() override { vela::GuestMemory::Decommit(kDstPage, 2 * kPageSize); }

  static uint32_t PlaceAtEnd(std::string_view bytes) {
    // The committed range ends at 0x40542000, so the four bytes of "abc" with its terminator start
    // at 0x40541FFC. An empty string yields 0x40542000 itself, which must not be read; the
    // printable cases get that address, but Run ignores it for them.
    uint32_t address = kSrcPage + kPageSize - static_cast<uint32_t>(bytes.size());
    std::memcpy(vela::GuestMemory::HostAddress(address), bytes.data(), bytes.size());
    return address;
  }
  static std::string Bytes(uint32_t address, size_t size) {
    return {reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)), size};
  }

  // The routines differ in argument order: the lower-case copy takes its source first, and format
  // takes the size before the source. Lower and decode have no use for n.
  static int32_t Run(Op op, uint32_t dst, uint32_t src, uint32_t n) {
    switch (op) {
      case Op::kFormat: return FormatToBuffer(dst, n, src);
      case Op::kCopyLimited: return CopyStringLimited(dst, src, n);
      case Op::kCopyLower: return CopyStringLower(src, dst);
      case Op::kPrintable: return IsPrintableChar(static_cast<uint16_t>(n));
      case Op::kDecode: return DecodeUtf8Char(dst, src);
      case Op::kToWide: return ConvertToWideString(dst, src, n);
      case Op::kToUtf8: return ConvertToUtf8String(dst, src, n);
    }
    return 0;
  }
};

TEST_F(TextUtilitiesTest, EdgeCasesStayInsideSourceAndDestination) {
  struct Case {
    const char* what;
    Op op;
    std::string src;  // 16-bit strings as big-endian bytes
    // For format, limited copy and UTF-8 output this is a size in bytes; for wide output it counts
    // 16-bit characters, so 3 allows six bytes.
    uint32_t n;       // size, count or character
    // Format returns the size itself when the text is cut: at size 4, "abcdef" gives 4 and "abc"
    // gives 3. Decode returns the source bytes used, 0 at the terminator and -1 on bad input. Wide
    // and UTF-8 results leave out the terminator, which is written only if there is room.
    int32_t result;
    std::string dst;  // the destination's first bytes afterwards; the rest untouched
    bool null_src = false;
    bool null_dst = false;
  };
  using namespace std::string_literals;
  // The s suffix keeps embedded zero bytes, which a plain literal would end at. Two sources are
  // split into adjacent literals because the b or c that follows is a hex digit and would be taken
  // into the escape before it. An empty expected destination means that nothing may be written,
  // not even a terminator.
  const Case cases[] = {
      {"format: text longer than the buffer", Op::kFormat, "abcdef\0"s, 4, 4, "abc\0"s},
      {"format: text of size characters", Op::kFormat, "abcd\0"s, 4, 4, "abc\0"s},
      {"format: text of size - 1 characters", Op::kFormat, "abc\0"s, 4, 3, "abc\0"s},
      {"format: size 0", Op::kFormat, "abc\0"s, 0, 0, ""},
      {"copy limited: fits", Op::kCopyLimited, "abc\0"s, 4, 0, "abc\0"s},
      {"copy limited: too long", Op::kCopyLimited, "abc\0"s, 3, 34, "\0"s},
      {"copy limited: null source", Op::kCopyLimited, "", 4, 22, "\0"s, true},
      {"lower: empty", Op::kCopyLower, "\0"s, 0, 0, "\0"s},
      {"lower: ABC", Op::kCopyLower, "ABC\0"s, 0, 3, "abc\0"s},
      {"lower: only A to Z", Op::kCopyLower, "Z@[a\xC9\0"s, 0, 5, "z@[a\xC9\0"s},
      {"lower: null source", Op::kCopyLower, "", 0, 0, "", true},
      {"lower: null destination", Op::kCopyLower, "ABC\0"s, 0, 0, "", false, true},
      {"printable: 31", Op::kPrintable, "", 31, 0, ""},
      {"printable: 127", Op::kPrintable, "", 127, 0, ""},
      {"printable: 32", Op::kPrintable, "", 32, 1, ""},
      {"printable: 126", Op::kPrintable, "", 126, 1, ""},
      {"printable: 128", Op::kPrintable, "", 128, 1, ""},
      {"printable: 0x3042", Op::kPrintable, "", 0x3042, 1, ""},
      {"decode: terminator", Op::kDecode, "\0"s, 0, 0, "\0\0"s},
      {"decode: ASCII", Op::kDecode, "A\0"s, 0, 1, "\0A"s},
      {"decode: two bytes", Op::kDecode, "\xC3\xA9\0"s, 0, 2, "\0\xE9"s},
      {"decode: three bytes", Op::kDecode, "\xE3\x81\x82\0"s, 0, 3, "\x30\x42"s},
      {"decode: overlong form accepted", Op::kDecode, "\xC1\xBF\0"s, 0, 2, "\0\x7F"s},
      {"decode: four-byte lead", Op::kDecode, "\xF0\x9F\x98\x80\0"s, 0, -1, ""},
      {"decode: bad continuation", Op::kDecode, "\xC3\x29\0"s, 0, -1, ""},
      {"decode: continuation byte first", Op::kDecode, "\x80\0"s, 0, -1, ""},
      {"decode: cut at the terminator", Op::kDecode, "\xE3\0"s, 0, -1, ""},
      {"decode: null source", Op::kDecode, "", 0, -1, "", true},
      {"wide: count reached", Op::kToWide, "abcde\0"s, 3, 3, "\0a\0b\0c"s},
      {"wide: terminator first", Op::kToWide, "ab\0"s, 10, 2, "\0a\0b\0\0"s},
      {"wide: count 0", Op::kToWide, "ab\0"s, 0, 0, ""},
      {"wide: mixed widths", Op::kToWide, "\xC3\xA9\xE3\x81\x82z\0"s, 8, 3, "\0\xE9\x30\x42\0z\0\0"s},
      {"wide: Shift-JIS character", Op::kToWide, "\x82\xA0x\0"s, 8, 2, "\x30\x42\0x\0\0"s},
      {"wide: unmapped Shift-JIS", Op::kToWide, "\x85\x40" "b\0"s, 8, 2, "\0?\0b\0\0"s},
      {"wide: single-byte Shift-JIS", Op::kToWide, "\xA0" "c\0"s, 8, 2, "\0?\0c\0\0"s},
      {"wide: lead byte at the end", Op::kToWide, "\x81\0"s, 8, 1, "\0?\0\0"s},
      {"wide: neither UTF-8 nor Shift-JIS", Op::kToWide, "\xC3\x29\0"s, 8, -1, ""},
      {"wide: converted characters stay", Op::kToWide, "a\xF0\0"s, 8, -1, "\0a"s},
      {"wide: null source", Op::kToWide, "", 8, -1, "", true},
      {"utf-8: character cut", Op::kToUtf8, "\x30\x42\0\0"s, 2, 2, "\xE3\x81"s},
      {"utf-8: mixed widths", Op::kToUtf8, "\0a\0\xE9\x30\x42\0\0"s, 16, 6, "a\xC3\xA9\xE3\x81\x82\0"s},
      {"utf-8: filled without terminator", Op::kToUtf8, "\0a\0b\0\0"s, 2, 2, "ab"},
      {"utf-8: terminator fits", Op::kToUtf8, "\0a\0b\0\0"s, 3, 2, "ab\0"s},
      {"utf-8: empty", Op::kToUtf8, "\0\0"s, 1, 0, "\0"s},
      {"utf-8: size 0", Op::kToUtf8, "\0a\0\0"s, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one destination, so it is refilled each time; otherwise output left by an
    // earlier case could pass for this one's.
    std::memset(vela::GuestMemory::HostAddress(kDstPage), kUntouched, kGuard);
    uint32_t src = c.null_src ? 0 : PlaceAtEnd(c.src);
    uint32_t dst = c.null_dst ? 0 : kDstPage;
    EXPECT_EQ(Run(c.op, dst, src, c.n), c.result);
    EXPECT_EQ(Bytes(kDstPage, c.dst.size()), c.dst);
    EXPECT_EQ(Bytes(kDstPage + static_cast<uint32_t>(c.dst.size()), kGuard - c.dst.size()),
              std::string(kGuard - c.dst.size(), static_cast<char>(kUntouched)));
  }
}

}  // namespace
}  // namespace korvend::data
