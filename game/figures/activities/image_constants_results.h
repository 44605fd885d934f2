#pragma once
// Title-image data of the result boards: the tally ratio's scale and the
// graders' limit rows (row = 2 x key group + column, six limits a row).

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::figures {

inline constexpr int32_t kGradeLimitCount = 6;
using TallyLimitRow = std::array<be_u32, kGradeLimitCount>;
using TimeLimitRow = std::array<be_i32, kGradeLimitCount>;

extern ImageConstant<be_f32> kTallyRatioScale;
// Tallies at or above limit i get grade i.
extern ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyAThresholds;
extern ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyBThresholds;
// Times in seconds, scaled to frames: times below limit i get grade i; rows 4, 5 serve
// key 5 while the stage event's word B is 0, rows 6, 7 while it is not.
extern ImageConstant<std::array<TimeLimitRow, 8>> kActivityTimeLimits;

// The stage-result board: its delay and display time (seconds) and the
// ratio thresholds (A one player on a plain stage and two on a flagged
// one, B two players on a plain stage, C one player on a flagged one).
extern ImageConstant<be_f32> kStageResultDelayTime;
extern ImageConstant<be_f32> kStageResultDisplayTime;
extern ImageConstant<be_f32> kStageResultThresholdA;
extern ImageConstant<be_f32> kStageResultThresholdB;
extern ImageConstant<be_f32> kStageResultThresholdC;

}  // namespace korvend::figures

namespace korvend::figures {

using ResultName = core::ImageText<12>;
using ResultFormat = core::ImageText<8>;

// The result boards' panel model and the draw layer of their items.
inline constexpr uint32_t kResultPanelModelKey = 0x20022;
extern ImageConstant<be_f32> kPanelBank;
// Frames before the end in which a stage-result board's panels leave.
extern ImageConstant<be_f32> kStageResultOutroLead;

// Label names of the panels' intro, loop and outro pairs (start, end each).
inline constexpr int32_t kResultPanelLabelCount = 6;
extern ImageConstant<std::array<core::ImageText<8>, kResultPanelLabelCount>> kResultPanelLabels;

// One board family's panel nodes: its own panel (one player), the first
// panels by player (and the other player's dimmed form), the looping mark on
// the player's own panel, the winner, loser and tie panels, and the layers
// of the first and the other panels.
struct ResultPanelSet {
  ResultName own;
  ResultName first[2];
  ResultName dimmed[2];
  ResultName extra[2];
  ResultName winner[2];
  ResultName loser[2];
  ResultName tie;
  be_f32 own_layer;
  be_f32 pair_layer;
};
extern ImageConstant<ResultPanelSet> kStageResultPanels;
extern ImageConstant<ResultPanelSet> kPanelBoardPanels;

// The numbers' formats; the large digits are the score's, the small the
// other numbers'.
extern ImageConstant<ResultFormat> kPanelFormatScore;
extern ImageConstant<ResultFormat> kPanelFormatTally;
extern ImageConstant<ResultFormat> kPanelFormatTimeMajor;
extern ImageConstant<ResultFormat> kPanelFormatTimeMinor;

// The stage-result board: its eight items' part names on the panel and
// their positions without a part, and the item layer.
inline constexpr int32_t kStageBoardItemCount = 8;
extern ImageConstant<std::array<ResultName, kStageBoardItemCount>> kStageBoardPartNames;
extern ImageConstant<std::array<std::array<be_f32, 2>, kStageBoardItemCount>> kStageBoardFallbackXY;
extern ImageConstant<be_f32> kStageBoardItemLayer;
// The sign sprites both stage-result boards draw: the separator, the
// slash, the percent sign and the tag.
extern ImageConstant<std::array<be_u32, 4>> kPanelESprites;
// The two-player stage-result board: x by item and column, and the y of
// item 1, of item 3 and of the others.
extern ImageConstant<std::array<std::array<be_f32, 2>, kStageBoardItemCount>> kPanelEItemX;
extern ImageConstant<std::array<be_f32, 3>> kPanelEItemY;

}  // namespace korvend::figures

namespace korvend::figures {

// The result panels of the panel boards and the score rank: eleven items a
// column (score, tally A, tally B, minutes, seconds, fraction, the two
// separators, the three grade signs).
inline constexpr int32_t kPanelItemCount = 11;
extern ImageConstant<std::array<ResultName, kPanelItemCount>> kPanelPartNames;
extern ImageConstant<std::array<std::array<be_f32, 2>, kPanelItemCount>> kPanelFallbackXY;
// x by item and column; one y by item.
extern ImageConstant<std::array<std::array<be_f32, 2>, kPanelItemCount>> kColumnItemX;
extern ImageConstant<std::array<be_f32, kPanelItemCount>> kColumnItemY;
extern ImageConstant<std::array<be_f32, 2>> kExtraNumberXY;
// Grade 0 (best) to 5's sign, and the time's two separators.
extern ImageConstant<std::array<be_u32, 6>> kGradeSignSprites;
extern ImageConstant<std::array<be_u32, 2>> kPanelSeparatorSprites;
// Seconds to minutes, and the frames left of a second to hundredths.
extern ImageConstant<be_f32> kTimeMinuteScale;
extern ImageConstant<be_f32> kTimeFractionScale;

}  // namespace korvend::figures

namespace korvend::figures {

// The panel boards (keys 1, 2): their lifetime and the lead time inside
// which the panels run (seconds), and the frames before the end from which
// the panels leave.
extern ImageConstant<be_f32> kResultCountdownC;
extern ImageConstant<be_f32> kPanelBoardLeadTime;
extern ImageConstant<be_f32> kPanelBoardEndThreshold;

}  // namespace korvend::figures

namespace korvend::figures {

// The reveal's badges on the panel model: the player badge's first and
// second nodes, the player mark by player, the rank badge by rank class,
// the column badge (won, else lost) and the tie badge; the badges' in and
// out pairs are the panels' intro and outro labels.
struct RevealNodes {
  ResultName first;
  ResultName second;
  ResultName player[2];
  ResultName rank[4];
  ResultName column[2];
  ResultName tie;
};
extern ImageConstant<RevealNodes> kRevealNodes;
// Frames of countdown 1 below which the player badge leaves its loop.
inline constexpr int32_t kRevealHoldFrames = 390;

}  // namespace korvend::figures

namespace korvend::figures {

// The score rank's board: its panel's first and second-look nodes, the rank
// object by rank class, the second look's highlight on the front end's
// marker model (used directly), and its layer.
struct ScoreRankNodes {
  ResultName panel;
  ResultName second_look;
  ResultName rank[4];
  ResultName highlight;
};
extern ImageConstant<ScoreRankNodes> kScoreRankNodes;
inline constexpr uint32_t kSecondLookModelId = 0x20016;
extern ImageConstant<be_f32> kScoreRankLayer;
// The award icons: sprite by award number (-1: none), the part they start
// at, the alpha of a full opacity, the highlight's offset below an icon,
// and the steps between columns and rows.
extern ImageConstant<std::array<be_i32, 32>> kAwardSprites;
extern ImageConstant<ResultName> kAwardsPartName;
extern ImageConstant<be_f32> kAwardAlphaScale;
extern ImageConstant<be_f32> kAwardHighlightOffset;
extern ImageConstant<be_f32> kAwardColumnStep;
extern ImageConstant<be_f32> kAwardRowStep;

}  // namespace korvend::figures
