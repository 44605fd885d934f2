/*
 * Passes trap types and register values to ppc_trap and compares the log lines that result. For
 * the service traps r3 holds the guest address of a text and r4 its length, of which only the low
 * 16 bits count. The text is committed once for the suite, while each test gets its own recorder
 * and starts with the cpu category at trace, so that no line is filtered unless the test raises
 * the level.
 */
#include "generated/default/ppc_trap.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend {
namespace {

using korvend::test::LogLine;
using korvend::test::LogRecorder;

// One committed page; the service text sits at its very end with no
// terminator, so reading past the given length faults. It is longer than 255
// bytes so that a length cut to 8 bits shows.
constexpr uint32_t kTextPage = 0x40000000;
constexpr uint32_t kPageEnd = kTextPage + 0x1000;
constexpr uint32_t kTextLength = 300;
// 0x40001000 - 300 is 0x40000ED4, so the last character occupies the last byte of the page.
constexpr uint32_t kTextAddress = kPageEnd - kTextLength;
constexpr uint32_t kUncommitted = 0x40100000;

const std::string& GuestText() {
  static const std::string text = [] {
    // The filler letter follows from the position: the greeting has 12 characters, so the next one
    // is 'm'. Text read from a wrong offset therefore does not match.
    std::string t = "Hello, guest";
    while (t.size() < kTextLength) t += static_cast<char>('a' + t.size() % 26);
    return t;
  }();
  return text;
}

std::string ServiceLine(size_t length) { return "(service trap) " + GuestText().substr(0, length); }

class PpcTrapTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kTextPage, 0x1000, "trap test text");
    // Copies exactly kTextLength bytes, leaving out the string's terminator, which would fall on
    // the next, uncommitted page.
    std::memcpy(vela::GuestMemory::HostAddress(kTextAddress), GuestText().data(), kTextLength);
  }

  void SetUp() override { SetCpuLevel(spdlog::level::trace); }

  static void SetCpuLevel(spdlog::level::level_enum level) {
    vela::SetLogLevel(vela::RegisterLogCategory("cpu"), level);
  }

  // r4 is taken at its full 64 bits so that cases can fill the upper part of the register.
  void Trap(uint16_t type, uint32_t r3, uint64_t r4) {
    state_.r[3] = r3;
    state_.r[4] = r4;
    ppc_trap(state_, vela::GuestMemory::Base(), type);
  }

  LogRecorder log_;
  GuestCpuState state_{};
};

struct TrapCase {
  uint16_t type;
  uint64_t r4;
  spdlog::level::level_enum level;
  std::string text;
};

TEST_F(PpcTrapTest, EachTrapTypeLogsItsLineAtItsLevel) {
  // Lengths above 16 bits are cut: 0x10005 gives 5 and prints Hello, 0xFFFFFFFF00030102 gives
  // 0x102, or 258 characters, and 0x10000 gives 0, which still logs the bare prefix.
  const TrapCase cases[] = {
      {kTrapCheck, 0, spdlog::level::warn, "tw/td trap hit (type 0)"},
      {kTrapAssert, 0, spdlog::level::warn, "tw/td trap hit (type 22)"},
      {kTrapDebugPrint, 5, spdlog::level::debug, "(service trap) Hello"},
      {kTrapDebugPrintAlt, 5, spdlog::level::debug, "(service trap) Hello"},
      {kTrapDebugPrint, kTextLength, spdlog::level::debug, ServiceLine(kTextLength)},
      {kTrapDebugPrint, 0x10005, spdlog::level::debug, "(service trap) Hello"},
      {kTrapDebugPrintAlt, 0xFFFF'FFFF'0003'0102, spdlog::level::debug, ServiceLine(0x102)},
      {kTrapDebugPrint, 0, spdlog::level::debug, "(service trap) "},
      {kTrapDebugPrintAlt, 0x10000, spdlog::level::debug, "(service trap) "},
      {1, 0, spdlog::level::warn, "Unknown trap type 1"},
      {7, 0, spdlog::level::warn, "Unknown trap type 7"},
      {21, 0, spdlog::level::warn, "Unknown trap type 21"},
      {24, 0, spdlog::level::warn, "Unknown trap type 24"},
      {0xFFFF, 0, spdlog::level::warn, "Unknown trap type 65535"},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", r4 0x" << std::hex << c.r4);
    log_.Clear();
    Trap(c.type, kTextAddress, c.r4);
    std::vector<LogLine> lines = log_.Lines();
    // An assertion that ends the test, because the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, "cpu");
    EXPECT_EQ(lines[0].level, c.level);
    EXPECT_EQ(lines[0].text, c.text);
  }
}

TEST_F(PpcTrapTest, SilentTrapLogsNothingEvenAtTrace) {
  Trap(kTrapSilent, kTextAddress, 5);
  EXPECT_TRUE(log_.Lines().empty());
}

// The text address points at uncommitted memory: formatting the service text
// while debug is off would fault.
TEST_F(PpcTrapTest, NothingIsFormattedBelowTheCategoryLevel) {
  SetCpuLevel(spdlog::level::info);
  Trap(kTrapDebugPrint, kUncommitted, 0x40);
  Trap(kTrapDebugPrintAlt, kUncommitted, 0x40);
  // Info hides only the debug lines of the service traps; err is needed to hide the warnings of
  // the other types too.
  SetCpuLevel(spdlog::level::err);
  Trap(kTrapCheck, 0, 0);
  Trap(kTrapAssert, 0, 0);
  Trap(7, 0, 0);
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
}  // namespace korvend
