#pragma once
// The one online operation service: a statistics write or a leaderboard read
// for the active user, one platform request in flight at a time. Its update
// is a state machine over the steps below; the write steps are in
// online_write_steps.*, the read steps and the rows in online_read_steps.*.

#include "game/core/service_object.h"
#include "game/services/online/leaderboard_results.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kOnlineViewCount = 4;
inline constexpr uint32_t kOnlineViewBytes = 12;
inline constexpr uint32_t kOnlinePropertyCount = 12;
inline constexpr uint32_t kOnlinePropertyBytes = 24;
inline constexpr uint32_t kOnlineSpecBytes = 136;
inline constexpr uint32_t kOnlineSessionInfoBytes = 60;
inline constexpr uint32_t kOnlineRankLimit = 100;
inline constexpr uint32_t kNoOnlineHandle = 0xFFFFFFFFu;

enum OnlineStep : uint32_t {
  kStepCreateSession = 0,
  kStepJoinSession = 1,
  kStepStartSession = 2,
  kStepReadStoredRatings = 3,
  kStepEstimateRanks = 4,
  kStepUploadAttachment = 5,
  kStepWriteStats = 6,
  kStepEndSession = 7,
  kStepLeaveSession = 8,
  kStepDeleteSession = 9,
  kStepSettle = 10,
  kStepReadAroundPlayer = 11,
  kStepReadFromRank = 12,
  kStepEnumerateFriends = 13,
  kStepReadFriendRatings = 14,
  kStepDone = 16,
};

struct OnlineOperationService {
  core::ServiceObject base;
  be_u32 state;  // the step; the starters store the operation kind here
  be_u32 next_state;
  uint8_t request_in_flight;
  uint8_t success;
  uint8_t pad_56[2];
  be_u32 update_counter_a;
  be_u32 update_counter_b;
  be_u64 own_xuid;
  xam::XOverlapped request;
  be_u32 xuid_count;
  be_u32 xuid_list;  // owned, 8-byte entries
  be_u32 private_slots[4];
  uint8_t session_info[kOnlineSessionInfoBytes];
  be_u64 session_nonce;
  be_u32 session;  // kNoOnlineHandle when there is none
  be_u32 leaderboard_mode;
  be_u32 write_flags;  // bits 8..11 of the request's flags, in place
  be_u32 request_words[3];  // the rating, an unread word, the value of column 1
  be_u32 row_count;
  be_u32 attachment_flags;  // bits 12..15 of the request's flags, in place
  be_u32 attachment;        // heap 5, owned: a framed block
  be_u32 attachment_size;   // its length with the header, 0 for none
  be_u32 upload_cursor;
  be_u32 rank_limit;
  uint8_t views[kOnlineViewCount * kOnlineViewBytes];
  uint8_t properties[kOnlinePropertyCount * kOnlinePropertyBytes];
  be_u32 view_count;  // also the number of statistics specs
  uint8_t rank_requests[kOnlineViewCount * kOnlineViewBytes];
  uint8_t pad_294[8];
  be_u32 rank_results;  // heap 5, owned
  LeaderboardResults results;
  be_u32 start_rank;
  be_u32 enumerator;  // kNoOnlineHandle when there is none
  uint8_t specs[kOnlineViewCount * kOnlineSpecBytes];
  be_u32 stats_results;   // owned
  be_u32 friends_buffer;  // owned
  be_u32 storage_path;    // owned, kStoragePathBytes
  be_u32 read_bytes;  // size of the buffer the last read filled (in the record's padding)
  uint8_t pad_2190[8];
  be_u32 download_destination;
  be_u32 download_capacity;
};
KORVEND_RECORD_SIZE(OnlineOperationService, 0x21A0);
KORVEND_FIELD_AT(OnlineOperationService, state, 0x4C);
KORVEND_FIELD_AT(OnlineOperationService, own_xuid, 0x60);
KORVEND_FIELD_AT(OnlineOperationService, xuid_list, 0x88);
KORVEND_FIELD_AT(OnlineOperationService, session, 0xE0);
KORVEND_FIELD_AT(OnlineOperationService, write_flags, 0xE8);
KORVEND_FIELD_AT(OnlineOperationService, attachment_flags, 0xFC);
KORVEND_FIELD_AT(OnlineOperationService, attachment, 0x100);
KORVEND_FIELD_AT(OnlineOperationService, attachment_size, 0x104);
KORVEND_FIELD_AT(OnlineOperationService, rank_results, 0x29C);
KORVEND_FIELD_AT(OnlineOperationService, results, 0x2A0);
KORVEND_FIELD_AT(OnlineOperationService, start_rank, 0x1F58);
KORVEND_FIELD_AT(OnlineOperationService, specs, 0x1F60);
KORVEND_FIELD_AT(OnlineOperationService, stats_results, 0x2180);
KORVEND_FIELD_AT(OnlineOperationService, read_bytes, 0x218C);
KORVEND_FIELD_AT(OnlineOperationService, download_destination, 0x2198);

extern GuestGlobal<OnlineOperationService> gOnlineOperationService;  // 0x825B7210
extern GuestClassTable<core::kServiceClassSlotCount> kOnlineOperationServiceClass;  // 0x820024AC

OnlineOperationService& OnlineServiceAt(uint32_t service);

// The initialiser row: builds the service and registers its exit stub.
void ConstructOnlineOperationService();  // 0x824FA6B8
void DestroyOnlineOperationService();    // 0x825010B8, the exit stub

// Reads: flags bit 0 and bit 8 needed; bit 17 the friends board, else bit
// 16 (with a start rank of 0 or less) reads the top page after the page
// around the player. 1 when the service started.
uint32_t RequestLeaderboard(uint32_t flags, uint32_t row_count, int32_t start_rank);
uint32_t StartLeaderboardQuery(uint32_t service, int32_t start_rank, uint32_t row_count, uint32_t flags);
// Stops the service; its finish cancels what is in flight.
void StopOnlineOperation();
// 0 while the service is listed; then 1, the success byte stored at the
// guest byte `result` when it is not 0.
uint32_t GetOnlineOperationResult(uint32_t result);
// The results block of the last operation when it succeeded and the service
// has ended, else 0.
uint32_t GetLeaderboardResults();

// The update step; 1 ends the run phase.
uint32_t RunOnlineOperation(uint32_t service);
// Cancels a pending request, deletes the session synchronously, frees the
// owned buffers; 1.
uint32_t FinishOnlineOperation(uint32_t service);

}  // namespace korvend::services
