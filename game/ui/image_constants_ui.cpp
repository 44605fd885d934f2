/*
 * Defines the data shared by the UI's panels, text boxes, arrows, label sets and screens, along
 * with their handler tables. Nearly all of it is fixed values given in place. PanelKindTable is
 * the exception: its entries hold addresses inside kPanelKindNodeNames, so a callback fills it
 * from that array's address. The class tables at the end combine a class's own handlers with
 * shared core ones wherever a step has nothing to do.
 */
#include "game/ui/image_constants_ui.h"

#include "game/ui/active_user_setup.h"
#include "game/ui/ranking_service.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_screen.h"
#include "game/ui/ui_text_members.h"

#include <cstdio>

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

namespace {

// "pnl_00" .. "pnl_29": the frame model's node of each kind.
constexpr std::array<UiName, kPanelKindCount> PanelKindNodes() {
  std::array<UiName, kPanelKindCount> names{};
  for (int32_t kind = 0; kind < kPanelKindCount; ++kind) {
    // Tens digit, then units digit: kind 17 gives '1' and '7', so "pnl_17". Two digits cover kinds
    // up to 99; kind 100 would yield ':' for the tens. The casts are needed because the sums are
    // int and braces reject narrowing to char.
    names[kind] = UiName{'p', 'n', 'l', '_', static_cast<char>('0' + kind / 10), static_cast<char>('0' + kind % 10)};
  }
  return names;
}

}  // namespace

// Entry order is the panel kind, and PanelKindTable relies on that when it computes the address of
// each name.
ImageConstant<std::array<UiName, kPanelKindCount>> kPanelKindNodeNames{"kPanelKindNodeNames", PanelKindNodes()};

// Filled by a callback instead of an initial value, since the entries point into another constant.
// The address of kPanelKindNodeNames must be settled before the callback runs.
text::LinkedImageConstant<std::array<PanelKindEntry, kPanelKindCount>> PanelKindTable{
    "PanelKindTable", [](std::array<PanelKindEntry, kPanelKindCount>& table) {
      for (uint32_t kind = 0; kind < kPanelKindCount; ++kind) {
        // The kinds share one model and differ just in the node they select from it.
        table[kind].model_id = kPanelFrameModel;
        // Address of the kind's name within the array: with 12-byte names, kind 3 points 36 bytes
        // past the start. The step comes from sizeof(UiName), so it follows a change of the name's
        // size.
        table[kind].node_name = kPanelKindNodeNames.address() + kind * static_cast<uint32_t>(sizeof(UiName));
      }
    }};

ImageConstant<be_f32> kPanelInitConstant{"kPanelInitConstant", be_f32{1.0f}};
// Selected by position, so the order of the four nodes must stay as it is.
ImageConstant<std::array<UiName, 4>> kPanelHighlightNodes{
    "kPanelHighlightNodes", std::array<UiName, 4>{MakeImageText<12>("hl_bar"), MakeImageText<12>("hl_wide"),
                                                  MakeImageText<12>("hl_cell"), MakeImageText<12>("hl_arrow")}};
ImageConstant<UiName> kPanelAnchorPart{"kPanelAnchorPart", MakeImageText<12>("p_anchor")};

ImageConstant<UiName> kUpperLeftPart{"kUpperLeftPart", MakeImageText<12>("p_ul")};
ImageConstant<UiName> kLowerRightPart{"kLowerRightPart", MakeImageText<12>("p_lr")};
ImageConstant<ImageText<4>> kTextPanelFormat{"kTextPanelFormat", MakeImageText<4>("%s")};
ImageConstant<be_f32> kDefaultPointValue{"kDefaultPointValue", be_f32{0.0f}};
ImageConstant<UiName> kTextStripNode{"kTextStripNode", MakeImageText<12>("strip")};

