/*
 * Fixes the byte layout of the big-endian records exchanged with the platform's statistics and
 * friends calls. Arrays and sub-records are linked by 32-bit guest addresses, not host pointers,
 * so they need converting before use. The size and offset checks guard the layout: a field added
 * or moved would shift what the platform reads or writes.
 */
#pragma once
// The platform records the online operation service builds and reads, as
// they lie in guest memory.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

struct StatsView {
  be_u32 view_id;
  be_u32 property_count;
  be_u32 properties;
};
KORVEND_RECORD_SIZE(StatsView, 12);

// The value starts at byte 16 for both types, so type must be known before value is read.
struct StatsProperty {
  be_u32 id;
  uint8_t pad_04[4];
  uint8_t type;  // kStatsTypeInt32, kStatsTypeInt64
  uint8_t pad_09[7];
  be_u64 value;  // a 32-bit value in its first four bytes
};
KORVEND_RECORD_SIZE(StatsProperty, 24);
KORVEND_FIELD_AT(StatsProperty, type, 8);
KORVEND_FIELD_AT(StatsProperty, value, 16);

struct StatsSpec {
  be_u32 view_id;
  be_u32 column_count;
  be_u16 column_ids[64];
};
KORVEND_RECORD_SIZE(StatsSpec, 136);

// Held as raw bytes, the rating sits at offset 4 without padding, which keeps the record at 12
// bytes. Copy it with memcpy.
struct RankRequest {
  be_u32 view_id;
  uint8_t rating[8];  // an i64 right after the view id
};
KORVEND_RECORD_SIZE(RankRequest, 12);

struct StatsResults {
  be_u32 view_count;
  be_u32 views;
};

struct ResultsView {
  be_u32 view_id;
  be_u32 total;
  be_u32 row_count;
  be_u32 rows;
};
KORVEND_RECORD_SIZE(ResultsView, 16);

struct ResultsRow {
  be_u64 xuid;
  be_u32 rank;
  uint8_t pad_0c[4];
  be_u64 rating;
  char gamertag[16];
  be_u32 column_count;
  be_u32 columns;
};
KORVEND_RECORD_SIZE(ResultsRow, 48);
KORVEND_FIELD_AT(ResultsRow, gamertag, 24);

struct ResultsColumn {
  be_u16 id;
  uint8_t pad_02[6];
  uint8_t type;
  uint8_t pad_09[7];
  be_u32 value;
  uint8_t pad_14[4];
};
KORVEND_RECORD_SIZE(ResultsColumn, 24);

// Only the first 28 bytes have named fields; rest keeps the array stride at 196.
struct FriendRecord {
  be_u64 xuid;
  char gamertag[16];
  be_u32 state;
  uint8_t rest[168];
};
KORVEND_RECORD_SIZE(FriendRecord, 196);

inline constexpr uint32_t kPropertyRating = 0x20000002;
inline constexpr uint32_t kPropertyColumnOne = 0x10000001;
inline constexpr uint32_t kPropertyAttachmentSize = 0x10008011;
inline constexpr uint32_t kBoardViewId = 1;
inline constexpr uint16_t kColumnOneId = 1;
inline constexpr uint16_t kColumnAttachmentSizeId = 0xFFFA;

}  // namespace korvend::services
