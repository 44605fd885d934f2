/*
 * Carries a leaderboard read from the platform's enumerator to the rows the game keeps.
 * StartLeaderboardRead picks the call from the service's state and points the platform at
 * friends_buffer or stats_results, with the size in read_bytes. Once that request has finished,
 * BuildFriendXuidList or one of the fill functions turns the buffer into XUIDs or rows. read_bytes
 * describes the buffer allocated last, so a result must be used before another read starts. Rows
 * pass through ConvertLeaderboardRow, which also settles whether an attachment is offered.
 */
#include "game/services/online/online_read_steps.h"

#include "game/core/id_table.h"
#include "game/core/system_notifications.h"
#include "game/core/user_queries.h"
#include "game/memory/memory_api.h"
#include "game/services/online/online_records.h"
#include "game/services/online/online_scratch.h"
#include "generated/default/guest_pointer.h"
#include "platform/xam/content_package.h"
#include "platform/xam/online_layer.h"
#include "platform/xam/user.h"
#include "platform/xapi/close_handle.h"

#include <algorithm>
#include <cstring>

namespace korvend::services {
namespace {

constexpr uint32_t kFriendsMost = 100;
constexpr uint32_t kFriendPendingBits = 0xC0000000u;
constexpr uint32_t kPrivilegeUserContent = 247;
constexpr uint32_t kPrivilegeFriendsContent = 246;

// Folds all negative pad indexes into 0xFFFFFFFF, so the platform calls see one value for a
// missing user.
uint32_t ActiveUser() {
  const int32_t user = core::GetActivePadIndex();
  return user < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(user);
}

// The platform's results are outside input: every record read lies within
// the buffer the call filled.
bool InReadBuffer(const OnlineOperationService& service, uint32_t address, uint64_t bytes) {
  const uint64_t begin = service.stats_results;
  // The sums are 64-bit, so a high address plus a large size cannot wrap to a low one. With begin
  // 0x1000 and read_bytes 100, a 48-byte row fits at 0x1034, ending exactly at 0x1064, and is
  // refused at 0x1035.
  return begin != 0u && address >= begin && uint64_t{address} + bytes <= begin + service.read_bytes;
}

// The one results view of spec 0's view, or null.
const ResultsView* SpecView(const OnlineOperationService& service) {
  // Each record is checked before its fields are read, because the next address to follow comes
  // out of it.
  if (!InReadBuffer(service, service.stats_results, sizeof(StatsResults))) return nullptr;
  const StatsResults& results = *GuestRecord<StatsResults>(service.stats_results);
  if (results.view_count != 1u || !InReadBuffer(service, results.views, sizeof(ResultsView))) return nullptr;
  const ResultsView& view = *GuestRecord<ResultsView>(results.views);
  // The view id is the first word of a StatsSpec, so the start of specs is spec 0's id. Results
  // for another view are refused.
  if (view.view_id != *reinterpret_cast<const be_u32*>(service.specs)) return nullptr;
  return &view;
}

// The rows of `view` that lie in the buffer, at most `most`.
uint32_t RowsInBuffer(const OnlineOperationService& service, const ResultsView& view, uint32_t most) {
  const uint32_t rows = view.row_count;
  // Shrinks the count until the rows fit instead of refusing the page: ten claimed rows with room
  // for six give six.
  uint32_t count = std::min(rows, most);
  while (count > 0 && !InReadBuffer(service, view.rows, uint64_t{count} * sizeof(ResultsRow))) --count;
  return count;
}

uint32_t RowAt(const ResultsView& view, uint32_t index) { return view.rows + index * sizeof(ResultsRow); }

bool ColumnsInBuffer(const OnlineOperationService& service, const ResultsRow& row) {
  // A row without columns passes whatever its columns address holds, since the conversion loop
  // will not follow it.
  return row.column_count == 0u ||
         InReadBuffer(service, row.columns, uint64_t{uint32_t{row.column_count}} * sizeof(ResultsColumn));
}

bool MayOfferAttachment(const LeaderboardRow& row) {
  const uint32_t user = ActiveUser();
  // The wider privilege is tried first, so the friendship query runs only for a viewer limited to
  // friends' content.
  if (core::CheckUserPrivilege(user, kPrivilegeUserContent)) return true;
  if (!core::CheckUserPrivilege(user, kPrivilegeFriendsContent)) return false;
  const uint32_t xuid = GuestPtrTo(&row.player_id).address();
  GuestScratch answer;
  // Passing 0 for the overlapped record makes the call synchronous, so the answer can be read on
  // return. A failed query counts as not being friends.
  const uint32_t result = xam::XUserAreUsersFriends(user, xuid, 1, answer.Word(0), 0);
  return result == xapi::kErrorSuccess && *answer.Word(0) != 0u;
}

void CloseEnumerator(OnlineOperationService& service) {
  if (service.enumerator != kNoOnlineHandle) xapi::CloseHandle(service.enumerator);
  // Cleared so that a second call closes nothing.
  service.enumerator = kNoOnlineHandle;
}

void FreeBlock(be_u32& block) {
  if (block != 0u) core::OperatorDelete(block);
  block = 0;
}

}  // namespace

void ResetLeaderboardResults(uint32_t results) { core::ConstructIdTable(results); }

void ConvertLeaderboardRow(OnlineOperationService& service, LeaderboardRow& destination, uint32_t address) {
  const ResultsRow& row = *GuestRecord<ResultsRow>(address);
  // Zeroed first because the column loop sets these two only when the row carries the matching
  // column.
  destination.category = 0;
  destination.attachment_size = 0;
  for (be_u32& word : destination.spare) word = 0;
  destination.rank = uint32_t{row.rank};
  destination.player_id = uint64_t{row.xuid};
  // The length is the destination's, so name must not outgrow the 16 bytes of gamertag.
  std::memcpy(destination.name, row.gamertag, sizeof(destination.name));
  destination.value = uint64_t{row.rating};
  for (uint32_t i = 0; i < row.column_count; ++i) {
    const ResultsColumn& column = *GuestRecord<ResultsColumn>(row.columns + i * sizeof(ResultsColumn));
    if (column.id == kColumnAttachmentSizeId) destination.attachment_size = uint32_t{column.value};
    if (column.id == kColumnOneId) destination.category = uint32_t{column.value};
  }
  // Both sides are compared as signed numbers. A limit of 100 keeps the attachment of rank 100 and
  // drops that of rank 101.
  if (static_cast<int32_t>(uint32_t{destination.rank}) > static_cast<int32_t>(uint32_t{service.rank_limit})) {
    destination.attachment_size = 0;
  }
  // The player's own row needs no privilege. Testing the size first spares the platform query for
  // rows that have nothing to offer.
  if (destination.attachment_size != 0u && destination.player_id != service.own_xuid &&
      !MayOfferAttachment(destination)) {
    destination.attachment_size = 0;
  }
}

// Answers 1 only while an enumeration is pending. Both buffers of an earlier read are released
// first, so addresses taken from them must not be kept across this call.
uint32_t StartLeaderboardRead(OnlineOperationService& service) {
  FreeBlock(service.friends_buffer);
  FreeBlock(service.stats_results);
  GuestScratch size;
  const GuestPtr<be_u32> handle = GuestPtrTo(&service.enumerator);
  const uint32_t specs = GuestPtrTo(service.specs).address();
  uint32_t result = 0;
  switch (uint32_t{service.state}) {
    case kStepEnumerateFriends:
      result = xam::XamLiveInProcessStatsCall(ActiveUser(), 0, kFriendsMost, size.Word(0), handle);
      break;
    case kStepReadAroundPlayer:
      result = xam::XUserCreateStatsEnumeratorByXuid(0, service.own_xuid, service.row_count, 1, specs, size.Word(0),
                                                     handle);
      break;
    default:
      result = xam::XUserCreateStatsEnumeratorByRank(0, service.start_rank, service.row_count, 1, specs,
                                                     size.Word(0), handle);
      break;
  }
  // The handle is reset on failure, so that CloseEnumerator never sees a value that names no open
  // enumerator.
  if (result != xapi::kErrorSuccess) {
    service.enumerator = kNoOnlineHandle;
    return 0;
  }
  service.read_bytes = uint32_t{*size.Word(0)};
  be_u32& buffer = service.state == kStepEnumerateFriends ? service.friends_buffer : service.stats_results;
  buffer = core::OperatorNew(service.read_bytes);
  service.request = xam::XOverlapped{};
  // Only a pending result counts as started. Anything else, immediate success included, closes the
  // enumerator, while the buffer stays with the service until a later release.
  if (xam::XEnumerate(service.enumerator, buffer, service.read_bytes, GuestPtr<be_u32>(),
                      GuestPtrTo(&service.request)) == xapi::kErrorIoPending) {
    return 1;
  }
  CloseEnumerator(service);
  return 0;
}

void FillLeaderboardRows(OnlineOperationService& service) {
  const ResultsView* view = SpecView(service);
  if (view == nullptr) return;
  LeaderboardResults& results = service.results;
  // Taken before the loop, so finding the own row midway does not stop the copying of the rows
  // after it. When an own row was already known, the stored rows are left alone.
  const bool no_own_row = results.own_row == -1;
  results.total = uint32_t{view->total};
  // The row array holds kLeaderboardRows: the rest of a longer page is left.
  const uint32_t count = RowsInBuffer(service, *view, kLeaderboardRows);
  uint32_t stored = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const ResultsRow& row = *GuestRecord<ResultsRow>(RowAt(*view, i));
    // A skipped row does not advance stored, so the array has no gaps: if the second of three rows
    // fails, the third lands in slot 1.
    if (!ColumnsInBuffer(service, row)) continue;
    if (row.rank == 1u) ConvertLeaderboardRow(service, results.leader, RowAt(*view, i));
    if (no_own_row) {
      ConvertLeaderboardRow(service, results.rows[stored], RowAt(*view, i));
      if (row.xuid == service.own_xuid) results.own_row = static_cast<int16_t>(stored);
    }
    ++stored;
  }
  results.row_count = static_cast<int16_t>(stored);
}

