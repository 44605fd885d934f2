#include "game/player/player_steps.h"

namespace korvend::player {

void UpdatePlayerTimers(RecordPtr /*record*/) {}
void UpdateDialSlot(RecordPtr /*record*/) {}
void UpdateAlertSlot(RecordPtr /*record*/) {}
void UpdateGaugeFrameSlot(RecordPtr /*record*/) {}
void UpdateGaugeFillSlot(RecordPtr /*record*/) {}
void UpdateMeterBarSlot(RecordPtr /*record*/) {}
void UpdateResidentSlot9(RecordPtr /*record*/) {}
void UpdateMeterWarningSlot(RecordPtr /*record*/) {}
void UpdatePlayerScreenMarker(RecordPtr /*record*/) {}
void UpdatePlayerMarkerCompanion(RecordPtr /*record*/) {}
void UpdatePlayerKnockdown(RecordPtr /*record*/) {}
void UpdatePlayerWaitState(RecordPtr /*record*/) {}
void UpdatePlayerDirectionalClip(RecordPtr /*record*/) {}
void DrawPlayerEdgeWarning(RecordPtr /*record*/) {}
void UpdateContinueCountdown(RecordPtr /*record*/) {}

}  // namespace korvend::player
