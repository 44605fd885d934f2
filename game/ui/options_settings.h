#pragma once
// The options settings screen: nine rows, each a value from 0 to the row's
// maximum chosen with left and right. The values come from settings block
// A and the user's input record at open; the three sound levels apply
// while they change; the finish step writes every value back and saves
// when something changed while the front end runs.

#include "game/ui/image_constants_options.h"
#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kSettingsLastRow = 8;
inline constexpr int32_t kSettingsShortLastRow = 7;
// Hidden and skipped while no user is signed in.
inline constexpr int32_t kSettingsUserRow = 3;
// Turned to 1 it gives a short vibration.
inline constexpr int32_t kSettingsVibrationRow = 4;
inline constexpr int32_t kSettingsOpenValueCount = 20;
inline constexpr int32_t kSettingsPanelKind = 18;
inline constexpr int32_t kSettingsFirstHelpText = 236;
inline constexpr int32_t kSettingsLegendText = 0;
// Drawn for a value no row text names and for rows out of reach.
inline constexpr int32_t kSettingsBlankText = 401;

struct OptionsSettingsScreen {
  UiScreen screen;
  be_i32 values[kSettingsRowCount];
  be_i32 opening[4];  // the sound levels' words as they were at open
  UiPanel panel;
  uint8_t closing;
  uint8_t pad_433[3];
  UiArrowPair arrows;
};
KORVEND_RECORD_SIZE(OptionsSettingsScreen, 476);
KORVEND_FIELD_AT(OptionsSettingsScreen, values, 344);
KORVEND_FIELD_AT(OptionsSettingsScreen, opening, 380);
KORVEND_FIELD_AT(OptionsSettingsScreen, panel, 396);
KORVEND_FIELD_AT(OptionsSettingsScreen, closing, 432);
KORVEND_FIELD_AT(OptionsSettingsScreen, arrows, 436);

using OptionsSettingsPtr = GuestPtr<OptionsSettingsScreen>;

inline UiScreenPtr SettingsBase(OptionsSettingsPtr screen) { return UiScreenPtr(screen.address()); }
inline UiPanelPtr SettingsPanel(OptionsSettingsPtr screen) {
  return UiPanelPtr(screen.address() + offsetof(OptionsSettingsScreen, panel));
}
inline UiArrowPairPtr SettingsArrows(OptionsSettingsPtr screen) {
  return UiArrowPairPtr(screen.address() + offsetof(OptionsSettingsScreen, arrows));
}

// The text of `value` on `row`: label + 1 + value, or the blank text for a
// value outside 0..SettingsRowMax[row].
int32_t SettingsValueText(int32_t row, int32_t value);
int32_t SettingsLabelText(int32_t row);

void OptionsSettingsScreenConstruct(OptionsSettingsPtr screen);
void OptionsSettingsScreenDestruct(OptionsSettingsPtr screen);
void OptionsSettingsScreenDelete(OptionsSettingsPtr screen, uint32_t flags);

// Class steps.
uint32_t OptionsSettingsOpen(OptionsSettingsPtr screen);
uint32_t OptionsSettingsRun(OptionsSettingsPtr screen);
uint32_t OptionsSettingsFinish(OptionsSettingsPtr screen);
void OptionsSettingsDraw(OptionsSettingsPtr screen);
uint32_t OptionsSettingsMoveV(OptionsSettingsPtr screen, int32_t direction);
uint32_t OptionsSettingsMoveH(OptionsSettingsPtr screen, int32_t direction);
void OptionsSettingsConfirm(OptionsSettingsPtr screen, int32_t controller);

}  // namespace korvend::ui