// The list is built even when the enumeration failed, and then holds the own XUID alone.
void BuildFriendXuidList(OnlineOperationService& service) {
  FreeBlock(service.xuid_list);
  GuestScratch count;
  uint32_t friends = 0;
  if (xam::XGetOverlappedResult(GuestPtrTo(&service.request), count.Word(0), 0) == xapi::kErrorSuccess) {
    friends = *count.Word(0);
  }
  // Never more records than the buffer holds.
  friends = std::min(friends, service.friends_buffer != 0u ? service.read_bytes / uint32_t{sizeof(FriendRecord)} : 0u);
  // The extra slot is for the own XUID. A 19600-byte buffer holds 100 records of 196 bytes, which
  // gives room for 101 XUIDs; friends filtered out below leave the tail unused.
  service.xuid_list = core::OperatorNew((friends + 1) * sizeof(be_u64));
  GuestPtr<be_u64> list(service.xuid_list);
  list[0] = uint64_t{service.own_xuid};
  uint32_t listed = 1;
  for (uint32_t i = 0; i < friends; ++i) {
    const FriendRecord& record = *GuestRecord<FriendRecord>(service.friends_buffer + i * sizeof(FriendRecord));
    if ((record.state & kFriendPendingBits) == 0u) list[listed++] = uint64_t{record.xuid};
  }
  service.xuid_count = listed;
}

