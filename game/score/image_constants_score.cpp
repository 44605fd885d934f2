/*
 * Defines the score board's timing, scoring terms, node and animation names, and overlay layout as
 * labelled constants. Small helpers build the name and icon tables as constant expressions, so a
 * name too long for its field stops the build. Several values depend on one another, such as the
 * fade threshold and its factor, or the digit offsets and their spacing, and have to be changed
 * together.
 */
#include "game/score/image_constants_score.h"

#include <cstdio>
#include <string_view>

namespace korvend::score {
namespace {

template <size_t N>
constexpr ScoreName Name(const char (&text)[N]) {
  // N counts the literal's terminator, so seven characters such as "ch_dig1" just fit and eight do
  // not compile.
  static_assert(N <= sizeof(ScoreName), "name does not fit its field");
  ScoreName name{};
  for (size_t i = 0; i + 1 < N; ++i) name[i] = text[i];
  return name;
}

// "dK_s", "dK_e" (running), "dK_qs", "dK_qe" (queued), "dK_xs", "dK_xe" (end).
constexpr std::array<ScoreName, 10 * kDigitNames> DigitNames() {
  // The order here is the order of the six slots each digit has, running, queued, end, with start
  // before end.
  constexpr std::string_view kSuffixes[kDigitNames] = {"_s", "_e", "_qs", "_qe", "_xs", "_xe"};
  std::array<ScoreName, 10 * kDigitNames> names{};
  for (int d = 0; d < 10; ++d) {
    for (int k = 0; k < kDigitNames; ++k) {
      // Digit 7 with suffix 3 goes to slot 7 * 6 + 3 = 45 and reads "d7_qe". The longest suffix
      // ends at character 4, so the zeroed rest terminates the name.
      ScoreName& n = names[static_cast<size_t>(d * kDigitNames + k)];
      n[0] = 'd';
      n[1] = static_cast<char>('0' + d);
      for (size_t i = 0; i < kSuffixes[k].size(); ++i) n[2 + i] = kSuffixes[k][i];
    }
  }
  return names;
}

constexpr std::array<be_i32, kStageIconStages * kStageIconsPerStage> StageIcons() {
  std::array<be_i32, kStageIconStages * kStageIconsPerStage> icons{};
  // Fresh entries are 0, which is not the "none" value, so the whole table is set to -1 before
  // stage 0 gets its own icons.
  for (be_i32& icon : icons) icon = be_i32{kNoStageIcon};
  // Stage 0 shows three icons of image bank 2.
  for (int j = 0; j < kStageIconsPerStage; ++j) icons[static_cast<size_t>(j)] = be_i32{0x20480 + j};
  return icons;
}

}  // namespace

// At 60 units a second a hit gives the chain two seconds.
ImageConstant<be_f32> kChainTime{"ScoreChainTime", be_f32{120.0f}};
ImageConstant<be_f32> kChainTimerFloor{"ScoreChainTimerFloor", be_f32{0.0f}};
ImageConstant<be_f32> kSlowChainFactor{"ScoreSlowChainFactor", be_f32{0.5f}};
ImageConstant<be_f32> kChainGaugeAmount{"ScoreChainGaugeAmount", be_f32{1.0f}};
// A flight at any lever setting pays at least 2 points a step.
ImageConstant<be_f32> kScaledScoreFactor{"ScaledScoreFactor", be_f32{10.0f}};
// A player value of 0 scores 10 * (0 + 1) = 10 and one of -0.8 scores 2. At -1 the result is 0,
// which is not above the threshold, so nothing is paid.
ImageConstant<be_f32> kScaledScoreBias{"ScaledScoreBias", be_f32{1.0f}};
ImageConstant<be_f32> kScaledScoreThreshold{"ScaledScoreThreshold", be_f32{0.0f}};

ImageConstant<be_f32> kScoreObjectLayer{"ScoreObjectLayer", be_f32{2.0f}};
ImageConstant<be_f32> kScoreFullAlpha{"ScoreFullAlpha", be_f32{1.0f}};

ImageConstant<std::array<ScoreName, 2>> kAppearPair{"ScoreAppearPair", {Name("in_s"), Name("in_e")}};
ImageConstant<std::array<ScoreName, 2>> kLoopPair{"ScoreLoopPair", {Name("loop_s"), Name("loop_e")}};
ImageConstant<std::array<ScoreName, 2>> kVanishPair{"ScoreVanishPair", {Name("out_s"), Name("out_e")}};

ImageConstant<ScoreName> kChainPlateNode{"ChainPlateNode", Name("ch_base")};
ImageConstant<ScoreName> kChainResultNode{"ChainResultNode", Name("ch_res")};
ImageConstant<std::array<ScoreName, kChainTiers>> kChainDigitTierNodes{
    "ChainDigitTierNodes", {Name("ch_dig1"), Name("ch_dig2"), Name("ch_dig3")}};
ImageConstant<std::array<ScoreName, kChainTiers>> kChainFlashTierNodes{
    "ChainFlashTierNodes", {Name("ch_fl1"), Name("ch_fl2"), Name("ch_fl3")}};
ImageConstant<std::array<ScoreName, 10 * kDigitNames>> kChainDigitNames{"ChainDigitNames", DigitNames()};
// Hundreds, tens, ones: one digit centred, two and three side by side.
ImageConstant<std::array<be_f32, 9>> kChainDigitLayouts{
    "ChainDigitLayouts",
    {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{-0.5f}, be_f32{0.5f}, be_f32{-1.0f},
     be_f32{0.0f}, be_f32{1.0f}}};
// The layouts hold three offsets per digit count, so the row for n digits starts at (n - 1) * 3.
// With two digits the tens sit at -0.5 * 40 = -20 and the ones at 20; with three the offsets are
// -40, 0 and 40.
ImageConstant<be_f32> kChainDigitSpacing{"ChainDigitSpacing", be_f32{40.0f}};
// The digits fade over the chain's last half second.
ImageConstant<be_f32> kChainFadeThreshold{"ChainFadeThreshold", be_f32{30.0f}};
// The reciprocal of the threshold, so the fade starts from exactly 1: with 30 units left the
// product is 1, with 15 it is 0.5. Changing only one of the two would make the alpha jump at the
// threshold.
ImageConstant<be_f32> kChainFadeFactor{"ChainFadeFactor", be_f32{1.0f / 30.0f}};

// The names count from 1 but the lamps from 0, so lamp 0 uses "lamp1".
ImageConstant<std::array<ScoreName, 6>> kLevelLampNodes{
    "LevelLampNodes", {Name("lamp1"), Name("lamp2"), Name("lamp3"), Name("lamp4"), Name("lamp5"), Name("lamp6")}};

ImageConstant<std::array<be_f32, 2>> kScoreOverlayPosition{"ScoreOverlayPosition", {be_f32{1064.0f}, be_f32{32.0f}}};
ImageConstant<be_f32> kScoreOverlayLayer{"ScoreOverlayLayer", be_f32{2.0f}};
// Pads with zeros to seven digits, so 1234 prints as 0001234. Seven is a minimum width, and a
// larger score prints longer.
ImageConstant<ImageText<8>> kScoreOverlayFormat{"ScoreOverlayFormat", MakeImageText<8>("%07d")};
// Image bank 2's 24 x 32 score digits, one character step wide.
ImageConstant<std::array<be_u32, 10>> kScoreDigitSprites{
    "ScoreDigitSprites",
    {be_u32{0x20483u}, be_u32{0x20484u}, be_u32{0x20485u}, be_u32{0x20486u}, be_u32{0x20487u}, be_u32{0x20488u},
     be_u32{0x20489u}, be_u32{0x2048Au}, be_u32{0x2048Bu}, be_u32{0x2048Cu}}};
ImageConstant<be_f32> kStageIconBaseX{"StageIconBaseX", be_f32{972.0f}};
// Stage s has its icons at s * 3 to s * 3 + 2. Only stage 0 has images; the other rows hold
// kNoStageIcon.
ImageConstant<std::array<be_i32, kStageIconStages * kStageIconsPerStage>> kStageIconTable{"StageIconTable",
                                                                                          StageIcons()};

ImageConstant<std::array<ScoreName, 2>> kScoreMarkerNodes{"ScoreMarkerNodes", {Name("mk_p1"), Name("mk_p2")}};
ImageConstant<be_f32> kScoreMarkerLowestZ{"ScoreMarkerLowestZ", be_f32{-100000.0f}};

}  // namespace korvend::score
