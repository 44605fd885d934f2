#pragma once
// Data of the title image that the ranking screen reads, named by role: the
// part keys A-I of its panels, the text-box and message points, the label,
// number, string, value, empty-value and total formats, the list scale, the
// line spacing and the alpha factor, the marker sprite and its class table.

#include "game/core/image_text.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

// The marker panel's sprite (bank 2 entry 0x32A).
inline constexpr uint32_t kRankingMarkerSprite = 0x2032A;

using RankingFormat = core::ImageText<12>;

// A: the marker; B: the view's label; C and D: the view arrows' ends; E-H:
// the four columns (E's height is the first line's); I: the total line.
inline constexpr int32_t kRankingPartCount = 9;
extern ImageConstant<std::array<UiName, kRankingPartCount>> kRankingPartKeys;
extern ImageConstant<UiName> kRankingTextBoxPartA;
extern ImageConstant<UiName> kRankingTextBoxPartB;
extern ImageConstant<UiName> kRankingMessagePartA;
extern ImageConstant<UiName> kRankingMessagePartB;
extern ImageConstant<RankingFormat> kRankingLabelFormat;
extern ImageConstant<RankingFormat> kRankingNumberFormat;
extern ImageConstant<RankingFormat> kRankingStringFormat;
extern ImageConstant<RankingFormat> kRankingValueFormat;
extern ImageConstant<RankingFormat> kRankingEmptyValueFormat;
extern ImageConstant<RankingFormat> kRankingTotalFormat;
extern ImageConstant<be_f32> kRankingListScale;
extern ImageConstant<be_f32> kRankingLineSpacing;
extern ImageConstant<be_f32> kRankingAlphaFactor;
extern ImageConstant<be_f32> kRankingMessageScale;
extern ImageConstant<be_f32> kRankingCentring;

extern GuestClassTable<kScreenClassSlotCount> kRankingScreenClass;  // 0x82002068

}  // namespace korvend::ui
