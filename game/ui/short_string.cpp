/*
 * Keeps text inline or in a pool block, with capacity alone telling which: above 15 the buffer's
 * first word is the block's address. Every access goes through that test, so capacity and block
 * word must change together.
 */
#include "game/ui/short_string.h"

#include "game/memory/small_block_pool.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::ui {
namespace {

bool OnBlock(const ShortString& string) { return string.capacity > kShortStringInline; }

be_u32& BlockWord(ShortString& string) { return *reinterpret_cast<be_u32*>(string.buffer); }

}  // namespace

// Frees nothing; a record that may own a block goes through ShortStringClear instead.
void ShortStringInit(ShortStringPtr string) {
  string->capacity = kShortStringInline;
  string->length = 0;
  string->buffer[0] = 0;
}

void ShortStringClear(ShortStringPtr string) {
  if (OnBlock(*string)) core::SmallBlockFree(BlockWord(*string));
  ShortStringInit(string);
}

uint32_t ShortStringData(ShortStringPtr string) {
  return OnBlock(*string) ? BlockWord(*string).get()
                          : string.address() + static_cast<uint32_t>(offsetof(ShortString, buffer));
}

void ShortStringAssign(ShortStringPtr string, uint32_t text) {
  const uint32_t length = text ? static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text))) : 0u;
  if (length > string->capacity) {
    // A text of 16 characters takes 17 bytes, the last for the zero, and sets capacity 16. A later
    // text of 10 stays in that block, as capacity never shrinks here.
    const uint32_t block = core::SmallBlockAlloc(length + 1);
    if (block == 0u) {
      VELA_LOG("ui", spdlog::level::warn, "no block for a text of {} characters", length);
      ShortStringClear(string);
      return;
    }
    ShortStringClear(string);
    BlockWord(*string) = block;
    string->capacity = length;
  }
  char* data = GuestRecord<char>(ShortStringData(string));
  if (length) std::memmove(data, GuestRecord<const char>(text), length);
  data[length] = 0;
  string->length = length;
}

}  // namespace korvend::ui
