/*
 * Brings up the platform side of the game and then serves it once per frame. Start-up resets the
 * system state, fills in region and language, starts the network layers and creates the listener;
 * a failed step leaves a mark that the frame poll acts on later. The poll dispatches the core's
 * notification, takes one from the platform listener, then moves the invite queue on by a step.
 * Invites pass from a notification into the queue, and a flag in the system state tells whether
 * the front one is in progress.
 */
#include "game/services/platform_services.h"

#include "game/core/app_state.h"
#include "game/core/game_app.h"
#include "game/core/service_manager.h"
#include "game/core/system_notifications.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/data/resource_loader.h"
#include "game/render/frame_record_access.h"
#include "game/services/image_constants_services.h"
#include "game/services/invite_queue.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/profile_service.h"
#include "game/services/save/save_storage_task.h"
#include "game/services/save_crc.h"
#include "game/services/system_ui_requests.h"
#include "game/services/user_presence.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "platform/xam/console_settings.h"
#include "platform/xam/notify.h"
#include "platform/xam/online_startup.h"
#include "platform/xapi/performance_counter.h"

namespace korvend::services {

GuestGlobal<uint8_t> gGameStarted{"GameStarted", PinnedAt{0x825B5E39}};
GuestGlobal<uint8_t> gStartupFailed{"PlatformStartupFailed"};
GuestGlobal<be_u32> gLastDispatchResult{"LastDispatchResult"};

namespace {

constexpr uint32_t kStartupCount = 12;
constexpr uint32_t kNoListener = 0xFFFFFFFF;

core::SystemState& State() { return *core::gSystemState; }

uint32_t InviteQueue() { return core::gSystemState.address() + offsetof(core::SystemState, invite_queue); }

int64_t PerformanceFrequency() {
  GuestStackScratch frequency(sizeof(be_i64));
  xapi::QueryPerformanceFrequency(GuestPtr<be_i64>(frequency.address()));
  return *frequency.as<be_i64>();
}

// The argument is the value of XGetGameRegion: 0xFF gives 1, 0x101 gives 0 and other values give
// 2.
uint32_t RegionClass(uint32_t av_pack) {
  if (av_pack == 0xFF) return 1;
  if (av_pack == 0x101) return 0;
  return 2;
}

// Japanese is the console's language 2.
uint32_t LanguageClass(uint32_t language) { return language == xam::kLanguageJapanese ? 0 : 1; }

// Nothing here clears the mark again, so one failed step is enough for the frame poll to react in
// each later frame.
void FailStartup(const char* step, uint32_t result) {
  *gStartupFailed = 1;
  VELA_LOG("services", spdlog::level::warn, "platform start-up: {} failed ({:#x})", step, result);
}

// False when the online layer or the network did not start.
bool StartOnlineLayer() {
  // The two tests differ on purpose of type: the online layer fails with a negative result, while
  // the network and socket calls fail with a nonzero one.
  if (int32_t result = xam::XOnlineStartup(); result < 0) {
    FailStartup("online layer", static_cast<uint32_t>(result));
    return false;
  }
  if (uint32_t result = xam::XNetStartup(0); result != 0) {
    FailStartup("network", result);
    return false;
  }
  GuestStackScratch data(408);
  GuestPtr<be_u16> version(data.address());
  if (uint32_t result = xam::WSAStartup(xam::kWinsockVersion, version); result != 0) {
    FailStartup("sockets", result);
    return false;
  }
  // A different socket version marks start-up as failed but still returns true, so the listeners
  // are created all the same.
  if (*version != xam::kWinsockVersion) FailStartup("socket version", *version);
  return true;
}

void DropAllInvites() {
  PopAllInvites(InviteQueue());
  State().invite_in_progress = 0;
}

// The user goes into the record first and the platform call fills the part from byte 4 on. A
// nonzero answer leaves the queue as it was.
void ReadAcceptedInvite(uint32_t user) {
  GuestStackScratch record(sizeof(InviteRecord));
  InviteRecord& invite = *record.as<InviteRecord>();
  invite.user = user;
  if (xam::XamLiveInProcessNotifyCall(user, record.address() + 4) != 0) return;
  PushInvite(InviteQueue(), record.address());
}

// A nonzero parameter leaves the source at 0. With 0 the player's status decides: a successful
// query with state 1 or 2 sets the source to 1, and a failed query keeps it at 0.
void MediaControllerChanged(uint32_t param) {
  State().option_source = 0;
  if (param != 0) return;
  GuestStackScratch word(4);
  GuestPtr<be_u32> state(word.address());
  if (xam::XMPGetStatus(state) == 0 && (*state == 1u || *state == 2u)) State().option_source = 1;
}

// Takes at most one notification per call, so three waiting ones need three frames. Both 0 and
// kNoListener stand for no listener, which covers a failed creation as well as a start-up that
// ended early.
void TakePlatformNotification() {
  uint32_t listener = State().platform_listener;
  if (listener == kNoListener || listener == 0) return;
  GuestStackScratch words(8);
  GuestPtr<be_u32> id(words.address());
  GuestPtr<be_u32> param(words.address() + 4);
  if (!xam::XNotifyGetNext(listener, 0, id, param)) return;
  switch (uint32_t{*id}) {
    case kNotifyConnectionChanged:
      State().online_connection = *param == kConnectionEstablished ? 1 : 0;
      // Any status other than kConnectionEstablished empties the queue and also ends the invite in
      // progress.
      if (State().online_connection == 0) DropAllInvites();
      break;
    case kNotifyInviteAccepted:
      ReadAcceptedInvite(*param);
      break;
    case kNotifyLinkChanged:
      State().platform_27 = *param != 0u ? 1 : 0;
      break;
    case kNotifyMediaPlayerState:
      State().option_source = *param != 0u ? 1 : 0;
      break;
    case kNotifyMediaController:
      MediaControllerChanged(*param);
      break;
    default:
      break;
  }
}

// An invite waits until no system screen, save task, profile read or online operation is running.
// The test is made only to begin one; work started afterwards does not take the flag back.
bool InviteMayStart() {
  return SystemUiQuiet() && gSaveStorageTask->active == 0 && IsProfileServiceIdle() != 0u &&
         !core::IsServiceListed(gOnlineOperationService.address());
}

// Both the flag and a front record are required, so callers that pass this test can read the front
// record without a null check of their own.
bool InviteInProgress() { return State().invite_in_progress != 0 && FrontInvite(InviteQueue()) != 0; }

}  // namespace

void InitSystemState(uint32_t address) {
  core::SystemState& state = *GuestRecord<core::SystemState>(address);
  // Whole ticks only: a frequency of 50,000,000 gives 50, while 49,875,000 gives 49 and drops the
  // fraction.
  state.ticks_per_microsecond = PerformanceFrequency() / 1'000'000;
  state.region_class = 0;
  state.language_class = 0;
  state.layout_flag = 0;
  state.platform_15[0] = state.platform_15[1] = state.platform_15[2] = 0;
  state.ready = 0;
  state.startup_value = kStartupCount;
  state.profile_control_value = 0;
  state.profile_second_value = 0;
  state.profile_flag = 1;
  state.platform_25 = 0;
  state.online_connection = 0;
  state.platform_27 = 1;
  state.option_source = 0;
  state.platform_29[0] = 0;
  PopAllInvites(address + offsetof(core::SystemState, invite_queue));
  state.invite_in_progress = 0;
  state.platform_listener = kNoListener;
  for (be_u32& device : state.remembered_device) device = 0;
  for (uint8_t& confirmed : state.remembered_confirmed) confirmed = 0;
}

void StartPlatformServices() {
  // The reset has to come first, since it clears the region, language and platform fields that the
  // next lines set.
  InitSystemState(core::gSystemState.address());
  State().region_class = RegionClass(xam::XGetGameRegion());
  State().language_class = LanguageClass(xam::XGetLanguage());
  State().platform_15[0] = 1;
  State().platform_15[1] = 1;
  State().startup_value = kStartupCount;
  BuildSaveCrc32Table();
  // An early return leaves the listener at kNoListener, so the frame poll takes no platform
  // notifications, and the presence update is skipped too.
  if (!StartOnlineLayer()) return;
  core::OpenNotificationListener(1, 1, 0, 1);
  uint32_t listener = xam::XNotifyCreateListener(kPlatformListenerAreas);
  State().platform_listener = listener;
  if (listener == 0 || listener == kNoListener) FailStartup("platform listener", listener);
  xam::XNotifyPositionUI(kNotifyPopupPosition);
  UpdateUserPresence(kAllSignedInUsers);
}

void PollSystemNotifications() {
  int32_t result = core::DispatchSystemNotification();
  *gLastDispatchResult = static_cast<uint32_t>(result);
  if (result == core::kSigninChanged) UpdateUserPresence(kAllSignedInUsers);
  TakePlatformNotification();
  ServiceInviteQueue();
  // A failed start-up matters only when the network is required. With the game started the frame
  // record flag is set in each frame; before that the loop handler is set to 0.
  if (*gStartupFailed == 0 || *kNetworkRequired == 0) return;
  if (*gGameStarted != 0) {
    render::SetFrameRecordFlag();
  } else {
    core::SetAppLoopHandler(0);
  }
}

void ServiceInviteQueue() {
  uint32_t front = FrontInvite(InviteQueue());
  if (front == 0) return;
  uint32_t user = GuestRecord<InviteRecord>(front)->user;
  // A front invite whose user is outside 0..3 or has signed out is removed, and the flag falls
  // with it, so the next record starts afresh. Only one record is handled per call; the next waits
  // for the following frame.
  if (user > 3 || (core::gAppState->signed_in_mask & core::UserBit(user)) == 0u) {
    PopFrontInvite(InviteQueue());
    State().invite_in_progress = 0;
    return;
  }
  if (State().invite_in_progress == 0 && InviteMayStart()) State().invite_in_progress = 1;
}

uint32_t IsFrontInviteForUser(int32_t user) {
  if (!InviteInProgress()) return 0;
  if (user < 0 || user > 3) return 1;
  uint32_t front_user = GuestRecord<InviteRecord>(FrontInvite(InviteQueue()))->user;
  return front_user == static_cast<uint32_t>(user) && core::IsUserSignedIn(front_user) ? 1u : 0u;
}

int32_t GetFrontInviteUser() {
  if (!InviteInProgress()) return -1;
  return static_cast<int32_t>(uint32_t{GuestRecord<InviteRecord>(FrontInvite(InviteQueue()))->user});
}

void StartGameAndMarkStarted() {
  // The mark is set after the start returns, so a poll that runs during it still takes the branch
  // for a game not yet started.
  core::StartGameFromArgs();
  *gGameStarted = 1;
}

void RunGameStopHook() {
  // The handlers are replaced before the loader shuts down, so the former ones are no longer
  // installed when its resources go.
  core::SetAppLoopHandler(GuestAddressOf<&tasks::NullTaskHandler>());
  core::SetAppFrameHandler(0);
  data::ShutdownLoader();
}

}  // namespace korvend::services
