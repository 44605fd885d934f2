/*
 * Holds one scripted backend in a process-wide State() object and answers the online calls from
 * it. A request normally passes Refusal, which logs it, has its results written to guest memory,
 * and then goes through Accept, which either finishes it or queues it. StepScriptedOnline later
 * counts the queued requests down and completes them through Finish. Page and friends enumerators
 * copy their records when opened, and Enumerate writes those copies out. Functions that
 * dereference the script need one installed first, and ReadStatsBytes must size the buffer that
 * WriteReadStats fills without checking.
 */
#include "platform/xam/online_backend.h"

#include "generated/default/guest_atomic.h"
#include "platform/kernel/object_table.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xam/online_backend_calls.h"
#include "platform/xam/online_layer.h"
#include "platform/xapi/event.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace korvend::xam {
namespace {

constexpr uint16_t kColumnOne = 1;
constexpr uint16_t kColumnAttachmentSize = 0xFFFA;
// The column id array of a spec record has 64 entries, so ReadSpec reads no more than this even if
// the record's count is larger.
constexpr uint32_t kSpecColumnLimit = 64;
// A page around a player starts this many rows earlier, which makes the player its tenth row
// unless the board begins sooner.
constexpr uint32_t kRowsBeforePlayer = 9;

// A request accepted with an overlapped record. Its outcome is fixed when it is queued, so a step
// only has to count polls and deliver it.
struct PendingRequest {
  // Guest address of the caller's record, which has to stay valid until the request completes.
  uint32_t overlapped;
  // Steps left, at least 1 when queued, because Accept finishes a request with no polls on the
  // spot.
  uint32_t polls;
  uint32_t status;
  uint32_t extended;
  uint32_t count;
};

struct Backend {
  // Empty means that no backend is installed; HasScriptedOnline tests exactly this.
  std::optional<ScriptedOnline> script;
  OnlineBackendLog log;
  std::vector<PendingRequest> pending;
  std::set<uint32_t> sessions;  // handles of sessions not yet deleted
};

// A statistics session: a handle of its own, closed by its owner after the
// delete.
class StatsSession final : public kernel::KernelObject {};

Backend& State() {
  static Backend backend;
  return backend;
}

// The be_ types convert between guest big-endian and host order, so values elsewhere in this file
// are in host order.
void Put32(uint32_t address, uint32_t value) { *GuestPtr<be_u32>(address) = value; }
void Put64(uint32_t address, uint64_t value) { *GuestPtr<be_u64>(address) = value; }
uint32_t Get32(uint32_t address) { return *GuestPtr<be_u32>(address); }
uint64_t Get64(uint32_t address) { return *GuestPtr<be_u64>(address); }

// Stores count and extended error before the status, because a status other than kErrorIoPending
// marks the request as complete. The event is signalled last, so a woken waiter finds the whole
// record filled in.
void Finish(XOverlapped& request, uint32_t status, uint32_t extended, uint32_t count) {
  request.internal_high = count;
  request.extended_error = extended;
  AtomicStore(request.internal_low, status);
  if (request.event != 0u) xapi::SetEvent(request.event);
}

// The status a failed request reports beside its extended error.
uint32_t StatusOf(uint32_t extended) { return (extended & 0x80000000u) != 0u ? extended & 0xFFFFu : extended; }

struct SpecColumns {
  uint32_t view_id;
  std::vector<uint16_t> ids;
};

SpecColumns ReadSpec(uint32_t specs) {
  SpecColumns spec{Get32(specs), {}};
  const uint32_t count = std::min(Get32(specs + 4), kSpecColumnLimit);
  // The ids follow the two header words as 16-bit values. With 64 of them the last read ends at 8
  // + 2 * 64 = 136, exactly kStatsSpecBytes.
  for (uint32_t i = 0; i < count; ++i) spec.ids.push_back(*GuestPtr<be_u16>(specs + 8 + 2 * i));
  return spec;
}

// Must match what WriteView lays out plus the view header. Two rows of three columns take 16 + 2 *
// (48 + 3 * 24) = 256 bytes.
uint32_t ViewBytes(size_t rows, size_t columns) {
  return kResultsViewBytes + static_cast<uint32_t>(rows * (kResultsRowBytes + columns * kResultsColumnBytes));
}

// Column ids that the script has no field for read as 0 instead of failing the call.
uint32_t ColumnValue(const ScriptedStatsRow& row, uint16_t id) {
  if (id == kColumnOne) return static_cast<uint32_t>(row.column1);
  if (id == kColumnAttachmentSize) return row.attachment_size;
  return 0;
}

// One results view with its rows and columns from `at`; the address after it.
uint32_t WriteView(uint32_t view, uint32_t at, const SpecColumns& spec, uint32_t total,
                   const std::vector<ScriptedStatsRow>& rows) {
  const auto count = static_cast<uint32_t>(rows.size());
  Put32(view, spec.view_id);
  Put32(view + 4, total);
  Put32(view + 8, count);
  Put32(view + 12, at);
  // All rows come first, then the column blocks row by row. With `at` 0x1000, two rows and three
  // columns, the rows sit at 0x1000 and 0x1030, their columns at 0x1060 and 0x10A8, and the
  // returned address is 0x10F0.
  uint32_t columns = at + count * kResultsRowBytes;
  for (uint32_t i = 0; i < count; ++i) {
    const ScriptedStatsRow& source = rows[i];
    const uint32_t row = at + i * kResultsRowBytes;
    // Clears the gaps between the fields and pads a short gamertag with zeros.
    std::memset(vela::GuestMemory::HostAddress(row), 0, kResultsRowBytes);
    Put64(row, source.xuid);
    Put32(row + 8, source.rank);
    Put64(row + 16, static_cast<uint64_t>(source.rating));
    // The gamertag field ends where the column count begins at +40, so at most 16 bytes are
    // copied.
    std::memcpy(vela::GuestMemory::HostAddress(row + 24), source.gamertag.data(),
                std::min<size_t>(source.gamertag.size(), 16));
    Put32(row + 40, static_cast<uint32_t>(spec.ids.size()));
    Put32(row + 44, columns);
    for (uint16_t id : spec.ids) {
      std::memset(vela::GuestMemory::HostAddress(columns), 0, kResultsColumnBytes);
      *GuestPtr<be_u16>(columns) = id;
      *GuestPtr<uint8_t>(columns + 8) = kStatsTypeInt32;
      Put32(columns + 16, ColumnValue(source, id));
      columns += kResultsColumnBytes;
    }
  }
  return columns;
}

// A scripted total lets a view claim more rows than the board really lists.
uint32_t BoardTotal(const ScriptedOnline& script) {
  return script.view_total != 0u ? script.view_total : static_cast<uint32_t>(script.board.size());
}

ScriptedStatsRow RowOf(const ScriptedOnline& script, uint64_t xuid) {
  for (const ScriptedStatsRow& row : script.board) {
    if (row.xuid == xuid) return row;
  }
  return ScriptedStatsRow{xuid, 0, 0, {}, 0, 0};
}

// An enumerator's page: stats rows or friend records, handed out once.
class OnlineEnumerator final : public kernel::KernelObject {
 public:
  OnlineEnumerator(SpecColumns spec, uint32_t total, std::vector<ScriptedStatsRow> rows)
      : spec_(std::move(spec)), total_(total), rows_(std::move(rows)) {}
  explicit OnlineEnumerator(std::vector<ScriptedFriend> friends) : friends_(std::move(friends)), is_friends_(true) {}
  // For a stats page this is the exact size of the result, which Enumerate demands in full; for
  // friends it covers the records held.
  uint32_t Bytes() const {
    if (is_friends_) return static_cast<uint32_t>(friends_.size()) * kFriendRecordBytes;
    return kStatsResultsBytes + ViewBytes(rows_.size(), spec_.ids.size());
  }
  bool is_friends() const { return is_friends_; }
  const SpecColumns& spec() const { return spec_; }
  uint32_t total() const { return total_; }
  const std::vector<ScriptedStatsRow>& rows() const { return rows_; }
  const std::vector<ScriptedFriend>& friends() const { return friends_; }

