/*
 * Reads or writes a single word at a fixed byte offset from a record's guest address, and lists
 * these accessors in a table for guest calls.
 */
#include "soundengine/core/object_words.h"

#include "generated/default/be.h"

namespace korvend::soundengine {

uint32_t GetWordAtFour(uint32_t record) { return *GuestRecord<be_u32>(record + 4); }

uint32_t GetWordAtEight(uint32_t record) { return *GuestRecord<be_u32>(record + 8); }

uint32_t GetWordAtTwelve(uint32_t record) { return *GuestRecord<be_u32>(record + 12); }

// The offset counts bytes, so 76 is the twentieth 32-bit word.
void SetWordAtSeventySix(uint32_t record, uint32_t value) { *GuestRecord<be_u32>(record + 76) = value; }

std::span<const GuestFunctionDef> ObjectWordGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetWordAtFour),
      GUEST_FUNCTION(GetWordAtEight),
      GUEST_FUNCTION(GetWordAtTwelve),
      GUEST_FUNCTION(SetWordAtSeventySix),
  };
  return functions;
}

}  // namespace korvend::soundengine
