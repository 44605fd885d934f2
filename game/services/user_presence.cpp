/*
 * Chooses a presence value and an optional title from the application mode and sends them to the
 * platform for signed-in users. Only the active user gets values drawn from the current mode; the
 * others get presence 0.
 */
#include "game/services/user_presence.h"

#include "game/app_modes/app_mode_record.h"
#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/user_queries.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/ranking_service.h"
#include "platform/xam/user.h"

namespace korvend::services {
namespace {

// The front end's screen service: the options screen pair.
bool IsScreenServiceBusy() { return core::IsServiceBusy(ui::gGameOptionsComposite.address()); }

// The first match wins, so the order is a priority: a busy global service hides a busy options
// screen.
PresenceValues FrontEndPresence() {
  if (ui::FrontEndManagerIsListed() == 0u) return {4, kNoTitleValue};
  if (ui::IsGlobalServiceBusy() != 0u) return {3, 4};
  if (IsScreenServiceBusy()) return {2, 1};
  return {6, kNoTitleValue};
}

PresenceValues PlayPresence() {
  int32_t mode = ui::GetFrontEndMode();
  return {1, mode == 1 ? 1u : mode == 3 ? 3u : 0u};
}

}  // namespace

// Modes 3 to 5 ask the front end and mode 7 asks the play state; any other mode gives presence 6
// without a title.
PresenceValues ActiveUserPresence() {
  int32_t mode = app_modes::GetAppMode();
  if (mode >= 3 && mode <= 5) return FrontEndPresence();
  if (mode == 7) return PlayPresence();
  return {6, kNoTitleValue};
}

void UpdateUserPresence(int32_t user) {
  for (uint32_t u = 0; u < core::kUserCount; ++u) {
    if ((core::gAppState->signed_in_mask & core::UserBit(u)) == 0u) continue;
    // A negative `user` passes every signed-in user; otherwise just the matching one.
    if (user >= 0 && static_cast<uint32_t>(user) != u) continue;
    PresenceValues values{0, kNoTitleValue};
    if (core::GetActivePadIndex() == static_cast<int32_t>(u) && core::IsUserSignedIn(u)) values = ActiveUserPresence();
    xam::XUserSetContext(u, kPresenceContext, values.presence);
    // Without a title value the context is not written, so a title set earlier stays in place.
    if (values.title != kNoTitleValue) xam::XUserSetContext(u, kTitleContext, values.title);
  }
}

}  // namespace korvend::services
