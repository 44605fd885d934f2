/*
 * Answers gameplay's questions about the game options from a compile-time table, whose rows hold
 * an option byte index, a test on its value and the answer for a closed gate. A public function
 * picks its row through the template argument of Answer, which asks OptionGate first and reads the
 * byte from settings block A only when the gate is open. Rows with a float answer yield an index
 * instead, which FloatOf turns into an image constant.
 */
#include "game/settings/option_predicates.h"

#include "game/draw/image_constants_draw.h"
#include "game/app_modes/app_mode_record.h"
#include "game/math/image_constants_math.h"
#include "game/settings/image_constants_settings.h"
#include "game/settings/settings_records.h"
#include "game/text/image_constants_text.h"
#include "game/ui/front_end_mode.h"

namespace korvend::settings {
namespace {

constexpr int32_t kPlayMode = 7;

// The float members answer with one of four image constants.
enum OptionFloat : uint32_t { kFloatDefault, kFloatA, kFloatB, kFloatC };

// The test is a plain function pointer filled by a captureless lambda, so whole rows stay constant
// expressions and the static_assert below can run them.
struct OptionRule {
  uint8_t byte;
  uint32_t (*test)(uint8_t value);
  uint32_t fallback;  // the answer while the gate is closed
};

// Each enumerator is a row number in kOptionRules, so both lists must keep the same order. The
// size check catches a missing row but not two swapped ones, which would make two questions answer
// with each other's rule.
enum OptionMember : uint8_t {
  kOneCount,
  kTwoIsOne,
  kTwoIsThree,
  kTwoIsTwo,
  kThreeIsTwo,
  kThreeIsOne,
  kFourIsOne,
  kFiveIsOne,
  kFiveIsTwo,
  kSixIsOne,
  kSevenFloat,
  kSevenIsThree,
  kEightIsOne,
  kEightIsThree,
  kEightFloat,
  kNineFromFour,
  kNineFromOne,
  kNineFromTwo,
  kNineFromThree,
  kTenIsOneThreeFour,
  kTenFromTwo,
  kTenIsThree,
  kTenIsFour,
  kElevenIsOne,
  kElevenIsTwo,
  kTwelveIsOne,
  kTwelveIsTwo,
  kThirteenIsOne,
  kOptionMemberCount,
};

// A value that a test does not name gets the same answer as 0: byte 1 answers 5, 9 or 1 for the
// values 1, 2 and 3, and 3 for anything else. The range tests are bounded above too, so value 6 in
// byte 9 answers 0.
constexpr OptionRule kOptionRules[] = {
    {1, [](uint8_t b) -> uint32_t { return b == 1 ? 5 : b == 2 ? 9 : b == 3 ? 1 : 3; }, 3},
    {2, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {2, [](uint8_t b) -> uint32_t { return b == 3; }, 0},
    {2, [](uint8_t b) -> uint32_t { return b == 2; }, 0},
    {3, [](uint8_t b) -> uint32_t { return b == 2; }, 0},
    {3, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {4, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {5, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {5, [](uint8_t b) -> uint32_t { return b == 2; }, 0},
    {6, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {7, [](uint8_t b) -> uint32_t { return b == 1 ? kFloatA : b == 2 ? kFloatB : kFloatDefault; }, kFloatDefault},
    {7, [](uint8_t b) -> uint32_t { return b == 3; }, 0},
    {8, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {8, [](uint8_t b) -> uint32_t { return b == 3; }, 0},
    {8, [](uint8_t b) -> uint32_t { return b == 2 ? kFloatC : kFloatDefault; }, kFloatDefault},
    {9, [](uint8_t b) -> uint32_t { return b >= 4 && b <= 5; }, 0},
    {9, [](uint8_t b) -> uint32_t { return b >= 1 && b <= 5; }, 0},
    {9, [](uint8_t b) -> uint32_t { return b >= 2 && b <= 5; }, 0},
    {9, [](uint8_t b) -> uint32_t { return b >= 3 && b <= 5; }, 0},
    {10, [](uint8_t b) -> uint32_t { return b == 1 || b == 3 || b == 4; }, 0},
    {10, [](uint8_t b) -> uint32_t { return b >= 2 && b <= 4; }, 0},
    {10, [](uint8_t b) -> uint32_t { return b == 3; }, 0},
    {10, [](uint8_t b) -> uint32_t { return b == 4; }, 0},
    {11, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {11, [](uint8_t b) -> uint32_t { return b == 2; }, 0},
    {12, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
    {12, [](uint8_t b) -> uint32_t { return b == 2; }, 0},
    {13, [](uint8_t b) -> uint32_t { return b == 1; }, 0},
};
static_assert(std::size(kOptionRules) == kOptionMemberCount);

// A closed gate must play as the default options do.
constexpr bool FallbacksAreDefaultAnswers() {
  // Runs each row's test on 0 at compile time; a row whose fallback differs from that answer stops
  // the build.
  for (const OptionRule& rule : kOptionRules) {
    if (rule.fallback != rule.test(0)) return false;
  }
  return true;
}
static_assert(FallbacksAreDefaultAnswers());

// The gate and the byte are read anew on each call and nothing is cached, so a changed mode or
// option shows at the next question.
template <OptionMember M>
uint32_t Answer() {
  constexpr OptionRule rule = kOptionRules[M];
  if (!OptionGate()) return rule.fallback;
  return rule.test(gSettingsBlockA->options.bytes[rule.byte]);
}

// Indexed by OptionFloat.
ImageConstant<be_f32>* const kOptionFloats[] = {&math::kOne, &draw::kDefaultLayer, &text::kCode4AdvanceScale,
                                                &kOptionFloatC};

// `which` is not range checked and must come from a row that answers with an OptionFloat. With the
// gate open and option byte 8 = 2, the row gives kFloatC, index 3, and the result is the 2.0 of
// kOptionFloatC.
float FloatOf(uint32_t which) { return (*kOptionFloats[which])->get(); }

}  // namespace

// Per-frame gameplay code asks these many times a frame: the gate reads the
// two mode words in place rather than through their modules' getters.
bool OptionGate() { return app_modes::gAppModeRecord->current_mode.get() == kPlayMode && ui::gFrontEndMode->get() == 0; }

// The row's possible answers are 1, 3, 5 and 9, so the cast to a signed value loses nothing.
int32_t OptionByteOneCount() { return static_cast<int32_t>(Answer<kOneCount>()); }
uint32_t OptionByteTwoIsOne() { return Answer<kTwoIsOne>(); }
uint32_t OptionByteTwoIsThree() { return Answer<kTwoIsThree>(); }
uint32_t OptionByteTwoIsTwo() { return Answer<kTwoIsTwo>(); }
uint32_t OptionByteThreeIsTwo() { return Answer<kThreeIsTwo>(); }
uint32_t OptionByteThreeIsOne() { return Answer<kThreeIsOne>(); }
uint32_t OptionByteFourIsOne() { return Answer<kFourIsOne>(); }
uint32_t OptionByteFiveIsOne() { return Answer<kFiveIsOne>(); }
uint32_t OptionByteFiveIsTwo() { return Answer<kFiveIsTwo>(); }
uint32_t OptionByteSixIsOne() { return Answer<kSixIsOne>(); }
float OptionByteSevenFloat() { return FloatOf(Answer<kSevenFloat>()); }
uint32_t OptionByteSevenIsThree() { return Answer<kSevenIsThree>(); }
uint32_t OptionByteEightIsOne() { return Answer<kEightIsOne>(); }
uint32_t OptionByteEightIsThree() { return Answer<kEightIsThree>(); }
float OptionByteEightFloat() { return FloatOf(Answer<kEightFloat>()); }
// The four questions on byte 9 are nested: value 3 answers 1 to FromOne, FromTwo and FromThree but
// 0 to FromFour.
uint32_t OptionByteNineFromFour() { return Answer<kNineFromFour>(); }
uint32_t OptionByteNineFromOne() { return Answer<kNineFromOne>(); }
uint32_t OptionByteNineFromTwo() { return Answer<kNineFromTwo>(); }
uint32_t OptionByteNineFromThree() { return Answer<kNineFromThree>(); }
// The questions on byte 10 overlap: value 3 answers 1 to all but IsFour, while value 2 answers 1
// only to FromTwo.
uint32_t OptionByteTenIsOneThreeFour() { return Answer<kTenIsOneThreeFour>(); }
uint32_t OptionByteTenFromTwo() { return Answer<kTenFromTwo>(); }
uint32_t OptionByteTenIsThree() { return Answer<kTenIsThree>(); }
uint32_t OptionByteTenIsFour() { return Answer<kTenIsFour>(); }
uint32_t OptionByteElevenIsOne() { return Answer<kElevenIsOne>(); }
uint32_t OptionByteElevenIsTwo() { return Answer<kElevenIsTwo>(); }
uint32_t OptionByteTwelveIsOne() { return Answer<kTwelveIsOne>(); }
uint32_t OptionByteTwelveIsTwo() { return Answer<kTwelveIsTwo>(); }
uint32_t OptionByteThirteenIsOne() { return Answer<kThirteenIsOne>(); }

}  // namespace korvend::settings