 private:
  SpecColumns spec_{};
  uint32_t total_ = 0;
  std::vector<ScriptedStatsRow> rows_;
  std::vector<ScriptedFriend> friends_;
  bool is_friends_ = false;
};

// Takes over the enumerator and hands it to the handle table. The size has to be read before the
// move, which leaves the pointer empty. If either output is null, nothing is written and no handle
// is made.
uint32_t OpenEnumerator(std::shared_ptr<OnlineEnumerator> enumerator, GuestPtr<be_u32> size, GuestPtr<be_u32> handle) {
  if (!size || !handle) return xapi::kErrorInvalidParameter;
  *size = std::max(enumerator->Bytes(), kStatsResultsBytes);
  *handle = kernel::CreateHandle(std::move(enumerator));
  return xapi::kErrorSuccess;
}

// `fit` must not exceed the friends held or the records the buffer has room for; Enumerate takes
// the smaller of the two.
void WriteFriends(const OnlineEnumerator& enumerator, uint32_t buffer, uint32_t fit) {
  for (uint32_t i = 0; i < fit; ++i) {
    const ScriptedFriend& source = enumerator.friends()[i];
    const uint32_t record = buffer + i * kFriendRecordBytes;
    std::memset(vela::GuestMemory::HostAddress(record), 0, kFriendRecordBytes);
    Put64(record, source.xuid);
    std::memcpy(vela::GuestMemory::HostAddress(record + 8), source.gamertag.data(),
                std::min<size_t>(source.gamertag.size(), 16));
    Put32(record + 24, source.state);
  }
}

}  // namespace

