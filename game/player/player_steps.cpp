#include "game/player/player_steps.h"

namespace korvend::player {

void UpdatePlayerControlFlags(RecordPtr /*record*/) {}
void UpdatePlayerStageBlend(RecordPtr /*record*/) {}
void ReadPlayerAxes(RecordPtr /*record*/) {}
void UpdatePlayerSpecialMode(RecordPtr /*record*/) {}
void UpdatePlayerSpecialModeOther(RecordPtr /*record*/) {}
void UpdatePlayerMotion(RecordPtr /*record*/) {}
void UpdatePlayerReticle(RecordPtr /*record*/) {}
void UpdatePlayerHits(RecordPtr /*record*/) {}
void UpdatePlayerTimers(RecordPtr /*record*/) {}
void UpdatePlayerSounds(RecordPtr /*record*/) {}
void UpdatePlayerDistance(RecordPtr /*record*/) {}
void UpdatePlayerSceneSlots(RecordPtr /*record*/) {}
void UpdateEmblemSlot(RecordPtr /*record*/) {}
void UpdatePlayerScreenMarker(RecordPtr /*record*/) {}
void UpdatePlayerMarkerCompanion(RecordPtr /*record*/) {}
void PushPlayerOverlayValues(RecordPtr /*record*/) {}
void ResetPlayerForStage(RecordPtr /*record*/) {}
void StopPlayerSounds(RecordPtr /*record*/) {}
void DrawPlayerRecord(RecordPtr /*record*/) {}
void DrawPlayerBoostSprite(RecordPtr /*record*/) {}
void UpdateContinueCountdown(RecordPtr /*record*/) {}
void AddPlayerGauge(float /*amount*/) {}

}  // namespace korvend::player
