/*
 * Lists the core functions that are registered with the guest side: the title's main, the bodies
 * behind the class table slots, the service and job system functions and two shared callbacks.
 * Most entries name only the function, while the GUEST_FUNCTION_AT entries also give a guest
 * address. The functions that the two application class tables name in their slots appear here as
 * well, so a new slot body belongs in both places.
 */
#include "game/core/app_framework.h"
#include "game/core/guest_lists.h"
#include "game/core/game_app.h"
#include "game/core/job_workers.h"
#include "game/core/return_one.h"
#include "game/core/return_zero.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"

namespace korvend::core {

std::span<const GuestFunctionDef> CoreGuestFunctions() {
  // Static, because the returned span only points at the array: it is built on the first call and
  // stays valid for later ones.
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
      // Slots of the service and service manager class tables.
      GUEST_FUNCTION(DestroyBaseObject),
      GUEST_FUNCTION(ServiceStepDone),
      GUEST_FUNCTION(ServiceDrawNothing),
      GUEST_FUNCTION(ResetServiceNodePool),
      GUEST_FUNCTION(AllocServiceNode),
      GUEST_FUNCTION(FreeServiceNode),
      GUEST_FUNCTION(DestroyServiceManagerBase),
      GUEST_FUNCTION_AT(0x82148798, AcquireServiceManager),
      GUEST_FUNCTION_AT(0x82147F88, ReleaseServiceManager),
      GUEST_FUNCTION_AT(0x821484F0, CreateServiceManager),
      GUEST_FUNCTION_AT(0x82148980, ConstructService),
      GUEST_FUNCTION_AT(0x82147A70, DestructBaseObject),
      // The job workers' start routine, the job system's initialiser and its exit-time destructor.
      GUEST_FUNCTION(JobWorkerEntry),
      GUEST_FUNCTION_AT(0x824FA858, ConstructJobSystem),
      GUEST_FUNCTION_AT(0x825011A8, DestroyJobSystem),
      // The shared do-nothing callbacks of hook words.
      GUEST_FUNCTION(ReturnZero),
      GUEST_FUNCTION(ReturnOne),
  };
  // The span takes its length from the array, so a new entry needs no count changed.
  return functions;
}

}  // namespace korvend::core
