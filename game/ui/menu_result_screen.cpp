/*
 * Keeps the player's pick in one global record and moves it through its states. MenuEntryInput
 * works on state 0 and MenuNumberInput on state 1; neither checks the state, so the caller must
 * choose by it. A confirm leads to 4, by way of 1 when there is a number to choose; a cancel leads
 * from 1 back to 0 and from 0 to 2. ResetMenuResult must run before a new selection, as
 * HandleMenuResultTwo leaves the state at 2.
 */
#include "game/ui/menu_result_screen.h"

#include "game/core/service_manager.h"
#include "game/flow/game_sequence_task.h"
#include "game/figures/task47_entries.h"
#include "game/services/menu_entry_locks.h"
#include "game/settings/settings_block.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/menu_select_screen.h"

#include <algorithm>
#include <cstddef>

namespace korvend::ui {

GuestGlobal<MenuResultRecord> gMenuResult{"MenuResult", PinnedAt{0x825B9494}};

namespace {

constexpr uint32_t kLeft = 0x88000;
constexpr uint32_t kRight = 0x22000;
constexpr uint32_t kUp = 0x11000;
constexpr uint32_t kDown = 0x44000;
constexpr int32_t kNumberCap = 6;

bool Pressed(uint32_t mask, uint8_t repeat) { return tasks::FindButtonPress(mask, repeat) != tasks::kNoSource; }

bool IsSplit(int32_t primary) { return services::MenuEntryKind(primary) == services::kMenuEntrySplit; }

// The clamp runs after the move because it judges the variant by the new entry's kind.
void StepEntry(MenuResultRecord& r, int32_t by) {
  r.primary = r.primary + by;
  MenuClampSecondary(GuestPtrTo(&r));
  tasks::PlayCursorSound();
}

void StepVariant(MenuResultRecord& r) {
  const bool up = Pressed(kUp, 0);
  const bool down = Pressed(kDown, 0);
  // A split entry has its second variant above the first.
  const bool to_first = IsSplit(r.primary) ? down : up;
  const bool to_second = IsSplit(r.primary) ? up : down;
  if (to_first && r.secondary > 0) {
    r.secondary = r.secondary - 1;
    tasks::PlayCursorSound();
  }
  if (to_second && r.secondary == 0 && r.primary <= services::kLastMenuEntry &&
      services::MenuEntryKind(r.primary) != services::kMenuEntrySingle) {
    r.secondary = 1;
    tasks::PlayCursorSound();
  }
}

void ConfirmEntry(MenuResultRecord& r) {
  if (IsMenuEntryLocked(GuestPtrTo(&r), r.primary, r.secondary) != 0u) {
    tasks::PlayCancelSound();
    return;
  }
  r.state = kMenuResultNumber;
  // The number starts at the lowest of its range. If that is also the highest, the number level is
  // skipped: an unsplit entry 0 has the range 0..0 and is confirmed at once.
  r.number = MenuNumberMin(r.primary, r.secondary);
  tasks::PlayConfirmSound();
  if (r.number == MenuNumberMax(r.primary, r.secondary)) r.state = kMenuResultShowing;
}

}  // namespace

// The confirm is recorded before the panels have finished leaving, hence the second test on the
// service. A cancel never gives 0; HandleMenuResultTwo deals with it.
uint32_t MenuResultScreenBusy() {
  if (gMenuResult->state != kMenuResultShowing) return 1;
  return core::IsServiceBusy(gMenuSelectScreen.address()) ? 1u : 0u;
}

void HandleMenuResultTwo() {
  if (gMenuResult->state != kMenuResultChosen || core::IsServiceBusy(gMenuSelectScreen.address())) return;
  tasks::KillCurrentTask();
  flow::RequestGameStep(kMenuResultGameStep);
  figures::MarkTask47Entry(kMenuResultTask47Key);
}

void ResetMenuResult() {
  MenuResultRecord& r = *gMenuResult;
  r.state = 0;
  r.primary = 0;
  r.secondary = 0;
  r.number = 0;
  // The lock tests read this copy, so a later change in the settings shows after the next reset.
  const settings::SettingsRecordC& progress = *settings::GetSettingsRecordC();
  r.progress[0] = progress.words[0];
  r.progress[1] = progress.words[1];
}

int32_t GetMenuResultPrimary() { return gMenuResult->primary; }
int32_t GetMenuResultSecondary() { return gMenuResult->secondary; }
int32_t GetMenuResultNumber() { return gMenuResult->number; }

// Entry 4 allows up to 4 and entry 9 up to 6. With a split value of 3, entry 5 gives 0..2 for its
// first variant and 3..5 for its second.
int32_t MenuNumberMax(int32_t primary, int32_t secondary) {
  if (IsSplit(primary) && secondary == 0) return static_cast<int32_t>(services::MenuEntryValue(primary)) - 1;
  return std::min(primary, kNumberCap);
}

int32_t MenuNumberMin(int32_t primary, int32_t secondary) {
  return IsSplit(primary) && secondary > 0 ? static_cast<int32_t>(services::MenuEntryValue(primary)) : 0;
}

void MenuClampSecondary(MenuResultPtr record) {
  MenuResultRecord& r = *record;
  if (r.secondary <= 0) return;
  const int32_t primary = r.primary;
  const uint32_t kind = services::MenuEntryKind(primary);
  // The unsigned compare also rules out a negative entry, as -1 becomes 0xFFFFFFFF. Split entries
  // are ruled out too, so a step onto one lands on its first variant.
  const bool keeps = static_cast<uint32_t>(primary) <= static_cast<uint32_t>(services::kLastMenuEntry) &&
                     kind != services::kMenuEntrySingle && kind != services::kMenuEntrySplit;
  if (!keeps) r.secondary = 0;
}

void MenuEntryInput(MenuResultPtr record) {
  MenuResultRecord& r = *record;
  if (Pressed(kLeft, 1) && r.primary > 0) {
    // The clamp would keep variant 1 on a neighbour with a plain second variant, so it is cleared
    // before a split entry is left this way.
    if (IsSplit(r.primary)) r.secondary = 0;
    StepEntry(r, -1);
  }
  if (Pressed(kRight, 1) && r.primary < services::kLastMenuEntry) StepEntry(r, 1);
  StepVariant(r);
  // Read after the steps, so a confirm applies to the entry reached in this same call; it wins
  // over a cancel.
  if (tasks::FindConfirmPress() != tasks::kNoSource) {
    ConfirmEntry(r);
  } else if (tasks::FindCancelPress() != tasks::kNoSource) {
    r.state = kMenuResultChosen;
  }
}

void MenuNumberInput(MenuResultPtr record) {
  MenuResultRecord& r = *record;
  const int32_t low = MenuNumberMin(r.primary, r.secondary);
  const int32_t high = MenuNumberMax(r.primary, r.secondary);
  if (Pressed(kLeft, 1) && r.number > low) {
    r.number = r.number - 1;
    tasks::PlayCursorSound();
  }
  if (Pressed(kRight, 1) && r.number < high) {
    r.number = r.number + 1;
    tasks::PlayCursorSound();
  }
  if (tasks::FindConfirmPress() != tasks::kNoSource) {
    r.state = kMenuResultShowing;
    tasks::PlayConfirmSound();
  } else if (tasks::FindCancelPress() != tasks::kNoSource) {
    r.state = kMenuResultChoosing;
    tasks::PlayCancelSound();
  }
}

uint32_t IsMenuEntryLocked(MenuResultPtr record, int32_t primary, int32_t secondary) {
  return services::IsUnlockItemLocked(record.address() + offsetof(MenuResultRecord, progress), primary, secondary);
}

}  // namespace korvend::ui