ImageConstant<be_f32> kArrowGap{"kArrowGap", be_f32{24.0f}};
ImageConstant<be_f32> kArrowDisabledAlpha{"kArrowDisabledAlpha", be_f32{0.3f}};
ImageConstant<be_f32> kArrowDepthCoordinate{"kArrowDepthCoordinate", be_f32{0.0f}};
ImageConstant<be_f32> kArrowPointOffset{"kArrowPointOffset", be_f32{2.0f}};
ImageConstant<UiName> kArrowNormalNode{"kArrowNormalNode", MakeImageText<12>("arw_normal")};
ImageConstant<UiName> kArrowPulseNode{"kArrowPulseNode", MakeImageText<12>("arw_pulse")};
ImageConstant<UiName> kArrowLeftNode{"kArrowLeftNode", MakeImageText<12>("arw_left")};
ImageConstant<UiName> kArrowRightNode{"kArrowRightNode", MakeImageText<12>("arw_right")};
// This and the next five form three start and end pairs: enabled, disabled and nudge. The _s and
// _e endings mark the two labels of a pair, so replace both together.
ImageConstant<UiName> kArrowEnabledStart{"kArrowEnabledStart", MakeImageText<12>("on_s")};
ImageConstant<UiName> kArrowEnabledEnd{"kArrowEnabledEnd", MakeImageText<12>("on_e")};
ImageConstant<UiName> kArrowDisabledStart{"kArrowDisabledStart", MakeImageText<12>("off_s")};
ImageConstant<UiName> kArrowDisabledEnd{"kArrowDisabledEnd", MakeImageText<12>("off_e")};
ImageConstant<UiName> kArrowNudgeStart{"kArrowNudgeStart", MakeImageText<12>("nudge_s")};
ImageConstant<UiName> kArrowNudgeEnd{"kArrowNudgeEnd", MakeImageText<12>("nudge_e")};

ImageConstant<UiName> kLabelSetMeasureNode{"kLabelSetMeasureNode", MakeImageText<12>("msg_box")};
ImageConstant<be_f32> kLabelSetMeasureLayer{"kLabelSetMeasureLayer", be_f32{15.0f}};
ImageConstant<UiName> kLabelSetAnswerPart{"kLabelSetAnswerPart", MakeImageText<12>("p_answer")};
ImageConstant<be_f32> kLabelSetSmallLimit{"kLabelSetSmallLimit", be_f32{48.0f}};
ImageConstant<be_f32> kLabelSetLargeLimit{"kLabelSetLargeLimit", be_f32{120.0f}};
ImageConstant<be_f32> kLabelSetTextLayer{"kLabelSetTextLayer", be_f32{16.0f}};
ImageConstant<be_f32> kLabelSetRowFactor{"kLabelSetRowFactor", be_f32{0.5f}};
ImageConstant<ImageText<4>> kLabelSetFormat{"kLabelSetFormat", MakeImageText<4>("%s")};
// Takes two strings, the prefix first, and ends the line itself: "> " and "Yes" give "> Yes" and a
// newline. kLabelSetFormat adds no newline.
ImageConstant<ImageText<8>> kLabelSetAnswerFormat{"kLabelSetAnswerFormat", MakeImageText<8>("%s%s\n")};
ImageConstant<ImageText<4>> kLabelSetAnswerPrefix{"kLabelSetAnswerPrefix", MakeImageText<4>("")};
ImageConstant<ImageText<8>> kLabelSetLine1{"kLabelSetLine1", MakeImageText<8>("notice")};
// "choiceA" and its terminator take up all 8 characters, so a longer label needs a larger
// ImageText here and in the declaration.
ImageConstant<ImageText<8>> kLabelSetLine2{"kLabelSetLine2", MakeImageText<8>("choiceA")};
ImageConstant<ImageText<8>> kLabelSetLine3{"kLabelSetLine3", MakeImageText<8>("choiceB")};

