#include "game/player/player_steps.h"

namespace korvend::player {

void UpdatePlayerTimers(RecordPtr /*record*/) {}
void UpdatePlayerKnockdown(RecordPtr /*record*/) {}
void UpdatePlayerWaitState(RecordPtr /*record*/) {}
void UpdatePlayerDirectionalClip(RecordPtr /*record*/) {}
void UpdateContinueCountdown(RecordPtr /*record*/) {}

}  // namespace korvend::player
