/*
 * Starts a score write and supplies the steps that carry it through a statistics session. The
 * start functions store the request in the service, and PrepareOnlineOperation turns it into a
 * view, a matching spec and a list holding the own XUID, which the later steps share. Those steps
 * issue their asynchronous requests through the service's one request record, so a request must
 * finish before the next step begins. Stored ratings must be read before
 * FilterViewsByStoredRatings can use them, and rank estimates must arrive before
 * SelectAttachmentViews decides what UploadViewAttachment may send.
 */
#include "game/services/online/online_write_steps.h"

#include "game/core/service_manager.h"
#include "game/core/user_queries.h"
#include "game/memory/memory_api.h"
#include "game/services/framed_block.h"
#include "game/services/image_constants_services.h"
#include "game/services/online/leaderboard_results.h"
#include "game/services/online/online_records.h"
#include "game/services/online/online_scratch.h"
#include "generated/default/guest_pointer.h"
#include "platform/xam/online_layer.h"
#include "platform/xam/user.h"

#include <cstring>

namespace korvend::services {
namespace {

constexpr uint32_t kFlagKindMask = 0x000F;
constexpr uint32_t kFlagRequired = 0x0001;
constexpr uint32_t kWriteFlagMask = 0x0F00;
constexpr uint32_t kWriteView = 0x0100;
constexpr uint32_t kAttachmentFlagMask = 0xF000;
constexpr uint32_t kAttachmentFlag = 0x1000;
constexpr uint32_t kSessionFlags = 0x706;
constexpr uint32_t kGameTypeContext = 0x800A;
constexpr uint32_t kXuidSlots = 4;
constexpr uint32_t kStoragePathBytes = 1024;
constexpr uint32_t kAttachmentFacility = 1;
constexpr uint32_t kWriteProperties = 3;

uint32_t AddressOf(const void* field) { return GuestPtrTo(static_cast<const uint8_t*>(field)).address(); }
StatsView* Views(OnlineOperationService& service) { return reinterpret_cast<StatsView*>(service.views); }
StatsProperty* Properties(OnlineOperationService& service) {
  return reinterpret_cast<StatsProperty*>(service.properties);
}
StatsSpec* Specs(OnlineOperationService& service) { return reinterpret_cast<StatsSpec*>(service.specs); }
// Clearing the record drops the state of the request before, so this must not be called while that
// one is still pending.
GuestPtr<xam::XOverlapped> Request(OnlineOperationService& service) {
  service.request = xam::XOverlapped{};
  return GuestPtrTo(&service.request);
}
// Pending counts as success here; the final outcome is known only once the request record
// completes.
bool Accepted(uint32_t result) { return result == xapi::kErrorSuccess || result == xapi::kErrorIoPending; }
bool HasSession(const OnlineOperationService& service) { return service.session != kNoOnlineHandle; }
uint32_t ActiveUser() {
  const int32_t user = core::GetActivePadIndex();
  return user < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(user);
}

void SetOneColumnSpec(StatsSpec& spec, uint32_t view_id) {
  spec = StatsSpec{};
  spec.view_id = view_id;
  spec.column_count = 1;
  spec.column_ids[0] = kColumnOneId;
}

// A 32-bit value goes into the first four bytes of the big-endian field. Stored that way, 5 reads
// back as 5 through Property32; written as 64 bits, its first four bytes would be 0.
void SetProperty(StatsProperty& property, uint32_t id, uint8_t type, uint64_t value) {
  property = StatsProperty{};
  property.id = id;
  property.type = type;
  if (type == xam::kStatsTypeInt64) {
    property.value = value;
  } else {
    *reinterpret_cast<be_u32*>(&property.value) = static_cast<uint32_t>(value);
  }
}

// The view's last property when it is the attachment size, else null.
StatsProperty* AttachmentProperty(const StatsView& view) {
  if (view.property_count == 0u) return nullptr;
  // With three properties the last one lies 48 bytes after the first.
  StatsProperty* last = GuestRecord<StatsProperty>(view.properties + (view.property_count - 1) * sizeof(StatsProperty));
  return last->id == kPropertyAttachmentSize ? last : nullptr;
}

uint32_t Property32(const StatsProperty& property) { return *reinterpret_cast<const be_u32*>(&property.value); }

// Each block goes back to the allocator it came from: rank_results was taken from the attachment
// heap, the other four from operator new. The addresses are zeroed, so the call can be repeated.
void ReleaseBuffers(OnlineOperationService& service) {
  service.xuid_count = 0;
  for (be_u32* block : {&service.xuid_list, &service.stats_results, &service.friends_buffer, &service.storage_path}) {
    if (*block != 0u) core::OperatorDelete(*block);
    *block = 0;
  }
  if (service.rank_results != 0u) core::FreeToHeap(kAttachmentHeap, service.rank_results);
  service.rank_results = 0;
}

// A row of the stored ratings that already beats `rating`.
bool StoredRatingBeats(const OnlineOperationService& service, const ResultsView& view, int64_t rating) {
  if (view.row_count != 1u) return false;
  const ResultsRow& row = *GuestRecord<ResultsRow>(view.rows);
  // An equal rating counts as beaten: with 500 stored, a new 500 is dropped and 501 is kept. A
  // rank of 0 means the row holds no rating to compare.
  return row.xuid == service.own_xuid && row.rank != 0u && static_cast<int64_t>(uint64_t{row.rating}) >= rating;
}

// Nothing to do: stopped without success; an update that still runs ends.
uint32_t StopAtStart(OnlineOperationService& service, uint32_t address) {
  service.success = 0;
  service.state = kStepDone;
  core::StopService(address);
  return 1;
}

}  // namespace

uint32_t RequestStatsWrite(uint32_t a, uint32_t b, uint32_t c, uint32_t flags, uint32_t data, uint32_t size) {
  // The words are placed in guest memory because the callee takes a guest address. It copies them
  // before it returns, so they can be freed straight after.
  GuestPtr<be_u32> words(core::OperatorNew(3 * sizeof(be_u32)));
  words[0] = a;
  words[1] = b;
  words[2] = c;
  const uint32_t started = StartStatsWriteOperation(gOnlineOperationService.address(), words.address(), 3, flags,
                                                    data, size);
  core::OperatorDelete(words.address());
  return started;
}

uint32_t StartStatsWriteOperation(uint32_t address, uint32_t words, uint32_t count, uint32_t flags, uint32_t data,
                                  uint32_t size) {
  // Checked before anything is stored, so a second request cannot overwrite the fields of an
  // operation that is still listed.
  if (core::IsServiceListed(address)) return 0;
  // Flags 0x1101 pass and ask for the board view with an attachment; 0x0100 fails because bit 0 is
  // clear. 0x0201 passes here too, but builds no view, so the start step stops the service.
  if ((flags & kFlagKindMask) == 0u || (flags & kWriteFlagMask) == 0u || (flags & kFlagRequired) == 0u) return 0;
  OnlineOperationService& service = OnlineServiceAt(address);
  service.write_flags = flags & kWriteFlagMask;
  service.leaderboard_mode = 0;
  service.rank_limit = kOnlineRankLimit;
  for (uint32_t i = 0; i < count && i < 3; ++i) service.request_words[i] = uint32_t{GuestPtr<be_u32>(words)[i]};
  service.row_count = 0;
  service.attachment_flags = flags & kAttachmentFlagMask;
  SetAttachmentBlock(address, data, (flags & kAttachmentFlagMask) != 0u ? size : 0u);
  // Set before the service starts, because PrepareOnlineOperation tells a write from a leaderboard
  // read by this state.
  service.state = kStepCreateSession;
  return core::StartService(address, kOnlineWriteServiceName.address()) ? 1u : 0u;
}

uint32_t PrepareOnlineOperation(uint32_t address) {
  OnlineOperationService& service = OnlineServiceAt(address);
  service.session = kNoOnlineHandle;
  service.enumerator = kNoOnlineHandle;
  service.request = xam::XOverlapped{};
  const uint32_t user = ActiveUser();
  // The XUID is fetched before anything else is prepared, since the session, the rating comparison
  // and the write all identify the player by it.
  if (!core::IsUserSignedIn(user) || xam::XUserGetXUID(user, GuestPtrTo(&service.own_xuid)) != 0u) {
    return StopAtStart(service, address);
  }
  service.success = 0;
  service.request_in_flight = 0;
  service.update_counter_a = 0;
  service.update_counter_b = 0;
  // Comes before the new list is allocated, because it frees xuid_list and sets xuid_count to 0.
  ReleaseBuffers(service);
  // A leaderboard read needs only empty results; the views and the XUID list below belong to the
  // write.
  if (service.state != kStepCreateSession) {
    ResetLeaderboardResults(GuestPtrTo(&service.results).address());
    service.next_state = kStepDone;
    return 1;
  }
  if (BuildStatsWriteViews(service) == 0u) return StopAtStart(service, address);
  service.upload_cursor = 0;
  // There is room for four XUIDs, 32 bytes, but only the first is filled, so xuid_count must stay
  // 1 unless more are written.
  service.xuid_list = core::OperatorNew(kXuidSlots * sizeof(be_u64));
  GuestPtr<be_u64>(service.xuid_list)[0] = uint64_t{service.own_xuid};
  service.private_slots[0] = 0;
  service.xuid_count = 1;
  service.next_state = kStepDone;
  return 1;
}

uint32_t BuildStatsWriteViews(OnlineOperationService& service) {
  service.view_count = 0;
  if ((service.write_flags & kWriteView) == 0u) return 0;
  // The order of the properties matters: the rating must come first, where the rank and filter
  // steps read it, and the attachment size last, where AttachmentProperty looks for it.
  StatsProperty* properties = Properties(service);
  SetProperty(properties[0], kPropertyRating, xam::kStatsTypeInt64, uint64_t{uint32_t{service.request_words[0]}});
  SetProperty(properties[1], kPropertyColumnOne, xam::kStatsTypeInt32, uint32_t{service.request_words[2]});
  const bool attached = (service.attachment_flags & kAttachmentFlag) != 0u;
  // Without the attachment flag the property is still written, with size 0, so the view has three
  // properties either way.
  SetProperty(properties[2], kPropertyAttachmentSize, xam::kStatsTypeInt32, attached ? uint32_t{service.attachment_size} : 0u);
  StatsView& view = Views(service)[0];
  view.view_id = kBoardViewId;
  view.property_count = kWriteProperties;
  view.properties = AddressOf(properties);
  service.view_count = 1;
  SetOneColumnSpec(Specs(service)[0], kBoardViewId);
  return 1;
}

// The nonce, the session information and the handle are written into the service itself, so it
// must stay in place until the request completes.
uint32_t StartSessionCreate(OnlineOperationService& service) {
  const uint32_t user = ActiveUser();
  xam::XUserSetContext(user, kGameTypeContext, 1);
  return Accepted(xam::XSessionCreate(kSessionFlags, user, 1, 0, AddressOf(&service.session_nonce),
                                      AddressOf(service.session_info), Request(service), GuestPtrTo(&service.session)))
             ? 1u
             : 0u;
}

uint32_t JoinStatsSession(OnlineOperationService& service) {
  if (service.xuid_list == 0u) return 0;
  // private_slots runs parallel to xuid_list, so both need xuid_count valid entries.
  return Accepted(xam::XSessionJoinLocal(service.session, service.xuid_count, service.xuid_list,
                                         AddressOf(service.private_slots), Request(service)))
             ? 1u
             : 0u;
}

uint32_t StartStatsSession(OnlineOperationService& service) {
  return Accepted(xam::XSessionStart(service.session, 0, Request(service))) ? 1u : 0u;
}

// Reads in two calls: the first has no buffer and is expected to fail with the size it needs, the
// second fills a buffer of that size. Unlike the other steps, only a pending result counts as
// started.
uint32_t ReadStoredRatings(OnlineOperationService& service) {
  if (service.xuid_list == 0u) return 0;
  if (service.stats_results != 0u) core::OperatorDelete(service.stats_results);
  service.stats_results = 0;
  GuestScratch size;
  const uint32_t specs = AddressOf(service.specs);
  if (xam::XUserReadStats(0, service.xuid_count, service.xuid_list, service.view_count, specs, size.Word(0), 0,
                          GuestPtr<xam::XOverlapped>()) != xam::kErrorInsufficientBuffer) {
    return 0;
  }
  // Kept because the leaderboard code checks the addresses in stats_results against this size.
  service.read_bytes = uint32_t{*size.Word(0)};
  service.stats_results = core::OperatorNew(service.read_bytes);
  const uint32_t result = xam::XUserReadStats(0, service.xuid_count, service.xuid_list, service.view_count, specs,
                                              size.Word(0), service.stats_results, Request(service));
  return result == xapi::kErrorIoPending ? 1u : 0u;
}

uint32_t RequestRankEstimates(OnlineOperationService& service) {
  RankRequest* requests = reinterpret_cast<RankRequest*>(service.rank_requests);
  for (uint32_t i = 0; i < service.view_count; ++i) {
    const StatsView& view = Views(service)[i];
    const StatsProperty& rating = *GuestRecord<StatsProperty>(view.properties);
    if (rating.type != xam::kStatsTypeInt64) return 0;
    requests[i].view_id = uint32_t{view.view_id};
    // The rating is already big-endian in the property, so its bytes are copied unchanged.
    std::memcpy(requests[i].rating, &rating.value, sizeof(requests[i].rating));
  }
  if (service.rank_results != 0u) core::FreeToHeap(kAttachmentHeap, service.rank_results);
  // Two leading words, the count and the address of the ranks, plus one rank per view: 12 bytes
  // for one view.
  const uint32_t bytes = (service.view_count + 2) * sizeof(be_u32);
  service.rank_results = core::AllocFromHeap(kAttachmentHeap, bytes, kAttachmentOwnerTag.address(), 0);
  if (service.rank_results == 0u) return 0;
  return Accepted(xam::XamLiveAsyncTitleRequest(service.view_count, AddressOf(requests), bytes, service.rank_results,
                                                Request(service)))
             ? 1u
             : 0u;
}

// Handles one view per call, the one at upload_cursor, and answers 0 when no view is left. The
// caller repeats it to reach the next view.
uint32_t UploadViewAttachment(OnlineOperationService& service) {
  if (service.attachment_size == 0u || service.attachment == 0u || service.upload_cursor >= service.view_count) return 0;
  const StatsView& view = Views(service)[uint32_t{service.upload_cursor}];
  const StatsProperty* size = AttachmentProperty(view);
  // A view without an attachment is passed over with the answer 1, although no request was issued
  // and the request record is untouched.
  if (size == nullptr || Property32(*size) == 0u) {
    service.upload_cursor = service.upload_cursor + 1;
    return 1;
  }
  // The path buffer is allocated once and reused for later views; ReleaseBuffers frees it.
  if (service.storage_path == 0u) service.storage_path = core::OperatorNewOrZero(kStoragePathBytes);
  if (service.storage_path == 0u) return 0;
  GuestScratch words;
  *words.Word(0) = uint32_t{view.view_id};
  *words.Word(1) = kStoragePathBytes;
  const uint32_t user = ActiveUser();
  const uint32_t query = xam::XamLiveInProcessQueryA(user, kAttachmentFacility, words.Word(0).address(), 4,
                                                     kAttachmentItemName.address(), service.storage_path,
                                                     words.Word(1));
  if (query != 0u) return 0;
  const uint32_t result = xam::XamLiveAsyncRequestA(user, service.storage_path, service.attachment_size,
                                                    service.attachment, Request(service));
  // The cursor moves on even when the upload was refused, so that view is not tried again. A
  // failed path query above leaves the cursor where it is.
  service.upload_cursor = service.upload_cursor + 1;
  return Accepted(result) ? 1u : 0u;
}

uint32_t WriteSessionStats(OnlineOperationService& service) {
  if (!HasSession(service)) return 0;
  // One request writes all the remaining views, so filtering and attachment selection must be done
  // by now.
  return Accepted(xam::XSessionWriteStats(service.session, service.own_xuid, service.view_count,
                                          AddressOf(service.views), Request(service)))
             ? 1u
             : 0u;
}

uint32_t EndStatsSession(OnlineOperationService& service) {
  if (!HasSession(service)) return 0;
  return Accepted(xam::XSessionEnd(service.session, Request(service))) ? 1u : 0u;
}

// Uses the same XUID list as the join, which must therefore not be released before this step.
uint32_t LeaveStatsSession(OnlineOperationService& service) {
  if (!HasSession(service) || service.xuid_list == 0u) return 0;
  return Accepted(xam::XSessionLeaveLocal(service.session, service.xuid_count, service.xuid_list, Request(service)))
             ? 1u
             : 0u;
}

uint32_t DeleteStatsSession(OnlineOperationService& service) {
  if (!HasSession(service)) return 0;
  return Accepted(xam::XSessionDelete(service.session, Request(service))) ? 1u : 0u;
}

uint32_t FilterViewsByStoredRatings(OnlineOperationService& service) {
  if (service.stats_results == 0u) return 0;
  const StatsResults& results = *GuestRecord<StatsResults>(service.stats_results);
  StatsView* views = Views(service);
  // The survivors are gathered in a local array and then copied back to the front. If the first of
  // two views is beaten, the second moves to index 0.
  StatsView kept[kOnlineViewCount];
  uint32_t count = 0;
  for (uint32_t i = 0; i < service.view_count && i < kOnlineViewCount; ++i) {
    const StatsProperty& rating = *GuestRecord<StatsProperty>(views[i].properties);
    bool beaten = false;
    // A view whose rating is not 64-bit skips the comparison and is kept, as is one that has no
    // stored view with its id.
    for (uint32_t v = 0; v < results.view_count && rating.type == xam::kStatsTypeInt64; ++v) {
      const ResultsView& stored = *GuestRecord<ResultsView>(results.views + v * sizeof(ResultsView));
      if (stored.view_id == views[i].view_id) {
        beaten = StoredRatingBeats(service, stored, static_cast<int64_t>(uint64_t{rating.value}));
        break;
      }
    }
    if (!beaten) kept[count++] = views[i];
  }
  for (uint32_t i = 0; i < count; ++i) views[i] = kept[i];
  service.view_count = count;
  // The specs are rebuilt so that spec i again describes view i after the views have moved.
  for (uint32_t i = 0; i < count; ++i) SetOneColumnSpec(Specs(service)[i], views[i].view_id);
  return count != 0u ? 1u : 0u;
}

uint32_t SelectAttachmentViews(OnlineOperationService& service) {
  if (service.rank_results == 0u || service.attachment_size == 0u) return 0;
  const GuestPtr<be_u32> results(service.rank_results);
  const uint32_t count = results[0];
  bool any = false;
  for (uint32_t i = 0; i < service.view_count; ++i) {
    StatsProperty* size = AttachmentProperty(Views(service)[i]);
    // If the count differs from the number of views, no view is within the limit and the rank
    // array is not touched. With a limit of 100, an estimate of 100 keeps its attachment and 101
    // loses it.
    const bool within = count == service.view_count &&
                        static_cast<int32_t>(uint32_t{GuestPtr<be_u32>(results[1])[i]}) <=
                            static_cast<int32_t>(uint32_t{service.rank_limit});
    // A zeroed size both goes out with the statistics and makes UploadViewAttachment pass the view
    // over.
    if (size != nullptr && !within) *reinterpret_cast<be_u32*>(&size->value) = 0u;
    any = any || (size != nullptr && within && Property32(*size) != 0u);
  }
  // With the size at 0, UploadViewAttachment answers 0 at once.
  if (!any) service.attachment_size = 0;
  return any ? 1u : 0u;
}

}  // namespace korvend::services
