#include "game/core/app_state.h"
#include "game/core/descriptor_heap.h"
#include "game/core/game_heap_base.h"
#include "game/core/guest_lists.h"
#include "game/core/heap_set.h"
#include "game/core/image_constants_app.h"
#include "game/core/image_constants_controller.h"
#include "game/core/image_constants_descriptor_heap.h"
#include "game/core/image_constants_heap.h"
#include "game/core/image_constants_heap_set.h"
#include "game/core/image_constants_service.h"
#include "game/core/image_constants_text.h"
#include "game/core/inline_heap.h"
#include "game/core/job_workers.h"
#include "game/core/localized_text.h"
#include "game/core/memory_hooks.h"
#include "game/core/service_manager.h"
#include "game/core/small_block_pool.h"
#include "game/core/system_state.h"

namespace korvend::core {

std::span<GuestGlobalBase* const> CoreGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gAppState,
      &kAppFrameworkClass,
      &kGameAppClass,
      &kStartupClearShade,
      &kStartupClearAlpha,
      &kLaunchImagePath,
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
  };
  return globals;
}

}  // namespace korvend::core
