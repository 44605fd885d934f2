#pragma once
// The stage screen's service that the stage events start after a result
// screen and stop when task 46 ends.
//
// Built only as far as the stop needs: the service does not exist yet, so
// nothing runs to stop; the stops are counted.

#include <cstdint>

namespace korvend::ui {

void StopStageScreenService();
uint32_t StageScreenServiceStopCount();
void ClearStageScreenServiceStopCount();

}  // namespace korvend::ui
