#pragma once
// Objective kind 2, beat the target node: cleared once the node manager's
// player count is non-zero (top grade within a time), failed when the
// target node's progress reaches the limit first; on the way a near-limit
// warning and, once, a remark when the player leads the target.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kKind2StatusBit = 0x200;
inline constexpr int32_t kUnlockedByKind2 = 15;

struct Kind2ObjectiveData {
  be_i32 targetId;
  be_i32 targetFound;  // 0 or 1
  uint8_t nearCuePlayed;
  uint8_t leadCuePlayed;
  uint8_t pad_10[2];
  be_i32 goalCount;
};
KORVEND_RECORD_SIZE(Kind2ObjectiveData, 16);
KORVEND_FIELD_AT(Kind2ObjectiveData, goalCount, 12);

uint32_t InstallObjectiveKind2(int32_t index);
// Without a block from the game heap the objective goes to phase -1 and
// ends in its first pass with no result.
void InitObjectiveKind2(uint32_t slot);
void UpdateObjectiveKind2(uint32_t slot);

}  // namespace korvend::objectives
