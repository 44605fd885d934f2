/*
 * Finds the scene-layer task's work record and reads or changes its buffer, its table entries and
 * the items and objects they point to. Callers get the record from FindSceneLayerWork and pass it
 * to the element functions, which go through EntryAt, or ItemAt on top of it. A null record, an
 * index out of range or an empty link ends the call without a write.
 */
#include "game/play/scene_layer_work.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/play/scene_layer_flag.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/tasks/task_manager.h"
#include "platform/crt/memory_functions.h"

namespace korvend::play {

namespace {

// Element i of the record's table, null for an i outside 0..count-1.
SceneLayerEntry* EntryAt(GuestPtr<SceneLayerWork> work, int32_t i) {
  if (!work || i < 0 || i >= work->entry_count || work->entries == 0u) return nullptr;
  // Entries are 32 bytes apart, so element 3 lies 96 bytes past the table's start.
  return GuestRecord<SceneLayerEntry>(work->entries + 32u * static_cast<uint32_t>(i));
}

// Checks neither the entry's enabled bit nor its kind, so items of disabled entries can be read
// and changed too.
SceneLayerItem* ItemAt(GuestPtr<SceneLayerWork> work, int32_t i) {
  const SceneLayerEntry* entry = EntryAt(work, i);
  if (entry == nullptr || entry->item == 0u) return nullptr;
  return GuestRecord<SceneLayerItem>(entry->item);
}

}  // namespace

GuestPtr<SceneLayerWork> FindSceneLayerWork() {
  return GuestPtr<SceneLayerWork>(tasks::FindTaskWorkArea(kSceneLayerTaskId));
}

float GetSceneLayerTime() {
  const GuestPtr<SceneLayerWork> work = FindSceneLayerWork();
  // A record that exists but is not active gives the same fallback level as no record at all.
  if (!work || (work->flags & kSceneLayerActive) == 0u) return *scene::kMirrorFactor;
  return work->time;
}

uint32_t GetSceneLayerWord() {
  const GuestPtr<SceneLayerWork> work = FindSceneLayerWork();
  return work ? uint32_t{work->view_id} : 0u;
}

// The record owns one buffer. Size 0 only asks for the present one; any other size replaces it
// with a zeroed block, and the old contents are not carried over, even when the size is unchanged.
uint32_t AttachSceneLayerBuffer(GuestPtr<SceneLayerWork> work, uint32_t size) {
  if (!work) return 0;
  if (size == 0u) return work->buffer;
  if (work->buffer != 0u) core::FreeToHeap(core::kGameHeapSlot, work->buffer);
  const uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0);
  if (block != 0u) crt::memset(block, 0, size);
  // Stored even when the allocation gave 0, because the old block is already freed and its address
  // must not stay in the record.
  work->buffer = block;
  return block;
}

uint32_t GetSceneLayerBuffer(GuestPtr<SceneLayerWork> work) { return work ? uint32_t{work->buffer} : 0u; }

uint32_t GetSceneLayerEntryWord(GuestPtr<SceneLayerWork> work, int32_t i) {
  const SceneLayerItem* item = ItemAt(work, i);
  return item != nullptr ? uint32_t{item->object} : 0u;
}

void SetSceneElementObjectFlag(GuestPtr<SceneLayerWork> work, int32_t i, uint8_t on, uint32_t value) {
  SceneLayerItem* item = ItemAt(work, i);
  if (item == nullptr) return;
  if (on != 0u) {
    item->flags = item->flags | kSceneItemShown;
    item->value = value;
  } else {
    // Hiding leaves `value` as it was; only showing writes it.
    item->flags = item->flags & ~kSceneItemShown;
  }
}

uint32_t SetSceneElementDisabled(GuestPtr<SceneLayerWork> work, int32_t i, uint8_t disable) {
  SceneLayerEntry* entry = EntryAt(work, i);
  // With no such entry the answer is the work record's own address, not 0, so a non-zero result
  // does not prove that an entry changed.
  if (entry == nullptr) return work.address();
  entry->flags = disable != 0u ? entry->flags & ~kSceneEntryEnabled : entry->flags | kSceneEntryEnabled;
  return GuestPtrTo(entry).address();
}

// Acts only on an enabled entry of the figure kind that has both an item and an object. The bit is
// cleared in the first word of the object, not in the item's or the entry's flags.
void HideSceneFigureElement(GuestPtr<SceneLayerWork> work, int32_t i) {
  const SceneLayerEntry* entry = EntryAt(work, i);
  if (entry == nullptr || (entry->flags & kSceneEntryEnabled) == 0u || entry->kind != kSceneEntryKindFigure) return;
  if (entry->item == 0u) return;
  const SceneLayerItem* item = GuestRecord<SceneLayerItem>(entry->item);
  if (item->object == 0u) return;
  be_u32& figure = *GuestRecord<be_u32>(item->object);
  figure = figure & ~kSceneFigureShown;
}

}  // namespace korvend::play
