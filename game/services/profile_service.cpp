/*
 * Settles which user the game runs for and loads that user's settings into the system state. The
 * service is a state machine stepped by the service manager: it tests sign-in, offers the sign-in
 * screen if needed, reads the settings in the background, writes the gamer picture and finishes.
 * Begin puts defaults in place first, so a read that fails or is skipped leaves usable values. The
 * masks in the application state record whether the user was accepted or excluded, and the sign-in
 * test reads them back.
 */
#include "game/services/profile_service.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/memory/memory_api.h"
#include "game/services/image_constants_services.h"
#include "game/services/system_ui_requests.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"
#include "platform/xam/profile_settings.h"
#include "platform/xam/system_screens.h"
#include "platform/xapi/last_error.h"

namespace korvend::services {

GuestGlobal<ProfileService> gProfileService{"ProfileService", PinnedAt{0x825B6F4C}};
GuestClassTable<core::kServiceClassSlotCount> kProfileServiceClass{
    "ProfileServiceClass", PinnedAt{0x82002454},
    {GuestSlot<&DeleteSimpleServiceObject>(), GuestSlot<&BeginProfileService>(), GuestSlot<&ReadProfileSettings>(),
     GuestSlot<&EndProfileService>(), GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&core::ServiceDrawNothing>()}};

namespace {

constexpr uint32_t kProfileServiceStub = 0x82501098;

ProfileService& ServiceAt(uint32_t service) { return *GuestRecord<ProfileService>(service); }

// These match the values InitSystemState sets. Settings missing from the results keep them, so
// nothing carries over from the user read before.
void ResetProfileDefaults() {
  core::SystemState& state = *core::gSystemState;
  state.profile_control_value = 0;
  state.profile_second_value = 0;
  state.profile_flag = 1;
  state.platform_25 = 0;
}

// Clearing the address after the free lets begin, read and end each call this without freeing the
// same block twice.
void FreeResults(ProfileService& service) {
  if (service.results != 0u) core::FreeToHeap(kProfileResultsHeap, service.results);
  service.results = 0;
}

void MarkUsable(int32_t user) {
  if (user < 0 || user > 3) return;
  core::AppState& state = *core::gAppState;
  uint32_t bit = core::UserBit(static_cast<uint32_t>(user));
  state.watched_mask |= bit;
  state.watched_signed_out_mask &= ~bit;
  state.watched_told_mask &= ~bit;
}

// Watched and signed out set together are the pair TestActiveUserSignIn rejects, so an excluded
// user fails that test even while signed in. MarkUsable undoes it by clearing the signed-out bit.
void MarkExcluded(int32_t user) {
  if (user < 0 || user > 3) return;
  core::AppState& state = *core::gAppState;
  uint32_t bit = core::UserBit(static_cast<uint32_t>(user));
  state.watched_mask |= bit;
  state.watched_signed_out_mask |= bit;
  state.watched_told_mask |= bit;
}

// Only 1 and 2 pass through; a value of 3 or more becomes 0, the same as the default.
uint32_t LevelOf(uint32_t value) { return value == 1 || value == 2 ? value : 0; }

void ApplySetting(const xam::ProfileSettingRecord& record) {
  // A setting of another type is skipped, which leaves its default in force.
  if (record.type != xam::kSettingTypeInt32) return;
  core::SystemState& state = *core::gSystemState;
  uint32_t value = record.value;
  switch (uint32_t{record.setting_id}) {
    case kProfileSettingIds[0]:
      state.profile_control_value = LevelOf(value);
      break;
    case kProfileSettingIds[1]:
      state.profile_second_value = LevelOf(value);
      break;
    case kProfileSettingIds[2]:
      state.profile_flag = value == 3 ? 1 : 0;
      break;
    case kProfileSettingIds[3]:
      state.platform_25 = value == 1 ? 1 : 0;
      break;
    default:
      break;
  }
}

// A bounded walk: never more records than were asked for.
void ApplyResults(const ProfileService& service) {
  const xam::ProfileSettingsResults& results = *GuestRecord<xam::ProfileSettingsResults>(service.results);
  uint32_t count = std::min<uint32_t>(results.count, kProfileSettingCount);
  if (count != 0 && results.records == 0u) return;
  for (uint32_t i = 0; i < count; ++i) ApplySetting(GuestRecord<xam::ProfileSettingRecord>(results.records)[i]);
}

uint32_t AfterSignInTest(ProfileService& service, bool signed_in) {
  if (signed_in) {
    MarkUsable(service.user);
    return kProfileRead;
  }
  return kProfileRequestSignIn;
}

// Reads in two calls. The first passes size 0 and no buffer, and must answer that the buffer is
// too small, which puts the needed size into the word; any other answer ends the service. The
// second call gets a heap block of that size and runs in the background.
uint32_t StartRead(ProfileService& service) {
  GuestStackScratch size_word(4);
  GuestPtr<be_u32> size(size_word.address());
  *size = 0;
  uint32_t ids = GuestPtrTo(&service.setting_ids[0]).address();
  uint32_t user = static_cast<uint32_t>(int32_t{service.user});
  uint32_t answer = xam::XUserReadProfileSettings(0, user, kProfileSettingCount, ids, size, 0, {});
  if (answer != xam::kErrorInsufficientBuffer) return kProfileDone;
  FreeResults(service);
  service.results = core::AllocFromHeap(kProfileResultsHeap, *size, kProfileOwnerTag.address(), 0);
  if (service.results == 0u) {
    VELA_LOG("services", spdlog::level::warn, "profile of user {} not read: heap {} has no {} bytes", user,
             kProfileResultsHeap, uint32_t{*size});
    return kProfileDone;
  }
  // The request is cleared before each use, because Pending looks at its status word and must not
  // see what the previous operation left there.
  service.request = xam::XOverlapped{};
  answer = xam::XUserReadProfileSettings(0, user, kProfileSettingCount, ids, size, service.results,
                                         GuestPtrTo(&service.request));
  return answer == xapi::kErrorSuccess || answer == xapi::kErrorIoPending ? kProfileAwaitRead : kProfileDone;
}

bool Pending(const ProfileService& service) { return service.request.internal_low == xapi::kErrorIoPending; }

}  // namespace

// A valid index is returned untouched. Otherwise the signed-in count must lie within the limits:
// with limits 1 and 1 and only user 2 signed in, 2 is stored and returned, while two signed-in
// users leave the index alone. An unset index of -1 then comes back as 0xFFFFFFFF.
uint32_t ResolveActiveUser() {
  int32_t active = *core::gActivePadIndex;
  if (active >= 0 && active <= 3) return static_cast<uint32_t>(active);
  const core::AppState& state = *core::gAppState;
  uint32_t count = state.signed_in_count;
  if (count < state.min_signed_in_users || count > *core::gMaxSignedInUsers) return static_cast<uint32_t>(active);
  for (uint32_t user = 0; user < core::kUserCount; ++user) {
    if ((state.signed_in_mask & core::UserBit(user)) == 0u) continue;
    *core::gActivePadIndex = static_cast<int32_t>(user);
    return user;
  }
  return static_cast<uint32_t>(active);
}

void StartProfileService() {
  ResolveActiveUser();
  core::StartService(gProfileService.address(), kProfileServiceName.address());
}

uint32_t IsProfileServiceIdle() { return core::IsServiceListed(gProfileService.address()) ? 0u : 1u; }

// With an active user this restores the defaults, forgets the remembered storage device and frees
// old results. With none, index 0 becomes active but excluded, and the state goes straight to
// done, so the first step finishes without reading anything.
uint32_t BeginProfileService(uint32_t address) {
  ProfileService& service = ServiceAt(address);
  service.state = kProfileCheckSignIn;
  int32_t active = core::GetActivePadIndex();
  service.user = active;
  if (active >= 0) {
    ResetProfileDefaults();
    core::gSystemState->remembered_device[active] = 0;
    core::gSystemState->remembered_confirmed[active] = 0;
    FreeResults(service);
    return 1;
  }
  *core::gActivePadIndex = 0;
  MarkExcluded(0);
  service.state = kProfileDone;
  return 1;
}

// Does one step per call and returns 1 once the state is past kProfileAwaitPicture, so 10 still
// runs and 11 ends. An unknown state such as 3 is turned into done.
uint32_t ReadProfileSettings(uint32_t address) {
  ProfileService& service = ServiceAt(address);
  switch (uint32_t{service.state}) {
    case kProfileCheckSignIn:
      service.state = AfterSignInTest(service, TestActiveUserSignIn() != 0u);
      break;
    case kProfileRequestSignIn:
      core::gAppState->signin_ui_requested = 1;
      service.state = kProfileAwaitSignIn;
      // Falling through tests the interface in the same call. The request flag just raised counts
      // as busy, so the wait does not end before the screen has been shown.
      [[fallthrough]];
    case kProfileAwaitSignIn:
      if (!SystemUiQuiet()) break;
      // The sign-in screen may have changed who is signed in, so an unset active user is settled
      // again before the second test. Failing that test excludes the user and ends the service, so
      // the screen is offered once per run.
      ResolveActiveUser();
      if (TestActiveUserSignIn() != 0u) {
        MarkUsable(service.user);
        service.state = kProfileRead;
      } else {
        MarkExcluded(service.user);
        service.state = kProfileDone;
      }
      break;
    case kProfileRead:
      service.state = StartRead(service);
      break;
    case kProfileAwaitRead:
      if (Pending(service)) break;
      // The extended error is negative on failure. The results are then left unused, but the
      // picture step still follows.
      if (static_cast<int32_t>(xam::XGetOverlappedExtendedError(GuestPtrTo(&service.request))) >= 0) {
        ApplyResults(service);
      }
      service.state = kProfileWritePicture;
      break;
    // The request record is used again here, which is possible only because the read has left the
    // pending state. A write that does not answer pending, whether it succeeded or failed, ends
    // the service.
    case kProfileWritePicture:
      service.request = xam::XOverlapped{};
      service.state = xam::XWriteGamerTile(static_cast<uint32_t>(int32_t{service.user}), kProfileGamerPicture, 0,
                                           GuestPtrTo(&service.request)) == xapi::kErrorIoPending
                          ? kProfileAwaitPicture
                          : kProfileDone;
      break;
    case kProfileAwaitPicture:
      if (!Pending(service)) service.state = kProfileDone;
      break;
    default:
      service.state = kProfileDone;
      break;
  }
  return service.state > kProfileAwaitPicture ? 1u : 0u;
}

uint32_t EndProfileService(uint32_t address) {
  FreeResults(ServiceAt(address));
  return 1;
}

uint32_t TestActiveUserSignIn() {
  int32_t active = *core::gActivePadIndex;
  if (active < 0 || active > 3) return 0;
  const core::AppState& state = *core::gAppState;
  uint32_t bit = core::UserBit(static_cast<uint32_t>(active));
  if ((state.signed_in_mask & bit) == 0u) return 0;
  // Only both bits together exclude a user; a signed-in user with just one of them set still
  // passes.
  return (state.watched_mask & bit) != 0u && (state.watched_signed_out_mask & bit) != 0u ? 0u : 1u;
}

// Looks at sign-in alone, so an excluded user who is signed in gives 1 here and 0 from
// TestActiveUserSignIn.
uint32_t IsActiveUserSignedIn() {
  int32_t active = core::GetActivePadIndex();
  return active >= 0 && core::IsUserSignedIn(static_cast<uint32_t>(active)) ? 1u : 0u;
}

void ConstructProfileService() {
  uint32_t address = gProfileService.address();
  core::ConstructService(address);
  ProfileService& service = ServiceAt(address);
  service.base.class_table = kProfileServiceClass.address();
  // The ids are copied into the guest record because the read call takes them by guest address.
  for (uint32_t i = 0; i < kProfileSettingCount; ++i) service.setting_ids[i] = kProfileSettingIds[i];
  // FreeResults treats 0 as nothing to free, so this must be set before the first begin.
  service.results = 0;
  crt::atexit(kProfileServiceStub);
}

void DestroyProfileService() { core::DestructBaseObject(gProfileService.address()); }

}  // namespace korvend::services
