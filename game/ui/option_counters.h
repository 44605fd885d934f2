#pragma once
// The front end's side of the game options: the reset of a new record and
// the two readers of option byte 0. The unlock counters are in
// unlock_items.h.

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

}  // namespace korvend::ui
