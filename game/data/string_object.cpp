#include "game/data/string_object.h"

#include "generated/default/guest_pointer.h"

#include <cstddef>

namespace korvend::data {

uint32_t StringObjectText(uint32_t object) {
  const StringObject& string = *GuestRecord<StringObject>(object);
  if (string.capacity < kStringObjectInlineCapacity) return object + offsetof(StringObject, inline_text);
  return string.text_address;
}

}  // namespace korvend::data
