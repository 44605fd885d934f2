#pragma once
// The display slots that show the lever, the special gauge and the energy:
// the dial (slot 1), the alert that also sets the gauge's height (4), the
// gauge frame (5) and fill (6), the energy bar (8) and the low-energy
// warning (10).

#include "game/player/player_records.h"

namespace korvend::player {

void UpdateDialSlot(RecordPtr record);
void UpdateAlertSlot(RecordPtr record);
void UpdateGaugeFrameSlot(RecordPtr record);
void UpdateGaugeFillSlot(RecordPtr record);
void UpdateMeterBarSlot(RecordPtr record);
void UpdateMeterWarningSlot(RecordPtr record);

// The dial's needle time for a lever value in a motion state.
float DialValue(float lever, int32_t state);

}  // namespace korvend::player
