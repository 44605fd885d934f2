/*
 * Edits a working copy of the option values, one per row, and writes it back at the end. Open
 * loads the saved bytes and works out each row's highest value from the unlocked items. The base
 * screen's horizontal cursor stands for the cursor row's value: a vertical move loads it from
 * values, a horizontal one stores it there. Run holds back input while the restore question is
 * listed, and once Confirm has set closing it only waits for the labels and panels. Finish
 * compares the values with the stored options and sets changed for the owner.
 */
#include "game/ui/game_options_screen.h"

#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/settings/settings_block.h"
#include "game/tasks/menu_input.h"
#include "game/ui/image_constants_game_options.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <array>

namespace korvend::ui {
namespace {

// Each label id is followed by the ids of its row's values: row 1 has its label at 342 and its
// values from 343, below the next label at 347.
constexpr std::array<int32_t, kGameOptionRowCount> kLabelTexts = {336, 342, 347, 352, 356, 359, 363,
                                                                  366, 371, 376, 382, 388, 392, 396};
constexpr std::array<int32_t, kGameOptionRowCount> kDescriptionBases = {166, 171, 175, 179, 182, 184, 187,
                                                                        189, 193, 197, 202, 207, 210, 213};
constexpr std::array<int32_t, 6> kHighlightedDescriptions = {174, 177, 180, 186, 191, 195};
constexpr int32_t kFramePanelKind = 10;
constexpr int32_t kListPanelKind = 24;
constexpr int32_t kFirstAnswer = 0;
constexpr int32_t kQuestionStartsOn = 1;
constexpr uint32_t kOpaqueWhiteText = 0xFFFFFFFF;

bool IsRow(int32_t row) { return row >= 0 && row < kGameOptionRowCount; }
size_t Index(int32_t row) { return static_cast<size_t>(row); }

int32_t Highest(GameOptionsScreenPtr screen, int32_t row) { return screen->highest[row]; }

void EnableArrows(GameOptionsScreenPtr screen, int32_t row, int32_t value) {
  // With a highest value of 3, value 0 enables only the arrow for 1, value 3 only the one for -1,
  // and 1 or 2 both. A row locked to 0 has neither.
  UiArrowPairEnable(GameOptionsArrows(screen), -1, value > 0 ? 1u : 0u);
  UiArrowPairEnable(GameOptionsArrows(screen), 1, value < Highest(screen, row) ? 1u : 0u);
}

// Values held to 0..the row's highest value: saved bytes at open, the
// defaults at a restore (a default above a locked value stays locked).
void ClampValues(GameOptionsScreenPtr screen) {
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) {
    screen->values[row] = std::clamp(int32_t{screen->values[row]}, 0, Highest(screen, row));
  }
}

void FollowRow(GameOptionsScreenPtr screen) {
  const UiScreenPtr base = GameOptionsBase(screen);
  const int32_t row = base->vertical_cursor;
  if (!IsRow(row)) return;
  const int32_t value = screen->values[row];
  base->horizontal_cursor = value;
  EnableArrows(screen, row, value);
}

void RestoreDefaults(GameOptionsScreenPtr screen) {
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) screen->values[row] = (*GameOptionDefaults)[Index(row)];
  ClampValues(screen);
  FollowRow(screen);
  // Run tests the answer on each pass, so one left in place would restore the defaults again and
  // undo later choices.
  UiLabelSetReset(GameOptionsQuestion(screen));
}

void AskRestore(GameOptionsScreenPtr screen) {
  const UiLabelSetPtr question = GameOptionsQuestion(screen);
  UiLabelSetReset(question);
  core::StartService(question.address(), kGameOptionsQuestionName.address());
  // The question starts on 1, while Run restores on 0, so the player has to move to the restoring
  // answer first.
  UiLabelSetSetValue(question, kQuestionStartsOn);
  question->message = core::GetLocalizedText(kGameOptionsRestoreText);
}

uint32_t DescriptionColour(int32_t id) {
  const bool highlighted =
      std::find(kHighlightedDescriptions.begin(), kHighlightedDescriptions.end(), id) != kHighlightedDescriptions.end();
  return highlighted ? kHighlightedDescriptionColour : kOpaqueWhiteText;
}

}  // namespace

