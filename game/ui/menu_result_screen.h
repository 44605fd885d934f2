#pragma once
// The menu-result record: what the player picks on the entry selection
// before a stage (an entry, its variant and a number), its reset from the
// save's progress words, the accessors the stage load and the score board
// read, and the two input steps the entry selection screen runs on it.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

// States of the record: choosing the entry, choosing the number, cancelled,
// confirmed.
inline constexpr int32_t kMenuResultChoosing = 0;
inline constexpr int32_t kMenuResultNumber = 1;
inline constexpr int32_t kMenuResultChosen = 2;   // cancelled
inline constexpr int32_t kMenuResultShowing = 4;  // confirmed
// The game step that follows a cancelled selection.
inline constexpr int32_t kMenuResultGameStep = 5;
inline constexpr uint32_t kMenuResultTask47Key = 4;

struct MenuResultRecord {
  be_i32 state;
  be_i32 primary;    // the entry, 0..14
  be_i32 secondary;  // its variant, 0 or 1
  be_i32 number;     // the level-2 choice
  be_u32 progress[2];  // unlock bits of the first and the second variants
};
KORVEND_RECORD_SIZE(MenuResultRecord, 24);
KORVEND_FIELD_AT(MenuResultRecord, state, 0);
KORVEND_FIELD_AT(MenuResultRecord, primary, 4);
KORVEND_FIELD_AT(MenuResultRecord, secondary, 8);
KORVEND_FIELD_AT(MenuResultRecord, number, 12);
KORVEND_FIELD_AT(MenuResultRecord, progress, 16);

using MenuResultPtr = GuestPtr<MenuResultRecord>;

extern GuestGlobal<MenuResultRecord> gMenuResult;  // 0x825B9494

// Confirmed: 1 while the selection screen is busy; any other state: 1.
uint32_t MenuResultScreenBusy();
// A cancelled selection whose screen is done ends the calling task and
// moves the game to step 5.
void HandleMenuResultTwo();
// State, entry, variant and number cleared; the progress words from the
// settings' record C.
void ResetMenuResult();
int32_t GetMenuResultPrimary();
int32_t GetMenuResultSecondary();
int32_t GetMenuResultNumber();

// The highest number of an entry's variant: the split value minus 1 for the
// first variant of a split entry, else the smaller of the entry and 6.
int32_t MenuNumberMax(int32_t primary, int32_t secondary);
// The lowest number: the split value for the second variant of a split
// entry, else 0.
int32_t MenuNumberMin(int32_t primary, int32_t secondary);
// After the entry changed: a positive variant goes back to 0 unless the
// entry has a plain second variant.
void MenuClampSecondary(MenuResultPtr record);
// The level-1 step (state 0): left/right the entry, up/down the variant,
// confirm (refused with the cancel sound on a locked entry), cancel.
void MenuEntryInput(MenuResultPtr record);
// The level-2 step (state 1): left/right the number, confirm, cancel back
// to level 1.
void MenuNumberInput(MenuResultPtr record);
// The lock test on the record's own progress words.
uint32_t IsMenuEntryLocked(MenuResultPtr record, int32_t primary, int32_t secondary);

}  // namespace korvend::ui
