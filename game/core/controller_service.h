#pragma once
// The controller unit's service, running while a stage is played.
//
// Built only as far as the play step needs: the controller unit's service
// object does not exist yet, so starting and stopping only keep whether it
// would run.

#include <cstdint>

namespace korvend::core {

void StartControllerService();
void StopControllerService();
uint32_t IsControllerServiceRunning();

}  // namespace korvend::core
