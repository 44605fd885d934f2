/*
 * Gives seven of the effect manager's hooks empty bodies, so calling them changes no state.
 */
#include "game/camera/effects/flare_services.h"

namespace korvend::camera {

void RegisterBurstResources() {}
void InitFlareTable() {}
void AllocEmitterSlotTable() {}
void UpdateFlares() {}
void DrawFlares() {}
void ClearFlareTable() {}
void FreeEmitterSlotTable() {}

}  // namespace korvend::camera
