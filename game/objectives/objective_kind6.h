#pragma once
// Objective kind 6, reach a shared count: totals the rises of the node
// manager's flagged-destroyed count and of the peer's count, marks the
// target nodes while it runs, cues two levels of the total and grades it at
// the stage event B (below the required number fails, 13 or more is the
// top grade). The count display shows the total at the marker.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kKind6StatusBit = 0x2000;
inline constexpr int32_t kKind6Required = 10;
inline constexpr int32_t kKind6RequiredFlag23 = 12;
inline constexpr int32_t kKind6TopGradeTotal = 13;
// The low cue plays once for a total from 3 below 8, the high one from 8.
inline constexpr int32_t kKind6LowCueFrom = 3;
inline constexpr int32_t kKind6HighCueFrom = 8;
inline constexpr int32_t kKind6MarkedNodes = 13;
inline constexpr int32_t kKind6UnmarkedWord = 8;

struct Kind6ObjectiveData {
  be_i32 total;
  std::array<be_i32, kKind6MarkedNodes> nodeIds;
  be_i32 nodeCount;
  be_i32 required;
  uint8_t lowCuePlayed;
  uint8_t highCuePlayed;
  uint8_t pad_66[2];
  be_f32 pulse;
  be_i32 lastCounter;
  be_i32 lastPeerCount;
  be_i32 accumulated;
};
KORVEND_RECORD_SIZE(Kind6ObjectiveData, 84);
KORVEND_FIELD_AT(Kind6ObjectiveData, required, 60);
KORVEND_FIELD_AT(Kind6ObjectiveData, pulse, 68);

uint32_t InstallObjectiveKind6(int32_t index);
// Without a block from the game heap the objective ends in its first pass
// with no result (logged).
void InitObjectiveKind6(uint32_t slot);
void UpdateObjectiveKind6(uint32_t slot);
void DrawObjectiveKind6(uint32_t slot);

}  // namespace korvend::objectives