// Starts from a fresh Backend, so the log, sessions and queue of an earlier script are gone.
// Requests still queued are dropped without being completed.
void ScriptOnline(const ScriptedOnline& script) {
  State() = Backend{};
  State().script = script;
}

void RemoveScriptedOnline() { State() = Backend{}; }
bool HasScriptedOnline() { return State().script.has_value(); }
const OnlineBackendLog& ScriptedOnlineLog() { return State().log; }

void StepScriptedOnline() {
  std::vector<PendingRequest>& pending = State().pending;
  for (PendingRequest& request : pending) {
    if (request.polls > 0) --request.polls;
  }
  // Requests still waiting move to the front and finished ones to the back, both in the order they
  // were accepted. With two scripted polls, the first step leaves a request at 1 and the second
  // completes it.
  auto done = std::stable_partition(pending.begin(), pending.end(), [](const PendingRequest& r) { return r.polls > 0; });
  for (auto it = done; it != pending.end(); ++it) {
    XOverlapped& record = *GuestPtr<XOverlapped>(it->overlapped);
    // A cancelled request keeps its aborted status.
    if (AtomicLoad(record.internal_low) == xapi::kErrorIoPending) Finish(record, it->status, it->extended, it->count);
  }
  pending.erase(done, pending.end());
}

// Tests for a script first, since it is dereferenced right after; without one the answer is no.
bool ScriptedPrivilege(uint32_t privilege) {
  return HasScriptedOnline() && State().script->privileges.count(privilege) != 0u;
}

bool ScriptedFriendship(uint64_t xuid) { return HasScriptedOnline() && State().script->friendships.count(xuid) != 0u; }

