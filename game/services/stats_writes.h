#pragma once
// Writes of a stage's result to the online statistics, and the poll of the
// online operation that carries them.
//
// Built only as far as the game overlay and the ranking screen need: there
// is no online layer, so a write is recorded and the next poll reports the
// operation done with result byte 0 (nothing was written). Tests can hold
// the operation busy or give another result byte.

#include <cstdint>
#include <vector>

namespace korvend::services {

struct StatsWrite {
  uint32_t words[6];
};

// Queues a write of six words (a stage's result: value 3, value 6, value 1,
// the operation kind and two zero words).
void RequestStatsWrite(uint32_t a, uint32_t b, uint32_t c, uint32_t kind, uint32_t e, uint32_t f);
// 1 when the operation is done, its result byte stored at `result` (a guest
// byte; 0 stores nothing); 0 while it runs.
uint32_t GetOnlineOperationResult(uint32_t result);

// For tests: the writes made, a busy hold, the result byte, and a reset.
const std::vector<StatsWrite>& StatsWrites();
void SetOnlineOperationBusy(bool busy);
void SetOnlineOperationResultByte(uint8_t value);
void ResetStatsWrites();

}  // namespace korvend::services
