/*
 * Runs the settings screen on a working copy of nine row values. Opening fills the values from
 * four settings records, the two move steps edit them, and finishing writes them back and decides
 * whether to save. RowWord is the one mapping from a row to its stored word, so opening and
 * finishing agree on it. Sound rows also go to the sound settings while they change, which is why
 * their words at open are kept apart for the final comparison. Confirm only starts the closing;
 * the run step reports when labels and panel have settled.
 */
#include "game/ui/options_settings.h"

#include "game/memory/memory_api.h"
#include "game/services/profile_service.h"
#include "game/settings/input_settings.h"
#include "game/settings/settings_block.h"
#include "game/settings/sound_settings.h"
#include "game/settings/user_settings_io.h"
#include "game/math/image_constants_math.h"
#include "game/tasks/vibration_requests.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/options_main_menu.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <array>

namespace korvend::ui {
namespace {

constexpr std::array<int32_t, kSettingsRowCount> kLabelTexts = {579, 557, 601, 541, 544, 547, 550, 553, 527};
// Rows 0-2 are words 2, 1 and 3 of the sound levels; rows 4-7 the input
// record's four values.
constexpr int32_t kSoundRows = 3;
// Word 0 belongs to no row, so code that writes the levels has to start from a full copy to keep
// it.
constexpr std::array<size_t, kSoundRows> kSoundWord = {2, 1, 3};
constexpr int32_t kFirstInputRow = 4;
constexpr int32_t kRecordARow = 8;
constexpr int32_t kVibrationFrames = 10;
constexpr int32_t kVibrationPriority = 0;
constexpr int32_t kVibrationForced = 1;
constexpr int32_t kSaveFlag = 1;
constexpr int32_t kActiveUser = -1;

int32_t RowMax(int32_t row) { return (*SettingsRowMax)[static_cast<size_t>(row)]; }

// Views the levels as consecutive 32-bit words so that kSoundWord can index them; this relies on
// the record holding nothing but such words.
be_u32* SoundWords(GuestPtr<settings::SoundLevels> levels) { return reinterpret_cast<be_u32*>(levels.get()); }

// Everything the rows are read from and written to, as one record.
struct SettingsCopies {
  be_u32 record_a;
  settings::SoundLevels sound;
  be_u32 save_enabled;
  settings::UserInputRecord input;
};

// Maps a row to its word by testing upwards: 0-2 sound, 3 the save flag, 4-7 the input values, 8
// record A. Row 6, for example, is input.values[2]. It has no range check, so callers must pass 0
// to 8. The result is a reference because the finish step writes through it.
be_u32& RowWord(SettingsCopies& copies, int32_t row) {
  if (row < kSoundRows) return reinterpret_cast<be_u32*>(&copies.sound)[kSoundWord[static_cast<size_t>(row)]];
  if (row == kSettingsUserRow) return copies.save_enabled;
  if (row < kRecordARow) return copies.input.values[row - kFirstInputRow];
  return copies.record_a;
}

// Finish takes new copies instead of keeping those from open, so whatever no row covers, such as
// sound word 0, is written back with its current content.
void TakeCopies(SettingsCopies& copies) {
  copies.record_a = *settings::GetSettingsRecordA();
  copies.sound = *settings::GetSoundLevels();
  copies.save_enabled = *settings::GetSaveEnabledField();
  copies.input = *settings::GetUserSettingsRecord(0);
}

// An arrow is on only if a step that way stays in range: at 0 the left one is off, at the row's
// maximum the right one.
void EnableArrows(OptionsSettingsPtr screen, int32_t row, int32_t value) {
  UiArrowPairEnable(SettingsArrows(screen), -1, value > 0 ? 1u : 0u);
  UiArrowPairEnable(SettingsArrows(screen), 1, value < RowMax(row) ? 1u : 0u);
}

bool IsRow(int32_t row) { return row >= 0 && row < kSettingsRowCount; }

// The value cursor for a row's value: a loaded block may hold any value, so
// the cursor starts inside the row's range and the first step it takes
// stores an in-range value (nor can a step run past the s32 range).
int32_t ValueCursor(int32_t row, int32_t value) { return std::clamp(value, 0, RowMax(row)); }

// Starts from the current levels and replaces the three words that have rows, so word 0 passes
// through unchanged. All three rows are sent whichever one moved.
void ApplySoundRows(OptionsSettingsPtr screen) {
  GuestStackScratch scratch(sizeof(settings::SoundLevels));
  const GuestPtr<settings::SoundLevels> levels(scratch.address());
  *levels = *settings::GetSoundLevels();
  for (int32_t row = 0; row < kSoundRows; ++row) {
    SoundWords(levels)[kSoundWord[static_cast<size_t>(row)]] = static_cast<uint32_t>(screen->values[row].get());
  }
  settings::SetSoundSettings(levels);
}

}  // namespace

int32_t SettingsLabelText(int32_t row) { return IsRow(row) ? kLabelTexts[static_cast<size_t>(row)] : kNoText; }

// The range test matters because a loaded value may lie outside the row's range, and the sum below
// would then name a text of some other row.
int32_t SettingsValueText(int32_t row, int32_t value) {
  if (!IsRow(row) || value < 0 || value > RowMax(row)) return kSettingsBlankText;
  // Value texts follow their label: row 3 has label 541, so value 0 gives 542 and value 1 gives
  // 543.
  return SettingsLabelText(row) + 1 + value;
}

void OptionsSettingsScreenConstruct(OptionsSettingsPtr screen) {
  UiScreenConstruct(SettingsBase(screen));
  // Written after the base constructor, so this class's table is the one that stays in place.
  screen->screen.base.class_table = kOptionsSettingsClass.address();
  ClearPanelHandles(SettingsPanel(screen));
  UiArrowPairConstruct(SettingsArrows(screen));
}

// Goes in reverse order of construction. The base is given flags 0 because freeing the memory is
// left to OptionsSettingsScreenDelete.
void OptionsSettingsScreenDestruct(OptionsSettingsPtr screen) {
  UiArrowPairDestruct(SettingsArrows(screen));
  DestroyPanelObjects(SettingsPanel(screen));
  UiScreenDelete(SettingsBase(screen), 0);
}

void OptionsSettingsScreenDelete(OptionsSettingsPtr screen, uint32_t flags) {
  OptionsSettingsScreenDestruct(screen);
  // Bit 0 asks for the storage to be freed too; without it the screen is only destructed.
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t OptionsSettingsOpen(OptionsSettingsPtr screen) {
  const UiScreenPtr base = SettingsBase(screen);
  UiScreenShowLabelA(base, 1);
  UiScreenShowLabelB(base, 1);
  UiScreenStartLabels(base);
  base->vertical_wrap = 0;
  // Row 8 can be reached only while the front end manager is listed; otherwise the cursor stops at
  // row 7 and the draw dims row 8.
  base->vertical_max = FrontEndManagerIsListed() != 0u ? kSettingsLastRow : kSettingsShortLastRow;
  base->vertical_cursor = 0;
  base->horizontal_wrap = 0;
  // Holds for row 0 until the first vertical move, when OptionsSettingsMoveV starts setting the
  // limit from the row's own maximum.
  base->horizontal_max = kSettingsOpenValueCount;
  SettingsCopies copies;
  TakeCopies(copies);
  for (int32_t row = 0; row < kSettingsRowCount; ++row) {
    screen->values[row] = static_cast<int32_t>(RowWord(copies, row).get());
  }
  // Kept in word order, not row order: row 0's level is opening[2].
  for (size_t word = 0; word < 4; ++word) {
    screen->opening[word] = static_cast<int32_t>(reinterpret_cast<be_u32*>(&copies.sound)[word].get());
  }
  // Only the cursor is clamped. values[0] stays as loaded, so a value the player never touches is
  // written back as it was.
  base->horizontal_cursor = ValueCursor(0, screen->values[0]);
  UiArrowPairOpen(SettingsArrows(screen));
  EnableArrows(screen, 0, screen->values[0]);
  OpenOptionsPanel(SettingsPanel(screen), kSettingsPanelKind);
  screen->closing = 0;
  return 1;
}

uint32_t OptionsSettingsRun(OptionsSettingsPtr screen) {
  const UiScreenPtr base = SettingsBase(screen);
  UiPanelUpdate(SettingsPanel(screen));
  UiArrowPairAdvance(SettingsArrows(screen));
  UiScreenSetTextA(base, kNoText);
  UiScreenSetTextB(base, kNoText);
  // Taken before input is handled, so whatever the input starts in this frame shows in a later
  // run.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(SettingsPanel(screen)) != 0u;
  if (screen->closing == 0) {
    UiScreenHandleInput(base);
    // One help text per row, counted from the first: row 4 shows text 240. Both texts were cleared
    // above, so they vanish once closing is set.
    UiScreenSetTextA(base, kSettingsFirstHelpText + base->vertical_cursor);
    UiScreenSetTextB(base, kSettingsLegendText);
  }
  return done ? 1u : 0u;
}

uint32_t OptionsSettingsFinish(OptionsSettingsPtr screen) {
  GuestStackScratch scratch(sizeof(SettingsCopies));
  SettingsCopies& copies = *GuestRecord<SettingsCopies>(scratch.address());
  TakeCopies(copies);
  bool changed = false;
  for (int32_t row = 0; row < kSettingsRowCount; ++row) {
    be_u32& word = RowWord(copies, row);
    const uint32_t value = static_cast<uint32_t>(screen->values[row].get());
    // Finds changes against what is stored now, which covers the rows that are not applied while
    // the screen is open.
    if (word != value) {
      word = value;
      changed = true;
    }
  }
  settings::SetSettingsRecordA(GuestPtrTo(&copies.record_a));
  settings::SetSoundSettings(GuestPtrTo(&copies.sound));
  settings::SetSaveEnabledField(GuestPtrTo(&copies.save_enabled));
  settings::UpdateUserInputSettings(0, GuestPtrTo(&copies.input));
  // MoveH has already stored changed sound levels, so the comparison above sees no difference for
  // them. A level moved from 5 to 7 reads 7 in the new copy; only the opening word, 5, shows the
  // change.
  for (int32_t row = 0; row < kSoundRows; ++row) {
    if (screen->values[row] != screen->opening[kSoundWord[static_cast<size_t>(row)]]) changed = true;
  }
  // The write-back above happens in any case; only the save depends on a change and on the front
  // end.
  if (changed && FrontEndManagerIsListed() != 0u) settings::SaveUserSettings(kSaveFlag, kActiveUser);
  UiScreenStopLabelsAndReset(SettingsBase(screen));
  UiPanelReset(SettingsPanel(screen));
  UiArrowPairRelease(SettingsArrows(screen));
  return 1;
}

// The cursor already stands on the new row here. The result 0 refuses the user row while nobody is
// signed in; for other rows the horizontal cursor and its limit are switched to that row before
// the move is accepted.
uint32_t OptionsSettingsMoveV(OptionsSettingsPtr screen, int32_t direction) {
  const UiScreenPtr base = SettingsBase(screen);
  const int32_t row = base->vertical_cursor;
  if (services::IsActiveUserSignedIn() == 0u && row == kSettingsUserRow) return 0;
  if (IsRow(row)) {
    const int32_t value = screen->values[row];
    base->horizontal_cursor = ValueCursor(row, value);
    EnableArrows(screen, row, value);
    base->horizontal_wrap = 0;
    base->horizontal_max = RowMax(row);
  }
  return UiScreenMoveAccepted(base, direction);
}

// The horizontal cursor already holds the new value; storing it in values is what the draw and the
// finish step rely on.
uint32_t OptionsSettingsMoveH(OptionsSettingsPtr screen, int32_t direction) {
  const UiScreenPtr base = SettingsBase(screen);
  const int32_t row = base->vertical_cursor;
  if (!IsRow(row)) return 0;
  const int32_t value = base->horizontal_cursor;
  screen->values[row] = value;
  if (row < kSoundRows) {
    ApplySoundRows(screen);
  } else if (row == kSettingsVibrationRow && value == 1) {
    // Given only when the step lands on 1, so turning the row to another value causes no
    // vibration.
    tasks::PostPadRequest(0, *math::kOne, kVibrationFrames, kVibrationPriority, kVibrationForced);
  }
  EnableArrows(screen, row, value);
  UiArrowPairNudge(SettingsArrows(screen), direction);
  return UiScreenMoveAccepted(base, direction);
}

// Stores no settings; that is left to the finish step. Setting closing stops Run from handling
// input while the labels and panel wind down.
void OptionsSettingsConfirm(OptionsSettingsPtr screen, int32_t controller) {
  UiScreenConfirm(SettingsBase(screen), controller);
  UiScreenStopLabels(SettingsBase(screen));
  CloseOrResetPanel(SettingsPanel(screen));
  UiArrowPairHide(SettingsArrows(screen));
  screen->closing = 1;
}

}  // namespace korvend::ui