int32_t GatedHighestValue(int32_t row) {
  if (!IsRow(row)) return 0;
  int32_t highest = (*GameOptionBaseHighest)[Index(row)];
  int32_t item = (*OptionGateTable)[Index(row)];
  // The count stops at the first unlocked item, and items below it are not looked at. For a base
  // highest of 4 and gate item 10, with 10 and 9 locked and 8 unlocked, the result is 2. With the
  // whole chain locked it stops at 0.
  while (highest > 0 && HasUnlockedItem(item) == 0u) {
    --highest;
    --item;
  }
  return highest;
}

int32_t GameOptionLabelText(int32_t row) { return IsRow(row) ? kLabelTexts[Index(row)] : kNoText; }

int32_t GameOptionValueText(int32_t row, int32_t value) {
  // Row 1 at value 2 gives 342 + 1 + 2 = 345. The value is not checked: 4 on that row would give
  // 347, the label of row 2, so callers must pass a clamped value.
  return IsRow(row) ? kLabelTexts[Index(row)] + 1 + value : kNoText;
}

int32_t GameOptionDescriptionText(int32_t row, int32_t value) {
  // No label id comes first here, so value 0 is the base itself: row 1 at value 3 gives 171 + 3 =
  // 174, one of the highlighted ids.
  return IsRow(row) ? kDescriptionBases[Index(row)] + value : kNoText;
}

void GameOptionsScreenConstruct(GameOptionsScreenPtr screen) {
  UiScreenConstruct(GameOptionsBase(screen));
  screen->screen.base.class_table = kGameOptionsScreenClass.address();
  ClearPanelHandles(GameOptionsFrame(screen));
  ClearPanelHandles(GameOptionsList(screen));
  UiArrowPairConstruct(GameOptionsArrows(screen));
  UiLabelSetConstruct(GameOptionsQuestion(screen));
}

void GameOptionsScreenDestruct(GameOptionsScreenPtr screen) {
  UiLabelSetDestruct(GameOptionsQuestion(screen));
  UiArrowPairDestruct(GameOptionsArrows(screen));
  DestroyPanelObjects(GameOptionsList(screen));
  DestroyPanelObjects(GameOptionsFrame(screen));
  UiScreenDelete(GameOptionsBase(screen), 0);
}

void GameOptionsScreenDelete(GameOptionsScreenPtr screen, uint32_t flags) {
  GameOptionsScreenDestruct(screen);
  // Bit 0 asks for the memory to be freed as well; a screen held inside a composite is only
  // destructed.
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t GameOptionsScreenOpen(GameOptionsScreenPtr screen) {
  const UiScreenPtr base = GameOptionsBase(screen);
  UiScreenShowLabelA(base, 1);
  UiScreenShowLabelB(base, 1);
  UiScreenStartLabels(base);
  base->vertical_max = kGameOptionsLastRow;
  base->vertical_wrap = 0;
  const settings::GameOptions& options = *settings::GetGameOptions();
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) {
    // The clamp below needs highest filled for all rows: a saved value of 3 on a row now held to 1
    // becomes 1.
    screen->highest[row] = GatedHighestValue(row);
    screen->values[row] = options.bytes[row];
  }
  ClampValues(screen);
  // The owner sets the cursor before the start to choose the opening row, so it is kept and only
  // held to 0..13.
  const int32_t row = std::clamp(int32_t{base->vertical_cursor}, 0, kGameOptionsLastRow);
  base->vertical_cursor = row;
  base->horizontal_max = Highest(screen, row);
  base->horizontal_wrap = 0;
  UiArrowPairOpen(GameOptionsArrows(screen));
  FollowRow(screen);
  OpenOptionsPanel(GameOptionsFrame(screen), kFramePanelKind);
  OpenOptionsPanel(GameOptionsList(screen), kListPanelKind);
  screen->closing = 0;
  screen->changed = 0;
  return 1;
}

