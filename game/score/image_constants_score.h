#pragma once
// Title-image data of the score board: the chain's timing, the scaled
// score's terms, the chain display's and lamps' node and animation names,
// the score overlay's layout and sprites, and the score markers' names.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"

#include <array>
#include <cstdint>

namespace korvend::score {

using ScoreName = ImageText<8>;

// The chain: the time a hit gives it (in clock units, 60 a second), the
// floor at which it ends, the factor of the slow option and the gauge a hit
// feeds.
extern ImageConstant<be_f32> kChainTime;
extern ImageConstant<be_f32> kChainTimerFloor;
extern ImageConstant<be_f32> kSlowChainFactor;
extern ImageConstant<be_f32> kChainGaugeAmount;
// The scaled score: factor x (player value + bias), paid above the threshold.
extern ImageConstant<be_f32> kScaledScoreFactor;
extern ImageConstant<be_f32> kScaledScoreBias;
extern ImageConstant<be_f32> kScaledScoreThreshold;

// Model keys of bank slot 2 and the layer float their descriptions carry.
inline constexpr uint32_t kScoreMarkerModel = 0x2001C;
inline constexpr uint32_t kChainDisplayModel = 0x20024;
inline constexpr uint32_t kLevelLampModel = 0x2002B;
extern ImageConstant<be_f32> kScoreObjectLayer;
extern ImageConstant<be_f32> kScoreFullAlpha;

// Animation pairs shared by the chain display and the lamps: start, end.
extern ImageConstant<std::array<ScoreName, 2>> kAppearPair;
extern ImageConstant<std::array<ScoreName, 2>> kLoopPair;
extern ImageConstant<std::array<ScoreName, 2>> kVanishPair;

// The chain display: plate and result nodes, the digits' and flash's node of
// each tier, six names per digit 0..9 (running pair, queued pair, end pair),
// the x offsets of hundreds, tens and ones for one, two and three digits,
// their spacing factor and the digits' fade below the threshold.
inline constexpr int kChainTiers = 3;
inline constexpr int kDigitNames = 6;
extern ImageConstant<ScoreName> kChainPlateNode;
extern ImageConstant<ScoreName> kChainResultNode;
extern ImageConstant<std::array<ScoreName, kChainTiers>> kChainDigitTierNodes;
extern ImageConstant<std::array<ScoreName, kChainTiers>> kChainFlashTierNodes;
extern ImageConstant<std::array<ScoreName, 10 * kDigitNames>> kChainDigitNames;
extern ImageConstant<std::array<be_f32, 9>> kChainDigitLayouts;
extern ImageConstant<be_f32> kChainDigitSpacing;
extern ImageConstant<be_f32> kChainFadeThreshold;
extern ImageConstant<be_f32> kChainFadeFactor;

// The lamps' node names, lamp 0 first.
extern ImageConstant<std::array<ScoreName, 6>> kLevelLampNodes;

// The score overlay: the score's position, the items' layer, the format,
// the digit images, the icons' x and per stage three icon images (-1 none).
inline constexpr int kStageIconStages = 38;
inline constexpr int kStageIconsPerStage = 3;
inline constexpr int32_t kNoStageIcon = -1;
extern ImageConstant<std::array<be_f32, 2>> kScoreOverlayPosition;
extern ImageConstant<be_f32> kScoreOverlayLayer;
extern ImageConstant<ImageText<8>> kScoreOverlayFormat;
extern ImageConstant<std::array<be_u32, 10>> kScoreDigitSprites;
extern ImageConstant<be_f32> kStageIconBaseX;
extern ImageConstant<std::array<be_i32, kStageIconStages * kStageIconsPerStage>> kStageIconTable;

// The score markers: a node per player and the lowest z still shown.
extern ImageConstant<std::array<ScoreName, 2>> kScoreMarkerNodes;
extern ImageConstant<be_f32> kScoreMarkerLowestZ;

// The guest address of name `i` of a name table.
template <size_t N>
uint32_t NameAt(const ImageConstant<std::array<ScoreName, N>>& table, size_t i) {
  return table.address() + static_cast<uint32_t>(i * sizeof(ScoreName));
}

}  // namespace korvend::score
