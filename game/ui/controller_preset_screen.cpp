/*
 * Runs the controller preset screen from construction to saving. Opening turns the stored button
 * codes and the default codes into four maps of button indices, and from then on the horizontal
 * cursor stands for the button of the row under the vertical cursor. A horizontal move writes that
 * cursor into the current map, while a vertical move or a change of preset loads it from the map.
 * The run step advances the animations and takes input until confirming sets the closing flag. The
 * finish step turns the chosen map back into codes, stores them and releases the screen's objects.
 */
#include "game/ui/controller_preset_screen.h"

#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/settings/input_settings.h"
#include "game/settings/user_settings_io.h"
#include "game/tasks/input_map.h"
#include "game/tasks/menu_input.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/image_constants_presets.h"
#include "game/ui/options_main_menu.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::ui {
namespace {

constexpr int32_t kFirstRefusedRow = 4;
constexpr int32_t kSecondRefusedRow = 5;

// A press of either shoulder changes the preset; the left one steps down.
constexpr uint32_t kPresetChangeMask = 0xC0;
// One of the two bits of the mask above; a press of the other bit, 0x80, steps up.
constexpr uint32_t kPresetDownMask = 0x40;
constexpr uint8_t kPresetSaveFlag = 1;
constexpr int32_t kPresetActiveUser = -1;

// Rows 4 and 5 cannot be edited in presets 0 and 3. IsFixedRow in the draw code repeats this rule
// for the dimmed look.
bool PresetRefusesRow(int32_t preset, int32_t row) {
  return (preset == 0 || preset == 3) && (row == kFirstRefusedRow || row == kSecondRefusedRow);
}

// Limits to 0 to 3, so a step from 0 down gives 0 and a step from 3 up gives 3.
int32_t ClampPreset(int32_t preset) { return std::clamp(preset, 0, kControllerPresetCount - 1); }
int32_t ButtonIndex(int32_t index) { return std::clamp(index, 0, kControllerButtonLast); }

// Guest address of one preset's ten entries: preset 2 starts 80 bytes into the maps. The preset is
// not checked, so callers pass 0 to 3.
GuestPtr<be_i32> Map(ControllerPresetPtr screen, int32_t preset) {
  return GuestPtr<be_i32>(screen.address() + offsetof(ControllerPresetScreen, maps) +
                          static_cast<uint32_t>(preset) * kControllerPresetRows * sizeof(be_i32));
}

// The table holds one name per preset, so the address is the table's start plus the clamped preset
// times the size of a name.
uint32_t PresetAnimation(int32_t preset) {
  return PresetAnimationTable.address() + static_cast<uint32_t>(ClampPreset(preset)) * sizeof(UiName);
}

// The arrow on the -1 side is off at preset 0 and the one on the +1 side at preset 3, matching the
// ends where ChangePreset does nothing.
void EnablePresetArrows(ControllerPresetPtr screen) {
  UiArrowPairEnable(PresetArrows(screen), -1, screen->preset > 0 ? 1u : 0u);
  UiArrowPairEnable(PresetArrows(screen), 1, screen->preset < kControllerPresetCount - 1 ? 1u : 0u);
}

// A step past either end changes nothing.
void ChangePreset(ControllerPresetPtr screen, int32_t step) {
  const int32_t preset = ClampPreset(screen->preset + step);
  // Leaves before the nudge and the sound, so a press at either end gives no feedback.
  if (preset == screen->preset) return;
  UiArrowPairNudge(PresetArrows(screen), step);
  screen->preset = preset;
  tasks::PlayCursorSound();
  scene::CreateSceneObjectWithAnimation(PresetLayout(screen), kPresetLayoutModel, 0, PresetAnimation(preset),
                                        PresetCommonAnimations.address(), *kPresetLayoutLayer);
  UiScreenPtr base = PresetBase(screen);
  // Row 0 can be edited in all presets, unlike rows 4 and 5. The button cursor must be reloaded
  // with it, or the next horizontal move would start from the old preset's button and write the
  // result into the new map.
  base->vertical_cursor = 0;
  base->horizontal_cursor = screen->maps[preset][0];
  base->horizontal_max = kControllerButtonLast;
  base->horizontal_wrap = 1;
  UiArrowPairEnable(PresetRowArrows(screen), -1, 1);
  UiArrowPairEnable(PresetRowArrows(screen), 1, 1);
  EnablePresetArrows(screen);
}

}  // namespace

void ControllerPresetScreenConstruct(ControllerPresetPtr screen) {
  UiScreenConstruct(PresetBase(screen));
  // Set after the base is constructed, so that this class's table is the one left in place.
  screen->screen.base.class_table = kControllerPresetClass.address();
  render::ClearWord(GuestPtr<be_u32>(PresetLayout(screen).address()));
  ClearPanelHandles(PresetPanel(screen));
  UiArrowPairConstruct(PresetRowArrows(screen));
  UiArrowPairConstruct(PresetArrows(screen));
}

