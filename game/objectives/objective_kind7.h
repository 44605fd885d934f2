#pragma once
// Objective kind 7, stay unmarked: cleared when the stage event B arrives
// while the player carries no mark (top grade within a time), failed by a
// mark; a failure starts the warning sound, which is faded out after the
// stage event B. A player who failed it here before is marked again at once.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kKind7StatusBit = 0x4000;
inline constexpr int32_t kKind7Key = 0x70000;
inline constexpr uint32_t kStatusPeerMarked = 0x40;
inline constexpr uint32_t kCueMarkWarning = 0x100A7;
// Kind 7's phases after 50: waiting for the stage event B, then the fade.
inline constexpr int32_t kPhaseWarningHeld = 51;
inline constexpr int32_t kPhaseWarningFading = 52;

struct Kind7ObjectiveData {
  be_u32 warningSound;  // 0 none
  be_f32 fadeLevel;
  uint8_t marked;
  uint8_t pad_9[3];
};
KORVEND_RECORD_SIZE(Kind7ObjectiveData, 12);
KORVEND_FIELD_AT(Kind7ObjectiveData, marked, 8);

uint32_t InstallObjectiveKind7(int32_t index);
// Without a block from the game heap the objective ends in its first pass
// with no result (logged).
void InitObjectiveKind7(uint32_t slot);
void UpdateObjectiveKind7(uint32_t slot);
// Clears markerAlt and releases the warning sound.
void ExitObjectiveKind7(uint32_t slot);

}  // namespace korvend::objectives
