/*
 * Resolves packed sprite ids against the package slots and the sprite name directory. Element
 * lookups go through FindSpriteElement, which checks the slot and the model's state before it
 * reads the element table; the rect and material getters build on its result. The buffer-name
 * lookups take their own path through BufferTableWord. Nothing is cached, so a result holds only
 * as long as the package stays in its slot.
 */
#include "game/sprites/sprite_lookup.h"

#include "game/data/name_directory.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <string_view>

namespace korvend::sprites {
namespace {

constexpr uint32_t kIndexMask = 0xFFFF;

// The shift is unsigned, so the slot is never negative: id -1 gives 65535, which IsBadSpriteSlot
// rejects.
int32_t SlotOfId(uint32_t id) { return static_cast<int32_t>(id >> 16); }

// Word +4 of the id's entry in a buffer table; a missing one is reported
// where the game's debug print would report it.
uint32_t BufferTableWord(uint32_t id, bool vertex, std::string_view what) {
  int32_t slot = SlotOfId(id);
  uint32_t index = id & kIndexMask;
  // Stays 0 on each failing path, so a bad slot, an absent table, an index past the count and an
  // empty entry all end in the one log line below.
  uint32_t names = 0;
  if (IsBadSpriteSlot(slot) == 0) {
    const SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
    uint32_t table = vertex ? record.vertex_buffers : record.index_buffers;
    uint32_t count = vertex ? record.vertex_buffer_count : record.index_buffer_count;
    if (table != 0 && index < count) names = GuestRecord<SpriteBufferTableEntry>(table)[index].names;
  }
  if (names == 0) VELA_LOG("sprites", spdlog::level::debug, "no {} buffers: {:08X}", what, id);
  return names;
}

}  // namespace

uint32_t IsBadSpriteSlot(int32_t slot) { return IsSpriteSlotNumber(slot) ? 0u : 1u; }

uint32_t GetSpriteIdSlot(uint32_t id) { return id >> 16; }

// Id 0x00030005 asks for element 5 of slot 3. The slot number is checked first because the slot's
// record is addressed from it.
uint32_t FindSpriteElement(uint32_t id) {
  int32_t slot = SlotOfId(id);
  uint32_t index = id & kIndexMask;
  if (IsBadSpriteSlot(slot) != 0) return 0;
  const SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
  if (record.model_done == 0 || record.pack_done == 0) return 0;
  if (GetSpriteLayout(slot) == 0) return 0;
  if (index >= GetSpriteElementCount(slot) || record.element_table == 0) return 0;
  return GuestRecord<be_u32>(record.element_table)[index];
}

uint32_t GetSpriteElementRect(uint32_t id, uint32_t out) {
  uint32_t element = FindSpriteElement(id);
  if (element == 0) return 0;
  uint32_t rect = element + offsetof(SpriteElement, rect);
  // Copies the raw big-endian bytes; the address returned is still the one inside the element, not
  // the copy.
  if (out != 0) std::memmove(GuestRecord<uint8_t>(out), GuestRecord<uint8_t>(rect), sizeof(SpriteElement::rect));
  return rect;
}

uint32_t GetSpriteElementMaterial(uint32_t id, uint32_t n) {
  uint32_t element = FindSpriteElement(id);
  if (element == 0) return 0;
  const SpriteElement& record = *GuestRecord<SpriteElement>(element);
  // Unsigned, so a negative n passed by a caller becomes a huge number and fails here too.
  if (n >= record.material_count) return 0;
  return record.materials + n * sizeof(SpriteMaterial);
}

uint32_t SpriteElementRecordWord(uint32_t id) { return BufferTableWord(id, true, "vertex"); }

uint32_t SpriteElementMeshWord(uint32_t id) { return BufferTableWord(id, false, "index"); }

int32_t LookupSpriteByName(uint32_t name) { return data::LookupNameDirectory(SpriteNameDirectoryData(), name, -1); }

uint32_t GetSpriteNameById(uint32_t id) {
  // Directory values are signed, as LookupSpriteByName returns them, hence the cast.
  return data::FindDirectoryNameByValue(SpriteNameDirectoryData(), static_cast<int32_t>(id));
}

}  // namespace korvend::sprites
