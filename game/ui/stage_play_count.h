#pragma once
// The options' count of stages played, raised when a stage's level is
// recorded.
//
// Built only as far as the stage events need: the count's option item is
// not built yet, so the calls are counted here.

#include <cstdint>

namespace korvend::ui {

void CountStagePlay();
uint32_t StagePlaysCounted();
void ClearStagePlaysCounted();

}  // namespace korvend::ui
