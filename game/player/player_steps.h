#pragma once
// The per-record steps of the player tasks that later player routines fill
// in. Each takes a record's guest address; until its routine exists it is a
// registered step that does nothing.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

using RecordPtr = GuestPtr<PlayerRecord>;

// The control task's record update.
void UpdatePlayerTimers(RecordPtr record);
// The motion step's knock-down, wait and clip steps.
void UpdatePlayerKnockdown(RecordPtr record);
void UpdatePlayerWaitState(RecordPtr record);
void UpdatePlayerDirectionalClip(RecordPtr record);
// Task 6's continue countdown of a local record that is out.
void UpdateContinueCountdown(RecordPtr record);

}  // namespace korvend::player
