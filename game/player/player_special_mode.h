#pragma once
// The special gauge and special mode: the gauge's gain with its cue, the
// main player's special mode (the lever-hold shake, the start on button
// code 5 with a full gauge, the drain, the game clock's rate, the end with
// its cues and bonus) and the other record's, which follows the roster.

#include "game/player/player_records.h"

namespace korvend::player {

// Adds `amount` to the current record's gauge, capped at one, with the cue
// of the share that still fitted.
void AddPlayerGauge(float amount);
// The main player's update, first among its player routines.
void UpdatePlayerSpecialMode(RecordPtr record);
// A record without the main-player flag: special mode from the roster.
void UpdatePlayerSpecialModeOther(RecordPtr record);

// The steps both share, in this order: the previous update's special-mode
// bit; the lever-hold countdown (true in the update in which it expires and
// starts the full shake); the shake's decay.
void KeepPreviousSpecialMode(PlayerRecord& r);
bool StepLeverHold(PlayerRecord& r);
void DecayPlayerShake(PlayerRecord& r);

}  // namespace korvend::player
