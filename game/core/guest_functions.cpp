#include "game/core/app_framework.h"
#include "game/core/controller_polling.h"
#include "game/core/descriptor_heap.h"
#include "game/core/game_heap_base.h"
#include "game/core/guest_lists.h"
#include "game/core/game_app.h"
#include "game/core/inline_heap.h"
#include "game/core/job_workers.h"
#include "game/core/memory_api.h"
#include "game/core/memory_hooks.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/core/small_block_pool.h"

namespace korvend::core {

std::span<const GuestFunctionDef> CoreGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GuestMain),
      // Slots of the application class tables.
      GUEST_FUNCTION(InitAppFramework),
      GUEST_FUNCTION(IsAppReady),
      GUEST_FUNCTION(PumpAppFramework),
      GUEST_FUNCTION(BeginAppFrame),
      GUEST_FUNCTION(EndAppFrame),
      GUEST_FUNCTION(ShutdownAppFramework),
      GUEST_FUNCTION(DestroyAppFramework),
      GUEST_FUNCTION(InitGameApp),
      GUEST_FUNCTION(PumpGameApp),
      GUEST_FUNCTION(BeginGameAppFrame),
      GUEST_FUNCTION(UpdateGameAppFrame),
      GUEST_FUNCTION(EndGameAppFrame),
      GUEST_FUNCTION(ShutdownGameApp),
      GUEST_FUNCTION(DestroyGameApp),
      GUEST_FUNCTION(RunGameApp),
      // Targets of the memory hook words and the renderer's allocation hooks.
      GUEST_FUNCTION(LazyAllocHook),
      GUEST_FUNCTION(LazyFreeHook),
      GUEST_FUNCTION(AllocHookGame),
      GUEST_FUNCTION(AllocHookGraphics),
      GUEST_FUNCTION(FreeGameMemory),
      // Slots of the heap class tables.
      GUEST_FUNCTION(DestroyGameHeap),
      GUEST_FUNCTION(InlineHeapDestroy),
      GUEST_FUNCTION(InlineHeapAllocate),
      GUEST_FUNCTION(InlineHeapFree),
      GUEST_FUNCTION(InlineHeapStats),
      GUEST_FUNCTION(InlineHeapStatsRecord),
      GUEST_FUNCTION(InlineHeapDump),
      GUEST_FUNCTION(InlineHeapBlockSize),
      GUEST_FUNCTION(InlineHeapBase),
      GUEST_FUNCTION(InlineHeapSize),
      GUEST_FUNCTION(DescriptorHeapDestroy),
      GUEST_FUNCTION(DescriptorHeapAllocate),
      GUEST_FUNCTION(DescriptorHeapFree),
      GUEST_FUNCTION(DescriptorHeapStats),
      GUEST_FUNCTION(DescriptorHeapDumpOp),
      GUEST_FUNCTION(DescriptorHeapBlockSize),
      GUEST_FUNCTION(DescriptorHeapStatsRecord),
      GUEST_FUNCTION(DescriptorHeapSizeClasses),
      GUEST_FUNCTION(DescriptorHeapBase),
      GUEST_FUNCTION(DescriptorHeapSize),
      // Slots of the service and service manager class tables.
      GUEST_FUNCTION(DestroyBaseObject),
      GUEST_FUNCTION(ServiceStepDone),
      GUEST_FUNCTION(ServiceDrawNothing),
      GUEST_FUNCTION(ResetServiceNodePool),
      GUEST_FUNCTION(AllocServiceNode),
      GUEST_FUNCTION(FreeServiceNode),
      GUEST_FUNCTION(DestroyServiceManagerBase),
      // Targets of the small-block hook words: the image's initial routines, then the pool.
      GUEST_FUNCTION(OperatorNew),
      GUEST_FUNCTION(OperatorDelete),
      GUEST_FUNCTION(SmallBlockPoolAlloc),
      GUEST_FUNCTION(SmallBlockPoolFree),
      // The job workers' start routine, the job system's initialiser and its exit-time destructor.
      GUEST_FUNCTION(JobWorkerEntry),
      GUEST_FUNCTION(ConstructJobSystem),
      GUEST_FUNCTION(DestroyJobSystem),
      // The controller table's initialiser and its exit-time destructor.
      GUEST_FUNCTION(ConstructGameControllerTable),
      GUEST_FUNCTION(DestroyControllerTable),
  };
  return functions;
}

}  // namespace korvend::core
