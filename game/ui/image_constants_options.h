#pragma once
// Data of the title image that the options front end reads, named by role:
// the menu picture, the part keys of its panels, the settings rows' maxima
// and defaults, the page kinds, the three formats, the draw constants, the
// class tables and the service names of the composite and its screens.
// The menus' header and list parts are the top menu's
// (image_constants_front_end.h); the settings' "two" is the scene area's.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

// The options main menu's picture on its frame panel.
inline constexpr uint32_t kOptionsMenuImage = 0x20329;
// A settings value equal to its row's default, under the row's alpha.
inline constexpr uint32_t kSettingsDefaultColour = 0x66FF00;

inline constexpr int32_t kSettingsRowCount = 9;
inline constexpr int32_t kOptionsPageCount = 3;

// The highest value of each settings row and its default; a row's value
// texts are the ones between its label and the next label.
extern ImageConstant<std::array<be_i32, kSettingsRowCount>> SettingsRowMax;
extern ImageConstant<std::array<be_i32, kSettingsRowCount>> SettingsRowDefault;
// The panel kind of each information page.
extern ImageConstant<std::array<be_i32, kOptionsPageCount>> PageKindTable;

// The menu picture's scale, the text scale (a text layer selector, as every
// caller's text scale is), the menus' line gap, the normal and dimmed alpha
// factors, the alpha scale.
extern ImageConstant<be_f32> kOptionsImageScale;
extern ImageConstant<be_f32> kOptionsTextScale;
extern ImageConstant<be_f32> kOptionsLineGap;
extern ImageConstant<be_f32> kOptionsNormalAlpha;
extern ImageConstant<be_f32> kOptionsDimmedAlpha;
extern ImageConstant<be_f32> kOptionsAlphaScale;
// The pages' neutral value, line spacing, colour scale and centring factor.
extern ImageConstant<be_f32> kOptionsNeutral;
extern ImageConstant<be_f32> kOptionsLineSpacing;
extern ImageConstant<be_f32> kOptionsColourScale;
extern ImageConstant<be_f32> kOptionsCentring;

// The one-argument formats of labels, boxes and values.
extern ImageConstant<core::ImageText<4>> kOptionsLabelFormat;
extern ImageConstant<core::ImageText<4>> kOptionsBoxFormat;
extern ImageConstant<core::ImageText<4>> kOptionsValueFormat;

// Settings panel: the label column with the first line (and its alpha), the
// value column.
extern ImageConstant<UiName> kSettingsLabelPart;
extern ImageConstant<UiName> kSettingsValuePart;
// Pages panel: title, subtitles, the description box's corners (the text
// anchors), the second box's corners and the page lines.
extern ImageConstant<UiName> kPageTitlePart;
extern ImageConstant<UiName> kPageFirstSubtitlePart;
extern ImageConstant<UiName> kPageSecondSubtitlePart;
extern ImageConstant<UiName> kFirstTextAnchorPart;
extern ImageConstant<UiName> kSecondTextAnchorPart;
extern ImageConstant<UiName> kSecondBoxFirstPart;
extern ImageConstant<UiName> kSecondBoxSecondPart;
extern ImageConstant<UiName> kPageZeroFirstLinePart;
extern ImageConstant<UiName> kPageZeroSecondLinePart;
extern ImageConstant<UiName> kPageOneLinePart;
extern ImageConstant<UiName> kPageTwoLinePart;

// The preset layout object's closing animation.
extern ImageConstant<UiName> kPresetCloseStart;
extern ImageConstant<UiName> kPresetCloseEnd;

// Service names; the settings and save/load screens share one.
extern ImageConstant<core::ImageText<16>> kOptionsMenuName;
extern ImageConstant<core::ImageText<16>> kOptionsPagesName;
extern ImageConstant<core::ImageText<16>> kControllerPresetName;
extern ImageConstant<core::ImageText<16>> kOptionsSettingsName;
extern ImageConstant<core::ImageText<16>> kSaveLoadQuestionName;

extern GuestClassTable<core::kServiceClassSlotCount> kOptionsCompositeClass;  // 0x82001DE0
extern GuestClassTable<kScreenClassSlotCount> kOptionsMainMenuClass;          // 0x82001C5C
extern GuestClassTable<kScreenClassSlotCount> kOptionsPagesClass;             // 0x82001C88
extern GuestClassTable<kScreenClassSlotCount> kControllerPresetClass;
extern GuestClassTable<kScreenClassSlotCount> kOptionsSettingsClass;  // 0x82001CE0
extern GuestClassTable<kScreenClassSlotCount> kSaveLoadClass;         // 0x82001DB4

}  // namespace korvend::ui
