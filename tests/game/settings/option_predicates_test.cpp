/*
 * Checks the functions that answer from the settings' option bytes, and the count of remaining
 * uses that byte 0 configures. A table gives, for each function, the byte it reads and its answer
 * for the values 0 to 6; one test walks it with the gate open, the other with the gate closed,
 * where the answer for value 0 must come back. The gate is the pair of modes given to SetModes,
 * open at 7 and 0. The count tests go through reset, use and query in order, since each use
 * changes the count that the next call sees.
 */
#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/settings/image_constants_settings.h"
#include "game/settings/option_predicates.h"
#include "game/settings/remaining_count.h"
#include "game/text/image_constants_text.h"
#include "tests/game/settings/settings_fixture.h"

#include <array>

namespace korvend::settings::test {
namespace {

using OptionPredicatesTest = SettingsFixture;

constexpr uint32_t kValueCount = 7;  // option byte values 0..6

// One row of the table. The answers are held as double so that counts, yes/no results and floats
// can share one function type and one comparison.
struct Member {
  const char* name;
  double (*answer)();
  uint8_t byte;
  std::array<double, kValueCount> by_value;  // answers for byte values 0..6 with the gate open
};

// The function is a template argument, so each instance is a plain function without state whose
// address fits Member::answer. Integers of 32 bits and floats convert to double exactly, which
// keeps the equality checks valid.
template <auto Fn>
double Answer() {
  return static_cast<double>(Fn());
}

// Float members: 'D' the default, 'A'/'B'/'C' the three option floats.
constexpr double D = -1001, FA = -1002, FB = -1003, FC = -1004;

// Turns a table code into the constant it stands for. The table is filled before the tests run, so
// it holds codes and the constants are read only at the check. The codes -1001 to -1004 lie far
// from the real answers 0 to 9, which pass through unchanged.
double FloatValue(double code) {
  if (code == D) return math::kOne->get();
  if (code == FA) return draw::kDefaultLayer->get();
  if (code == FB) return text::kCode4AdvanceScale->get();
  if (code == FC) return kOptionFloatC->get();
  return code;
}

// The columns are the byte values 0 to 6. Column 0 is also the closed-gate answer and column 6
// stands for values out of range. The ranges are bounded above: OptionByteNineFromFour says yes to
// 4 and 5 but no to 6.
const Member kMembers[] = {
    {"OptionByteOneCount", Answer<OptionByteOneCount>, 1, {3, 5, 9, 1, 3, 3, 3}},
    {"OptionByteTwoIsOne", Answer<OptionByteTwoIsOne>, 2, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteTwoIsThree", Answer<OptionByteTwoIsThree>, 2, {0, 0, 0, 1, 0, 0, 0}},
    {"OptionByteTwoIsTwo", Answer<OptionByteTwoIsTwo>, 2, {0, 0, 1, 0, 0, 0, 0}},
    {"OptionByteThreeIsTwo", Answer<OptionByteThreeIsTwo>, 3, {0, 0, 1, 0, 0, 0, 0}},
    {"OptionByteThreeIsOne", Answer<OptionByteThreeIsOne>, 3, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteFourIsOne", Answer<OptionByteFourIsOne>, 4, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteFiveIsOne", Answer<OptionByteFiveIsOne>, 5, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteFiveIsTwo", Answer<OptionByteFiveIsTwo>, 5, {0, 0, 1, 0, 0, 0, 0}},
    {"OptionByteSixIsOne", Answer<OptionByteSixIsOne>, 6, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteSevenFloat", Answer<OptionByteSevenFloat>, 7, {D, FA, FB, D, D, D, D}},
    {"OptionByteSevenIsThree", Answer<OptionByteSevenIsThree>, 7, {0, 0, 0, 1, 0, 0, 0}},
    {"OptionByteEightIsOne", Answer<OptionByteEightIsOne>, 8, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteEightIsThree", Answer<OptionByteEightIsThree>, 8, {0, 0, 0, 1, 0, 0, 0}},
    {"OptionByteEightFloat", Answer<OptionByteEightFloat>, 8, {D, D, FC, D, D, D, D}},
    {"OptionByteNineFromFour", Answer<OptionByteNineFromFour>, 9, {0, 0, 0, 0, 1, 1, 0}},
    {"OptionByteNineFromOne", Answer<OptionByteNineFromOne>, 9, {0, 1, 1, 1, 1, 1, 0}},
    {"OptionByteNineFromTwo", Answer<OptionByteNineFromTwo>, 9, {0, 0, 1, 1, 1, 1, 0}},
    {"OptionByteNineFromThree", Answer<OptionByteNineFromThree>, 9, {0, 0, 0, 1, 1, 1, 0}},
    {"OptionByteTenIsOneThreeFour", Answer<OptionByteTenIsOneThreeFour>, 10, {0, 1, 0, 1, 1, 0, 0}},
    {"OptionByteTenFromTwo", Answer<OptionByteTenFromTwo>, 10, {0, 0, 1, 1, 1, 0, 0}},
    {"OptionByteTenIsThree", Answer<OptionByteTenIsThree>, 10, {0, 0, 0, 1, 0, 0, 0}},
    {"OptionByteTenIsFour", Answer<OptionByteTenIsFour>, 10, {0, 0, 0, 0, 1, 0, 0}},
    {"OptionByteElevenIsOne", Answer<OptionByteElevenIsOne>, 11, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteElevenIsTwo", Answer<OptionByteElevenIsTwo>, 11, {0, 0, 1, 0, 0, 0, 0}},
    {"OptionByteTwelveIsOne", Answer<OptionByteTwelveIsOne>, 12, {0, 1, 0, 0, 0, 0, 0}},
    {"OptionByteTwelveIsTwo", Answer<OptionByteTwelveIsTwo>, 12, {0, 0, 1, 0, 0, 0, 0}},
    {"OptionByteThirteenIsOne", Answer<OptionByteThirteenIsOne>, 13, {0, 1, 0, 0, 0, 0, 0}},
};
// A row added or lost has to be matched here, so the table cannot shrink unnoticed.
static_assert(std::size(kMembers) == 28);

void SetAllOptionBytes(uint8_t value) {
  for (uint8_t& byte : gSettingsBlockA->options.bytes) byte = value;
}

// Only the member's own byte is set and the others stay 0, so a function that read a different
// byte would give its value 0 answer and fail wherever the row differs from it.
TEST_F(OptionPredicatesTest, EachMemberTestsItsOwnByteWhileTheGateIsOpen) {
  SetModes(7, 0);
  for (const Member& member : kMembers) {
    for (uint8_t value = 0; value < kValueCount; ++value) {
      SetAllOptionBytes(0);
      gSettingsBlockA->options.bytes[member.byte] = value;
      EXPECT_EQ(member.answer(), FloatValue(member.by_value[value])) << member.name << " byte value " << int{value};
    }
    SetAllOptionBytes(0);
    // Far out of range, yet it must answer as 6 does; a test written as "at least 4" would wrongly
    // say yes here.
    gSettingsBlockA->options.bytes[member.byte] = 200;
    EXPECT_EQ(member.answer(), FloatValue(member.by_value[6])) << member.name << " byte value 200";
  }
}

TEST_F(OptionPredicatesTest, AClosedGateGivesTheDefaultAnswerWhateverTheOptions) {
  struct Gate {
    int32_t app_mode;
    int32_t front_end_mode;
  };
  // The first two pairs break only the front-end mode, on either side of 0; the third breaks only
  // the app mode.
  for (Gate gate : {Gate{7, 1}, Gate{7, -1}, Gate{6, 0}, Gate{0, 0}}) {
    SetModes(gate.app_mode, gate.front_end_mode);
    // Starts at 1 because value 0 gives the default answer even with the gate open.
    for (uint8_t value = 1; value < kValueCount; ++value) {
      SetAllOptionBytes(value);
      for (const Member& member : kMembers) {
        EXPECT_EQ(member.answer(), FloatValue(member.by_value[0]))
            << member.name << " mode " << gate.app_mode << "/" << gate.front_end_mode << " byte value " << int{value};
      }
    }
  }
}

using RemainingCountTest = SettingsFixture;

TEST_F(RemainingCountTest, ByteZeroTwoGivesSixUsesAfterTheReset) {
  gSettingsBlockA->options.bytes[0] = 2;
  EXPECT_EQ(ConsumeRemainingCount(0, kRemainingReset), 1u);
  EXPECT_EQ(gRemainingCount->get(), 6);
  for (int use = 0; use < 6; ++use) {
    // A query answers 2 while a use is left and takes nothing: six queries between the uses still
    // leave all six uses.
    EXPECT_EQ(QueryRemainingCount(0, kRemainingUse), 2u);
    EXPECT_EQ(ConsumeRemainingCount(0, kRemainingUse), 1u) << "use " << use;
  }
  EXPECT_EQ(QueryRemainingCount(0, kRemainingUse), 0u);
  EXPECT_EQ(IsQueryResultTwo(0, kRemainingUse), 0u);
  // A refused use leaves the count at 0 and does not go below it.
  EXPECT_EQ(ConsumeRemainingCount(0, kRemainingUse), 0u);
  EXPECT_EQ(gRemainingCount->get(), 0);
  // A reset is allowed even with no uses left, whereas operation 2 is neither reset nor use and is
  // refused by both functions.
  EXPECT_EQ(QueryRemainingCount(0, kRemainingReset), 2u);
  EXPECT_EQ(ConsumeRemainingCount(0, 2), 0u);
  EXPECT_EQ(QueryRemainingCount(0, 2), 0u);
}

TEST_F(RemainingCountTest, ByteZeroFourIsUnlimitedAndLeavesTheCount) {
  gSettingsBlockA->options.bytes[0] = 4;
  *gRemainingCount = 0;
  EXPECT_EQ(TestOptionByteZeroIsFour(), 1u);
  // With byte 0 at 4 even the unknown operation 9 is granted. The count was set to 0 beforehand,
  // so a reset or a use that touched it would show at the end.
  for (uint32_t operation : {kRemainingReset, kRemainingUse, kRemainingUse, 9u}) {
    EXPECT_EQ(ConsumeRemainingCount(0, operation), 1u) << "operation " << operation;
    EXPECT_EQ(IsQueryResultTwo(0, operation), 1u) << "operation " << operation;
  }
  EXPECT_EQ(gRemainingCount->get(), 0);
}

TEST_F(RemainingCountTest, RemainingUsesShowOnlyDuringPlay) {
  gSettingsBlockA->options.bytes[0] = 1;
  ConsumeRemainingCount(0, kRemainingReset);
  ConsumeRemainingCount(0, kRemainingUse);
  EXPECT_EQ(GetRemainingCount(), 5) << "outside play: the configured count";
  SetModes(7, 0);
  flow::gGameState->step = 9;
  // The modes alone are not enough: at step 9 the configured 5 is still given, and step 10 brings
  // the running value. That is 3, not 4, so the single use does not explain the whole drop from 5.
  EXPECT_EQ(GetRemainingCount(), 5);
  flow::gGameState->step = 10;
  EXPECT_EQ(GetRemainingCount(), 3);
  gSettingsBlockA->options.bytes[0] = 9;
  // Leaves play, so this 3 is the configured count for byte value 9 and not the running value,
  // which happens to be equal.
  SetModes(0, 0);
  EXPECT_EQ(GetRemainingCount(), 3) << "an unknown byte 0 configures 3";
}

}  // namespace
}  // namespace korvend::settings::test
