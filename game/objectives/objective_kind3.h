#pragma once
// Objective kinds 3 and 5, settle the target node: one objective in two
// variants that runs only after more than three cleared earlier stage
// entries (or when objectives are forced on). It marks the first objective
// node and is decided when that node is gone: cleared when the node
// manager's player count is non-zero by then (top grade within a time),
// failed when it is still 0.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kKind3StatusBit = 0x400;
inline constexpr uint32_t kKind5StatusBit = 0x1000;
// Kind 3 takes 12 bytes for its record, kind 5 16; both clear all of it.
inline constexpr uint32_t kKind3DataSize = 12;
inline constexpr uint32_t kKind5DataSize = 16;
// Cleared entries before the current level an objective needs beyond this.
inline constexpr int32_t kKind3ClearedEntriesNeeded = 3;

struct Kind3ObjectiveData {
  be_i32 targetId;
  be_i32 targetFound;  // 0 or 1
  be_i32 goalCount;
};
KORVEND_RECORD_SIZE(Kind3ObjectiveData, 12);

uint32_t InstallObjectiveKind3(int32_t index);
uint32_t InstallObjectiveKind5(int32_t index);
// The entry test; without a block from the game heap the objective goes to
// phase -1 and ends in its first pass with no result.
void InitObjectiveKind3(uint32_t slot);
void InitObjectiveKind5(uint32_t slot);
void UpdateObjectiveKind3(uint32_t slot);
void UpdateObjectiveKind5(uint32_t slot);

}  // namespace korvend::objectives
