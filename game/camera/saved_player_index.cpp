/*
 * Reads one byte of the live save sub-record, after turning its offset from the record's start
 * into an index of the body.
 */
#include "game/camera/saved_player_index.h"

#include "game/play/state/current_save_sub_record.h"

#include <cstddef>

namespace korvend::camera {
namespace {

constexpr size_t kSavedPlayerIndexOffset = 25;
// With the body at +8 this is 25 - 8 = 17.
constexpr size_t kBodyIndex = kSavedPlayerIndexOffset - offsetof(data::SaveSubRecord, body);
static_assert(kBodyIndex < sizeof(data::SaveSubRecord::body));

}  // namespace

uint32_t GetSubRecordByteTwentyFive() { return play::gCurrentSaveSubRecord->body[kBodyIndex]; }

}  // namespace korvend::camera
