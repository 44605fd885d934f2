#pragma once
// The users' input settings: the preset, four input values and the ten
// mapping words of a settings block, merged from the options screen and
// handed to the input sources.

#include "game/settings/settings_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::settings {

// Block B's input record for user 1 while a second user owns B, else A's.
GuestPtr<UserInputRecord> GetUserSettingsRecord(int32_t user);
// Merges `src` into the user's block (users 0 and 1; others and a null
// record change nothing) and applies the block's input settings in every
// case. 1 when any field changed.
uint32_t UpdateUserInputSettings(int32_t user, GuestPtr<UserInputRecord> src);

}  // namespace korvend::settings
