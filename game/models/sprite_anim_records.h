#pragma once
// The sprite-animation table: the holder record with its load request, the
// loaded file's entries and channel records as they are after conversion
// (big-endian, offsets turned into addresses), and the 12-byte playback
// handle its users embed.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::models {

struct SpriteAnimTable {
  be_u32 data;         // the loaded file, starting with the entry list; 0 when not loaded
  be_i32 entry_count;  // entries converted from the file
  be_i32 references;   // acquisitions beyond the first still to be released
  uint8_t loading;     // 1 from the submission until the file is converted
  uint8_t pad_13[3];
  data::LoadRequest request;
};
KORVEND_RECORD_SIZE(SpriteAnimTable, 104);
KORVEND_FIELD_AT(SpriteAnimTable, entry_count, 4);
KORVEND_FIELD_AT(SpriteAnimTable, references, 8);
KORVEND_FIELD_AT(SpriteAnimTable, loading, 12);
KORVEND_FIELD_AT(SpriteAnimTable, request, 16);

// One curve: the layout of a key curve ({count, keys}), 16-byte keys.
struct SpriteAnimChannel {
  be_u32 key_count;
  be_u32 keys;  // 0 for none
};
KORVEND_RECORD_SIZE(SpriteAnimChannel, 8);

// Channels 0..2 give output A, 3..5 output B.
inline constexpr uint32_t kSpriteAnimChannelCount = 6;
inline constexpr uint32_t kSpriteAnimKeySize = 16;

struct SpriteAnimEntry {
  be_u32 word0;
  be_i32 start_frame;
  be_i32 end_frame;
  be_i32 frame_count;  // sets the handle's rate
  be_f32 vector_a[3];
  be_f32 vector_b[3];
  be_f32 vector_c[3];
  be_u32 channels;      // kSpriteAnimChannelCount SpriteAnimChannels
  be_u32 second_table;  // relocated, read by nobody here
};
KORVEND_RECORD_SIZE(SpriteAnimEntry, 60);
KORVEND_FIELD_AT(SpriteAnimEntry, start_frame, 4);
KORVEND_FIELD_AT(SpriteAnimEntry, end_frame, 8);
KORVEND_FIELD_AT(SpriteAnimEntry, frame_count, 12);
KORVEND_FIELD_AT(SpriteAnimEntry, vector_a, 16);
KORVEND_FIELD_AT(SpriteAnimEntry, vector_b, 28);
KORVEND_FIELD_AT(SpriteAnimEntry, vector_c, 40);
KORVEND_FIELD_AT(SpriteAnimEntry, channels, 52);
KORVEND_FIELD_AT(SpriteAnimEntry, second_table, 56);

inline constexpr uint32_t kSpriteAnimEntryWords = sizeof(SpriteAnimEntry) / 4;

struct SpriteAnimHandle {
  be_u32 entry;  // the bound SpriteAnimEntry; 0 = unbound
  be_f32 time;   // in frames
  be_f32 rate;   // time x rate is the curves' parameter
};
KORVEND_RECORD_SIZE(SpriteAnimHandle, 12);
KORVEND_FIELD_AT(SpriteAnimHandle, time, 4);
KORVEND_FIELD_AT(SpriteAnimHandle, rate, 8);

}  // namespace korvend::models
