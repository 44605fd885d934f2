#pragma once
// What the effect manager's task runs of the effect families: at its start
// the burst table zeroed with the kinds' resources registered, the flare
// table enabled and the emitter slots taken; each frame the flares' update
// and draw; at its exit the flares cleared and the emitter slots freed. The
// game sequence takes and returns the burst table around the stages.

namespace korvend::camera {

// burst_records.cpp
void AllocBurstRecordTable();
void FreeBurstRecordTable();
void RegisterBurstResources();
// flares.cpp, flare_draw.cpp
void InitFlareTable();
void UpdateFlares();
void DrawFlares();
void ClearFlareTable();
// emitter_slots.cpp
void AllocEmitterSlotTable();
void FreeEmitterSlotTable();

}  // namespace korvend::camera
