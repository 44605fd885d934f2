#pragma once
// The front end's side of the game options: the reset of a new record, the
// unlimited-uses test of option byte 0 and the progress counters that unlock
// items while the main game is played.
//
// Built only as far as the settings, the play statistics and the game
// sequence need: items are unlocked by their bits alone; there is no unlock
// notice yet.

#include "game/settings/settings_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::ui {

// Byte 14 keeps its value; every other byte of the record becomes 0.
void InitGameOptions(GuestPtr<settings::GameOptions> options);
// 1 when option byte 0 is 4 (unlimited uses); asks no mode.
uint32_t OptionByteZeroEqualsFour();
// The uses per play run that option byte 0 selects: 3, 5, 7 or 9 for 0..3,
// 3 for any other value.
int32_t GetOptionByteZeroCount();
// While the main game is played: counter +52 goes up by one; items 16, 17
// and 18 unlock at 50, 100 and 200.
void UpdateOptionCounter52();
// While the main game is played and `amount` is at least 2: counter +64 goes
// up by it; items 32 and 33 unlock at 1,000 and 3,000.
void AddOptionCounter64(uint32_t amount);

// Item 0..34, only while the main game is played: sets its unlock bit once
// and stores the record; any other item does nothing.
void UnlockGameItem(uint32_t item);
// Outside the main game: the game-end counter (+32) goes up by one. Its
// unlock thresholds are not known yet, so it unlocks nothing.
void CountGameEndAndUnlock();
// Outside the main game, items 7, 8 and 9 unlock by progress counters whose
// thresholds are not known yet: nothing unlocks.
void ApplyUnlockProgress();

}  // namespace korvend::ui
