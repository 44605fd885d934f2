/*
 * Keeps one process-wide flag that start sets, stop clears and the query returns as 1 or 0.
 */
#include "game/core/controller_service.h"

namespace korvend::core {
namespace {

bool gControllerServiceRunning = false;

}  // namespace

void StartControllerService() { gControllerServiceRunning = true; }

void StopControllerService() { gControllerServiceRunning = false; }

uint32_t IsControllerServiceRunning() { return gControllerServiceRunning ? 1u : 0u; }

}  // namespace korvend::core
