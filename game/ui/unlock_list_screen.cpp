/*
 * Shows the unlock items as a grid and prints the progress of the item under the cursor. Opening
 * starts the labels, the panels and two looping objects; Run then animates them, rewrites the
 * texts and the progress line, and takes input. Confirm and cancel both begin the closing, after
 * which Run keeps the panels moving without reading input. If all items are unlocked and some are
 * not yet marked as seen, opening also shows a notice, and input waits while its countdown is
 * running.
 */
#include "game/ui/unlock_list_screen.h"

#include "game/audio/sound_calls.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/services/unlock_record.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/image_constants_game_options.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"

#include <string>

namespace korvend::ui {
namespace {

constexpr int32_t kFramePanelKind = 10;
constexpr int32_t kGridPanelKind = 23;
constexpr int32_t kNoticePanelKind = 25;
constexpr int32_t kNoticePanelValue = 15;
// Run takes any negative countdown to mean that no notice is holding back the input.
constexpr int32_t kNoCountdown = -1;
constexpr uint32_t kMarkerModel = 0x20016;  // bank 2 entry 22
constexpr uint32_t kCursorModel = 0x20013;  // bank 2 entry 19
constexpr int32_t kFlagItemFirst = 30;
constexpr int32_t kFlagItemLast = 31;
constexpr int32_t kActiveUser = -1;
constexpr int32_t kHiddenItems[] = {6, 20, 29, 34};

bool IsListItem(int32_t item) { return item >= 0 && item < kListItemCount; }
size_t Index(int32_t item) { return static_cast<size_t>(item); }

bool HasUnseenUnlocks() {
  const settings::GameOptions& options = *settings::GetGameOptions();
  return options.unlocked_low != options.seen_bits[0] || options.unlocked_high != options.seen_bits[1];
}

// Setting the countdown is what blocks input in Run. Opening never clears the celebrated byte, so
// the same screen object does not repeat the notice when it is opened again.
void Celebrate(UnlockListPtr list) {
  const UiPanelPtr notice = UnlockListNotice(list);
  UiPanelSetValue(notice, kNoticePanelValue);
  UiPanelOpen(notice, kNoticePanelKind, 0);
  audio::PlaySound(kUnlockNoticeSound);
  list->countdown = kUnlockNoticeFrames;
  settings::AwardUserBit(kAllUnlockedUserBit, kActiveUser);
  list->celebrated = 1;
}

void CreateObjects(UnlockListPtr list) {
  scene::CreateSceneObject(UnlockListMarker(list));
  scene::CreateSceneObjectWithNode(UnlockListMarker(list), kMarkerModel, kUnlockMarkerNode.address(),
                                   *kUnlockListLayer);
  scene::CreateSceneObject(UnlockListCursorObject(list));
  scene::CreateSceneObjectWithNode(UnlockListCursorObject(list), kCursorModel, kUnlockCursorNode.address(),
                                   *kUnlockListLayer);
  scene::SetSceneObjectLoop(UnlockListMarker(list), 1);
  scene::SetSceneObjectLoop(UnlockListCursorObject(list), 1);
}

// The unlocked text, the no-counter text, or "count/target".
std::string ProgressLine(int32_t item) {
  if (!IsListItem(item)) return {};
  if (HasUnlockedItem(item) != 0u) return std::string(ReadGuestString(core::GetLocalizedText(kUnlockedText)));
  // A negative table entry marks an item that has no counter to show.
  const int32_t counter = (*ProgressCounterTable)[Index(item)];
  if (counter < 0) return std::string(ReadGuestString(core::GetLocalizedText(kNoCounterText)));
  // Items 30 and 31 are measured by progress flags instead of a stored counter, so their table
  // entry only has to be non-negative. For other items the modulo keeps the index inside the
  // counters array. A count of 7 with a target of 10 gives 7, the separator and 10.
  const uint32_t value = item >= kFlagItemFirst && item <= kFlagItemLast
                             ? services::CountProgressFlags(settings::GetSettingsRecordC().address())
                             : uint32_t{settings::GetGameOptions()->counters[static_cast<size_t>(counter) %
                                                                              settings::kOptionCounterCount]};
  return std::to_string(value) + std::string(ReadGuestString(kProgressSeparator.address())) +
         std::to_string(int32_t{(*ProgressTargetTable)[Index(item)]});
}

void FillLine(UnlockListPtr list) {
  // Cells are numbered row by row: row 2, column 1 is item 2 * kUnlockGridColumns + 1. A cell past
  // the last list item gives an empty line.
  const int32_t item = kUnlockGridColumns * list->screen.vertical_cursor + list->screen.horizontal_cursor;
  const std::string line = ProgressLine(item);
  // The extra byte is for the closing zero, so even an empty line takes one byte of scratch.
  GuestStackScratch scratch(static_cast<uint32_t>(line.size() + 1));
  WriteGuestString(scratch.address(), line, static_cast<uint32_t>(line.size() + 1));
  ShortStringAssign(UnlockListLine(list), scratch.address());
}

}  // namespace

int32_t UnlockItemNameText(int32_t item) {
  if (!IsListItem(item)) return kNoText;
  // The hidden items keep their names secret until they are unlocked; other locked items show
  // theirs.
  if (HasUnlockedItem(item) == 0u) {
    for (int32_t hidden : kHiddenItems) {
      if (item == hidden) return kHiddenItemName;
    }
  }
  return kItemNameTexts + item;
}

void UnlockListScreenConstruct(UnlockListPtr list) {
  UiScreenConstruct(UnlockListBase(list));
  // The base constructor writes its own class table, so this one has to be set after it.
  list->screen.base.class_table = kUnlockListScreenClass.address();
  ClearPanelHandles(UnlockListFrame(list));
  ClearPanelHandles(UnlockListGrid(list));
  ClearPanelHandles(UnlockListNotice(list));
  list->marker = scene::SceneObjectHandle(0u);
  list->cursor_object = scene::SceneObjectHandle(0u);
  ShortStringInit(UnlockListLine(list));
  list->celebrated = 0;
}

// Takes the parts down in the reverse order of construction. The base is deleted with 0 so that it
// does not free the memory; UnlockListScreenDelete decides that by bit 0 of its flags.
void UnlockListScreenDestruct(UnlockListPtr list) {
  ShortStringClear(UnlockListLine(list));
  scene::DestroySceneObject(UnlockListCursorObject(list));
  scene::DestroySceneObject(UnlockListMarker(list));
  DestroyPanelObjects(UnlockListNotice(list));
  DestroyPanelObjects(UnlockListGrid(list));
  DestroyPanelObjects(UnlockListFrame(list));
  UiScreenDelete(UnlockListBase(list), 0);
}

void UnlockListScreenDelete(UnlockListPtr list, uint32_t flags) {
  UnlockListScreenDestruct(list);
  if (flags & 1) core::OperatorDelete(list.address());
}

uint32_t UnlockListScreenOpen(UnlockListPtr list) {
  const UiScreenPtr base = UnlockListBase(list);
  // The limits are inclusive, hence the row and column counts less one.
  UiScreenOpenWrappingGrid(base, kUnlockGridRows - 1, kUnlockGridColumns - 1);
  OpenOptionsPanel(UnlockListFrame(list), kFramePanelKind);
  OpenOptionsPanel(UnlockListGrid(list), kGridPanelKind);
  list->closing = 0;
  UiPanelInit(UnlockListNotice(list));
  // The notice panel is initialised and the countdown cleared before Celebrate, which opens the
  // one and sets the other. The other way round, the countdown would be lost.
  list->countdown = kNoCountdown;
  if (list->celebrated == 0 && HasUnseenUnlocks() && AreAllItemsUnlocked() != 0u) Celebrate(list);
  CreateObjects(list);
  ShortStringClear(UnlockListLine(list));
  return 1;
}

uint32_t UnlockListScreenRun(UnlockListPtr list) {
  const UiScreenPtr base = UnlockListBase(list);
  UiPanelUpdate(UnlockListFrame(list));
  UiPanelUpdate(UnlockListGrid(list));
  UiPanelUpdate(UnlockListNotice(list));
  scene::AdvanceSceneObjectAnimation(UnlockListMarker(list));
  scene::AdvanceSceneObjectAnimation(UnlockListCursorObject(list));
  // The line is made before input is read, so after a cursor move the new item's progress appears
  // from the next run on.
  FillLine(list);
  UiScreenSetTextA(base, kUnlockHelpText);
  // Text B is emptied on each run and gets the legend only while input is taken, so the legend is
  // absent during the notice and the closing.
  UiScreenSetTextB(base, kNoText);
  // This is tested before input, so a close begun in this run is reported by the next one at the
  // earliest. Both labels must be unlisted and all three panels idle.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(UnlockListFrame(list)) != 0u &&
                    UiPanelIsIdle(UnlockListGrid(list)) != 0u && UiPanelIsIdle(UnlockListNotice(list)) != 0u;
  if (list->closing == 0) {
    if (list->countdown < 0) {
      UiScreenHandleInput(base);
      UiScreenSetTextB(base, kUnlockLegendText);
    } else {
      CountDownNotice(list->countdown, UnlockListNotice(list));
    }
  }
  return done ? 1u : 0u;
}

uint32_t UnlockListScreenFinish(UnlockListPtr list) {
  UiScreenStopLabelsAndReset(UnlockListBase(list));
  UiPanelReset(UnlockListFrame(list));
  UiPanelReset(UnlockListGrid(list));
  UiPanelReset(UnlockListNotice(list));
  scene::DestroySceneObject(UnlockListMarker(list));
  scene::DestroySceneObject(UnlockListCursorObject(list));
  ShortStringClear(UnlockListLine(list));
  return 1;
}

void UnlockListScreenCancel(UnlockListPtr list, int32_t controller) {
  UiScreenCancelSound(UnlockListBase(list), controller);
  UnlockListScreenClose(list);
  // From here on Run skips input, so a second press cannot start another close.
  list->closing = 1;
}

void UnlockListScreenConfirm(UnlockListPtr list, int32_t controller) {
  UiScreenConfirm(UnlockListBase(list), controller);
  UnlockListScreenClose(list);
  list->closing = 1;
}

// Only begins the closing. Confirm and cancel set the closing byte themselves, and Finish destroys
// the two objects and empties the line.
void UnlockListScreenClose(UnlockListPtr list) {
  UiScreenStopLabels(UnlockListBase(list));
  CloseOrResetPanel(UnlockListFrame(list));
  CloseOrResetPanel(UnlockListGrid(list));
  CloseOrResetPanel(UnlockListNotice(list));
  scene::ResetSceneObject(UnlockListMarker(list));
  scene::ResetSceneObject(UnlockListCursorObject(list));
}

}  // namespace korvend::ui
