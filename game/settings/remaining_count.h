#pragma once
// The uses left in a play run, as option byte 0 configures them: 3, 5, 7 or
// 9 per run, or unlimited (byte 0 = 4).

#include <cstdint>

namespace korvend::settings {

constexpr uint32_t kRemainingReset = 0;
constexpr uint32_t kRemainingUse = 1;

// Operation 0 starts a run's count, 1 uses one (0 when none is left); any
// other operation gives 0. Always 1 while the uses are unlimited, which
// leaves the count alone. The first argument is not read.
uint32_t ConsumeRemainingCount(uint32_t unused, uint32_t operation);
// 2 when ConsumeRemainingCount would succeed, else 0; changes nothing.
uint32_t QueryRemainingCount(uint32_t unused, uint32_t operation);
uint32_t IsQueryResultTwo(uint32_t unused, uint32_t operation);
uint32_t TestOptionByteZeroIsFour();
// The uses left while a run is played (mode 7, game step 10), else the
// configured number.
int32_t GetRemainingCount();

}  // namespace korvend::settings
