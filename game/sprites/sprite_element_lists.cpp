#include "game/sprites/sprite_element_lists.h"

#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::sprites {

// Only the record's bookkeeping so far: the lists are counted as compiled,
// nothing is recorded into them.
uint32_t RegisterSpriteElement(uint32_t id, uint32_t flags) {
  uint32_t address = GetSpriteElementRecord(id, 0);
  if (address == 0) return 0;
  SpriteElementRecord& record = *GuestRecord<SpriteElementRecord>(address);
  record.flags = flags & (kSpriteElementProgramRecord | kSpriteElementShaderOption5 | kSpriteElementLockedOption13);
  record.lists_compiled = record.list_count;
  return 0;
}

}  // namespace korvend::sprites
