/*
 * Binds the generic name-keyed table algorithms to ScenePartRecord and adds the searches that
 * callers use. A lookup answers either a record's address or the table's end position, and
 * FindSceneObjectPart turns the end position into 0.
 */
#include "game/scene/scene_part_table.h"

#include "game/scene/name_keyed_table.h"

namespace korvend::scene {

void ConstructScenePartTable(GuestPtr<ScenePartTable> table) {
  data::ConstructGrowableArray(table.address());
  for (ScenePartCacheEntry& entry : table->cache) {
    entry.array = 0;
    entry.record = 0;
  }
  keyed::EmptyCache(*table);
}

void ReserveScenePartTable(GuestPtr<ScenePartTable> table, uint32_t count) {
  keyed::Reserve<ScenePartRecord>(*table, count);
}

void ClearScenePartTable(GuestPtr<ScenePartTable> table) { keyed::Clear<ScenePartRecord>(*table); }

void SortScenePartTable(GuestPtr<ScenePartTable> table) { keyed::Sort<ScenePartRecord>(*table); }

void AppendScenePart(GuestPtr<ScenePartTable> table, const ScenePartRecord& record) {
  keyed::Append<ScenePartRecord>(*table, record);
}

uint32_t InsertScenePart(GuestPtr<ScenePartTable> table, uint32_t position, const ScenePartRecord& record) {
  return keyed::Insert<ScenePartRecord>(*table, position, record);
}

uint32_t LookupScenePart(GuestPtr<ScenePartTable> table, uint32_t name) {
  // A zero name never reaches ReadGuestString; it ends up like an absent one.
  if (name == 0) return table->records.end;
  return keyed::Lookup<ScenePartRecord>(*table, ReadGuestString(name));
}

uint32_t FindScenePartCached(uint32_t result, GuestPtr<ScenePartTable> table, uint32_t name_word) {
  be_u32* position = GuestRecord<be_u32>(result);
  // The name word is read before either result word is written, so `result` and `name_word` may be
  // the same address. Storing word 0 first would overwrite the name in that case.
  position[1] = LookupScenePart(table, *GuestRecord<be_u32>(name_word));
  position[0] = uint32_t{table->records.owner};
  return result;
}

uint32_t FindSceneObjectPart(SceneHandlePtr handle, uint32_t name) {
  const SceneObjectHandle object = *handle;
  if (!object) return 0;
  const GuestPtr<ScenePartTable> table = object->parts;
  if (!table) return 0;
  const uint32_t record = LookupScenePart(table, name);
  // The end position must become 0 before the offset is added, or an absent name would yield an
  // address past the last record.
  if (record == table->records.end) return 0;
  return record + offsetof(ScenePartRecord, values);
}

void ReleaseScenePartStorage(GuestPtr<ScenePartTable> table) { keyed::Release<ScenePartRecord>(*table); }

}  // namespace korvend::scene
