#include "game/core/app_state.h"
#include "game/core/image_constants_controller.h"
#include "game/core/descriptor_heap.h"
#include "game/core/game_heap_base.h"
#include "game/core/guest_lists.h"
#include "game/core/heap_set.h"
#include "game/core/image_constants_app.h"
#include "game/core/image_constants_text.h"
#include "game/core/image_constants_descriptor_heap.h"
#include "game/core/image_constants_heap.h"
#include "game/core/image_constants_heap_set.h"
#include "game/core/image_constants_service.h"
#include "game/core/inline_heap.h"
#include "game/core/job_workers.h"
#include "game/core/localized_text.h"
#include "game/core/memory_hooks.h"
#include "game/core/service_manager.h"
#include "game/core/small_block_pool.h"
#include "game/core/system_state.h"
#include "game/data/event_bus.h"
#include "game/data/image_constants.h"
#include "game/play/effect_module.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_samples.h"
#include "game/render/gl_frame.h"
#include "game/render/vblank_counter.h"
#include "game/render/graphics_alloc_hooks.h"
#include "game/services/platform_services.h"
#include "game/play/player_module_flags.h"
#include "game/services/system_ui_requests.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/image_constants_pad.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/input_map.h"
#include "game/tasks/image_constants_tasks.h"
#include "game/tasks/task_record.h"

namespace korvend::core {

std::span<GuestGlobalBase* const> CoreGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gAppState,
      &kAppFrameworkClass,
      &kGameAppClass,
      &kStartupClearShade,
      &kStartupClearAlpha,
      &kLaunchImagePath,
      // The neighbours' globals that the application's start-up and shutdown
      // use, until their areas list their own.
      &render::gGlFrameState,
      &play::gEffectModuleReady,
      &services::gGameStarted,
      &gMaxSignedInUsers,
      &gSigninPanes,
      &gActivePadIndex,
      &gHeapSlots,
      &gHeapSetReady,
      &gHeapLocks,
      &gHeapDescriptors,
      &kGpuHeapName,
      &kPhysicalHeapName,
      &kGameHeapName,
      &kPrimeOwnerTag,
      &kXMemAllocOwnerTag,
      &kGameOwnerTag,
      &kGraphicsOwnerTag,
      &kFreeBlockTag,
      &kSentinelTag,
      &kMemoryClassNames,
      &kHeapBlockLineFormat,
      &kInlineHeapDumpHeader,
      &kInlineHeapDumpUsedLine,
      &kInlineHeapDumpFreeLine,
      &kInlineHeapDumpTrailer,
      &kGameHeapClass,
      &kInlineHeapClass,
      &gInlineHeaps,
      &gInlineHeapCount,
      &kDescriptorPaddingTag,
      &kDescriptorRemainderTag,
      &kDescriptorHeapDumpHeader,
      &kDescriptorHeapClass,
      &gDescriptorHeaps,
      &gDescriptorHeapCount,
      &gMemoryHooks,
      // The renderer's hook words, until the renderer lists its own globals.
      &render::gGraphicsAllocHooks,
      &gServiceManagerRefs,
      &gServiceManager,
      &kServiceManagerClass,
      &kServiceManagerBaseClass,
      &kBaseObjectClass,
      &kServiceObjectClass,
      &kDefaultServiceName,
      &gSmallBlockHooks,
      &gSmallBlockPool,
      &gMediumBlockArena,
      &gJobSystem,
      &gJobWorkerSleep,
      &gSystemState,
      &gTextTable,
      &gTextLoadRequest,
      &kTextFileStem,
      &kTextFileExtension,
      &kJapaneseTextSuffix,
      &kOtherTextSuffix,
      &kLanguageSuffixes,
      &kTextTableOwnerTag,
      &kVibrationOffLevel,
      &kVibrationMotorScale,
      // The data and platform-services areas' globals, until those areas list their own.
      &data::gEventTable,
      &data::kLoadPathOwnerTag,
      &services::gSystemUiRequest,
      // The input map and its image data, until the task area lists its own globals.
      &tasks::gInputMap,
      &tasks::kInputPresetTable,
      &tasks::kStickScale,
      &tasks::kAxisFactorA,
      &tasks::kVibrationMaxLevel,
      &tasks::kAxisDeadZone,
      &tasks::kTriggerAxisScale,
      &tasks::kTriggerDeadZone,
      &tasks::kTriggerHighThreshold,
      &tasks::kTriggerLowThreshold,
      // The task manager, its image data and the player module's pause words that its passes read.
      &tasks::gTaskManager,
      &tasks::kTaskWorkAreaOwnerTag,
      &tasks::kTaskTimeResetValue,
      &play::gPlayerModuleFlags,
      &play::gPlayerModuleStopWord,
      // The frame timer, the game clock, the renderer's blank counter and the
      // game's frame record, until their areas list their own globals.
      &tasks::gFrameTimer,
      &tasks::kFrameStepFactor,
      &tasks::kFrameRateFactor,
      &tasks::kInitialStepRatio,
      &tasks::kMeasuredRateNumerator,
      &tasks::kMicrosecondScale,
      &tasks::gGameClock,
      &tasks::kDefaultGameClockRate,
      &render::gGlVblankState,
      &flow::gGameFrameRecord,
      // The pad records, their image data and the game state's input samples,
      // until their areas list their own globals.
      &tasks::gPadInputModule,
      &tasks::kRepeatFirstDelay,
      &tasks::kRepeatInterval,
      &tasks::kRepeatFastCount,
      &tasks::kDoubleTapWindow,
      &tasks::kDemoQuantScale,
      &tasks::kDemoDequantScale,
      &tasks::kDemoDequantUnit,
      &tasks::kDemoFileNameFormat,
      &flow::gGameInputSamples,
  };
  return globals;
}

}  // namespace korvend::core
