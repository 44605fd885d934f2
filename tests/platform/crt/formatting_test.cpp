/*
 * Runs _vsnprintf on a format and a buffer in guest memory and compares its return value, the
 * bytes it wrote, the bytes it left alone and the warnings it logged. The fixture commits one page
 * for the buffer, the format and a shared "hello". The first test walks a table: it fills the
 * buffer with a marker byte, copies the format in and makes the call under a log recorder of its
 * own. The second test covers null pointers.
 */
#include "platform/crt/formatting.h"

#include "platform/runtime/guest_memory.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::crt {
namespace {

constexpr uint32_t kPage = 0x40520000;
constexpr uint32_t kBuffer = kPage;
constexpr uint32_t kFormat = kPage + 0x100;
constexpr uint32_t kHello = kPage + 0x800;
// As large as the biggest size in the table, so one check covers both the unused room of a large
// buffer and the bytes past the end of a small one.
constexpr uint32_t kGuard = 64;  // bytes checked after the buffer
constexpr uint8_t kUntouched = 0xCC;

class FormattingTest : public testing::Test {
 protected:
  void SetUp() override {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kPage, 0x1000, "formatting test");
    // The count of 6 takes in the terminator, which a plain %s needs to find the end.
    Put(kHello, std::string_view("hello", 6));
  }
  void TearDown() override { vela::GuestMemory::Decommit(kPage, 0x1000); }

  static void Put(uint32_t address, std::string_view bytes) {
    std::memcpy(vela::GuestMemory::HostAddress(address), bytes.data(), bytes.size());
  }
  static std::string Bytes(uint32_t address, size_t size) {
    return {reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)), size};
  }
};

