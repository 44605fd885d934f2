#pragma once
// A player routine registered for game step 8. What it does there is not
// known and nothing built calls it, so it does nothing.

#include "game/player/player_records.h"

namespace korvend::player {

void PlayerPlayStepRoutine(RecordPtr record);

}  // namespace korvend::player
