/*
 * Exercises guest string, move, case and time functions on one committed page with a destination
 * and two sources at fixed offsets. strcpy_s reports bad arguments through a replaceable hook: the
 * first test installs RecordHook, which appends to the global gHookCalls, and later puts the
 * previous hook back to see the trap logged. The list is emptied by SetUp and again for each table
 * case, so a case sees just its own calls.
 */
#include "platform/crt/string_functions.h"

#include "platform/crt/invalid_parameter.h"
#include "platform/crt/time_functions.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::crt {
namespace {

constexpr uint32_t kPage = 0x40530000;
constexpr uint32_t kDst = kPage;
constexpr uint32_t kSrc = kPage + 0x100;
constexpr uint32_t kOther = kPage + 0x200;

// Global because the hook is a plain function pointer and cannot carry a test object.
std::vector<std::string> gHookCalls;

void RecordHook(const char* function, const char* problem) { gHookCalls.push_back(std::string(function) + ": " + problem); }

class StringFunctionsTest : public testing::Test {
 protected:
  void SetUp() override {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kPage, 0x1000, "string functions test");
    gHookCalls.clear();
  }
  void TearDown() override { vela::GuestMemory::Decommit(kPage, 0x1000); }

  static void Put(uint32_t address, std::string_view bytes) {
    std::memcpy(vela::GuestMemory::HostAddress(address), bytes.data(), bytes.size());
  }
  static void PutText(uint32_t address, std::string_view text) {
    Put(address, text);
    // Adds the terminator, which the view's length does not count.
    Put(address + static_cast<uint32_t>(text.size()), std::string_view("", 1));
  }
  static std::string Bytes(uint32_t address, size_t size) {
    return {reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)), size};
  }
};

TEST_F(StringFunctionsTest, StrcpySCopiesWhatFitsAndReportsEveryFailureThroughTheHook) {
  struct Case {
    const char* what;
    bool null_dst;
    uint32_t size;
    std::optional<std::string_view> src;  // nullopt: a null source
    int32_t result;
    std::string dst;  // the destination's first bytes afterwards
    const char* hook;  // nullptr: not called
  };
  using namespace std::string_literals;
  // "abc" needs 4 bytes. With size 3 the first byte becomes 0 and the others keep their '#', so
  // the destination reads as an empty string; a null source has the same effect. With size 0 or a
  // null destination nothing is written.
  const Case cases[] = {
      {"fits with room", false, 8, "abc", 0, "abc\0####"s, nullptr},
      {"fits exactly", false, 4, "abc", 0, "abc\0"s, nullptr},
      {"one too long", false, 3, "abc", kErrorRange, "\0###"s, "strcpy_s: source does not fit"},
      {"empty source", false, 1, "", 0, "\0###"s, nullptr},
      {"null source", false, 4, std::nullopt, kErrorInvalidArgument, "\0###"s, "strcpy_s: source is null"},
      {"size 0", false, 0, "abc", kErrorInvalidArgument, "####"s, "strcpy_s: size is 0"},
      {"null destination", true, 4, "abc", kErrorInvalidArgument, "####"s, "strcpy_s: destination is null"},
  };
  InvalidParameterHook previous = SetInvalidParameterHook(&RecordHook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHookCalls.clear();
    Put(kDst, "########");
    if (c.src) PutText(kSrc, *c.src);
    EXPECT_EQ(strcpy_s(c.null_dst ? 0 : kDst, c.size, c.src ? kSrc : 0), c.result);
    EXPECT_EQ(Bytes(kDst, c.dst.size()), c.dst);
    EXPECT_EQ(gHookCalls, c.hook ? std::vector<std::string>{c.hook} : std::vector<std::string>{});
  }
  // Has to come before the next check, which expects a log line and not an entry in gHookCalls.
  SetInvalidParameterHook(previous);

  // The default hook logs the trap and returns.
  test::LogRecorder log;
  EXPECT_EQ(strcpy_s(kDst, 0, kSrc), kErrorInvalidArgument);
  EXPECT_EQ(log.Texts("crt", spdlog::level::warn),
            std::vector<std::string>{"invalid parameter trap in strcpy_s: size is 0"});
}

TEST_F(StringFunctionsTest, CaseLengthAndOverlappingMoves) {
  struct CompareCase {
    const char* a;
    const char* b;
    int sign;
  };
  // '[' sorts before 'a' because both sides are lowered, not raised.
  const CompareCase compares[] = {{"Abc", "aBC", 0}, {"abc", "abd", -1}, {"b", "A", 1},
                                  {"[", "a", -1},    {"ab", "abc", -1},  {"", "", 0}};
  for (const CompareCase& c : compares) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    PutText(kSrc, c.a);
    PutText(kOther, c.b);
    int32_t result = _stricmp(kSrc, kOther);
    // Reduces the result to -1, 0 or 1, so _stricmp is held to its sign and not to a certain
    // difference.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }

  PutText(kSrc, "hello");
  EXPECT_EQ(strlen(kSrc), 5u);
  EXPECT_EQ(strlen(kSrc + 5), 0u);

  Put(kDst, "abcdefgh");
  // Moves "abcde" up by two. Copying byte by byte from the front would overwrite c, d and e before
  // they are read. The next move takes "bcdeh" down by three, where copying from the back would do
  // the same kind of damage.
  EXPECT_EQ(memmove(kDst + 2, kDst, 5), kDst + 2);
  EXPECT_EQ(Bytes(kDst, 8), "ababcdeh");
  EXPECT_EQ(memmove(kDst, kDst + 3, 5), kDst);
  EXPECT_EQ(Bytes(kDst, 8), "bcdehdeh");
  memmove(kDst, 0, 0);  // nothing to move: the null source is not read

  // '@' and '[' sit directly beside 'A' and 'Z' and mark the edges of the range; 0xC0 and -1 lie
  // outside ASCII and come back unchanged.
  const int32_t lowered[][2] = {{'A', 'a'}, {'Z', 'z'}, {'a', 'a'}, {'@', '@'}, {'[', '['}, {0xC0, 0xC0}, {-1, -1}};
  for (const auto& pair : lowered) EXPECT_EQ(tolower(pair[0]), pair[1]) << pair[0];
}

TEST_F(StringFunctionsTest, TimeIsSixtyFourBitSecondsStoredBigEndian) {
  using namespace std::chrono;
  // Cut to whole seconds, so the stamp taken between two reads may equal either of them.
  auto now = [] { return duration_cast<seconds>(system_clock::now().time_since_epoch()).count(); };
  int64_t before = now();
  int64_t stamp = time(kDst);
  int64_t after = now();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  uint64_t stored = 0;
  // Takes the byte at the lowest address as the highest one, so the value matches only if all
  // eight bytes were stored big-endian.
  for (int i = 0; i < 8; ++i) stored = stored << 8 | vela::GuestMemory::HostAddress(kDst)[i];
  EXPECT_EQ(static_cast<int64_t>(stored), stamp);
  EXPECT_GE(time(0), stamp);
}

}  // namespace
}  // namespace korvend::crt
