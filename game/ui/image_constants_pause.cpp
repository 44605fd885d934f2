/*
 * Supplies the pause menu and its window with service names, layout values and handler tables. The
 * menu and the window are separate services with separate class tables, and only the window's
 * table has a working draw handler. The window's lines are placed from named parts of a model, so
 * those strings must match the model.
 */
#include "game/ui/image_constants_pause.h"

#include "game/ui/pause_menu.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

ImageConstant<ImageText<16>> kPauseMenuName{"kPauseMenuName", MakeImageText<16>("PauseMenu")};
ImageConstant<ImageText<16>> kPauseWindowName{"kPauseWindowName", MakeImageText<16>("PauseWindow")};
ImageConstant<ImageText<16>> kPauseDisplayName{"kPauseDisplayName", MakeImageText<16>("PauseLegend")};
ImageConstant<ImageText<16>> kPauseDialogName{"kPauseDialogName", MakeImageText<16>("PauseQuestion")};

// The first and last line parts give vertical positions, and the column part below gives the
// horizontal one.
ImageConstant<UiName> kPauseFirstLinePart{"kPauseFirstLinePart", MakeImageText<12>("p_ps_first")};
ImageConstant<UiName> kPauseLastLinePart{"kPauseLastLinePart", MakeImageText<12>("p_ps_last")};
ImageConstant<UiName> kPauseColumnPart{"kPauseColumnPart", MakeImageText<12>("p_ps_col")};
ImageConstant<be_f32> kPauseTextScale{"kPauseTextScale", be_f32{14.0f}};
ImageConstant<be_f32> kPauseLineSpacing{"kPauseLineSpacing", be_f32{36.0f}};
// Item texts go in as an argument, so a percent sign in one is printed as it stands.
ImageConstant<ImageText<4>> kPauseItemFormat{"kPauseItemFormat", MakeImageText<4>("%s")};

// Both draw slots do nothing, so the menu has no picture of its own.
GuestClassTable<core::kServiceClassSlotCount> kPauseMenuClass{
    "kPauseMenuClass", PinnedAt{0x82001E68},
    {GuestSlot<&PauseMenuDelete>(), GuestSlot<&PauseMenuInit>(), GuestSlot<&PauseMenuRun>(),
     GuestSlot<&PauseMenuFinish>(), GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&core::ServiceDrawNothing>()}};
// The fifth slot holds the window's draw handler; the second draw slot stays empty.
GuestClassTable<core::kServiceClassSlotCount> kPauseWindowClass{
    "kPauseWindowClass", PinnedAt{0x82001E14},
    {GuestSlot<&PauseWindowDelete>(), GuestSlot<&PauseWindowInit>(), GuestSlot<&PauseWindowRun>(),
     GuestSlot<&PauseWindowFinish>(), GuestSlot<&PauseWindowDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

}  // namespace korvend::ui
