#pragma once
// The sprite batch's index arrays and the cursor that writers reserve
// indices with. Only the cursor exists so far: the batch task that owns the
// live record, its vertex streams and its programs come later, so until then
// the cursor answers 0 (no space).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::play {

constexpr int32_t kSpriteBatchSetCount = 2;
constexpr int32_t kSpriteBatchSetIndices = 128000;

// The batch task's work area; the index count is what the cursor moves.
struct SpriteBatchRecord {
  be_u32 unused_0;
  be_u32 set;  // 0 or 1
  be_u32 vertex_programs[4];
  be_u32 fragment_programs[4];
  be_i32 capacity;
  be_i32 vertex_count;
  uint8_t unused_48[8];
  be_u32 position_streams[2];
  be_u32 colour_streams[2];
  be_u32 texcoord_streams[4];
  be_u32 normal_streams[2];
  be_u32 extra_streams[2];
  uint8_t unused_104[12];
  be_u32 position_buffers[2];
  be_u32 colour_buffers[2];
  be_u32 texcoord_buffers[4];
  be_u32 normal_buffers[2];
  be_u32 extra_buffers[2];
  be_u32 uploaded;
  be_i32 index_count;  // indices reserved in the current set
  be_u32 frame_counter;
};
KORVEND_RECORD_SIZE(SpriteBatchRecord, 176);
KORVEND_FIELD_AT(SpriteBatchRecord, set, 4);
KORVEND_FIELD_AT(SpriteBatchRecord, capacity, 40);
KORVEND_FIELD_AT(SpriteBatchRecord, vertex_count, 44);
KORVEND_FIELD_AT(SpriteBatchRecord, position_streams, 56);
KORVEND_FIELD_AT(SpriteBatchRecord, extra_streams, 96);
KORVEND_FIELD_AT(SpriteBatchRecord, position_buffers, 116);
KORVEND_FIELD_AT(SpriteBatchRecord, uploaded, 164);
KORVEND_FIELD_AT(SpriteBatchRecord, index_count, 168);
KORVEND_FIELD_AT(SpriteBatchRecord, frame_counter, 172);

// The statics' first word: the live record, 0 while the batch task does not exist.
extern GuestGlobal<be_u32> gSpriteBatchLiveRecord;
// Set s starts at index 128,000 x s.
extern GuestGlobal<std::array<be_u16, kSpriteBatchSetCount * kSpriteBatchSetIndices>> gSpriteBatchIndices;

// The address of the next free index of the current set, 0 without a live
// record or when the set is full.
uint32_t GetBatchCursor();
// Adds count to the live record's index count; nothing without one.
void AdvanceBatchCursor(int32_t count);
// Indices left in the current set behind the cursor, 0 without a live record.
int32_t BatchCursorRoom();

}  // namespace korvend::play
