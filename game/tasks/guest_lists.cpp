#include "game/tasks/guest_lists.h"

#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/image_constants_pad.h"
#include "game/tasks/image_constants_tasks.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/pad_input_demo.h"
#include "game/tasks/task_manager.h"

namespace korvend::tasks {

std::span<const GuestFunctionDef> TaskGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(NullTaskHandler),
      GUEST_FUNCTION(InitGameClock),
      GUEST_FUNCTION(UpdateGameClock),
      GUEST_FUNCTION(OnDemoLoaded),
  };
  return functions;
}

std::span<GuestGlobalBase* const> TaskGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gInputMap,
      &kInputPresetTable,
      &kStickScale,
      &kAxisFactorA,
      &kVibrationMaxLevel,
      &kAxisDeadZone,
      &kTriggerAxisScale,
      &kTriggerDeadZone,
      &kTriggerHighThreshold,
      &kTriggerLowThreshold,
      &gTaskManager,
      &kTaskWorkAreaOwnerTag,
      &kTaskTimeResetValue,
      &gFrameTimer,
      &kFrameStepFactor,
      &kFrameRateFactor,
      &kInitialStepRatio,
      &kMeasuredRateNumerator,
      &kMicrosecondScale,
      &gGameClock,
      &kDefaultGameClockRate,
      &gPadInputModule,
      &kRepeatFirstDelay,
      &kRepeatInterval,
      &kRepeatFastCount,
      &kDoubleTapWindow,
      &kDemoQuantScale,
      &kDemoDequantScale,
      &kDemoDequantUnit,
      &kDemoFileNameFormat,
  };
  return globals;
}

}  // namespace korvend::tasks
