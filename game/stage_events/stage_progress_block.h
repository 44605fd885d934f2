#pragma once
// The stage's progress block as other subsystems read and mark it, and the
// restart at the level the menu picked. Each acts on the one status record,
// whether or not task 46 runs.

#include <cstdint>

namespace korvend::stage_events {

// Marks of a progress entry beyond visited and finished.
inline constexpr uint8_t kProgressRecorded = 0x10;
inline constexpr uint8_t kProgressResult = 0x20;
inline constexpr uint8_t kProgressResultPositive = 0x40;
inline constexpr uint8_t kProgressCleared = 0x80;

// Copies the 66-byte block into the guest buffer at `out` (nothing for 0)
// and answers the block's completed byte, sign-extended.
int32_t GetStageEventBlock(uint32_t out);
// Marks the current level recorded (under game flag 22 the level before it
// when that one was recorded but not cleared) and counts the stage play.
int32_t RecordStageEventLevel();
// Marks the recorded level (the current one before any record) cleared and
// answers it.
int32_t MarkStageEventLevelCleared();
// Marks the recorded level's objective result, positive for a result above 0.
void MarkStageEventResult(int32_t result);
// Restarts play at the level the menu picked: the marks back to reached,
// the picked row and choice, transition step 5 and the play tasks restarted.
void RestartStageEventLevel();

}  // namespace korvend::stage_events
