#pragma once
// The online layer: statistics sessions, statistics reads and enumerators,
// the friends enumerator, rank estimates and attachment uploads.
//
// No online service is reachable from here: for a user who is not signed in
// online, and whenever no scripted backend (online_backend.h) is installed,
// every call answers kErrorNotLoggedOn at once, never kErrorIoPending, and no
// session or enumerator is made. A scripted backend serves the same calls
// for tests.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::xam {

inline constexpr uint32_t kErrorNotLoggedOn = 1245;
inline constexpr uint32_t kErrorInsufficientBuffer = 122;
// The friends enumeration's extended error when there are no more entries.
inline constexpr uint32_t kNoMoreEntriesError = 0x80070012;

// Platform records of the statistics calls (big-endian, guest layout).
inline constexpr uint32_t kStatsViewBytes = 12;       // view id, property count, properties
inline constexpr uint32_t kStatsPropertyBytes = 24;   // id +0, type +8, value +16
inline constexpr uint32_t kStatsSpecBytes = 136;      // view id, column count, 64 u16 column ids
inline constexpr uint32_t kRankRequestBytes = 12;     // view id, rating (i64) at +4
inline constexpr uint32_t kStatsResultsBytes = 8;     // view count, views
inline constexpr uint32_t kResultsViewBytes = 16;     // view id, total, row count, rows
inline constexpr uint32_t kResultsRowBytes = 48;      // xuid, rank +8, rating +16, gamertag +24, columns +40/+44
inline constexpr uint32_t kResultsColumnBytes = 24;   // id +0, type +8, value +16
inline constexpr uint32_t kFriendRecordBytes = 196;   // xuid, gamertag +8, state +24
inline constexpr uint8_t kStatsTypeInt32 = 1;
inline constexpr uint8_t kStatsTypeInt64 = 2;

// A session's handle is closed with CloseHandle after its delete.
uint32_t XSessionCreate(uint32_t flags, uint32_t user_index, uint32_t public_slots, uint32_t private_slots,
                        uint32_t nonce, uint32_t session_info, GuestPtr<XOverlapped> overlapped,
                        GuestPtr<be_u32> session);
uint32_t XSessionJoinLocal(uint32_t session, uint32_t count, uint32_t xuids, uint32_t private_slots,
                           GuestPtr<XOverlapped> overlapped);
uint32_t XSessionStart(uint32_t session, uint32_t flags, GuestPtr<XOverlapped> overlapped);
uint32_t XSessionWriteStats(uint32_t session, uint64_t xuid, uint32_t view_count, uint32_t views,
                            GuestPtr<XOverlapped> overlapped);
uint32_t XSessionEnd(uint32_t session, GuestPtr<XOverlapped> overlapped);
uint32_t XSessionLeaveLocal(uint32_t session, uint32_t count, uint32_t xuids, GuestPtr<XOverlapped> overlapped);
// Without an overlapped the delete is done when the call returns.
uint32_t XSessionDelete(uint32_t session, GuestPtr<XOverlapped> overlapped);

// Without a results buffer: kErrorInsufficientBuffer and the needed size.
uint32_t XUserReadStats(uint32_t title, uint32_t xuid_count, uint32_t xuids, uint32_t spec_count, uint32_t specs,
                        GuestPtr<be_u32> size, uint32_t results, GuestPtr<XOverlapped> overlapped);
// Enumerators of one page of a view (around a player, from a rank): the
// buffer size that XEnumerate needs and the handle, closed with CloseHandle.
uint32_t XUserCreateStatsEnumeratorByXuid(uint32_t title, uint64_t xuid, uint32_t rows, uint32_t spec_count,
                                          uint32_t specs, GuestPtr<be_u32> size, GuestPtr<be_u32> handle);
uint32_t XUserCreateStatsEnumeratorByRank(uint32_t title, uint32_t rank, uint32_t rows, uint32_t spec_count,
                                          uint32_t specs, GuestPtr<be_u32> size, GuestPtr<be_u32> handle);
// The friends enumerator of a user (up to `most` friend records).
uint32_t XamLiveInProcessStatsCall(uint32_t user_index, uint32_t first, uint32_t most, GuestPtr<be_u32> size,
                                   GuestPtr<be_u32> handle);
// The ranks `count` rank requests would reach: a count word, the address of
// the ranks and the ranks, within `result_bytes`.
uint32_t XamLiveAsyncTitleRequest(uint32_t count, uint32_t rank_requests, uint32_t result_bytes, uint32_t results,
                                  GuestPtr<XOverlapped> overlapped);
// The storage path of a user's item of a facility, into `path` (capacity at
// `capacity`).
uint32_t XamLiveInProcessQueryA(uint32_t user_index, uint32_t facility, uint32_t record, uint32_t record_bytes,
                                uint32_t item_name, uint32_t path, GuestPtr<be_u32> capacity);
// Uploads `bytes` bytes to a storage path.
uint32_t XamLiveAsyncRequestA(uint32_t user_index, uint32_t path, uint32_t bytes, uint32_t buffer,
                              GuestPtr<XOverlapped> overlapped);

// XEnumerate's part for the enumerators above; false for other handles.
bool EnumerateOnline(uint32_t handle, uint32_t buffer, uint32_t buffer_bytes, GuestPtr<be_u32> count,
                     GuestPtr<XOverlapped> overlapped, uint32_t& answer);

}  // namespace korvend::xam
