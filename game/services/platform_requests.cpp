/*
 * Opens a system screen through one shared request record. A starter fills in the kind and the id
 * and hands the record to the service manager; the class table then supplies the show, poll and
 * release steps. The show step checks the active user's rights and asks the platform for the
 * screen. The poll step reports the end only after the system interface has been seen busy and
 * then quiet, which it remembers in the record between calls.
 */
#include "game/services/platform_requests.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_notifications.h"
#include "game/core/user_queries.h"
#include "game/services/image_constants_services.h"
#include "game/services/system_ui_requests.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/xam/system_screens.h"
#include "platform/xam/user.h"
#include "platform/xapi/last_error.h"

namespace korvend::services {

GuestGlobal<PlatformRequest> gPlatformRequest{"PlatformRequest", PinnedAt{0x825B7118}};
GuestClassTable<core::kServiceClassSlotCount> kPlatformRequestClass{
    "PlatformRequestClass", PinnedAt{0x82002484},
    {GuestSlot<&DeleteSimpleServiceObject>(), GuestSlot<&ShowPlatformRequest>(), GuestSlot<&PollPlatformRequest>(),
     GuestSlot<&ReleasePlatformRequest>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

namespace {

constexpr uint32_t kPlatformRequestStub = 0x825010A8;

PlatformRequest& RequestAt(uint32_t request) { return *GuestRecord<PlatformRequest>(request); }

// Both fields are written before the service starts, because the show step reads them from the
// record and takes nothing but its address.
void Start(uint32_t kind, uint64_t xuid) {
  PlatformRequest& request = *gPlatformRequest;
  request.kind = kind;
  request.xuid = xuid;
  core::StartService(gPlatformRequest.address(), kPlatformRequestServiceName.address());
}

// The answer word is read only after the call succeeds, so a failed lookup counts as not being a
// friend.
bool IsFriend(uint32_t user, uint32_t xuid_address) {
  GuestStackScratch word(4);
  GuestPtr<be_u32> answer(word.address());
  return xam::XUserAreUsersFriends(user, xuid_address, 1, answer, 0) == xapi::kErrorSuccess && *answer != 0u;
}

// The user may see the card: his own, or another's with the viewing right
// (for friends only: of a friend).
bool MayShowCard(uint32_t user, PlatformRequest& request) {
  // The own-card test comes first, so a failed id lookup refuses the card even to a user who holds
  // the full viewing right.
  GuestStackScratch own(8);
  if (xam::XUserGetXUID(user, GuestPtr<be_u64>(own.address())) != xapi::kErrorSuccess) return false;
  if (*own.as<be_u64>() == request.xuid) return true;
  if (core::CheckUserPrivilege(user, kPrivilegeProfileViewing)) return true;
  return core::CheckUserPrivilege(user, kPrivilegeProfileViewingFriends) &&
         IsFriend(user, GuestPtrTo(&request.xuid).address());
}

// Only the card and the review use the stored id. The other kinds ignore it, which is why the
// achievements request can pass 0.
uint32_t ShowScreen(uint32_t user, const PlatformRequest& request) {
  switch (uint32_t{request.kind}) {
    case kGamerCardScreen:
      return xam::XShowGamerCardUI(user, request.xuid);
    case kPlayerReviewScreen:
      return xam::XShowPlayerReviewUI(user, request.xuid);
    case kAchievementsScreen:
      return xam::XShowAchievementsUI(user);
    case kFriendsScreen:
      return xam::XShowFriendsUI(user);
    case kGameInviteScreen:
      return xam::XShowGameInviteUI(user, 0, 0, 0);
    default:
      return xapi::kErrorInvalidParameter;
  }
}

}  // namespace

uint32_t ShowGamerCardForXuid(uint32_t xuid) {
  if (!core::IsActiveUserEnabled()) return 0;
  // The id is read out of guest memory here, so the request keeps the value and not the caller's
  // address.
  Start(kGamerCardScreen, *GuestRecord<be_u64>(xuid));
  return 1;
}

void CreatePlatformRequestForActiveUser() {
  int32_t active = *core::gActivePadIndex;
  uint32_t user = active >= 0 && active <= 3 ? static_cast<uint32_t>(active) : 0xFFFFFFFFu;
  if (!core::IsUserSignedIn(user)) return;
  Start(kAchievementsScreen, 0);
}

uint32_t IsPlatformRequestIdle() { return core::IsServiceListed(gPlatformRequest.address()) ? 0u : 1u; }

uint32_t IsSystemUiBusy() { return SystemUiQuiet() ? 0u : 1u; }

// Returns 1 on each path; a refused or failed screen shows itself by stopping the service.
// Clearing the seen mark first keeps a new run from ending on the mark of an earlier one.
uint32_t ShowPlatformRequest(uint32_t address) {
  PlatformRequest& request = RequestAt(address);
  request.seen = 0;
  int32_t active = *core::gActivePadIndex;
  if (active < 0 || active > 3) {
    core::StopService(address);
    return 1;
  }
  uint32_t user = static_cast<uint32_t>(active);
  if (request.kind == kGamerCardScreen && !MayShowCard(user, request)) {
    core::StopService(address);
    return 1;
  }
  if (request.kind > kGameInviteScreen || ShowScreen(user, request) != xapi::kErrorSuccess) {
    core::StopService(address);
  }
  return 1;
}

uint32_t PollPlatformRequest(uint32_t address) {
  PlatformRequest& request = RequestAt(address);
  // Quiet means finished only once the interface has been seen busy. Polls that find quiet, busy,
  // busy, quiet return 0, 0, 0, 1; without the mark the first one would end the request before the
  // screen had appeared.
  if (request.seen != 0) return SystemUiQuiet() ? 1u : 0u;
  if (!SystemUiQuiet()) request.seen = 1;
  return 0;
}

uint32_t ReleasePlatformRequest(uint32_t address) {
  RequestAt(address).seen = 0;
  return 1;
}

void ConstructPlatformRequest() {
  uint32_t address = gPlatformRequest.address();
  core::ConstructService(address);
  PlatformRequest& request = RequestAt(address);
  request.kind = 0;
  request.base.class_table = kPlatformRequestClass.address();
  request.xuid = 0;
  crt::atexit(kPlatformRequestStub);
}

void DestroyPlatformRequest() { core::DestructBaseObject(gPlatformRequest.address()); }

}  // namespace korvend::services
