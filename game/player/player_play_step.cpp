#include "game/player/player_play_step.h"

namespace korvend::player {

void PlayerPlayStepRoutine(RecordPtr /*record*/) {}

}  // namespace korvend::player