// Takes the members down in the reverse order of construction, the base last.
void ControllerPresetScreenDestruct(ControllerPresetPtr screen) {
  UiArrowPairDestruct(PresetArrows(screen));
  UiArrowPairDestruct(PresetRowArrows(screen));
  DestroyPanelObjects(PresetPanel(screen));
  scene::DestroySceneObject(PresetLayout(screen));
  UiScreenDelete(PresetBase(screen), 0);
}

void ControllerPresetScreenDelete(ControllerPresetPtr screen, uint32_t flags) {
  ControllerPresetScreenDestruct(screen);
  // Bit 0 asks for the memory to be freed as well; without it the object is destroyed in place.
  if (flags & 1) core::OperatorDelete(screen.address());
}

void ButtonCodesToIndices(ControllerPresetPtr /*screen*/, GuestPtr<be_i32> indices, GuestPtr<be_u32> codes) {
  for (int32_t row = 0; row < kControllerPresetRows; ++row) {
    // A code missing from the table keeps index 0, and with duplicates the first match wins.
    int32_t index = 0;
    for (int32_t i = 0; i < kPresetButtonCount; ++i) {
      if ((*ButtonCodeTable)[static_cast<size_t>(i)] == codes[row].get()) {
        index = i;
        break;
      }
    }
    indices[row] = index;
  }
}

void ButtonIndicesToCodes(ControllerPresetPtr /*screen*/, int32_t /*preset*/, GuestPtr<be_u32> codes,
                          GuestPtr<be_i32> indices) {
  for (int32_t row = 0; row < kControllerPresetRows; ++row) {
    // The index is clamped first, so the table is read at 0 to 3 even if a map entry is out of
    // range. The preset argument plays no part.
    codes[row] = (*ButtonCodeTable)[static_cast<size_t>(ButtonIndex(indices[row]))].get();
  }
}

uint32_t ControllerPresetOpen(ControllerPresetPtr screen) {
  const UiScreenPtr base = PresetBase(screen);
  UiScreenShowLabelA(base, 0);
  UiScreenShowLabelB(base, 1);
  UiScreenStartLabels(base);
  base->vertical_wrap = 0;
  base->vertical_cursor = 0;
  base->vertical_max = kControllerPresetRows - 1;
  base->horizontal_max = kControllerButtonLast;
  base->horizontal_wrap = 1;
  const GuestPtr<settings::UserInputRecord> stored = settings::GetUserSettingsRecord(0);
  // User 0's record fills the screen for both users. A stored preset outside 0 to 3 is clamped
  // here, so a stored 7 opens preset 3.
  screen->preset = ClampPreset(static_cast<int32_t>(stored->preset.get()));
  GuestStackScratch scratch(kControllerPresetRows * sizeof(be_u32));
  const GuestPtr<be_u32> codes(scratch.address());
  for (int32_t p = 0; p < kControllerPresetCount; ++p) {
    // Compares with the stored value before clamping. The preset in use gets the user's own
    // buttons and the others their defaults; a stored 7 matches none, so all four maps start from
    // defaults.
    if (p == static_cast<int32_t>(stored->preset.get())) {
      for (int32_t row = 0; row < kControllerPresetRows; ++row) codes[row] = stored->mapping[row].get();
    } else {
      tasks::SetInputDefaults(codes, p);
    }
    ButtonCodesToIndices(screen, Map(screen, p), codes);
  }
  // Needs the maps filled by the loop above, since the cursor starts on row 0's button.
  base->horizontal_cursor = screen->maps[screen->preset][0];
  UiArrowPairOpen(PresetRowArrows(screen));
  UiArrowPairEnable(PresetRowArrows(screen), -1, 1);
  UiArrowPairEnable(PresetRowArrows(screen), 1, 1);
  UiArrowPairOpen(PresetArrows(screen));
  EnablePresetArrows(screen);
  OpenOptionsPanel(PresetPanel(screen), kControllerPresetPanelKind);
  scene::CreateSceneObject(PresetLayout(screen));
  const uint32_t common = PresetCommonAnimations.address();
  // The three shared animation names lie one after another in the table, so they are passed as its
  // start plus 0, 1 and 2 names.
  scene::CreateSceneObjectWithAnimations(PresetLayout(screen), kPresetLayoutModel, 0, PresetAnimation(screen->preset),
                                         common, common + sizeof(UiName), common + 2 * sizeof(UiName),
                                         *kPresetLayoutLayer);
  scene::SetSceneObjectLoop(PresetLayout(screen), 1);
  screen->closing = 0;
  return 1;
}

