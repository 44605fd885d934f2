/*
 * Constructs, destroys and boots the player records, which lie side by side in memory.
 * Construction zeroes floats by byte offset, so it depends on the exact record layout.
 * InitPlayerRecords wipes all records as raw memory and releases nothing, so it must run before
 * they own scene objects.
 */
#include "game/player/player_record_life.h"

#include "game/camera/state/sub_record_accessors.h"
#include "game/math/image_constants_math.h"
#include "game/models/sprite_anim.h"
#include "game/player/player_release_handle.h"
#include "game/render/clear_word.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/array_elements.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::player {
namespace {

constexpr int kDisplayParts = 13;
constexpr int kRosterParts = 3;

// Floats from `first` to `last` inclusive, by byte offset in the record.
struct FloatRange {
  size_t first;
  size_t last;
};

// Both ends are included: {92, 100} clears the floats at 92, 96 and 100, while offset 104 is
// skipped. These tables must be changed together with the record's fields, or other data gets
// overwritten.
constexpr FloatRange kZeroFloatsFirst[] = {{92, 100}, {108, 176}, {252, 332}};
constexpr FloatRange kZeroFloatsThen[] = {{428, 436},   {468, 488},   {500, 508},   {544, 576},
                                          {856, 864},   {1404, 1436}, {1444, 1488}, {1496, 1504},
                                          {1580, 1588}, {1616, 1624}, {1632, 1664}};

void ZeroFloats(PlayerRecord& record, const FloatRange& range) {
  uint8_t* base = reinterpret_cast<uint8_t*>(&record);
  for (size_t at = range.first; at <= range.last; at += sizeof(be_f32)) {
    *reinterpret_cast<be_f32*>(base + at) = *math::kZero;
  }
}

void ClearHandle(scene::SceneObjectHandle& handle) {
  render::ClearWord(GuestPtr<be_u32>(GuestPtrTo(&handle).address()));
}

void ReleaseSlots(PartSlot* first, int count) {
  ui::DestroyArrayElements(GuestPtrTo(first).address(), sizeof(PartSlot), static_cast<uint32_t>(count),
                           GuestAddressOf<&PlayerReleaseHandle>());
}

}  // namespace

void ConstructPlayerRecord(GuestPtr<PlayerRecord> guest) {
  PlayerRecord& r = *guest;
  for (const FloatRange& range : kZeroFloatsFirst) ZeroFloats(r, range);
  std::memset(static_cast<void*>(r.model_matrix), 0, sizeof(r.model_matrix));
  models::ResetSpriteAnim(GuestPtrTo(&r.motion_clip).address());
  ClearHandle(r.reticle.handle);
  for (PartSlot& slot : r.slots) ClearHandle(slot.handle);
  for (const FloatRange& range : kZeroFloatsThen) ZeroFloats(r, range);
  for (PlayerHistoryEntry& entry : r.history) {
    for (be_f32& f : entry.point) f = *math::kZero;
    for (be_f32& f : entry.values) f = *math::kZero;
  }
}

void DestroyPlayerRecord(GuestPtr<PlayerRecord> guest) {
  PlayerRecord& r = *guest;
  // Slots 13 to 15 go first, then 0 to 12, then the reticle, the reverse of the group order in
  // which ConstructPlayerRecord clears their handles.
  ReleaseSlots(&r.slots[kDisplayParts], kRosterParts);
  ReleaseSlots(&r.slots[0], kDisplayParts);
  PlayerReleaseHandle(scene::SceneHandlePtr(GuestPtrTo(&r.reticle.handle).address()));
}

void ConstructPlayerRecordsRow() {
  for (int i = 0; i < kPlayerRecordCount; ++i) ConstructPlayerRecord(GuestPtrTo(PlayerRecordAt(i)));
  // Registered only after the records are constructed, so the exit stub never meets a half-built
  // row.
  crt::atexit(kPlayerRecordsExitStub);
}

void DestroyPlayerRecordsStub() {
  ui::DestroyArrayElements(PlayerRecordsAddress(), sizeof(PlayerRecord), kPlayerRecordCount,
                           GuestAddressOf<&DestroyPlayerRecord>());
}

int32_t InitPlayerRecords(int32_t selector) {
  std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& record = *PlayerRecordAt(i);
    // The identity and clock fields have to be written after the memset, which would wipe them.
    record.index = i;
    record.number = i + 1;
    record.clock_stamp = tasks::ClockNow();
  }
  if (selector == -1) selector = static_cast<int32_t>(camera::GetSubRecordByteTwentyFive());
  // Any selector other than 0 picks record 1, so 1 and 5 give the same result and the index stays
  // in range.
  const int index = selector == 0 ? 0 : 1;
  PlayerRecord& current = *PlayerRecordAt(index);
  gPlayerModuleState->current = GuestPtrTo(&current);
  // The memset cleared the flags of all records, so after this only the current one is local,
  // which is what the motion update tests to choose its path.
  current.flags = current.flags | kPlayerLocal;
  VELA_LOG("player", spdlog::level::info, "player records set up, record {} current", index);
  return index;
}

}  // namespace korvend::player
