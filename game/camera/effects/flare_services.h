#pragma once
// The effect spawn services the effect manager runs: the burst resources and
// the flare table at its start, the flares' step and draw each frame, and
// their release at its exit.
//
// Built only as far as the effect manager needs: the flares and emitter
// slots do not exist yet, so every service does nothing.

namespace korvend::camera {

void RegisterBurstResources();
void InitFlareTable();
void AllocEmitterSlotTable();
void UpdateFlares();
void DrawFlares();
void ClearFlareTable();
void FreeEmitterSlotTable();

}  // namespace korvend::camera
