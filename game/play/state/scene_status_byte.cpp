/*
 * Reduces one byte of the current save sub-record to 0 or 1.
 */
#include "game/play/state/scene_status_byte.h"

#include "game/play/state/current_save_sub_record.h"

#include <cstddef>

namespace korvend::play {

// The offset counts from the start of the record, so the offset of body is subtracted to index the
// array.
constexpr size_t kSceneStatusBodyIndex = kSceneStatusByteOffset - offsetof(data::SaveSubRecord, body);
static_assert(kSceneStatusBodyIndex < sizeof(data::SaveSubRecord::body));

uint32_t IsSceneByteSet() { return gCurrentSaveSubRecord->body[kSceneStatusBodyIndex] != 0 ? 1u : 0u; }

}  // namespace korvend::play
