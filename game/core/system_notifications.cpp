#include "game/core/system_notifications.h"

#include "game/core/app_state.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/data/event_bus.h"
#include "game/services/system_ui_requests.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/xam/notify.h"
#include "platform/xam/user.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/performance_counter.h"

namespace korvend::core {
namespace {

constexpr uint32_t kSigninInfoOnlineXuidOnly = 1;
// XShowSigninUI flag: offer only profiles that may sign in online.
constexpr uint32_t kSigninUiOnlineOnly = 2;

constexpr int32_t kSignedOutMessageText = 744;
constexpr int32_t kSignedOutButtonText = 261;
constexpr uint32_t kUserSignedOutEvent = 0;

TickSource g_tick_source = &xapi::GetTickCount;

bool CountsAsSignedIn(uint32_t signin_state, bool online_only) {
  return signin_state != xam::kNotSignedIn && (!online_only || signin_state == xam::kSignedInOnline);
}

// Starts the wait after which the users of `previous` count as gone. A start
// tick of 0 would read as "no check pending": such a check counts from the
// millisecond before.
void StartAllUsersGoneCheck(uint32_t previous) {
  uint32_t now = g_tick_source();
  gAppState->vanished_check_tick = now != 0 ? now : 0xFFFFFFFFu;
  gAppState->vanished_signed_in_mask = previous;
}

int32_t TakeNotification() {
  GuestStackScratch words(8);
  GuestPtr<be_u32> id(words.address());
  GuestPtr<be_u32> param(words.address() + 4);
  if (!xam::XNotifyGetNext(gAppState->notification_listener, 0, id, param)) return 0;
  switch (uint32_t{*id}) {
    case xam::kNotifySystemUi:
      gAppState->system_ui_showing = *param;
      return kSystemUiChanged;
    case xam::kNotifySigninChanged:
      // Nobody before and nobody now reports nothing.
      return TakeSigninSnapshot() ? kSigninChanged : 0;
    case xam::kNotifyStorageDevicesChanged:
      return kStorageDevicesChanged;
    case xam::kNotifyProfileSettingsChanged: {
      int32_t pad = GetActivePadIndex();
      bool active_users = pad != kNoActivePad && *param == UserBit(static_cast<uint32_t>(pad));
      return active_users ? kActiveProfileChanged : 0;
    }
    default:
      return 0;
  }
}

int32_t FinishAllUsersGoneCheck() {
  AppState& state = *gAppState;
  uint32_t started = state.vanished_check_tick;
  if (started == 0 || g_tick_source() - started < kAllUsersGoneDelayMs) return 0;
  state.watched_signed_out_mask |= state.watched_mask & state.vanished_signed_in_mask;
  state.vanished_check_tick = 0;
  state.vanished_signed_in_mask = 0;
  return kSigninChanged;
}

bool RequestSignedOutBox(uint32_t user) {
  GuestStackScratch label(4);
  *label.as<be_u32>() = GetLocalizedText(kSignedOutButtonText);
  return services::RequestUserMessageBox(user, 0, GetLocalizedText(kSignedOutMessageText), label.address(), 1, 0);
}

// Opens the box for the lowest watched user who signed out and was not told
// yet; a user whose box does not open is tried again next frame.
bool OpenSignedOutBox() {
  AppState& state = *gAppState;
  uint32_t untold = state.watched_mask & state.watched_signed_out_mask & ~uint32_t{state.watched_told_mask};
  for (uint32_t user = 0; user < kUserCount; ++user) {
    if ((untold & UserBit(user)) == 0 || !RequestSignedOutBox(user)) continue;
    state.signed_out_box_open = 1;
    state.watched_told_mask |= UserBit(user);
    data::DispatchEvent(kUserSignedOutEvent, 0);
    return true;
  }
  return false;
}

// False while the signed-out message box is still open: nothing else of the
// frame's duties runs then.
bool TellSignedOutUser() {
  AppState& state = *gAppState;
  if (state.signed_out_box_open == 0u && (state.system_ui_showing != 0u || !OpenSignedOutBox())) return true;
  if (!services::IsSystemUiServiceIdle()) return false;
  state.signed_out_box_open = 0;
  state.signin_ui_opened_here = 0;
  return true;
}

void OpenRequestedSigninUi() {
  AppState& state = *gAppState;
  if (state.signin_ui_requested == 0u || state.system_ui_showing != 0u) return;
  // Cleared first: a sign-in interface that fails to open is not tried again.
  state.signin_ui_requested = 0;
  uint32_t flags = state.online_only != 0u ? kSigninUiOnlineOnly : 0;
  if (xam::XShowSigninUI(*gSigninPanes, flags) != xapi::kErrorSuccess) return;
  state.system_ui_showing = 1;
  state.signin_ui_opened_here = 1;
}

}  // namespace

void OpenNotificationListener(uint32_t min_users, uint32_t max_users, uint32_t online_only, uint32_t panes) {
  gAppState->min_signed_in_users = min_users;
  *gMaxSignedInUsers = max_users;
  gAppState->online_only = online_only;
  *gSigninPanes = panes;
  gAppState->notification_listener = xam::XNotifyCreateListener(xam::kNotifyAreaSystem);
  *gActivePadIndex = kNoActivePad;
  TakeSigninSnapshot();
}

bool TakeSigninSnapshot() {
  AppState& state = *gAppState;
  bool check_pending = state.vanished_check_tick != 0u;
  uint32_t previous = check_pending ? state.vanished_signed_in_mask : state.signed_in_mask;
  uint32_t signed_in = 0;
  uint32_t online = 0;
  uint32_t count = 0;
  for (uint32_t user = 0; user < kUserCount; ++user) {
    uint32_t signin_state = xam::XUserGetSigninState(user);
    if (signin_state == xam::kSignedInOnline) online |= UserBit(user);
    if (CountsAsSignedIn(signin_state, state.online_only != 0u)) {
      signed_in |= UserBit(user);
      ++count;
    }
  }
  state.signed_in_mask = signed_in;
  state.online_mask = online;
  state.signed_in_count = count;

  if (count == 0) {
    if (check_pending) return true;
    StartAllUsersGoneCheck(previous);
    return previous != 0;
  }
  state.vanished_check_tick = 0;
  state.vanished_signed_in_mask = 0;
  uint32_t watched = state.watched_mask;
  uint32_t came_back = watched & signed_in & ~previous & state.watched_signed_out_mask;
  uint32_t left = watched & ~signed_in & previous;
  // A user who came back may be told again, since he stays marked as signed out.
  state.watched_told_mask &= ~came_back;
  state.watched_signed_out_mask |= left;
  return true;
}

int32_t DispatchSystemNotification() {
  int32_t result = TakeNotification();
  result |= FinishAllUsersGoneCheck();
  if (!TellSignedOutUser()) return result;
  OpenRequestedSigninUi();
  return result;
}

bool HasUserSigninInfoFlag(uint32_t user) {
  GuestStackScratch info(sizeof(xam::XUserSigninInfo));
  GuestPtr<xam::XUserSigninInfo> record(info.address());
  if (xam::XUserGetSigninInfo(user, kSigninInfoOnlineXuidOnly, record) != xapi::kErrorSuccess) return false;
  // Exactly that word, not a bit of it.
  return record->flags == xam::kSigninInfoOnlineEnabled;
}

bool QueryUserSigninInfoFlag(uint32_t user) { return user < kUserCount && HasUserSigninInfoFlag(user); }

bool CheckUserPrivilege(uint32_t user, uint32_t privilege) {
  GuestStackScratch result(4);
  GuestPtr<be_u32> held(result.address());
  return xam::XUserCheckPrivilege(user, privilege, held) == xapi::kErrorSuccess && *held != 0u;
}

void SetSigninTickSource(TickSource source) { g_tick_source = source != nullptr ? source : &xapi::GetTickCount; }

}  // namespace korvend::core
