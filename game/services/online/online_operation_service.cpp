/*
 * Runs one statistics write or leaderboard read at a time as a state machine driven by the
 * service's updates. Starting a read fills the service record and starts the service; each update
 * then polls the request in flight or issues the next one. When a request succeeds, its results
 * are taken over and the state moves on; a failure leads straight to the done state. The update
 * after that ends the run phase, and the finish step releases handles and buffers. The outcome can
 * be fetched only once the service is no longer listed.
 */
#include "game/services/online/online_operation_service.h"

#include "game/core/id_table.h"
#include "game/core/service_manager.h"
#include "game/core/user_queries.h"
#include "game/memory/memory_api.h"
#include "game/services/framed_block.h"
#include "game/services/image_constants_services.h"
#include "game/services/online/online_read_steps.h"
#include "game/services/online/online_write_steps.h"
#include "game/services/system_ui_requests.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/exit_handlers.h"
#include "platform/xam/online_layer.h"
#include "platform/xam/system_screens.h"
#include "platform/xapi/close_handle.h"

#include <algorithm>
#include <cstring>

namespace korvend::services {

GuestGlobal<OnlineOperationService> gOnlineOperationService{"OnlineOperationService", PinnedAt{0x825B7210}};
// Entries go by position, so their order must stay: delete, prepare, run, finish, then two slots
// that draw nothing.
GuestClassTable<core::kServiceClassSlotCount> kOnlineOperationServiceClass{
    "OnlineOperationServiceClass", PinnedAt{0x820024AC},
    {GuestSlot<&DeleteSimpleServiceObject>(), GuestSlot<&PrepareOnlineOperation>(),
     GuestSlot<&RunOnlineOperation>(), GuestSlot<&FinishOnlineOperation>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

namespace {

constexpr uint32_t kOnlineOperationStub = 0x825010B8;
constexpr uint32_t kSettleUpdates = 60;
constexpr uint32_t kFlagRead = 0x1;
constexpr uint32_t kFlagBoard = 0x100;
constexpr uint32_t kFlagTopPage = 0x10000;
constexpr uint32_t kFlagFriends = 0x20000;
constexpr uint16_t kColumnOne = 1;
constexpr uint16_t kColumnAttachmentSize = 0xFFFA;

// Step functions that issue a request, by state.
using StepFunction = uint32_t (*)(OnlineOperationService&);

// Several states share a function, which has to tell them apart by the state itself. The settle
// and done states have none, as RunOnlineOperation handles them before it looks here.
StepFunction StepOf(uint32_t state) {
  switch (state) {
    case kStepCreateSession: return StartSessionCreate;
    case kStepJoinSession: return JoinStatsSession;
    case kStepStartSession: return StartStatsSession;
    case kStepReadStoredRatings: return ReadStoredRatings;
    case kStepEstimateRanks: return RequestRankEstimates;
    case kStepUploadAttachment: return UploadViewAttachment;
    case kStepWriteStats: return WriteSessionStats;
    case kStepEndSession: return EndStatsSession;
    case kStepLeaveSession: return LeaveStatsSession;
    case kStepDeleteSession: return DeleteStatsSession;
    case kStepReadAroundPlayer:
    case kStepReadFromRank:
    case kStepEnumerateFriends: return StartLeaderboardRead;
    case kStepReadFriendRatings: return ReadStoredRatings;
    default: return nullptr;
  }
}

// Gives the usual successor of a step whose request has just started. Complete can still override
// it once the results are known; that is the only way into the upload state from the rank
// estimates.
uint32_t NextStateOf(const OnlineOperationService& service) {
  switch (uint32_t{service.state}) {
    case kStepCreateSession: return kStepJoinSession;
    case kStepJoinSession: return kStepStartSession;
    case kStepStartSession: return kStepReadStoredRatings;
    // Rank estimates matter only for an attachment, so a write without one skips them.
    case kStepReadStoredRatings: return service.attachment_size != 0u ? kStepEstimateRanks : kStepWriteStats;
    case kStepEstimateRanks: return kStepWriteStats;
    case kStepUploadAttachment:
      // The upload state repeats, one request per pass, until the cursor reaches the view count.
      return service.upload_cursor < service.view_count ? kStepUploadAttachment : kStepWriteStats;
    case kStepWriteStats: return kStepEndSession;
    case kStepEndSession: return kStepLeaveSession;
    case kStepLeaveSession: return kStepDeleteSession;
    case kStepDeleteSession: return kStepSettle;
    // A start rank that is not 0 asks for a second page after the one around the player.
    case kStepReadAroundPlayer: return service.start_rank != 0u ? kStepReadFromRank : kStepDone;
    case kStepEnumerateFriends: return kStepReadFriendRatings;
    default: return kStepDone;
  }
}

void CloseEnumerator(OnlineOperationService& service) {
  if (service.enumerator != kNoOnlineHandle) xapi::CloseHandle(service.enumerator);
  service.enumerator = kNoOnlineHandle;
}

// The completion of the state whose request finished.
void Complete(OnlineOperationService& service) {
  const uint32_t state = service.state;
  // Moves on first, so that the cases below can replace the successor. The old state is kept in a
  // local for the switch.
  service.state = uint32_t{service.next_state};
  service.next_state = kStepDone;
  switch (state) {
    case kStepReadStoredRatings:
      // With no view left to write, the operation already counts as a success, but the session
      // that was started must still be ended, left and deleted.
      if (FilterViewsByStoredRatings(service) == 0u) {
        service.success = 1;
        service.state = kStepEndSession;
        service.next_state = kStepDone;
      }
      break;
    case kStepEstimateRanks:
      if (SelectAttachmentViews(service) != 0u) {
        service.upload_cursor = 0;
        service.state = kStepUploadAttachment;
        service.next_state = kStepDone;
      }
      break;
    case kStepDeleteSession:
      xapi::CloseHandle(service.session);
      service.session = kNoOnlineHandle;
      // The settle state counts its updates from this zero.
      service.update_counter_a = 0;
      service.update_counter_b = 0;
      break;
    case kStepReadAroundPlayer:
      FillLeaderboardRows(service);
      CloseEnumerator(service);
      // When a page from a rank follows, success waits for that page.
      if (service.state == kStepDone) service.success = 1;
      break;
    case kStepReadFromRank:
      FillLeaderboardRows(service);
      service.success = 1;
      CloseEnumerator(service);
      break;
    case kStepEnumerateFriends:
      BuildFriendXuidList(service);
      break;
    case kStepReadFriendRatings:
      FillFriendLeaderboardRows(service);
      CloseEnumerator(service);
      break;
    default:
      break;
  }
}

uint32_t PollRequest(OnlineOperationService& service) {
  // The platform keeps this status in the overlapped record until the request completes, so
  // polling never blocks.
  if (service.request.internal_low == xapi::kErrorIoPending) return 0;
  const auto extended = static_cast<int32_t>(xam::XGetOverlappedExtendedError(GuestPtrTo(&service.request)));
  service.request_in_flight = 0;
  // The extended error is an HRESULT: negative means failure.
  if (extended >= 0) {
    Complete(service);
  } else if (service.state == kStepEnumerateFriends && static_cast<uint32_t>(extended) == xam::kNoMoreEntriesError) {
    Complete(service);
  } else {
    // The success byte stays as it is; the next update sees the done state and ends the run.
    service.state = kStepDone;
  }
  return 0;
}

bool ActiveUserOnline() {
  const int32_t user = core::GetActivePadIndex();
  // The sign test must come first, since a negative index would turn into a huge user number in
  // the cast.
  return user >= 0 && core::IsUserSignedIn(static_cast<uint32_t>(user)) && core::IsActiveUserEnabled();
}

// Zeroes the field after freeing, so a second call on it does nothing.
void FreeOwned(be_u32& block) {
  if (block != 0u) core::OperatorDelete(block);
  block = 0;
}

}  // namespace

OnlineOperationService& OnlineServiceAt(uint32_t service) { return *GuestRecord<OnlineOperationService>(service); }

void ConstructOnlineOperationService() {
  const uint32_t address = gOnlineOperationService.address();
  core::ConstructService(address);
  OnlineOperationService& service = OnlineServiceAt(address);
  // Handles start at kNoOnlineHandle, not 0, because the cleanup code compares against that value
  // before it closes anything.
  service.session = kNoOnlineHandle;
  // Set after the base construction, so that this service's own table is the one that remains.
  service.base.class_table = kOnlineOperationServiceClass.address();
  service.leaderboard_mode = 0;
  service.write_flags = 0;
  for (be_u32& word : service.request_words) word = 0;
  service.row_count = 0;
  service.attachment_flags = 0;
  service.attachment_size = 0;
  service.upload_cursor = 0;
  service.rank_limit = 0;
  service.xuid_list = 0;
  service.rank_results = 0;
  service.stats_results = 0;
  service.friends_buffer = 0;
  service.storage_path = 0;
  service.download_destination = 0;
  service.download_capacity = 0;
  service.attachment = 0;
  service.enumerator = kNoOnlineHandle;
  core::ConstructIdTable(GuestPtrTo(&service.results).address());
  service.start_rank = 0;
  crt::atexit(kOnlineOperationStub);
}

// Destructs only the base object; the buffers and handles are released by FinishOnlineOperation.
void DestroyOnlineOperationService() { core::DestructBaseObject(gOnlineOperationService.address()); }

// The argument order differs from StartLeaderboardQuery: flags and start rank change places.
uint32_t RequestLeaderboard(uint32_t flags, uint32_t row_count, int32_t start_rank) {
  return StartLeaderboardQuery(gOnlineOperationService.address(), start_rank, row_count, flags);
}

uint32_t StartLeaderboardQuery(uint32_t address, int32_t start_rank, uint32_t row_count, uint32_t flags) {
  // A listed service is refused before any field changes, so a running operation is not disturbed.
  // Both flag bits are needed: 0x101 passes, 0x100 does not.
  if (core::IsServiceListed(address) || (flags & kFlagRead) == 0u || (flags & kFlagBoard) == 0u) return 0;
  OnlineOperationService& service = OnlineServiceAt(address);
  service.rank_limit = kOnlineRankLimit;
  // The row array holds kLeaderboardRows: never ask for more.
  service.row_count = std::min(row_count, kLeaderboardRows);
  // Clears the first spec only; the view count of 1 below leaves the others out of use.
  std::memset(service.specs, 0, kOnlineSpecBytes);
  *GuestPtrTo(reinterpret_cast<be_u32*>(service.specs)) = 1u;
  *GuestPtrTo(reinterpret_cast<be_u32*>(service.specs + 4)) = 2u;
  *GuestPtrTo(reinterpret_cast<be_u16*>(service.specs + 8)) = kColumnOne;
  *GuestPtrTo(reinterpret_cast<be_u16*>(service.specs + 10)) = kColumnAttachmentSize;
  service.view_count = 1;
  service.leaderboard_mode = 0;
  // The friends flag wins over any start rank. Otherwise rank 25 reads from 25, while rank 0 with
  // the top-page flag reads around the player and then from rank 1.
  if ((flags & kFlagFriends) != 0u) {
    service.state = kStepEnumerateFriends;
    service.start_rank = 0;
  } else if (start_rank <= 0) {
    service.state = kStepReadAroundPlayer;
    service.start_rank = (flags & kFlagTopPage) != 0u ? 1u : 0u;
  } else {
    service.state = kStepReadFromRank;
    service.start_rank = static_cast<uint32_t>(start_rank);
  }
  return core::StartService(address, kOnlineReadServiceName.address()) ? 1u : 0u;
}

void StopOnlineOperation() { core::StopService(gOnlineOperationService.address()); }

// The return value says that the operation has ended, not that it succeeded. While the service is
// listed, the byte at `result` is left untouched.
uint32_t GetOnlineOperationResult(uint32_t result) {
  const uint32_t address = gOnlineOperationService.address();
  if (core::IsServiceListed(address)) return 0;
  if (result != 0u) *GuestPtr<uint8_t>(result) = OnlineServiceAt(address).success;
  return 1;
}

uint32_t GetLeaderboardResults() {
  const uint32_t address = gOnlineOperationService.address();
  if (core::IsServiceListed(address) || OnlineServiceAt(address).success == 0) return 0;
  // Points into the service record itself, so a later read can overwrite what the caller sees.
  return GuestPtrTo(&OnlineServiceAt(address).results).address();
}

uint32_t RunOnlineOperation(uint32_t address) {
  OnlineOperationService& service = OnlineServiceAt(address);
  // While a request is in flight, the counters stand still and the sign-in is not checked.
  if (service.request_in_flight != 0) return PollRequest(service);
  service.update_counter_a = service.update_counter_a + 1;
  service.update_counter_b = service.update_counter_b + 1;
  // A sign-out between requests ends the operation; a session still open is then deleted by the
  // finish step.
  if (!ActiveUserOnline()) service.state = kStepDone;
  const uint32_t state = service.state;
  if (state == kStepDone) return 1;
  if (state == kStepSettle) {
    // The counter was zeroed when the session was deleted, so the 60th update from there succeeds
    // and the one after it returns 1.
    if (service.update_counter_b % kSettleUpdates != 0u) return 0;
    service.success = 1;
    service.state = kStepDone;
    return 0;
  }
  StepFunction step = StepOf(state);
  if (step == nullptr) return 0;
  // The next state can depend on what the step did (the upload cursor).
  if (step(service) == 0u) {
    service.state = kStepDone;
    return 0;
  }
  service.request_in_flight = 1;
  service.next_state = NextStateOf(service);
  return 0;
}

uint32_t FinishOnlineOperation(uint32_t address) {
  OnlineOperationService& service = OnlineServiceAt(address);
  // Cancelling comes before the releases below, as a pending request may still use those handles
  // and buffers.
  if (service.request.internal_low == xapi::kErrorIoPending) xam::XCancelOverlapped(GuestPtrTo(&service.request));
  service.request_in_flight = 0;
  if (service.session != kNoOnlineHandle) {
    // The null overlapped record makes this call synchronous, so the handle can be closed right
    // after it.
    xam::XSessionDelete(service.session, GuestPtr<xam::XOverlapped>());
    xapi::CloseHandle(service.session);
    service.session = kNoOnlineHandle;
  }
  CloseEnumerator(service);
  FreeOwned(service.xuid_list);
  // This block comes from the attachment heap and must go back there, not through OperatorDelete
  // as the other buffers do.
  if (service.rank_results != 0u) core::FreeToHeap(kAttachmentHeap, service.rank_results);
  service.rank_results = 0;
  FreeOwned(service.stats_results);
  FreeOwned(service.friends_buffer);
  FreeOwned(service.storage_path);
  SetAttachmentBlock(address, 0, 0);
  return 1;
}

}  // namespace korvend::services
