#pragma once
// A scene object's part table: the records its drawing finds, one per
// locator node, sorted by name, with a cache of the last twelve names found.
// The shader record table keeps the same header over records of its own, so
// the record algorithms are generic (name_keyed_table.h) and only their
// part-record forms are named here.

#include "game/data/growable_array.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

// The library's growable array (its owner block at +0 holds the table's
// address, which record positions carry) and the name cache.
struct ScenePartTable {
  data::GrowableArray records;
  be_u32 unused_24;
  ScenePartCacheEntry cache[kScenePartCacheSize];
  be_u32 cache_count;  // valid entries, 0..12
  be_u32 cache_next;   // the entry the next found name overwrites, 0..11
};
KORVEND_RECORD_SIZE(ScenePartTable, 516);
KORVEND_FIELD_AT(ScenePartTable, records, 0);
KORVEND_FIELD_AT(ScenePartTable, cache, 28);
KORVEND_FIELD_AT(ScenePartTable, cache_count, 508);
KORVEND_FIELD_AT(ScenePartTable, cache_next, 512);

// Owner block, no storage, empty cache.
void ConstructScenePartTable(GuestPtr<ScenePartTable> table);
// Storage for at least `count` records; past the largest possible count the
// run time's length error ends the program.
void ReserveScenePartTable(GuestPtr<ScenePartTable> table, uint32_t count);
// Drops every record (the storage stays) and empties the cache.
void ClearScenePartTable(GuestPtr<ScenePartTable> table);
// Sorts the records by name and empties the cache (its positions went stale).
void SortScenePartTable(GuestPtr<ScenePartTable> table);
// A copy of `record` at the end, the storage growing by half when full.
void AppendScenePart(GuestPtr<ScenePartTable> table, const ScenePartRecord& record);
// A copy of `record` before `position`; answers the copy's address, or 0 when
// `position` is not a record position of the table (refused and logged).
uint32_t InsertScenePart(GuestPtr<ScenePartTable> table, uint32_t position, const ScenePartRecord& record);
// The record named like the guest string `name`, or the end position when
// none (also for a name of 0). A found name under 32 characters enters the
// cache.
uint32_t LookupScenePart(GuestPtr<ScenePartTable> table, uint32_t name);
// LookupScenePart with the name's address read from `name_word`; `result`
// gets the position's two words (the table's owner block, the record).
uint32_t FindScenePartCached(uint32_t result, GuestPtr<ScenePartTable> table, uint32_t name_word);
// The found record's values (+4), 0 when the name is absent or the handle
// empty.
uint32_t FindSceneObjectPart(SceneHandlePtr handle, uint32_t name);
// Every record destroyed, the storage freed and the three array words 0; the
// owner block stays for the table's own destruction.
void ReleaseScenePartStorage(GuestPtr<ScenePartTable> table);

}  // namespace korvend::scene
