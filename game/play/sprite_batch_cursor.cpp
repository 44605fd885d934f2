#include "game/play/sprite_batch_cursor.h"

#include "generated/default/guest_pointer.h"

namespace korvend::play {

GuestGlobal<be_u32> gSpriteBatchLiveRecord{"SpriteBatchLiveRecord"};
GuestGlobal<std::array<be_u16, kSpriteBatchSetCount * kSpriteBatchSetIndices>> gSpriteBatchIndices{"SpriteBatchIndices"};

namespace {

// The live record's index count, or -1 without a record or when the count
// lies outside the set (which would hand out indices of the other set or
// past the arrays).
int32_t UsedIndices(const SpriteBatchRecord*& record) {
  uint32_t live = *gSpriteBatchLiveRecord;
  if (live == 0) return -1;
  record = GuestRecord<SpriteBatchRecord>(live);
  int32_t used = record->index_count;
  return used < 0 || used >= kSpriteBatchSetIndices ? -1 : used;
}

}  // namespace

uint32_t GetBatchCursor() {
  const SpriteBatchRecord* record = nullptr;
  int32_t used = UsedIndices(record);
  if (used < 0) return 0;
  uint32_t set = record->set & 1u;
  uint32_t element = set * kSpriteBatchSetIndices + static_cast<uint32_t>(used);
  return gSpriteBatchIndices.address() + 2 * element;
}

int32_t BatchCursorRoom() {
  const SpriteBatchRecord* record = nullptr;
  int32_t used = UsedIndices(record);
  return used < 0 ? 0 : kSpriteBatchSetIndices - used;
}

void AdvanceBatchCursor(int32_t count) {
  uint32_t live = *gSpriteBatchLiveRecord;
  if (live == 0) return;
  SpriteBatchRecord& record = *GuestRecord<SpriteBatchRecord>(live);
  record.index_count = record.index_count + count;
}

}  // namespace korvend::play
