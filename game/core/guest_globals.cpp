/*
 * Gathers the core's guest globals, both changing state and image constants such as class tables
 * and text parts, into one list of base pointers.
 */
#include "game/core/app_state.h"
#include "game/core/guest_lists.h"
#include "game/core/image_constants_app.h"
#include "game/core/image_constants_service.h"
#include "game/core/image_constants_text.h"
#include "game/core/job_workers.h"
#include "game/core/localized_text.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"

namespace korvend::core {

std::span<GuestGlobalBase* const> CoreGuestGlobals() {
  // Holds addresses, not copies, so whoever walks the list works on the objects themselves. It is
  // static because the returned span refers to it after the call.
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
      &gServiceManagerRefs,
      &gServiceManager,
      &kServiceManagerClass,
      &kServiceManagerBaseClass,
      &kBaseObjectClass,
      &kServiceObjectClass,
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
  };
  return globals;
}

}  // namespace korvend::core
