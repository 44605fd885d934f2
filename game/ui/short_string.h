#pragma once
// The short-string record inside screens and label sets: up to 15
// characters in its own buffer, longer texts in a small-block pool block.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

inline constexpr uint32_t kShortStringInline = 15;

struct ShortString {
  be_u32 allocator;  // holds no data
  uint8_t buffer[16];  // the text, or above capacity 15 the block's address in its first word
  be_u32 length;
  be_u32 capacity;  // 15: the buffer holds the text
};
KORVEND_RECORD_SIZE(ShortString, 28);
KORVEND_FIELD_AT(ShortString, buffer, 4);
KORVEND_FIELD_AT(ShortString, length, 20);
KORVEND_FIELD_AT(ShortString, capacity, 24);

using ShortStringPtr = GuestPtr<ShortString>;

// Empty on its own buffer, whatever the record held.
void ShortStringInit(ShortStringPtr string);
// Frees a block, then empty on its own buffer.
void ShortStringClear(ShortStringPtr string);
// Copies the zero-terminated guest text (0: the empty text). A text that
// does not fit the current storage takes a block of its length + 1; when no
// block can be had the string is left empty.
void ShortStringAssign(ShortStringPtr string, uint32_t text);
// The guest address of the characters.
uint32_t ShortStringData(ShortStringPtr string);

}  // namespace korvend::ui
