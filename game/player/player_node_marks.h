#pragma once
// The player's marks on the node that task 7 tracks: mark A after a long
// lever hold or a gauge emptied by the end of special mode, B and C with
// the throttle at its negative end, by the node's kind and the roll.

#include "game/player/player_records.h"

namespace korvend::player {

// The last step of the motion update.
void UpdatePlayerLate(RecordPtr record);

}  // namespace korvend::player
