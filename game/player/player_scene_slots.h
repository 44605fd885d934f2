#pragma once
// The main player's display slots: the shown meter eased toward its target,
// then slots 0..12 each followed by its animation step; and the emblem of a
// roster record (slot 13).

#include "game/player/player_records.h"

namespace korvend::player {

void UpdatePlayerSceneSlots(RecordPtr record);
void UpdateEmblemSlot(RecordPtr record);

// The slot routines of UpdatePlayerSceneSlots' table.
void UpdateResidentSlot0(RecordPtr record);
void UpdateResidentSlot9(RecordPtr record);  // the same machine with its own model and animations
void UpdatePopupSlot2(RecordPtr record);
void UpdatePopupSlot3(RecordPtr record);
void UpdatePopupSlot7(RecordPtr record);
void UpdateBadgeSlot(RecordPtr record);
void UpdateFrontEndMarkerSlot(RecordPtr record);

}  // namespace korvend::player
