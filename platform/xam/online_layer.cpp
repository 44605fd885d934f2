/*
 * Checks the arguments of the guest's online calls and passes them to the scripted backend. Each
 * call first makes sure that a backend is installed and the user, or any user where no index is
 * given, is signed in online, and otherwise returns kErrorNotLoggedOn. That check has to come
 * first, because backend functions such as Refusal and Accept dereference the script. Most calls
 * then let Refusal log and possibly refuse them, record or write their results, and end in Accept,
 * which decides between an immediate and a pending answer.
 */
#include "platform/xam/online_layer.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xam/online_backend_calls.h"
#include "platform/xam/user.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>
#include <string>

namespace korvend::xam {
namespace {

bool OnlineUser(uint32_t user_index) {
  return HasScriptedOnline() && XUserGetSigninState(user_index) == kSignedInOnline;
}

// Serves the calls that carry no user index: one user signed in online in any slot is enough.
bool AnyoneOnline() {
  for (uint32_t user = 0; user < kUserSlotCount; ++user) {
    if (OnlineUser(user)) return true;
  }
  return false;
}

uint32_t NotLoggedOn(const char* call) {
  VELA_LOG("xam", spdlog::level::debug, "{}: not signed in online", call);
  return kErrorNotLoggedOn;
}

// A session call: refused without anyone online, unknown sessions refused.
std::optional<uint32_t> SessionRefusal(const char* name, OnlineCall call, uint32_t session) {
  if (!AnyoneOnline()) return NotLoggedOn(name);
  if (!backend::HasSession(session)) return xapi::kErrorInvalidHandle;
  return backend::Refusal(call);
}

}  // namespace

uint32_t XSessionCreate(uint32_t /*flags*/, uint32_t user_index, uint32_t /*public_slots*/,
                        uint32_t /*private_slots*/, uint32_t nonce, uint32_t session_info,
                        GuestPtr<XOverlapped> overlapped, GuestPtr<be_u32> session) {
  if (!OnlineUser(user_index)) return NotLoggedOn("XSessionCreate");
  // Bad arguments are turned away before Refusal, so they leave no trace in the call log.
  if (!session || nonce == 0 || session_info == 0) return xapi::kErrorInvalidParameter;
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kSessionCreate)) return *refusal;
  // The session is open and its handle written before the request completes, even if it stays
  // pending for several polls.
  const uint32_t handle = backend::OpenSession(session);
  *GuestPtr<be_u64>(nonce) = 0x0A5E550000000000ull | handle;  // any value unique to the session
  return backend::Accept(OnlineCall::kSessionCreate, overlapped);
}

uint32_t XSessionJoinLocal(uint32_t session, uint32_t count, uint32_t xuids, uint32_t /*private_slots*/,
                           GuestPtr<XOverlapped> overlapped) {
  if (std::optional<uint32_t> r = SessionRefusal("XSessionJoinLocal", OnlineCall::kSessionJoin, session)) return *r;
  // Checked after SessionRefusal, so unlike in XSessionCreate a call with bad arguments is already
  // in the log.
  if (count == 0 || xuids == 0) return xapi::kErrorInvalidParameter;
  return backend::Accept(OnlineCall::kSessionJoin, overlapped);
}

uint32_t XSessionStart(uint32_t session, uint32_t /*flags*/, GuestPtr<XOverlapped> overlapped) {
  if (std::optional<uint32_t> r = SessionRefusal("XSessionStart", OnlineCall::kSessionStart, session)) return *r;
  return backend::Accept(OnlineCall::kSessionStart, overlapped);
}

uint32_t XSessionWriteStats(uint32_t session, uint64_t /*xuid*/, uint32_t view_count, uint32_t views,
                            GuestPtr<XOverlapped> overlapped) {
  if (std::optional<uint32_t> r = SessionRefusal("XSessionWriteStats", OnlineCall::kSessionWriteStats, session)) {
    return *r;
  }
  if (view_count == 0 || views == 0) return xapi::kErrorInvalidParameter;
  // The write is logged when the request is accepted; a scripted failure changes how it completes
  // but does not remove the entry.
  backend::RecordWrite(view_count, views);
  return backend::Accept(OnlineCall::kSessionWriteStats, overlapped);
}

