/*
 * Collects the task code's functions and globals into two fixed tables and hands each table out as
 * a read-only span. The function table gives some entries an explicit guest address and names the
 * others alone; the global table mixes mutable state with title-image constants. Both tables are
 * built inside their accessor and live until the program ends, so a caller may keep the span it
 * gets. Neither accessor registers anything itself.
 */
#include "game/tasks/guest_lists.h"

#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/image_constants_pad.h"
#include "game/tasks/image_constants_showcase.h"
#include "game/tasks/image_constants_startup.h"
#include "game/tasks/image_constants_tasks.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/pad_input_demo.h"
#include "game/tasks/showcase_task.h"
#include "game/tasks/startup_load_task.h"
#include "game/tasks/task_manager.h"

namespace korvend::tasks {

std::span<const GuestFunctionDef> TaskGuestFunctions() {
  // The array has to be static, because the returned span only points at it; an automatic array
  // would be gone once the function returns.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821E1100, NullTaskHandler),
      GUEST_FUNCTION(InitGameClock),
      GUEST_FUNCTION(UpdateGameClock),
      GUEST_FUNCTION(OnDemoLoaded),
      GUEST_FUNCTION(StartupLoadTaskInit),
      GUEST_FUNCTION(StartupLoadTaskUpdate),
      GUEST_FUNCTION(StartupLoadTaskExit),
      GUEST_FUNCTION(StartupLoadTaskDraw),
      GUEST_FUNCTION_AT(0x82236838, ReleaseStartupLoads),
      GUEST_FUNCTION(ShowcaseInit),
      GUEST_FUNCTION(ShowcaseUpdate),
      GUEST_FUNCTION(ShowcaseExit),
      GUEST_FUNCTION(ShowcaseDraw),
      GUEST_FUNCTION_AT(0x8223B190, StartShowcase),
  };
  // The span takes its length from the array type, so adding a row needs no separate count.
  return functions;
}

std::span<GuestGlobalBase* const> TaskGuestGlobals() {
  // The const after the star fixes the pointers, not the objects, so a caller can still change a
  // global through its entry. kAxisFactorB and kDemoAxisBias have no row of their own: both are
  // references to kVibrationMaxLevel, and listing them would enter that one object again.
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
      &kStartupHoldTime,
      &kStartupSkipWindow,
      &kStartupCueTime,
      &kStartupCueTimeOtherRegions,
      &kStartupSceneLayer,
      &kStartupSceneNode,
      &kStartupAnimationFirst,
      &kStartupAnimationFirstAlt,
      &kStartupAnimationSecond,
      &kStartupLocatorA,
      &kStartupLocatorB,
      &kStartupBackdropLayer,
      &kStartupTextLayer,
      &kStartupAlphaScale,
      &kStartupRoundingOffset,
      &kStartupMessageFormat,
      &kShowcaseModelIds,
      &kShowcaseNodeName,
      &kShowcaseIntroFirst,
      &kShowcaseIntroSecond,
      &kShowcaseLoopFirst,
      &kShowcaseLoopSecond,
      &kShowcaseEffectBounds,
      &kShowcaseTallyTime,
      &kShowcaseWindowStart,
      &kShowcaseWindowEnd,
      &kShowcaseFirstGroupEnd,
      &kShowcaseSecondGroupStart,
      &kShowcaseRamps,
      &kShowcaseSpriteScale,
      &kShowcaseSecondFactor,
      &kShowcaseSpriteDepth,
      &kShowcaseSpinRate,
      &kShowcaseEffectConstant,
      &kShowcaseDescriptorWord,
  };
  return globals;
}

}  // namespace korvend::tasks
