#include "game/services/guest_lists.h"

#include "game/services/content_tasks.h"
#include "game/services/disc_error_thread.h"
#include "game/services/leaderboard_requests.h"
#include "game/services/platform_services.h"
#include "game/services/system_ui_busy.h"
#include "game/services/system_ui_requests.h"
#include "game/services/user_presence.h"

namespace korvend::services {

std::span<const GuestFunctionDef> ServicesGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(DiscErrorThreadMain),
      GUEST_FUNCTION(IsSystemUiBusy),
      GUEST_FUNCTION_AT(0x8214F040, UpdateUserPresence),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ServicesGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gContentResultFilter,
      &gGameStarted,
      &gSystemUiRequest,
      &gLeaderboardResults,
  };
  return globals;
}

}  // namespace korvend::services