uint32_t XSessionEnd(uint32_t session, GuestPtr<XOverlapped> overlapped) {
  if (std::optional<uint32_t> r = SessionRefusal("XSessionEnd", OnlineCall::kSessionEnd, session)) return *r;
  return backend::Accept(OnlineCall::kSessionEnd, overlapped);
}

uint32_t XSessionLeaveLocal(uint32_t session, uint32_t count, uint32_t xuids, GuestPtr<XOverlapped> overlapped) {
  if (std::optional<uint32_t> r = SessionRefusal("XSessionLeaveLocal", OnlineCall::kSessionLeave, session)) return *r;
  if (count == 0 || xuids == 0) return xapi::kErrorInvalidParameter;
  return backend::Accept(OnlineCall::kSessionLeave, overlapped);
}

uint32_t XSessionDelete(uint32_t session, GuestPtr<XOverlapped> overlapped) {
  if (std::optional<uint32_t> r = SessionRefusal("XSessionDelete", OnlineCall::kSessionDelete, session)) return *r;
  // The session is forgotten at once, even if the request stays pending, so a second delete
  // answers kErrorInvalidHandle. A missing overlapped counts as a synchronous delete in the log.
  backend::CloseSession(session, !overlapped);
  return backend::Accept(OnlineCall::kSessionDelete, overlapped);
}

uint32_t XUserReadStats(uint32_t /*title*/, uint32_t xuid_count, uint32_t xuids, uint32_t spec_count, uint32_t specs,
                        GuestPtr<be_u32> size, uint32_t results, GuestPtr<XOverlapped> overlapped) {
  if (!AnyoneOnline()) return NotLoggedOn("XUserReadStats");
  if (xuid_count == 0 || xuids == 0 || spec_count == 0 || specs == 0 || !size) return xapi::kErrorInvalidParameter;
  const uint32_t needed = backend::ReadStatsBytes(xuid_count, spec_count, specs);
  // A size query ends here, before Refusal, so asking for the size and then reading logs a single
  // kReadStats. `size` is updated only on this path.
  if (results == 0 || *size < needed) {
    *size = needed;
    return kErrorInsufficientBuffer;
  }
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kReadStats)) return *refusal;
  // The results are in the guest's buffer before Accept can mark the request complete.
  backend::WriteReadStats(xuid_count, xuids, spec_count, specs, results);
  return backend::Accept(OnlineCall::kReadStats, overlapped);
}

uint32_t XUserCreateStatsEnumeratorByXuid(uint32_t /*title*/, uint64_t xuid, uint32_t rows, uint32_t spec_count,
                                          uint32_t specs, GuestPtr<be_u32> size, GuestPtr<be_u32> handle) {
  if (!AnyoneOnline()) return NotLoggedOn("XUserCreateStatsEnumeratorByXuid");
  if (spec_count == 0 || specs == 0) return xapi::kErrorInvalidParameter;
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kEnumerateByXuid)) return *refusal;
  // The rank passed as 0 has no effect, since the player decides where the page starts. Null
  // `size` or `handle` pointers are rejected when the enumerator is opened.
  return backend::OpenPageEnumerator(xuid, 0, rows, specs, size, handle);
}

uint32_t XUserCreateStatsEnumeratorByRank(uint32_t /*title*/, uint32_t rank, uint32_t rows, uint32_t spec_count,
                                          uint32_t specs, GuestPtr<be_u32> size, GuestPtr<be_u32> handle) {
  if (!AnyoneOnline()) return NotLoggedOn("XUserCreateStatsEnumeratorByRank");
  // Rank 0 is refused; the backend uses it for players without a row on the board.
  if (spec_count == 0 || specs == 0 || rank == 0) return xapi::kErrorInvalidParameter;
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kEnumerateByRank)) return *refusal;
  return backend::OpenPageEnumerator(std::nullopt, rank, rows, specs, size, handle);
}

