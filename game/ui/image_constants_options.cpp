/*
 * Supplies the options front end's tables, drawing numbers, part names and handlers. The settings
 * rows are described by parallel arrays, so one index has to mean the same row in the maxima and
 * the defaults. Panel parts are looked up by text key, which ties the strings here to the names
 * inside the panels' models. Each screen then gets a class table in which position decides the
 * role of a handler, with shared handlers filling the slots a screen does not treat specially.
 * Several constants have equal values but separate uses, and can be changed one at a time.
 */
#include "game/ui/image_constants_options.h"

#include "game/ui/controller_preset_screen.h"
#include "game/ui/options_composite.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/options_pages.h"
#include "game/ui/options_settings.h"
#include "game/ui/save_load_screen.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

// Rows: the three sound levels, saving, four input values and the system
// value; each row's value texts are the ones between its label and the next.
ImageConstant<std::array<be_i32, kSettingsRowCount>> SettingsRowMax{
    "SettingsRowMax", std::array<be_i32, kSettingsRowCount>{20, 20, 20, 1, 1, 1, 1, 2, 12}};
// Each default stays within its row's maximum, such as 15 of 20 for row 0 and 2 of 12 for row 8.
// Changing one also changes which value is drawn in the default colour.
ImageConstant<std::array<be_i32, kSettingsRowCount>> SettingsRowDefault{
    "SettingsRowDefault", std::array<be_i32, kSettingsRowCount>{15, 5, 15, 1, 1, 0, 0, 1, 2}};
// Indexed by page number: page 0 uses panel kind 27, page 1 kind 28 and page 2 kind 29.
ImageConstant<std::array<be_i32, kOptionsPageCount>> PageKindTable{
    "PageKindTable", std::array<be_i32, kOptionsPageCount>{27, 28, 29}};

ImageConstant<be_f32> kOptionsImageScale{"kOptionsImageScale", be_f32{1.0f}};
// This value selects a text layer. It equals the line gap below only by value, so changing one
// leaves the other as it was.
ImageConstant<be_f32> kOptionsTextScale{"kOptionsTextScale", be_f32{14.0f}};
ImageConstant<be_f32> kOptionsLineGap{"kOptionsLineGap", be_f32{14.0f}};
ImageConstant<be_f32> kOptionsNormalAlpha{"kOptionsNormalAlpha", be_f32{1.0f}};
// With the alpha scale of 255, the dimmed factor comes to 89.25, against 255 for the normal one.
ImageConstant<be_f32> kOptionsDimmedAlpha{"kOptionsDimmedAlpha", be_f32{0.35f}};
ImageConstant<be_f32> kOptionsAlphaScale{"kOptionsAlphaScale", be_f32{255.0f}};
ImageConstant<be_f32> kOptionsNeutral{"kOptionsNeutral", be_f32{0.0f}};
// Belongs to the information pages; the menus take their distance from the line gap above.
ImageConstant<be_f32> kOptionsLineSpacing{"kOptionsLineSpacing", be_f32{4.0f}};
// The same number as the alpha scale, but for colour components, so adjusting one does not affect
// the other.
ImageConstant<be_f32> kOptionsColourScale{"kOptionsColourScale", be_f32{255.0f}};
ImageConstant<be_f32> kOptionsCentring{"kOptionsCentring", be_f32{0.5f}};

// Passing the text as an argument to "%s" means a percent sign inside it is printed and not read
// as a format.
ImageConstant<ImageText<4>> kOptionsLabelFormat{"kOptionsLabelFormat", MakeImageText<4>("%s")};
ImageConstant<ImageText<4>> kOptionsBoxFormat{"kOptionsBoxFormat", MakeImageText<4>("%s")};
// Puts the byte 0x03 in front of the value text. The hex escape ends at the percent sign; a hex
// digit placed right after it would be taken into the escape. These three characters and the
// terminator fill all four places.
ImageConstant<ImageText<4>> kOptionsValueFormat{"kOptionsValueFormat", MakeImageText<4>("\x03%s")};

// The settings rows need only two columns from the panel, one for labels and one for values; the
// labels' part also sets the first line and its alpha.
ImageConstant<UiName> kSettingsLabelPart{"kSettingsLabelPart", MakeImageText<12>("p_label")};
ImageConstant<UiName> kSettingsValuePart{"kSettingsValuePart", MakeImageText<12>("p_value")};
ImageConstant<UiName> kPageTitlePart{"kPageTitlePart", MakeImageText<12>("p_title")};
ImageConstant<UiName> kPageFirstSubtitlePart{"kPageFirstSubtitlePart", MakeImageText<12>("p_sub1")};
ImageConstant<UiName> kPageSecondSubtitlePart{"kPageSecondSubtitlePart", MakeImageText<12>("p_sub2")};
// The two anchors are opposite ends of one box, so they are only useful together.
ImageConstant<UiName> kFirstTextAnchorPart{"kFirstTextAnchorPart", MakeImageText<12>("p_text0")};
ImageConstant<UiName> kSecondTextAnchorPart{"kSecondTextAnchorPart", MakeImageText<12>("p_text1")};
ImageConstant<UiName> kSecondBoxFirstPart{"kSecondBoxFirstPart", MakeImageText<12>("p_box2a")};
ImageConstant<UiName> kSecondBoxSecondPart{"kSecondBoxSecondPart", MakeImageText<12>("p_box2b")};
// Page 0 has two line parts and the other pages one each, so code that places lines cannot treat
// the pages alike.
ImageConstant<UiName> kPageZeroFirstLinePart{"kPageZeroFirstLinePart", MakeImageText<12>("p_line0a")};
ImageConstant<UiName> kPageZeroSecondLinePart{"kPageZeroSecondLinePart", MakeImageText<12>("p_line0b")};
ImageConstant<UiName> kPageOneLinePart{"kPageOneLinePart", MakeImageText<12>("p_line1")};
ImageConstant<UiName> kPageTwoLinePart{"kPageTwoLinePart", MakeImageText<12>("p_line2")};

