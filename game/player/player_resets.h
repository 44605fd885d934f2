#pragma once
// The game sequence's resets of the two records (a new game, the end of a
// game, the end of a stage scene) and the report of a local player's play
// time to the save statistics.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

// A new game: the current record in play, both records' choices and times
// reset; reporting on for the records in play.
void ResetPlayerRecordsForSetup();
// The end of a game: both records out of play; local records report.
void ResetPlayerRecords();
// The stage scene's teardown.
void ResetPlayerStageState();
// Reports the play time since the last report once; stops reporting for a
// record out of play.
void RecordPlayerPlayTime(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
