#pragma once
// Title-image data of the ranking-table display: the objects' nodes and
// animations, the rows' scroll, pitch, fades and placement, and the row
// drawing's layout, reveal, opacity and sprite tables.

#include "game/core/image_text.h"
#include "game/text/image_constants_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::figures {

using RankingName = core::ImageText<12>;
using RankingFormat = core::ImageText<8>;

inline constexpr uint32_t kRankingFigureModel = 0x00060002;
inline constexpr uint32_t kRankingBadgeModel = 0x00060001;

// The display's own objects 0..3: nodes A and B (rank view only), C, and D
// or E by the table shown.
struct RankingObjectNodes {
  RankingName a, b, c, d, e;
};
extern ImageConstant<RankingObjectNodes> kRankingObjectNodes;
// Label-name addresses of the four animations of objects 2 and 3: in, then
// the loop queued.
extern text::LinkedImageConstant<std::array<be_u32, 4>> kRankingObjectAnims;
extern ImageConstant<be_f32> kRankViewObjectLayer;

// The rows' nodes: the figure, each place's badge, the highlight frame, and
// the show's own two objects.
inline constexpr int32_t kRankingPlaces = 20;
extern ImageConstant<RankingName> kVariantRowNode;
extern ImageConstant<std::array<RankingName, kRankingPlaces>> kVariantRankNodes;
extern ImageConstant<RankingName> kVariantSelectNode;
extern ImageConstant<RankingName> kVariantStageNode;
extern ImageConstant<std::array<RankingName, 2>> kVariantStageTableNodes;
// The first label of the second row's entry after two shifts.
extern ImageConstant<core::ImageText<8>> kVariantRowAnimAlt;

// The show's scroll per frame, the row pitch, the fade steps per frame.
extern ImageConstant<be_f32> kVariantScrollSpeed;
extern ImageConstant<be_f32> kVariantRowStepD;
extern ImageConstant<be_f32> kVariantFadeStepA;
extern ImageConstant<be_f64> kVariantFadeStepB;
// The rows' x and z, and the badge's offset from its row.
extern ImageConstant<be_f32> kVariantRowCoord;
extern ImageConstant<std::array<be_f32, 2>> kVariantRankOffset;

// The row drawing.
struct RankingRowLayout {
  be_f32 name_xy[2];           // one-player table
  be_f32 icon_xy[2];
  be_f32 pair_name_xy[2][2];   // two-player table, by player
  be_f32 pair_icon_xy[2][2];
  be_f32 separator_xy[2];
  be_f32 score_xy[2];
  be_f32 tally_xy[2];
  be_f32 titles_xy[2];
  be_f32 glyph_advance_one;
  be_f32 glyph_advance_two;  // also the titles' step
  be_f32 title_gap;          // added from the fourth title on
  be_f32 item_layer;         // over the rows' objects, under the front end's screens
};
extern ImageConstant<RankingRowLayout> kRankingRowLayout;
extern ImageConstant<core::ImageText<8>> kRankingBadgePart;
extern ImageConstant<be_f32> kRankingRevealStart;
extern ImageConstant<be_f32> kRankingRevealEnd;
extern ImageConstant<be_f32> kRankingRevealRate;
extern ImageConstant<be_f32> kRankingOpacityScale;

inline constexpr int32_t kGlyphOrderLength = 54;
inline constexpr int32_t kMissingGlyph = 54;
inline constexpr int32_t kLookTypes = 3;
inline constexpr int32_t kLookVariants = 4;
inline constexpr uint32_t kPairSeparatorSprite = 0x1086B;
extern ImageConstant<std::array<char, kGlyphOrderLength>> kRankingGlyphOrder;
extern ImageConstant<std::array<be_u32, kGlyphOrderLength + 1>> kRankingGlyphsOne;
extern ImageConstant<std::array<be_u32, kGlyphOrderLength + 1>> kRankingGlyphsTwo;
extern ImageConstant<std::array<be_u32, kLookTypes * kLookVariants>> kRankingIconSprites;
extern ImageConstant<std::array<be_u32, 73>> kRankingTitleSprites;
extern ImageConstant<RankingFormat> kRankingScoreFormat;
extern ImageConstant<RankingFormat> kRankingTallyFormat;
extern ImageConstant<std::array<be_u32, 10>> kRankingScoreDigits;
extern ImageConstant<std::array<be_u32, 10>> kRankingTallyDigits;

// The show's cues and channel-two effects.
inline constexpr uint32_t kCueRankViewOpen = 0x1010B;
inline constexpr uint32_t kCueVariantNewRow = 0x10009;
inline constexpr uint32_t kCueRevealThird = 0x10108;
inline constexpr uint32_t kCueRevealSecond = 0x10113;
inline constexpr uint32_t kCueRevealFirst = 0x10112;
inline constexpr uint32_t kCueTopFive = 0x1010E;

}  // namespace korvend::figures