// Opens the friends enumerator and answers directly, with no overlapped. The first-entry argument
// is ignored, so the list starts with the first scripted friend.
uint32_t XamLiveInProcessStatsCall(uint32_t user_index, uint32_t /*first*/, uint32_t most, GuestPtr<be_u32> size,
                                   GuestPtr<be_u32> handle) {
  if (!OnlineUser(user_index)) return NotLoggedOn("friends enumerator");
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kEnumerateFriends)) return *refusal;
  return backend::OpenFriendsEnumerator(most, size, handle);
}

uint32_t XamLiveAsyncTitleRequest(uint32_t count, uint32_t rank_requests, uint32_t result_bytes, uint32_t results,
                                  GuestPtr<XOverlapped> overlapped) {
  if (!AnyoneOnline()) return NotLoggedOn("rank estimate");
  // Eight bytes are the least that holds the count word and the address of the ranks, which are
  // written whatever the number of ranks.
  if (count == 0 || rank_requests == 0 || results == 0 || result_bytes < 8) return xapi::kErrorInvalidParameter;
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kRankEstimate)) return *refusal;
  // The ranks come from the script alone; the contents of the rank requests are not read.
  backend::WriteRankEstimates(result_bytes, results);
  return backend::Accept(OnlineCall::kRankEstimate, overlapped);
}

// Builds the path from the facility and the first word of the record, and completes within the
// call. As it does not go through Accept, a scripted failure has no effect here; only a refusal
// does.
uint32_t XamLiveInProcessQueryA(uint32_t user_index, uint32_t facility, uint32_t record, uint32_t record_bytes,
                                uint32_t /*item_name*/, uint32_t path, GuestPtr<be_u32> capacity) {
  if (!OnlineUser(user_index)) return NotLoggedOn("storage path");
  if (record == 0 || record_bytes < 4 || path == 0 || !capacity) return xapi::kErrorInvalidParameter;
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kStoragePath)) return *refusal;
  const std::string text = fmt::format("title/{}/view{}", facility, uint32_t{*GuestPtr<be_u32>(record)});
  // The terminating zero counts too: facility 2 and record word 7 give "title/2/view7", 13
  // characters, which needs a capacity of 14. When it does not fit, neither the path nor the
  // capacity is written.
  if (text.size() + 1 > *capacity) return kErrorInsufficientBuffer;
  std::memcpy(vela::GuestMemory::HostAddress(path), text.c_str(), text.size() + 1);
  return xapi::kErrorSuccess;
}

uint32_t XamLiveAsyncRequestA(uint32_t user_index, uint32_t path, uint32_t bytes, uint32_t buffer,
                              GuestPtr<XOverlapped> overlapped) {
  if (!OnlineUser(user_index)) return NotLoggedOn("upload");
  if (path == 0 || bytes == 0 || buffer == 0) return xapi::kErrorInvalidParameter;
  if (std::optional<uint32_t> refusal = backend::Refusal(OnlineCall::kUpload)) return *refusal;
  // Only the byte count is kept. The path and the buffer are tested for zero but not read.
  backend::RecordUpload(bytes);
  return backend::Accept(OnlineCall::kUpload, overlapped);
}

// Splits the backend's optional into a flag and an answer. When it returns false, `answer` is left
// untouched, so the caller can go on to treat the handle as some other kind.
bool EnumerateOnline(uint32_t handle, uint32_t buffer, uint32_t buffer_bytes, GuestPtr<be_u32> count,
                     GuestPtr<XOverlapped> overlapped, uint32_t& answer) {
  std::optional<uint32_t> result = backend::Enumerate(handle, buffer, buffer_bytes, count, overlapped);
  if (!result) return false;
  answer = *result;
  return true;
}

}  // namespace korvend::xam
