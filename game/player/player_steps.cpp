#include "game/player/player_steps.h"

namespace korvend::player {

void UpdatePlayerSpecialMode(RecordPtr /*record*/) {}
void UpdatePlayerSpecialModeOther(RecordPtr /*record*/) {}
void UpdatePlayerReticle(RecordPtr /*record*/) {}
void UpdatePlayerTimers(RecordPtr /*record*/) {}
void UpdatePlayerSounds(RecordPtr /*record*/) {}
void UpdatePlayerSceneSlots(RecordPtr /*record*/) {}
void UpdateEmblemSlot(RecordPtr /*record*/) {}
void UpdatePlayerScreenMarker(RecordPtr /*record*/) {}
void UpdatePlayerMarkerCompanion(RecordPtr /*record*/) {}
void PushPlayerOverlayValues(RecordPtr /*record*/) {}
void UpdatePlayerKnockdown(RecordPtr /*record*/) {}
void UpdatePlayerWaitState(RecordPtr /*record*/) {}
void UpdatePlayerDirectionalClip(RecordPtr /*record*/) {}
void UpdatePlayerLate(RecordPtr /*record*/) {}
void CreatePlayerMainObject(RecordPtr /*record*/) {}
void StopPlayerSounds(RecordPtr /*record*/) {}
void DrawPlayerBoostSprite(RecordPtr /*record*/) {}
void DrawPlayerReticle(RecordPtr /*record*/) {}
void DrawPlayerEdgeWarning(RecordPtr /*record*/) {}
void DrawPlayerHud(RecordPtr /*record*/) {}
void UpdateContinueCountdown(RecordPtr /*record*/) {}
void AddPlayerGauge(float /*amount*/) {}

}  // namespace korvend::player
