#pragma once
// What the result boards' kinds share: the handler install, the start (body
// cleared, player, key, mode, the tally), the countdowns and the end of a
// pass (the ending at its threshold, the end bit at a lifetime of 0).

#include "game/figures/activities/keyed_activity_records.h"

#include <cstdint>

namespace korvend::figures {

// 1, or 0 for a null entry.
uint32_t InstallActivityKind(uint32_t entry, uint32_t init, uint32_t update, uint32_t exit, uint32_t draw);
// The entry's body, cleared and tallied.
uint32_t BeginResultBoard(uint32_t entry);
// Lifetime and delay lowered by one while positive.
void StepResultCountdowns(ActivityBody& body);
// Ending once the lifetime is not above `ending_at` frames; the entry's end
// bit at a lifetime of 0 or less.
void EndResultBoardPass(uint32_t entry, float ending_at);

}  // namespace korvend::figures