// The two labels bound a single closing animation and have to be changed as a pair.
ImageConstant<UiName> kPresetCloseStart{"kPresetCloseStart", MakeImageText<12>("out_s")};
ImageConstant<UiName> kPresetCloseEnd{"kPresetCloseEnd", MakeImageText<12>("out_e")};

ImageConstant<ImageText<16>> kOptionsMenuName{"kOptionsMenuName", MakeImageText<16>("OptionsMenu")};
ImageConstant<ImageText<16>> kOptionsPagesName{"kOptionsPagesName", MakeImageText<16>("OptionsPages")};
ImageConstant<ImageText<16>> kControllerPresetName{"kControllerPresetName", MakeImageText<16>("PresetScreen")};
ImageConstant<ImageText<16>> kOptionsSettingsName{"kOptionsSettingsName", MakeImageText<16>("OptionsScreen")};
// Names the question, not the save/load screen, which has no name constant of its own here.
ImageConstant<ImageText<16>> kSaveLoadQuestionName{"kSaveLoadQuestionName", MakeImageText<16>("LoadQuestion")};

// Both draw slots do nothing; drawing is left to the screens, which have draw handlers of their
// own.
GuestClassTable<core::kServiceClassSlotCount> kOptionsCompositeClass{
    "kOptionsCompositeClass", PinnedAt{0x82001DE0},
    {GuestSlot<&OptionsCompositeDelete>(), GuestSlot<&OptionsCompositeOpen>(), GuestSlot<&OptionsCompositeRun>(),
     GuestSlot<&OptionsCompositeFinish>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

// Moves in either direction go to the shared accepting handler, while cancel and confirm are the
// menu's own.
GuestClassTable<kScreenClassSlotCount> kOptionsMainMenuClass{
    "kOptionsMainMenuClass", PinnedAt{0x82001C5C},
    {GuestSlot<&OptionsMainMenuScreenDelete>(), GuestSlot<&OptionsMainMenuOpen>(), GuestSlot<&OptionsMainMenuRun>(),
     GuestSlot<&OptionsMainMenuFinish>(), GuestSlot<&OptionsMainMenuDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&OptionsMainMenuCancel>(),
     GuestSlot<&OptionsMainMenuConfirm>()}};

// Filled in the same pattern as the main menu: shared moves, own cancel and confirm.
GuestClassTable<kScreenClassSlotCount> kOptionsPagesClass{
    "kOptionsPagesClass", PinnedAt{0x82001C88},
    {GuestSlot<&OptionsPagesScreenDelete>(), GuestSlot<&OptionsPagesOpen>(), GuestSlot<&OptionsPagesRun>(),
     GuestSlot<&OptionsPagesFinish>(), GuestSlot<&OptionsPagesDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&OptionsPagesCancel>(),
     GuestSlot<&OptionsPagesConfirm>()}};

// The only class table here without a pinned address, which is why the header notes none beside
// it. It handles both move directions itself and shares its cancel handler with the settings
// screen.
GuestClassTable<kScreenClassSlotCount> kControllerPresetClass{
    "kControllerPresetClass",
    {GuestSlot<&ControllerPresetScreenDelete>(), GuestSlot<&ControllerPresetOpen>(),
     GuestSlot<&ControllerPresetRun>(), GuestSlot<&ControllerPresetFinish>(), GuestSlot<&ControllerPresetDraw>(),
     GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&ControllerPresetMoveV>(), GuestSlot<&ControllerPresetMoveH>(),
     GuestSlot<&UiScreenCancelSound>(), GuestSlot<&ControllerPresetConfirm>()}};

// Both move directions have their own handlers here, and cancel goes to the shared handler.
GuestClassTable<kScreenClassSlotCount> kOptionsSettingsClass{
    "kOptionsSettingsClass", PinnedAt{0x82001CE0},
    {GuestSlot<&OptionsSettingsScreenDelete>(), GuestSlot<&OptionsSettingsOpen>(), GuestSlot<&OptionsSettingsRun>(),
     GuestSlot<&OptionsSettingsFinish>(), GuestSlot<&OptionsSettingsDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&OptionsSettingsMoveV>(), GuestSlot<&OptionsSettingsMoveH>(), GuestSlot<&UiScreenCancelSound>(),
     GuestSlot<&OptionsSettingsConfirm>()}};

// Only vertical moves are handled by the screen itself; horizontal ones go to the shared accepting
// handler.
GuestClassTable<kScreenClassSlotCount> kSaveLoadClass{
    "kSaveLoadClass", PinnedAt{0x82001DB4},
    {GuestSlot<&SaveLoadScreenDelete>(), GuestSlot<&SaveLoadOpen>(), GuestSlot<&SaveLoadRun>(),
     GuestSlot<&SaveLoadFinish>(), GuestSlot<&SaveLoadDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&SaveLoadMoveV>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&SaveLoadCancel>(),
     GuestSlot<&SaveLoadConfirm>()}};

}  // namespace korvend::ui
