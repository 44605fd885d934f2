/*
 * Keeps a string object's text inline or in separate storage, with `capacity` alone deciding
 * which: below 16 the bytes from +4 are text, otherwise they are an address. Every function here
 * relies on that rule, so capacity and the bytes at +4 must change together.
 */
#include "game/data/string_object.h"

#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::data {

uint32_t StringObjectText(uint32_t object) {
  const StringObject& string = *GuestRecord<StringObject>(object);
  if (string.capacity < kStringObjectInlineCapacity) return object + offsetof(StringObject, inline_text);
  return string.text_address;
}

void ConstructStringObject(uint32_t object) {
  StringObject& string = *GuestRecord<StringObject>(object);
  string.allocator = 0;
  string.inline_text[0] = 0;
  string.size = 0;
  string.capacity = kStringObjectInlineCapacity - 1;
}

void AssignStringObject(uint32_t object, uint32_t text, uint32_t length) {
  StringObject& string = *GuestRecord<StringObject>(object);
  uint32_t old_storage = 0;
  uint32_t destination = StringObjectText(object);
  if (length > string.capacity) {
    // The library grows by half again so repeated appends stay linear.
    uint32_t capacity = std::max<uint32_t>(length, string.capacity + string.capacity / 2);
    if (string.capacity >= kStringObjectInlineCapacity) old_storage = string.text_address;
    // One byte beyond the capacity holds the terminator. Growing from the inline 15 for a 20-byte
    // text gives max(20, 15 + 7) = 22, so 23 bytes are requested.
    destination = core::OperatorNew(capacity + 1);
    string.capacity = capacity;
  }
  std::memmove(vela::GuestMemory::HostAddress(destination), vela::GuestMemory::HostAddress(text), length);
  *vela::GuestMemory::HostAddress(destination + length) = 0;
  // Stored only after the copy: the address shares its bytes with the inline text, which may be
  // the source just read.
  if (string.capacity >= kStringObjectInlineCapacity) string.text_address = destination;
  string.size = length;
  // Freed last because `text` may point into the old storage.
  if (old_storage != 0) core::OperatorDelete(old_storage);
}

void DestroyStringObject(uint32_t object) {
  const StringObject& string = *GuestRecord<StringObject>(object);
  if (string.capacity >= kStringObjectInlineCapacity) core::OperatorDelete(string.text_address);
  ConstructStringObject(object);
}

}  // namespace korvend::data
