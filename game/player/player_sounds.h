#pragma once
// The player's sounds: the engine loop with its pitch, volume and pan, the
// special-mode loop, the lever-end cues, the tracked node's warning loop
// and the low-energy beeps, each kept in a slot of the record and started
// or released as the record changes; and the record's five countdowns.

#include "game/player/player_records.h"

namespace korvend::player {

// The last player routine of a record's update.
void UpdatePlayerSounds(RecordPtr record);
// Releases every slot the record holds (and stops the special-mode cue
// while the mode is on).
void StopPlayerSounds(RecordPtr record);

}  // namespace korvend::player
