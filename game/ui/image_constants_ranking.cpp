/*
 * Defines the part names, text formats, scales and handler table of the ranking screen. The part
 * names are gathered in one compile-time array whose order is the contract with the reader, while
 * the handler table is ordered by screen slot and pinned to a fixed address.
 */
#include "game/ui/image_constants_ranking.h"

#include "game/ui/ranking_screen.h"

namespace korvend::ui {

using core::MakeImageText;

namespace {

// Order matters, since a part is found by index: 0 is the marker, 4 to 7 are the columns and 8 is
// the total line. Column 2, counted from 0, is therefore index 6, "p_rk_col3".
constexpr std::array<UiName, kRankingPartCount> kPartKeys = {
    MakeImageText<12>("p_rk_mark"), MakeImageText<12>("p_rk_view"), MakeImageText<12>("p_rk_arl"),
    MakeImageText<12>("p_rk_arr"),  MakeImageText<12>("p_rk_col1"), MakeImageText<12>("p_rk_col2"),
    MakeImageText<12>("p_rk_col3"), MakeImageText<12>("p_rk_col4"), MakeImageText<12>("p_rk_total")};

}  // namespace

ImageConstant<std::array<UiName, kRankingPartCount>> kRankingPartKeys{"kRankingPartKeys", kPartKeys};
ImageConstant<UiName> kRankingTextBoxPartA{"kRankingTextBoxPartA", MakeImageText<12>("p_rk_box_a")};
ImageConstant<UiName> kRankingTextBoxPartB{"kRankingTextBoxPartB", MakeImageText<12>("p_rk_box_b")};
ImageConstant<UiName> kRankingMessagePartA{"kRankingMessagePartA", MakeImageText<12>("p_msg_a")};
ImageConstant<UiName> kRankingMessagePartB{"kRankingMessagePartB", MakeImageText<12>("p_msg_b")};
ImageConstant<RankingFormat> kRankingLabelFormat{"kRankingLabelFormat", MakeImageText<12>("%s")};
ImageConstant<RankingFormat> kRankingNumberFormat{"kRankingNumberFormat", MakeImageText<12>("%d")};
ImageConstant<RankingFormat> kRankingStringFormat{"kRankingStringFormat", MakeImageText<12>("%s")};
// %llu reads a 64-bit unsigned argument, unlike the int that %d takes, so a value must be widened
// before it is passed.
ImageConstant<RankingFormat> kRankingValueFormat{"kRankingValueFormat", MakeImageText<12>("%llu")};
ImageConstant<RankingFormat> kRankingEmptyValueFormat{"kRankingEmptyValueFormat", MakeImageText<12>("%s")};
// Takes a string and then an unsigned int: "All" and 12 give "All 12".
ImageConstant<RankingFormat> kRankingTotalFormat{"kRankingTotalFormat", MakeImageText<12>("%s %u")};
ImageConstant<be_f32> kRankingListScale{"kRankingListScale", be_f32{14.0f}};
ImageConstant<be_f32> kRankingLineSpacing{"kRankingLineSpacing", be_f32{4.0f}};
ImageConstant<be_f32> kRankingAlphaFactor{"kRankingAlphaFactor", be_f32{255.0f}};
ImageConstant<be_f32> kRankingMessageScale{"kRankingMessageScale", be_f32{17.0f}};
ImageConstant<be_f32> kRankingCentring{"kRankingCentring", be_f32{0.5f}};

// Ten slots: the six service slots, then vertical move, horizontal move, cancel and confirm.
GuestClassTable<kScreenClassSlotCount> kRankingScreenClass{
    "kRankingScreenClass", PinnedAt{0x82002068},
    {GuestSlot<&RankingScreenDelete>(), GuestSlot<&RankingScreenInit>(), GuestSlot<&RankingScreenRun>(),
     GuestSlot<&RankingScreenFinish>(), GuestSlot<&RankingScreenDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&RankingScreenMoveVertical>(), GuestSlot<&RankingScreenMoveHorizontal>(),
     GuestSlot<&RankingScreenCancel>(), GuestSlot<&RankingScreenConfirm>()}};

}  // namespace korvend::ui
