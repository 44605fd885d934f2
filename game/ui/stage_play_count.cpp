/*
 * Keeps a process-wide tally that starts at 0 and lasts until cleared.
 */
#include "game/ui/stage_play_count.h"

namespace korvend::ui {
namespace {
uint32_t gCounted = 0;
}  // namespace

void CountStagePlay() { ++gCounted; }
uint32_t StagePlaysCounted() { return gCounted; }
void ClearStagePlaysCounted() { gCounted = 0; }

}  // namespace korvend::ui
