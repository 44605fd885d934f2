#include "soundengine/core/object_words.h"

#include "generated/default/be.h"

namespace korvend::soundengine {

uint32_t GetWordAtFour(uint32_t record) { return *GuestRecord<be_u32>(record + 4); }

uint32_t GetWordAtEight(uint32_t record) { return *GuestRecord<be_u32>(record + 8); }

uint32_t GetWordAtTwelve(uint32_t record) { return *GuestRecord<be_u32>(record + 12); }

std::span<const GuestFunctionDef> ObjectWordGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetWordAtFour),
      GUEST_FUNCTION(GetWordAtEight),
      GUEST_FUNCTION(GetWordAtTwelve),
  };
  return functions;
}

}  // namespace korvend::soundengine