// These names have room for 15 characters and a terminator; the longest, "RankingService", uses
// 14.
ImageConstant<ImageText<16>> kTextPanelName{"kTextPanelName", MakeImageText<16>("UiTextPanel")};
ImageConstant<ImageText<16>> kTextStripName{"kTextStripName", MakeImageText<16>("UiTextStrip")};
ImageConstant<ImageText<16>> kStartScreenName{"kStartScreenName", MakeImageText<16>("StartScreen")};
ImageConstant<ImageText<16>> kSecondScreenName{"kSecondScreenName", MakeImageText<16>("SecondScreen")};
ImageConstant<ImageText<16>> kRankingServiceName{"kRankingServiceName", MakeImageText<16>("RankingService")};
ImageConstant<ImageText<16>> kRankingScreenName{"kRankingScreenName", MakeImageText<16>("RankingScreen")};

// Every class draws in slot 4 (under the game's frame); slot 5 draws
// nothing: items queued after the frame's composer would be emptied by the
// next update before they were shown.
GuestClassTable<kScreenClassSlotCount> kUiScreenClass{
    "kUiScreenClass",
    {GuestSlot<&UiScreenDelete>(), GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceStepDone>(),
     GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&UiScreenMoveAccepted>(),
     GuestSlot<&UiScreenCancelSound>(), GuestSlot<&UiScreenConfirm>()}};

// Slots are delete, open, run, finish, draw and a second draw that stays empty. The position alone
// decides when a handler is used, so a swapped pair would still look plausible here.
GuestClassTable<core::kServiceClassSlotCount> kUiTextPanelClass{
    "kUiTextPanelClass", PinnedAt{0x82001408},
    {GuestSlot<&UiTextPanelDelete>(), GuestSlot<&UiTextPanelOpen>(), GuestSlot<&UiTextPanelRun>(),
     GuestSlot<&UiTextPanelFinish>(), GuestSlot<&UiTextPanelDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

GuestClassTable<core::kServiceClassSlotCount> kUiTextStripClass{
    "kUiTextStripClass", PinnedAt{0x820013C0},
    {GuestSlot<&UiTextStripDelete>(), GuestSlot<&UiTextStripOpen>(), GuestSlot<&UiTextStripRun>(),
     GuestSlot<&UiTextStripFinish>(), GuestSlot<&UiTextStripDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

// The label set fills the first five slots with its own handlers, as the text panel and text strip
// do.
GuestClassTable<core::kServiceClassSlotCount> kUiLabelSetClass{
    "kUiLabelSetClass", PinnedAt{0x82001840},
    {GuestSlot<&UiLabelSetDelete>(), GuestSlot<&UiLabelSetOpen>(), GuestSlot<&UiLabelSetRun>(),
     GuestSlot<&UiLabelSetFinish>(), GuestSlot<&UiLabelSetDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

// Has its own init and run steps only. Finish is the shared ServiceStepDone, neither draw slot
// shows anything, and deletion goes through DestroyBaseObject.
GuestClassTable<core::kServiceClassSlotCount> kActiveUserSetupClass{
    "kActiveUserSetupClass", PinnedAt{0x8200192C},
    {GuestSlot<&core::DestroyBaseObject>(), GuestSlot<&ActiveUserSetupInit>(), GuestSlot<&ActiveUserSetupRun>(),
     GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

// Made up wholly of shared handlers: it has no work of its own in a step and draws nothing, but
// still fills each of the six slots.
GuestClassTable<core::kServiceClassSlotCount> kFrontEndAuxClass{
    "kFrontEndAuxClass", PinnedAt{0x820019B4},
    {GuestSlot<&core::DestroyBaseObject>(), GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceStepDone>(),
     GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

// The service behind the rankings has six slots and draws for itself in slot 4; the ranking screen
// has a separate ten-slot table, kRankingScreenClass.
GuestClassTable<core::kServiceClassSlotCount> kRankingServiceClass{
    "kRankingServiceClass", PinnedAt{0x82002094},
    {GuestSlot<&RankingServiceDelete>(), GuestSlot<&RankingServiceInit>(), GuestSlot<&RankingServiceRun>(),
     GuestSlot<&RankingServiceFinish>(), GuestSlot<&RankingServiceDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

}  // namespace korvend::ui
