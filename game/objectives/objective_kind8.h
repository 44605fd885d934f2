#pragma once
// Objective kind 8, counted nodes: totals the rises of the node manager's
// counter B and of the peer's count from the slot's first pass, marks the
// eligible nodes while it runs and grades the total when the stage event
// closing the objective arrives (below the required number fails; the
// top-grade number with counter A still 0 gives the top grade).

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kKind8StatusBit = 0x8000;
inline constexpr uint32_t kKind8StageEntryTaken = 0x80000000u;
inline constexpr uint32_t kKind8HalfwayPlayed = 0x1;
inline constexpr uint32_t kKind8WarningPlayed = 0x2;
inline constexpr int32_t kKind8Required = 8;
inline constexpr int32_t kKind8RequiredFlag23 = 10;
inline constexpr int32_t kKind8TopGradeCount = 11;
// Counter A above this plays the warning.
inline constexpr int32_t kKind8WarningCounterA = 2;
// At most this many nodes are marked per pass; nodes of this word are not.
inline constexpr int32_t kKind8MarkedNodes = 10;
inline constexpr int32_t kKind8UnmarkedWord = 8;
inline constexpr int32_t kKind8UnmarkedClass = 2;
inline constexpr uint32_t kCueCountRise = 0x100F3;

struct Kind8ObjectiveData {
  be_u32 flags;  // kKind8StageEntryTaken
  be_f32 pulse;
  be_i32 total;
  be_i32 counterA;
  be_i32 required;
  be_i32 topGradeCount;
  be_u32 hintBits;
  be_i32 accumulated;
  be_i32 lastCounter;
  be_i32 lastPeerCount;
  uint8_t pad_40[8];
};
KORVEND_RECORD_SIZE(Kind8ObjectiveData, 48);
KORVEND_FIELD_AT(Kind8ObjectiveData, lastPeerCount, 36);

uint32_t InstallObjectiveKind8(int32_t index);
// Without a block from the game heap the objective ends in its first pass
// with no result (logged).
void InitObjectiveKind8(uint32_t slot);
void UpdateObjectiveKind8(uint32_t slot);
void DrawObjectiveKind8(uint32_t slot);

}  // namespace korvend::objectives
