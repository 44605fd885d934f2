#pragma once
// The library's 28-byte string object as it lies in guest memory: short texts
// (capacity below 16) live inline from +4, longer ones elsewhere with their
// address at +4.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

constexpr uint32_t kStringObjectInlineCapacity = 16;

struct StringObject {
  be_u32 allocator;
  union {
    char inline_text[kStringObjectInlineCapacity];
    be_u32 text_address;
  };
  be_u32 size;
  be_u32 capacity;
};
KORVEND_RECORD_SIZE(StringObject, 28);
KORVEND_FIELD_AT(StringObject, inline_text, 4);
KORVEND_FIELD_AT(StringObject, text_address, 4);
KORVEND_FIELD_AT(StringObject, size, 20);
KORVEND_FIELD_AT(StringObject, capacity, 24);

// The guest address of the object's zero-terminated text.
uint32_t StringObjectText(uint32_t object);

// An empty string with its inline buffer, over whatever the object held.
void ConstructStringObject(uint32_t object);
// Replaces the text with `length` bytes at guest address `text` (which may lie
// inside the object's own text); storage beyond the inline buffer comes from
// OperatorNew.
void AssignStringObject(uint32_t object, uint32_t text, uint32_t length);
// Frees storage of its own and leaves the object empty.
void DestroyStringObject(uint32_t object);

}  // namespace korvend::data