uint32_t ControllerPresetRun(ControllerPresetPtr screen) {
  const UiScreenPtr base = PresetBase(screen);
  UiPanelUpdate(PresetPanel(screen));
  UiArrowPairAdvance(PresetRowArrows(screen));
  UiArrowPairAdvance(PresetArrows(screen));
  scene::AdvanceSceneObjectAnimation(PresetLayout(screen));
  // Both texts are cleared on each run; the second is set again below while the screen is not
  // closing, so it goes away once closing starts.
  UiScreenSetTextA(base, kNoText);
  UiScreenSetTextB(base, kNoText);
  // Taken before input is handled, so a preset change in this run does not affect the result until
  // the next one.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(PresetPanel(screen)) != 0u &&
                    scene::IsSceneObjectAnimationDone(PresetLayout(screen)) != 0;
  if (screen->closing == 0) {
    if (tasks::FindButtonPress(kPresetChangeMask, 0) != -1) {
      // The down press is looked for first, so it wins when both shoulders are pressed at once.
      const int32_t step = tasks::FindButtonMaskPress(kPresetDownMask) != -1 ? -1 : 1;
      ChangePreset(screen, step);
    }
    // Comes after the preset change, so that a move in the same run edits the new preset's map.
    UiScreenHandleInput(base);
    UiScreenSetTextB(base, 0);
  }
  return done ? 1u : 0u;
}

uint32_t ControllerPresetFinish(ControllerPresetPtr screen) {
  // Starts from a copy of user 0's whole record, so the fields this screen does not edit keep
  // their values.
  GuestStackScratch scratch(sizeof(settings::UserInputRecord));
  const GuestPtr<settings::UserInputRecord> record(scratch.address());
  *record = *settings::GetUserSettingsRecord(0);
  const int32_t preset = ClampPreset(screen->preset);
  record->preset = static_cast<uint32_t>(preset);
  const GuestPtr<be_u32> codes(record.address() + offsetof(settings::UserInputRecord, mapping));
  // Converts the chosen preset's map alone; edits made to the other three presets are dropped
  // here.
  ButtonIndicesToCodes(screen, preset, codes, Map(screen, preset));
  const uint32_t first = settings::UpdateUserInputSettings(0, record);
  // Both updates run before the results are tested; joined in the condition, a change for user 0
  // would skip user 1.
  const uint32_t second = settings::UpdateUserInputSettings(1, record);
  if ((first != 0u || second != 0u) && FrontEndManagerIsListed() != 0u) {
    settings::SaveUserSettings(kPresetSaveFlag, kPresetActiveUser);
  }
  UiScreenStopLabelsAndReset(PresetBase(screen));
  UiPanelReset(PresetPanel(screen));
  scene::DestroySceneObject(PresetLayout(screen));
  UiArrowPairRelease(PresetRowArrows(screen));
  UiArrowPairRelease(PresetArrows(screen));
  return 1;
}

uint32_t ControllerPresetMoveH(ControllerPresetPtr screen, int32_t direction) {
  const int32_t row = screen->screen.vertical_cursor;
  if (row >= 0 && row < kControllerPresetRows) {
    // The horizontal cursor is the button index itself: cursor 2 on row 6 of preset 1 sets
    // maps[1][6] to 2. This edit stays in the screen until ControllerPresetFinish.
    screen->maps[ClampPreset(screen->preset)][row] = ButtonIndex(screen->screen.horizontal_cursor);
  }
  UiArrowPairNudge(PresetRowArrows(screen), direction);
  UiScreenMoveAccepted(PresetBase(screen), direction);
  return 1;
}

void ControllerPresetConfirm(ControllerPresetPtr screen, int32_t controller) {
  UiScreenConfirm(PresetBase(screen), controller);
  ControllerPresetClose(screen);
  // From here ControllerPresetRun takes no more input but keeps advancing the closing animations.
  screen->closing = 1;
}

uint32_t ControllerPresetMoveV(ControllerPresetPtr screen, int32_t direction) {
  const int32_t row = screen->screen.vertical_cursor;
  if (row >= kControllerPresetRows) {
    screen->screen.horizontal_max = 0;
    screen->screen.horizontal_wrap = 0;
    return 1;
  }
  if (row < 0) return 0;
  const int32_t preset = screen->preset;
  // A refused row leaves the horizontal range and cursor as they were, and 0 is returned without
  // accepting the move.
  const bool refused = PresetRefusesRow(preset, row);
  if (!refused && preset >= 0 && preset < kControllerPresetCount) {
    screen->screen.horizontal_max = kControllerButtonLast;
    screen->screen.horizontal_wrap = 1;
    screen->screen.horizontal_cursor = screen->maps[preset][row];
  }
  UiArrowPairEnable(PresetRowArrows(screen), -1, 1);
  UiArrowPairEnable(PresetRowArrows(screen), 1, 1);
  if (refused) return 0;
  return UiScreenMoveAccepted(PresetBase(screen), direction);
}

void ControllerPresetClose(ControllerPresetPtr screen) {
  UiScreenStopLabels(PresetBase(screen));
  CloseOrResetPanel(PresetPanel(screen));
  UiArrowPairHide(PresetRowArrows(screen));
  UiArrowPairHide(PresetArrows(screen));
  scene::SetSceneObjectAnimation(PresetLayout(screen), kPresetCloseStart.address(), kPresetCloseEnd.address());
  // ControllerPresetOpen turned looping on. It must be off here, because the run step waits for
  // the layout's animation to end.
  scene::SetSceneObjectLoop(PresetLayout(screen), 0);
}

}  // namespace korvend::ui
