#pragma once
// The task that ends a game step by reporting it done: the variant display,
// task 50 (step 15).
//
// Built only as far as the game sequence needs: the scene it shows does not
// exist yet, so the task waits a number of frames and then reports its step
// once (SignalStepDone), living on until its parent kills it. Tests set the
// wait; a negative wait never reports.

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kVariantDisplayTaskId = 50;

inline constexpr int32_t kVariantDisplayStep = 15;

// Two seconds of frames, as long as the stand-in screens elsewhere last.
inline constexpr int32_t kStepSignalStandInFrames = 120;

struct StepSignalDelays {
  int32_t variant_display = kStepSignalStandInFrames;
};
StepSignalDelays& GetStepSignalDelays();

// Variant 0..3; any other value creates nothing (result 0); 1 when the task
// was made, 0 (logged) when the pool refused it.
uint32_t CreateVariantDisplayTask(int32_t variant);

// The task's update handler.
void StepSignalTaskUpdate(uint32_t work);

}  // namespace korvend::figures
