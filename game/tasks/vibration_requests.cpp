/*
 * Stores vibration requests in the controller table. PostPadRequest resolves an input source to
 * its controller index, and SetPadVibration then checks that index and the pending priority before
 * it writes.
 */
#include "game/tasks/vibration_requests.h"

#include "game/controllers/controller_polling.h"
#include "game/controllers/controller_state.h"
#include "game/controllers/image_constants_controller.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/input_map.h"

namespace korvend::tasks {
namespace {

// Negative and NaN levels are off; none goes above the maximum.
float ClampLevel(float level) {
  // Written as >= so that a NaN, which fails every ordered comparison, takes the off branch.
  float clamped = level >= 0.0f ? level : core::kVibrationOffLevel->get();
  float max = kVibrationMaxLevel->get();
  return clamped < max ? clamped : max;
}

}  // namespace

void PostPadRequest(int32_t source, float level, int32_t frames, int32_t priority, int32_t force) {
  const InputSource* record = SourceAt(source);
  if (!record) return;
  // Force overrides only the source's option; the priority test in SetPadVibration still applies.
  if (force == 0 && record->vibration_allowed == 0) return;
  SetPadVibration(GuestPtrTo(&gInputMap->controllers), record->controller, level, frames, priority);
}

void SetPadVibration(GuestPtr<core::ControllerTable> table, int32_t pad, float level, int32_t frames,
                     int32_t priority) {
  if (pad < 0 || pad >= core::kControllerCount) return;
  core::ControllerState& controller = table->controllers[pad];
  // Equal priority replaces: over a pending 5, a 4 is dropped while another 5 overwrites level,
  // frames and priority.
  if (priority < controller.vibration_priority) return;
  controller.vibration_level = ClampLevel(level);
  controller.vibration_frames = frames;
  controller.vibration_priority = priority;
}

void CancelPadRequest(int32_t source) {
  if (core::ControllerState* controller = SourceController(source)) core::ResetVibration(*controller);
}

}  // namespace korvend::tasks