void FillFriendLeaderboardRows(OnlineOperationService& service) {
  const ResultsView* view = SpecView(service);
  if (view == nullptr) return;
  LeaderboardResults& results = service.results;
  results.total = uint32_t{view->total};
  // The row limit is not applied yet, because cutting before the sort could drop a high rating
  // that lies late in the buffer.
  const uint32_t count = RowsInBuffer(service, *view, view->row_count);
  std::vector<SortEntry> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const ResultsRow& row = *GuestRecord<ResultsRow>(RowAt(*view, i));
    if (row.rank != 0u && ColumnsInBuffer(service, row)) {
      // Negating the rating makes the ascending sort put the highest first. Ratings 10, 30, 20
      // give keys -10, -30, -20 and the row order 1, 2, 0.
      entries.push_back({-static_cast<int64_t>(uint64_t{row.rating}), i});
    }
  }
  SortByKey(entries.data(), static_cast<uint32_t>(entries.size()));
  // With no rated row, success, own_row and row_count keep their earlier values; only total has
  // changed.
  if (entries.empty()) return;
  // The row array holds kLeaderboardRows: the lowest ratings beyond it are left.
  const auto kept = static_cast<uint32_t>(std::min<size_t>(entries.size(), kLeaderboardRows));
  service.success = 1;
  for (uint32_t k = 0; k < kept; ++k) {
    const uint32_t row = RowAt(*view, entries[k].value);
    ConvertLeaderboardRow(service, results.rows[k], row);
    if (GuestRecord<ResultsRow>(row)->xuid == service.own_xuid) results.own_row = static_cast<int16_t>(k);
  }
  results.row_count = static_cast<int16_t>(kept);
}

void SortByKey(SortEntry* entries, uint32_t count) {
  std::sort(entries, entries + count, [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; });
}

}  // namespace korvend::services
