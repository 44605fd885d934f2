/*
 * Reads settings out of the live save sub-record for gameplay. Offsets count from the record's
 * start, as in the save layout, and are rebased to the body at the point of access. Nothing here
 * writes the record or checks its checksum.
 */
#include "game/camera/state/sub_record_accessors.h"

#include "game/camera/state/current_save_sub_record.h"

#include <cstddef>
#include <cstring>

namespace korvend::camera {
namespace {

constexpr size_t kBodyStart = offsetof(data::SaveSubRecord, body);
constexpr size_t kWordsOffset = 8;
constexpr size_t kWordsLength = 16;
constexpr size_t kSceneFlagOffset = 10;
constexpr size_t kSceneByteOffset = 24;
constexpr size_t kSavedPlayerIndexOffset = 25;
// The byte offsets used here lie between these two bounds, so this covers them all; Byte itself
// checks nothing.
static_assert(kWordsOffset >= kBodyStart && kSavedPlayerIndexOffset - kBodyStart < sizeof(data::SaveSubRecord::body));

uint8_t Byte(size_t offset) { return gCurrentSaveSubRecord->body[offset - kBodyStart]; }

}  // namespace

void GetSubRecordWords(GuestPtr<uint8_t> dest) {
  if (!dest) return;
  // The words are copied as stored, without a byte swap, so `dest` receives big-endian values.
  std::memmove(dest.get(), gCurrentSaveSubRecord->body + (kWordsOffset - kBodyStart), kWordsLength);
}

uint32_t IsSceneFlagSet() { return Byte(kSceneFlagOffset) != 0 ? 1u : 0u; }

// 2 is the default and the highest value a load lets through, so this answers 1 right after a
// reset.
uint32_t IsSubRecordByteFourteenTwo() { return Byte(kSubRecordThreeWayByte) == 2 ? 1u : 0u; }

uint32_t IsSceneByteSet() { return Byte(kSceneByteOffset) != 0 ? 1u : 0u; }

uint32_t GetSubRecordByteTwentyFive() { return Byte(kSavedPlayerIndexOffset); }

}  // namespace korvend::camera
