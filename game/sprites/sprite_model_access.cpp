/*
 * Looks up a slot's model, reads element counts and names out of it, and builds the slot's table
 * of usable elements. GetSpriteLayout is the gate for the count and name lookups, which answer 0
 * when it finds no model. The table is built from a layout passed in, so it does not depend on the
 * slot's model being set already.
 */
#include "game/sprites/sprite_model_access.h"

#include "game/data/name_directory.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::sprites {
namespace {

// The version is read big-endian, so a block still in file order shows 14 as 0x0E000000 and is not
// taken for a model.
bool IsModel(uint32_t data) {
  return data != 0 && GuestRecord<SpriteModelHeader>(data)->version == kSpriteModelVersion;
}

}  // namespace

uint32_t GetSpriteLayout(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  uint32_t data = SpritePackageSlotAt(SpritePackageSlotAddress(slot)).model;
  return IsModel(data) ? data : 0;
}

uint32_t GetSpriteElementCount(int32_t slot) {
  uint32_t layout = GetSpriteLayout(slot);
  return layout != 0 ? static_cast<uint32_t>(GuestRecord<SpriteModelHeader>(layout)->element_count) : 0;
}

uint32_t GetSpriteElementName(uint32_t id) {
  int32_t slot = static_cast<int32_t>(id >> 16);
  // Id 0x00030002 means slot 3, element 2.
  uint32_t index = id & 0xFFFF;
  uint32_t layout = GetSpriteLayout(slot);
  if (layout == 0) return 0;
  const SpriteModelHeader& header = *GuestRecord<SpriteModelHeader>(layout);
  if (index >= header.element_count) return 0;
  return GuestRecord<be_u32>(header.name_table)[index];
}

void BuildSpriteElementTable(int32_t slot, uint32_t layout) {
  if (!IsSpriteSlotNumber(slot) || !IsModel(layout)) return;
  const SpriteModelHeader& header = *GuestRecord<SpriteModelHeader>(layout);
  uint32_t count = header.element_count;
  uint32_t table = ui::AllocGameMemory(static_cast<int32_t>(count * 4), kSpriteElementTableOwnerTag.address());
  SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
  // Stored before the test, so a failed allocation leaves 0 here and not an older table's address.
  record.element_table = table;
  if (table == 0) {
    VELA_LOG("sprites", spdlog::level::err, "no room for the element table of sprite package {} ({} elements)", slot,
             count);
    return;
  }
  uint32_t directory = SpriteNameDirectoryData();
  const be_u32* elements = GuestRecord<be_u32>(header.element_table);
  const be_u32* names = GuestRecord<be_u32>(header.name_table);
  be_u32* entries = GuestRecord<be_u32>(table);
  for (uint32_t i = 0; i < count; ++i) {
    // An unknown name keeps its place as a 0 entry, so indices into this table still match those
    // of the model.
    bool known = data::LookupNameDirectory(directory, names[i], -1) != -1;
    entries[i] = known ? static_cast<uint32_t>(elements[i]) : 0u;
  }
}

}  // namespace korvend::sprites
