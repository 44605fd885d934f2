/*
 * Counts stop calls in one process-wide number, which callers can read and clear.
 */
#include "game/ui/stage_screen_service.h"

namespace korvend::ui {
namespace {
uint32_t gStopCount = 0;
}  // namespace

void StopStageScreenService() { ++gStopCount; }

uint32_t StageScreenServiceStopCount() { return gStopCount; }
void ClearStageScreenServiceStopCount() { gStopCount = 0; }

}  // namespace korvend::ui
