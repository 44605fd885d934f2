/*
 * Supplies the values behind the top menus as named constants, and the class tables through which
 * the front-end manager and its two menu screens are called. Each constant carries its own name as
 * text beside its value, while the class tables are pinned to fixed addresses. In a table the
 * position of a slot selects the step, so functions may be exchanged but slots must not be
 * reordered.
 */
#include "game/ui/image_constants_front_end.h"

#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_menu_screen.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

ImageConstant<UiName> kMenuHeaderPart{"kMenuHeaderPart", MakeImageText<12>("p_head")};
// Both list keys hold the same text, so a row's y and x are looked up under one part name.
ImageConstant<UiName> kMenuListRowPart{"kMenuListRowPart", MakeImageText<12>("p_list")};
ImageConstant<UiName> kMenuListColumnPart{"kMenuListColumnPart", MakeImageText<12>("p_list")};
ImageConstant<be_f32> kMenuLayer{"kMenuLayer", be_f32{14.0f}};
ImageConstant<be_f32> kMenuRowSpacingA{"kMenuRowSpacingA", be_f32{20.0f}};
ImageConstant<be_f32> kMenuRowSpacingB{"kMenuRowSpacingB", be_f32{18.0f}};
ImageConstant<be_f32> kMenuMarkerOffsetX{"kMenuMarkerOffsetX", be_f32{28.0f}};
ImageConstant<be_f32> kMenuMarkerOffsetY{"kMenuMarkerOffsetY", be_f32{12.0f}};
ImageConstant<be_f32> kMenuMarkerDepth{"kMenuMarkerDepth", be_f32{14.0f}};
ImageConstant<UiName> kMenuMarkerNode{"kMenuMarkerNode", MakeImageText<12>("new_mark")};
ImageConstant<ImageText<4>> kMenuLabelFormat{"kMenuLabelFormat", MakeImageText<4>("%s")};

ImageConstant<be_f32> kUnlockNoticeLayer{"kUnlockNoticeLayer", be_f32{17.0f}};
// One node for each notice kind, in kind order, so the kinds in UnlockNoticeKind have to stay
// within 0..3.
ImageConstant<std::array<UiName, kUnlockNoticeKindCount>> kUnlockNoticeNodes{
    "kUnlockNoticeNodes",
    std::array<UiName, kUnlockNoticeKindCount>{MakeImageText<12>("notice_0"), MakeImageText<12>("notice_1"),
                                               MakeImageText<12>("notice_2"), MakeImageText<12>("notice_3")}};

namespace {

// Items of the play counters announce with kind 0, those of the totals and
// results with kind 1, the long-run and score items with kind 2.
constexpr std::array<be_i32, kUnlockItemCount> NoticeKinds() {
  std::array<be_i32, kUnlockItemCount> kinds{};
  // Items 0..9 get kind 0, 10..21 kind 1 and 22..34 kind 2: item 9 gives 0, item 10 gives 1 and
  // item 22 gives 2. The bounds are item numbers, so inserting an item shifts the ones after it
  // across them.
  for (int32_t item = 0; item < kUnlockItemCount; ++item) kinds[item] = item < 10 ? 0 : item < 22 ? 1 : 2;
  return kinds;
}

}  // namespace

ImageConstant<std::array<be_i32, kUnlockItemCount>> UnlockNoticeKind{"UnlockNoticeKind", NoticeKinds()};

// The service names have 16 bytes each. This one has 15 characters, which with the terminator
// fills the field; a longer name needs a wider type here and in the header.
ImageConstant<ImageText<16>> kFrontEndManagerName{"kFrontEndManagerName", MakeImageText<16>("FrontEndManager")};
ImageConstant<ImageText<16>> kFrontEndMenuName{"kFrontEndMenuName", MakeImageText<16>("FrontEndMenu")};
ImageConstant<ImageText<16>> kFrontEndSubMenuName{"kFrontEndSubMenuName", MakeImageText<16>("FrontEndSubMenu")};
ImageConstant<ImageText<16>> kFrontEndBoxName{"kFrontEndBoxName", MakeImageText<16>("FrontEndQuitBox")};
ImageConstant<ImageText<16>> kOptionsCompositeName{"kOptionsCompositeName", MakeImageText<16>("Options")};
ImageConstant<ImageText<16>> kGameOptionsCompositeName{"kGameOptionsCompositeName", MakeImageText<16>("GameOptions")};
ImageConstant<ImageText<16>> kResultsScreenName{"kResultsScreenName", MakeImageText<16>("ResultsScreen")};
ImageConstant<ImageText<16>> kCollectionScreenName{"kCollectionScreenName", MakeImageText<16>("Collection")};
// The name GameOverlayStart passes when it starts the overlay as a child service.
ImageConstant<ImageText<16>> kGameOverlayName{"kGameOverlayName", MakeImageText<16>("GameOverlay")};

// The slots run delete, open, run, finish, draw and one more. The manager has nothing of its own
// to draw, so the last two take the empty draw step.
GuestClassTable<core::kServiceClassSlotCount> kFrontEndManagerClass{
    "kFrontEndManagerClass", PinnedAt{0x82001AA0},
    {GuestSlot<&FrontEndManagerDelete>(), GuestSlot<&FrontEndManagerOpen>(), GuestSlot<&FrontEndManagerRun>(),
     GuestSlot<&FrontEndManagerFinish>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

// Screens follow the manager's six slots with four for input: two moves, cancel and confirm. The
// main menu handles the first move itself and leaves the second to the shared
// UiScreenMoveAccepted.
GuestClassTable<kScreenClassSlotCount> kFrontEndMenuScreenClass{
    "kFrontEndMenuScreenClass", PinnedAt{0x820019DC},
    {GuestSlot<&FrontEndScreenDelete>(), GuestSlot<&FrontEndMenuOpen>(), GuestSlot<&FrontEndMenuRun>(),
     GuestSlot<&FrontEndScreenFinish>(), GuestSlot<&FrontEndMenuDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&FrontEndMenuMoveV>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&FrontEndScreenCancel>(),
     GuestSlot<&FrontEndScreenConfirm>()}};

// Delete, finish, cancel and confirm are the same functions as in the main menu's table, so a
// change to one of them affects both screens. Open, run and draw are the sub menu's own, and both
// moves go to the shared step.
GuestClassTable<kScreenClassSlotCount> kFrontEndSubMenuScreenClass{
    "kFrontEndSubMenuScreenClass", PinnedAt{0x82001A08},
    {GuestSlot<&FrontEndScreenDelete>(), GuestSlot<&FrontEndSubMenuOpen>(), GuestSlot<&FrontEndSubMenuRun>(),
     GuestSlot<&FrontEndScreenFinish>(), GuestSlot<&FrontEndSubMenuDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&FrontEndScreenCancel>(),
     GuestSlot<&FrontEndScreenConfirm>()}};

}  // namespace korvend::ui
