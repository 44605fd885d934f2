#pragma once
// Task 16, the stage director, as far as the playback mode needs it: the
// mode starts it with a stage number, ends it early when a player joins, and
// waits for it to end.
//
// Built only as far as that: no stage is staged yet, so the director stands
// for a fixed number of frames (or the wind-down it is given) and then ends
// itself.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kStageDirectorTaskId = 16;
inline constexpr int32_t kStageDirectorGroup = 6;
// How long a stage stands without a wind-down: ten seconds of frames.
inline constexpr int32_t kStageDirectorStandInFrames = 600;

struct StageDirectorWork {
  be_i32 frames_left;  // the stand-in's own lifetime
  uint8_t pad_4[4];
  be_i32 stage;
  uint8_t pad_12[18];
  uint8_t winding_down;  // set by EndStageDirector
  uint8_t pad_31;
  be_i32 wind_down_count;   // frames wound down so far
  be_i32 wind_down_frames;  // the task ends once the count reaches it
};
KORVEND_RECORD_SIZE(StageDirectorWork, 40);
KORVEND_FIELD_AT(StageDirectorWork, stage, 8);
KORVEND_FIELD_AT(StageDirectorWork, winding_down, 30);
KORVEND_FIELD_AT(StageDirectorWork, wind_down_count, 32);
KORVEND_FIELD_AT(StageDirectorWork, wind_down_frames, 36);

// Finds task 16, creating it as a child of the current task when absent,
// and stores the stage number.
void StartStageDirector(int32_t stage);
// Winds the running director down over `frames` frames; nothing without it.
void EndStageDirector(int32_t frames);

void StageDirectorUpdate(GuestPtr<StageDirectorWork> work);

}  // namespace korvend::play
