/*
 * Walks a slot's elements one call at a time, compiling their display lists and keeping the
 * progress in the slot's registered count. The first call that finds both files prepared creates
 * the slot's record pool and its list names. Each call packs slot and element index into an id,
 * derives flags from the element's name, and compiles with the list framebuffer redirected to
 * render target entry 0. The count moves on only when the element reports that it is finished.
 * Record lookups by id later read the same pool.
 */
#include "game/sprites/sprite_element_registration.h"

#include "game/render/gl/gl_display_lists.h"
#include "game/screen_effects/render_targets.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_element_lists.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_package_records.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace korvend::sprites {
namespace {

constexpr int32_t kProgramSlot = 21;

// A text shorter than length never matches, because substr then yields a shorter view. length must
// be the character count of the prefix constant.
bool StartsWith(std::string_view text, uint32_t prefix, size_t length) {
  return text.substr(0, length) == std::string_view(GuestRecord<const char>(prefix), length);
}

bool IsFrontEndSlot(int32_t slot) { return slot == 5 || slot == 10 || slot == 15; }

// The pool of n records and 2 n display-list names; false without memory.
bool CreateElementRecords(SpritePackageSlot& record, uint32_t count) {
  // count is at least 1 here, since the caller has already found an index below it.
  uint32_t pool = ui::AllocGameMemory(static_cast<int32_t>(count * kSpriteElementRecordSize),
                                      kSpriteElementRecordsOwnerTag.address());
  if (pool == 0) {
    VELA_LOG("sprites", spdlog::level::err, "sprite package {}: no memory for {} element records",
             int32_t{record.number}, count);
    return false;
  }
  record.element_records = pool;
  record.list_count = 2 * count;
  // Over 2,048 elements the renderer has no names left: every list stays 0.
  uint32_t first = render::glGenLists(static_cast<int32_t>(2 * count));
  record.first_list = first;
  // Names go out in pairs. With first 100, element 0 gets 100 and 101, element 1 gets 102 and 103.
  // Only the bytes ahead of opaque_counters are cleared by this loop.
  for (uint32_t k = 0; k < count; ++k) {
    auto& element = *GuestRecord<SpriteElementRecord>(pool + k * kSpriteElementRecordSize);
    std::memset(static_cast<void*>(&element), 0, offsetof(SpriteElementRecord, opaque_counters));
    element.opaque_lists[0] = first != 0 ? first + 2 * k : 0;
    element.translucent_lists[0] = first != 0 ? first + 2 * k + 1 : 0;
    element.list_count = 1;
  }
  return true;
}

uint32_t DrawTargetOfEntryZero() {
  uint32_t entry = screen_effects::GetRenderTargetEntry(0);
  return GuestRecord<screen_effects::RenderTargetEntry>(entry)->render_target.framebuffer;
}

}  // namespace

uint32_t SpriteElementFlags(int32_t slot, uint32_t name) {
  std::string_view text = name != 0 ? ReadGuestString(name) : std::string_view();
  uint32_t flags = 0;
  // A name of 0 reads as empty text, so neither name test can set a flag and only the locked slot
  // test below still can.
  if (slot == kProgramSlot && StartsWith(text, kSpriteProgramPrefix.address(), 9)) flags |= kSpriteElementProgramRecord;
  if (IsFrontEndSlot(slot) && StartsWith(text, kSpriteFrontEndPrefix.address(), 4)) {
    // The match above guarantees four characters, so substr(4) cannot throw. One underscore at
    // most is dropped before the option words are compared.
    std::string_view rest = text.substr(4);
    if (!rest.empty() && rest.front() == '_') rest.remove_prefix(1);
    if (StartsWith(rest, kSpriteOptionWordA.address(), 8) || StartsWith(rest, kSpriteOptionWordB.address(), 9) ||
        StartsWith(rest, kSpriteOptionWordC.address(), 8)) {
      flags |= kSpriteElementShaderOption5;
    }
  }
  // Both slot numbers are read on every call, so the flag follows their current values.
  if (slot == *kSpriteLockedSlotA || slot == *kSpriteLockedSlotB) flags |= kSpriteElementLockedOption13;
  return flags;
}

uint32_t RegisterNextSpriteElement(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
  if (record.model_done == 0 || record.pack_done == 0) return 0;
  uint32_t count = GetSpriteElementCount(slot);
  int32_t registered = record.registered;
  // The sign test comes first because the cast would turn a negative count into a huge index.
  if (registered < 0 || static_cast<uint32_t>(registered) >= count) return 0;
  if (record.element_records == 0u && !CreateElementRecords(record, count)) return 0;
  // Slot 5 with element 3 gives 0x50003; GetSpriteElementRecord splits the id the same way.
  uint32_t id = (static_cast<uint32_t>(slot & 0x3F) << 16) | static_cast<uint32_t>(registered);
  uint32_t flags = SpriteElementFlags(slot, GetSpriteElementName(id));
  render::SetListFramebuffer(DrawTargetOfEntryZero());
  // A non-zero answer leaves the count alone, so the next call passes the same id again until the
  // element is done.
  if (RegisterSpriteElement(id, flags) == 0) record.registered = registered + 1;
  render::SetListFramebuffer(0);
  return static_cast<uint32_t>(int32_t{record.registered}) < count ? 1 : 0;
}

void RegisterAllSpriteElements(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return;
  SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
  record.registered = 0;
  while (RegisterNextSpriteElement(slot) != 0) {
  }
  // The count returns to 0 rather than staying at the end, so a later RegisterNextSpriteElement
  // starts over at element 0, with the pool already in place.
  record.registered = 0;
}

uint32_t GetSpriteElementRecord(uint32_t id, uint32_t destination) {
  int32_t slot = static_cast<int32_t>(id >> 16);
  if (!IsSpriteSlotNumber(slot)) return 0;
  const SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
  uint32_t index = id & 0xFFFF;
  // The pool holds one record per two list names: a list_count of 6 admits indices 0 to 2.
  if (record.element_records == 0u || index >= record.list_count / 2) return 0;
  uint32_t address = record.element_records + index * kSpriteElementRecordSize;
  if (destination != 0) {
    std::memcpy(GuestRecord<uint8_t>(destination), GuestRecord<uint8_t>(address), kSpriteElementRecordSize);
  }
  // This is the address inside the pool even when a copy was made, so writes through it change the
  // slot's own record.
  return address;
}

}  // namespace korvend::sprites
