/*
 * Builds and tears down a two-level table: one entry per model element, each pointing to an array
 * of buffer names, one per part. The caller owns the count and table words and passes them by
 * reference. Zero means "nothing here" at each level, which lets ReleaseBufferTable clean up a
 * table that was only partly filled.
 */
#include "game/sprites/sprite_buffer_tables.h"

#include "game/memory/memory_hooks.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"

namespace korvend::sprites {

uint32_t SlotModelData(uint32_t slot) {
  uint32_t data = SpritePackageSlotAt(slot).model;
  if (data == 0 || GuestRecord<SpriteModelHeader>(data)->version != kSpriteModelVersion) return 0;
  return data;
}

bool AllocBufferTable(uint32_t model, be_u32& count, be_u32& table) {
  uint32_t elements = GuestRecord<SpriteModelHeader>(model)->element_count;
  // The count is stored before the allocation, so it can be non-zero beside a zero table;
  // ReleaseBufferTable clears it in that case too.
  count = elements;
  table = ui::AllocGameMemoryZeroed(static_cast<int32_t>(elements * sizeof(SpriteBufferTableEntry)),
                                    kSpriteElementTableOwnerTag.address());
  return table != 0;
}

bool AllocEntryNames(uint32_t entry, uint32_t parts) {
  SpriteBufferTableEntry& record = *GuestRecord<SpriteBufferTableEntry>(entry);
  record.part_count = parts;
  if (parts == 0) return true;
  // Zeroed memory matters here, since the release takes every non-zero word for a live buffer
  // name.
  record.names = ui::AllocGameMemoryZeroed(static_cast<int32_t>(parts * 4), kSpriteElementTableOwnerTag.address());
  return record.names != 0;
}

void ReleaseBufferTable(be_u32& count, be_u32& table, void (*remove)(uint32_t name)) {
  if (table != 0) {
    SpriteBufferTableEntry* entries = GuestRecord<SpriteBufferTableEntry>(table);
    for (uint32_t i = 0; i < count; ++i) {
      SpriteBufferTableEntry& entry = entries[i];
      if (entry.names == 0) continue;
      be_u32* names = GuestRecord<be_u32>(entry.names);
      for (uint32_t j = 0; j < entry.part_count; ++j) {
        if (names[j] == 0) continue;
        // Names are removed before the array that holds them is freed, and the arrays before the
        // table.
        remove(names[j]);
        names[j] = 0u;
      }
      core::FreeGameMemory(entry.names);
      entry.names = 0u;
      entry.part_count = 0u;
    }
    core::FreeGameMemory(table);
    table = 0u;
  }
  count = 0u;
}

}  // namespace korvend::sprites