TEST_F(FormattingTest, FormatsEveryConversionWithinTheBufferAndRefusesWhatTheArgumentsDoNotBack) {
  const FormatArg hello = FormatArg::String(kHello);
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    uint32_t size;
    // Characters produced, without the terminator, or -1 when the text is longer than `size`: with
    // size 4, "abcd" gives 4 and "abcdef" gives -1.
    int32_t result;
    std::string written;  // the buffer's first bytes afterwards; the rest is untouched
    bool logs = false;
  };
  using namespace std::string_literals;
  // Integers are narrowed to what the conversion names: %hd prints 65535 as -1, %ld keeps the low
  // 32 bits of 0x100000005 and prints 5, %c turns 0x169 into 0x69, 'i'. A negative * width aligns
  // left, so -3 with 7 gives the digit and two spaces. An argument of the wrong kind prints
  // nothing but is used up: "[%s] %d" with 5 and 6 gives "[] 6".
  const Case cases[] = {
      {"abc", {}, 16, 3, "abc\0"s},
      {"%d|%i", {-42, 7}, 16, 5, "-42|7\0"s},
      {"%5d|%-5d|%05d", {42, 42, -42}, 32, 17, "   42|42   |-0042\0"s},
      {"%+d|% d|%.3d|%.0d|", {7, 7, 5, 0}, 32, 11, "+7| 7|005||\0"s},
      {"%u", {-1}, 16, 10, "4294967295\0"s},
      {"%x %X %#x %#o %o %#x", {255, 255, 255, 8, 8, 0}, 32, 19, "ff FF 0xff 010 10 0\0"s},
      {"%hd %hu", {65535, 65535}, 16, 8, "-1 65535\0"s},
      {"%lld %I64u %llx", {int64_t{-5000000000}, UINT64_MAX, uint64_t{0x123456789AB}}, 64, 44,
       "-5000000000 18446744073709551615 123456789ab\0"s},
      {"%ld %d", {int64_t{0x100000005}, uint32_t{0xFFFFFFFF}}, 16, 4, "5 -1\0"s},
      {"%c%c%3c", {'h', 0x169, '!'}, 16, 5, "hi  !\0"s},
      {"%s|%8s|%-8s|%.2s", {hello, hello, hello, hello}, 32, 26, "hello|   hello|hello   |he\0"s},
      {"%s", {FormatArg::String(0)}, 16, 6, "(null)\0"s},
      {"%p", {uint32_t{0x8200ABCD}}, 16, 8, "8200ABCD\0"s},
      {"%f %.2f %e %g %G", {1.5, 3.14159, 12345.678, 0.0001, 1e-10}, 64, 39,
       "1.500000 3.14 1.234568e+04 0.0001 1E-10\0"s},
      {"%08.3f|%-6.1f|%+.0f", {-3.14159, 2.71, 9.0}, 32, 18, "-003.142|2.7   |+9\0"s},
      {"%*d|%*d|%.*f", {4, 7, -3, 7, 1, 2.71}, 32, 12, "   7|7  |2.7\0"s},
      {"100%%", {}, 16, 4, "100%\0"s},
      // At most `size` characters; a terminator only when there is room.
      {"abcd", {}, 4, 4, "abcd"},
      {"abcdef", {}, 4, -1, "abcd"},
      {"%s", {hello}, 3, -1, "hel"},
      {"", {}, 0, 0, ""},
      {"a", {}, 0, -1, ""},
      // Fields far wider or more precise than the buffer stop at its end.
      {"%2147483647d", {1}, 8, -1, "        "},
      {"%.999999999f", {1.0}, 8, -1, "1.000000"},
      {"%.2147483647s", {hello}, 8, 5, "hello\0"s},
      // Format text from data: what the arguments do not back writes nothing.
      {"a%nb", {hello}, 16, 2, "ab\0"s, true},
      {"%d%d", {1}, 16, 1, "1\0"s, true},
      {"[%s] %d", {5, 6}, 16, 4, "[] 6\0"s, true},
      {"[%d]", {2.5}, 16, 2, "[]\0"s, true},
      {"[%f]", {2}, 16, 2, "[]\0"s, true},
      {"[%*d]", {1.0, 3}, 16, 2, "[]\0"s, true},
      {"[%y]", {}, 16, 2, "[]\0"s, true},
      {"abc%-5", {}, 16, 3, "abc\0"s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::memset(vela::GuestMemory::HostAddress(kBuffer), kUntouched, kGuard);
    // The + 1 brings the terminator along; without it the tail of a longer format from an earlier
    // case would be read as well.
    Put(kFormat, std::string_view(c.format, std::strlen(c.format) + 1));
    test::LogRecorder log;
    EXPECT_EQ(_vsnprintf(kBuffer, c.size, kFormat, c.args), c.result);
    EXPECT_EQ(Bytes(kBuffer, c.written.size()), c.written);
    // For "abcd" with size 4 these are the 60 bytes from offset 4 on, so a terminator written
    // without room would show here.
    EXPECT_EQ(Bytes(kBuffer + static_cast<uint32_t>(c.written.size()), kGuard - c.written.size()),
              std::string(kGuard - c.written.size(), static_cast<char>(kUntouched)));
    EXPECT_EQ(log.Texts("crt", spdlog::level::warn).empty(), !c.logs);
  }
}

TEST_F(FormattingTest, NullFormatOrBufferIsAnInvalidParameter) {
  Put(kFormat, std::string_view("abc", 4));
  std::memset(vela::GuestMemory::HostAddress(kBuffer), kUntouched, 8);
  test::LogRecorder log;
  EXPECT_EQ(_vsnprintf(kBuffer, 8, 0, {}), -1);
  EXPECT_EQ(_vsnprintf(0, 8, kFormat, {}), -1);
  // The text does not fit into 0 characters, hence -1, but a null buffer of size 0 is no trap: the
  // list below has two lines for three calls.
  EXPECT_EQ(_vsnprintf(0, 0, kFormat, {}), -1) << "no room, but nothing wrong";
  EXPECT_EQ(Bytes(kBuffer, 8), std::string(8, static_cast<char>(kUntouched)));
  EXPECT_EQ(log.Texts("crt", spdlog::level::warn),
            (std::vector<std::string>{"invalid parameter trap in _vsnprintf: format is null",
                                      "invalid parameter trap in _vsnprintf: buffer is null"}));
}

}  // namespace
}  // namespace korvend::crt
