#pragma once
// The one online operation service: a statistics write or a leaderboard read
// for the active user, one platform request in flight at a time. This header
// declares the record and where it lies; the operations come with the online
// layer (until then leaderboard_requests.* and stats_writes.* answer the
// front end), and the attachment builder of framed_block.* writes its
// attachment fields.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kOnlineViewCount = 4;
inline constexpr uint32_t kOnlineViewBytes = 12;
inline constexpr uint32_t kOnlinePropertyBytes = 12 * 24;
inline constexpr uint32_t kOnlineSessionInfoBytes = 60;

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
  be_u32 session;  // -1 when there is none
  be_u32 leaderboard_mode;
  be_u32 write_flags;  // bits 8..11 of the request's flags, in place
  be_u32 request_words[3];
  be_u32 row_count;
  be_u32 attachment_flags;  // bits 12..15 of the request's flags, in place
  be_u32 attachment;        // heap 5, owned: a framed block
  be_u32 attachment_size;   // its length with the header, 0 for none
  be_u32 upload_cursor;
  be_u32 rank_limit;
  uint8_t views[kOnlineViewCount * kOnlineViewBytes];
  uint8_t properties[kOnlinePropertyBytes];
  be_u32 view_count;
  uint8_t rank_requests[kOnlineViewCount * kOnlineViewBytes];
  uint8_t pad_294[8];
  be_u32 rank_results;              // heap 5, owned
  uint8_t results_and_reads[7936];  // the id table of the results, the read specs and buffers
};
KORVEND_RECORD_SIZE(OnlineOperationService, 0x21A0);
KORVEND_FIELD_AT(OnlineOperationService, state, 0x4C);
KORVEND_FIELD_AT(OnlineOperationService, own_xuid, 0x60);
KORVEND_FIELD_AT(OnlineOperationService, xuid_list, 0x88);
KORVEND_FIELD_AT(OnlineOperationService, session, 0xE0);
KORVEND_FIELD_AT(OnlineOperationService, attachment, 0x100);
KORVEND_FIELD_AT(OnlineOperationService, attachment_size, 0x104);
KORVEND_FIELD_AT(OnlineOperationService, rank_results, 0x29C);
KORVEND_FIELD_AT(OnlineOperationService, results_and_reads, 0x2A0);

extern GuestGlobal<OnlineOperationService> gOnlineOperationService;  // 0x825B7210

}  // namespace korvend::services