uint32_t GameOptionsScreenRun(GameOptionsScreenPtr screen) {
  const UiScreenPtr base = GameOptionsBase(screen);
  const UiLabelSetPtr question = GameOptionsQuestion(screen);
  UiPanelUpdate(GameOptionsFrame(screen));
  UiPanelUpdate(GameOptionsList(screen));
  UiArrowPairAdvance(GameOptionsArrows(screen));
  // While the question is up, the panels and arrows still advance but the screen takes no input
  // and cannot end.
  if (core::IsServiceListed(question.address())) return 0;
  if (UiLabelSetGetResult(question) == kFirstAnswer) {
    RestoreDefaults(screen);
    return 0;
  }
  UiScreenSetTextA(base, kNoText);
  UiScreenSetTextB(base, kNoText);
  // Taken before the input is handled, so a close that starts in this pass is judged from the next
  // one.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(GameOptionsFrame(screen)) != 0u &&
                    UiPanelIsIdle(GameOptionsList(screen)) != 0u;
  if (screen->closing == 0) {
    // The restore button is tested first, and a pass that asks the question handles no other
    // input.
    if (tasks::FindButtonPress(kGameOptionsRestoreMask, 0) >= 0) {
      AskRestore(screen);
    } else {
      UiScreenHandleInput(base);
    }
    const int32_t id = GameOptionDescriptionText(base->vertical_cursor, base->horizontal_cursor);
    UiScreenSetTextAColored(base, id, DescriptionColour(id));
    UiScreenSetTextB(base, kGameOptionsSecondText);
  }
  return done ? 1u : 0u;
}

uint32_t GameOptionsScreenFinish(GameOptionsScreenPtr screen) {
  GuestStackScratch scratch(sizeof(settings::GameOptions));
  const GuestPtr<settings::GameOptions> copy(scratch.address());
  *copy = *settings::GetGameOptions();
  bool changed = false;
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) {
    const auto low = static_cast<uint8_t>(static_cast<uint32_t>(screen->values[row].get()) & 0xFFu);
    // Judged by the result, not by the moves: a row taken from 2 to 3 and back to 2 counts as
    // unchanged.
    if (copy->bytes[row] != low) {
      copy->bytes[row] = low;
      changed = true;
    }
  }
  settings::SetGameOptions(copy);
  screen->changed = changed ? 1 : 0;
  UiScreenStopLabelsAndReset(GameOptionsBase(screen));
  UiPanelReset(GameOptionsFrame(screen));
  UiPanelReset(GameOptionsList(screen));
  UiArrowPairRelease(GameOptionsArrows(screen));
  // Stops the question too, in case the screen is finished while it is still up.
  core::StopService(GameOptionsQuestion(screen).address());
  return 1;
}

uint32_t GameOptionsScreenMoveV(GameOptionsScreenPtr screen, int32_t direction) {
  const UiScreenPtr base = GameOptionsBase(screen);
  const int32_t row = base->vertical_cursor;
  if (IsRow(row)) {
    // The horizontal cursor and its limit both belong to the cursor row, so both are reloaded.
    // Going from a row at 3 of 4 to one at 0 of 1 must leave cursor 0 and limit 1, or the old
    // value would carry over.
    FollowRow(screen);
    base->horizontal_max = Highest(screen, row);
    base->horizontal_wrap = 0;
  }
  return UiScreenMoveAccepted(base, direction);
}

uint32_t GameOptionsScreenMoveH(GameOptionsScreenPtr screen, int32_t direction) {
  const UiScreenPtr base = GameOptionsBase(screen);
  const int32_t row = base->vertical_cursor;
  if (!IsRow(row)) return 0;
  // The cursor already holds the new value here; the stored options stay untouched until Finish.
  screen->values[row] = base->horizontal_cursor;
  EnableArrows(screen, row, base->horizontal_cursor);
  UiArrowPairNudge(GameOptionsArrows(screen), direction);
  return UiScreenMoveAccepted(base, direction);
}

void GameOptionsScreenConfirm(GameOptionsScreenPtr screen, int32_t controller) {
  UiScreenConfirm(GameOptionsBase(screen), controller);
  GameOptionsScreenClose(screen);
  // From here Run handles no input and sets no description, so the texts it blanks on each pass
  // stay blank.
  screen->closing = 1;
}

void GameOptionsScreenClose(GameOptionsScreenPtr screen) {
  UiScreenStopLabels(GameOptionsBase(screen));
  CloseOrResetPanel(GameOptionsFrame(screen));
  CloseOrResetPanel(GameOptionsList(screen));
  UiArrowPairHide(GameOptionsArrows(screen));
}

}  // namespace korvend::ui