namespace backend {

// Logs the call before deciding, so refused calls show up in the log too. The optional separates
// "not refused" from a refusal whose code is 0, which still stops the caller.
std::optional<uint32_t> Refusal(OnlineCall call) {
  Backend& state = State();
  state.log.calls.push_back(call);
  if (state.script->refused == call) return state.script->refusal;
  return std::nullopt;
}

uint32_t Accept(OnlineCall call, GuestPtr<XOverlapped> overlapped, uint32_t count, uint32_t extended) {
  Backend& state = State();
  // The scripted failure replaces any extended error the caller passed in.
  if (state.script->failing == call) extended = state.script->failing_error;
  const bool fails = extended != 0u;
  const uint32_t status = fails ? StatusOf(extended) : xapi::kErrorSuccess;
  // Without a record there is nothing to poll, so the outcome is returned directly and the
  // scripted polls do not apply.
  if (!overlapped) return status;
  XOverlapped& record = *overlapped;
  record.internal_high = 0;
  record.extended_error = 0;
  // The record has to read as pending before Finish or a later step completes it;
  // StepScriptedOnline skips records whose status is anything else.
  AtomicStore(record.internal_low, xapi::kErrorIoPending);
  if (state.script->pending_polls == 0u) {
    Finish(record, status, extended, count);
  } else {
    state.pending.push_back({overlapped.address(), state.script->pending_polls, status, extended, count});
  }
  // Returned even when the record was completed just above, so callers take the outcome from the
  // record.
  return xapi::kErrorIoPending;
}

// The kernel handle doubles as the key in the set of open sessions.
uint32_t OpenSession(GuestPtr<be_u32> session) {
  Backend& state = State();
  const uint32_t handle = kernel::CreateHandle(std::make_shared<StatsSession>());
  state.sessions.insert(handle);
  ++state.log.sessions_open;
  *session = handle;
  return handle;
}

bool HasSession(uint32_t session) { return State().sessions.count(session) != 0u; }

void CloseSession(uint32_t session, bool synchronous) {
  Backend& state = State();
  // Only a handle that was really in the set lowers the counter, and the unsigned counter never
  // drops below 0.
  if (state.sessions.erase(session) != 0u && state.log.sessions_open > 0) --state.log.sessions_open;
  if (synchronous) ++state.log.synchronous_deletes;
}

// Adds one log entry per view. Properties with other ids are skipped, a field without a property
// stays 0, and the last of several properties with the same id wins.
void RecordWrite(uint32_t view_count, uint32_t views) {
  for (uint32_t v = 0; v < view_count; ++v) {
    const uint32_t view = views + v * kStatsViewBytes;
    OnlineWrite write{Get32(view), 0, 0, 0};
    const uint32_t properties = Get32(view + 8);
    for (uint32_t p = 0; p < Get32(view + 4); ++p) {
      const uint32_t property = properties + p * kStatsPropertyBytes;
      const uint32_t id = Get32(property);
      // The rating is read as 64 bits, the other two values as 32 bits from the same offset.
      if (id == 0x20000002u) write.rating = static_cast<int64_t>(Get64(property + 16));
      if (id == 0x10000001u) write.column1 = static_cast<int32_t>(Get32(property + 16));
      if (id == 0x10008011u) write.attachment_size = Get32(property + 16);
    }
    State().log.writes.push_back(write);
  }
}

// Two players and one spec of three columns need 8 + 256 = 264 bytes.
uint32_t ReadStatsBytes(uint32_t xuid_count, uint32_t spec_count, uint32_t specs) {
  uint32_t bytes = kStatsResultsBytes;
  for (uint32_t s = 0; s < spec_count; ++s) bytes += ViewBytes(xuid_count, ReadSpec(specs + s * kStatsSpecBytes).ids.size());
  return bytes;
}

void WriteReadStats(uint32_t xuid_count, uint32_t xuids, uint32_t spec_count, uint32_t specs, uint32_t results) {
  const ScriptedOnline& script = *State().script;
  std::vector<ScriptedStatsRow> rows;
  // Every requested player gets a row, in request order and duplicates included, so the row count
  // matches the one ReadStatsBytes was given.
  for (uint32_t i = 0; i < xuid_count; ++i) rows.push_back(RowOf(script, Get64(xuids + 8 * i)));
  Put32(results, spec_count);
  Put32(results + 4, results + kStatsResultsBytes);
  // View headers stand together ahead of all rows. With two specs the first row is at results + 8
  // + 2 * 16 = results + 40, and each WriteView returns where the next view's rows begin.
  uint32_t at = results + kStatsResultsBytes + spec_count * kResultsViewBytes;
  for (uint32_t s = 0; s < spec_count; ++s) {
    at = WriteView(results + kStatsResultsBytes + s * kResultsViewBytes, at, ReadSpec(specs + s * kStatsSpecBytes),
                   BoardTotal(script), rows);
  }
}

uint32_t OpenPageEnumerator(std::optional<uint64_t> xuid, uint32_t rank, uint32_t rows, uint32_t specs,
                            GuestPtr<be_u32> size, GuestPtr<be_u32> handle) {
  const ScriptedOnline& script = *State().script;
  // From the first row of that rank or below.
  size_t first = static_cast<size_t>(std::find_if(script.board.begin(), script.board.end(),
                                                  [&](const ScriptedStatsRow& row) { return row.rank >= rank; }) -
                                     script.board.begin());
  // A player replaces the rank as starting point. At index 12 the page starts at 3; at index 4
  // only four rows precede the player, so it starts at 0.
  if (xuid) {
    auto own = std::find_if(script.board.begin(), script.board.end(),
                            [&](const ScriptedStatsRow& row) { return row.xuid == *xuid; });
    // A player without a row gets an empty page around nobody.
    first = own == script.board.end() ? script.board.size()
                                      : static_cast<size_t>(own - script.board.begin()) -
                                            std::min<size_t>(kRowsBeforePlayer, own - script.board.begin());
  }
  const size_t last = std::min(script.board.size(), first + rows);
  std::vector<ScriptedStatsRow> page;
  for (size_t i = first; i < last; ++i) page.push_back(script.board[i]);
  return OpenEnumerator(std::make_shared<OnlineEnumerator>(ReadSpec(specs), BoardTotal(script), std::move(page)), size,
                        handle);
}

// The size reported covers `most` records even if fewer friends are scripted, and at least one
// record: 1960 bytes for 10, 196 for 0.
uint32_t OpenFriendsEnumerator(uint32_t most, GuestPtr<be_u32> size, GuestPtr<be_u32> handle) {
  std::vector<ScriptedFriend> friends = State().script->friends;
  if (friends.size() > most) friends.resize(most);
  if (!size || !handle) return xapi::kErrorInvalidParameter;
  *size = std::max<uint32_t>(most * kFriendRecordBytes, kFriendRecordBytes);
  *handle = kernel::CreateHandle(std::make_shared<OnlineEnumerator>(std::move(friends)));
  return xapi::kErrorSuccess;
}

std::optional<uint32_t> Enumerate(uint32_t handle, uint32_t buffer, uint32_t buffer_bytes, GuestPtr<be_u32> count,
                                  GuestPtr<XOverlapped> overlapped) {
  std::shared_ptr<OnlineEnumerator> enumerator = kernel::LookupHandleAs<OnlineEnumerator>(handle);
  if (!enumerator) return std::nullopt;
  // An enumerator's handle can outlast the script it came from, and the code below dereferences
  // the script.
  if (!HasScriptedOnline()) return kErrorNotLoggedOn;
  if (!vela::GuestMemory::IsCommitted(buffer, buffer_bytes)) return xapi::kErrorInvalidParameter;
  const OnlineCall call = enumerator->is_friends() ? OnlineCall::kEnumerateFriends : OnlineCall::kEnumerate;
  if (std::optional<uint32_t> refusal = Refusal(OnlineCall::kEnumerate)) return *refusal;
  uint32_t listed = 0;
  if (enumerator->is_friends()) {
    // Friends may be listed in part: a 400-byte buffer takes two records of 196 bytes.
    listed = std::min<uint32_t>(static_cast<uint32_t>(enumerator->friends().size()), buffer_bytes / kFriendRecordBytes);
    WriteFriends(*enumerator, buffer, listed);
  } else {
    // A stats page is written whole or not at all.
    if (buffer_bytes < enumerator->Bytes()) return kErrorInsufficientBuffer;
    listed = static_cast<uint32_t>(enumerator->rows().size());
    Put32(buffer, 1);
    Put32(buffer + 4, buffer + kStatsResultsBytes);
    WriteView(buffer + kStatsResultsBytes, buffer + kStatsResultsBytes + kResultsViewBytes, enumerator->spec(),
              enumerator->total(), enumerator->rows());
  }
  if (count) *count = listed;
  // The records and their count are delivered even when the scripted friends error makes the
  // request complete as failed.
  return Accept(call, overlapped, listed, enumerator->is_friends() ? State().script->friends_error : 0u);
}

void WriteRankEstimates(uint32_t result_bytes, uint32_t results) {
  const std::vector<uint32_t>& ranks = State().script->rank_estimates;
  // Space for ranks after the two header words: 20 bytes leave room for three. The test keeps the
  // unsigned subtraction from wrapping.
  const uint32_t room = result_bytes >= 8 ? (result_bytes - 8) / 4 : 0;
  // The count is the scripted one; only the ranks that fit are written.
  Put32(results, static_cast<uint32_t>(ranks.size()));
  Put32(results + 4, results + 8);
  for (uint32_t i = 0; i < std::min(static_cast<uint32_t>(ranks.size()), room); ++i) {
    Put32(results + 8 + 4 * i, ranks[i]);
  }
}

void RecordUpload(uint32_t bytes) { State().log.uploads.push_back(bytes); }

}  // namespace backend
}  // namespace korvend::xam
