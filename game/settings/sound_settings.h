#pragma once
// Block A's sound levels and their application to the sound player.

#include "game/settings/settings_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::settings {

GuestPtr<SoundLevels> GetSoundLevels();
// Copies the four words into A and applies them.
void SetSoundSettings(GuestPtr<SoundLevels> src);
// 1 while the system flag A is set and A's first sound word is 0.
uint32_t IsFirstSoundWordClear();
// Levels A, B and C in that order; while the system plays the user's own
// soundtrack, level B is the fixed soundtrack level instead of A's.
void ApplySoundSettings();

}  // namespace korvend::settings
