#include "soundengine/sounds/table_set_users.h"

namespace korvend::soundengine {

void ForEachItemUsingValue(uint32_t) {}

void ForEachMatchingItem(uint32_t) {}

std::span<const GuestFunctionDef> TableSetUserGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ForEachItemUsingValue),
      GUEST_FUNCTION(ForEachMatchingItem),
  };
  return functions;
}

}  // namespace korvend::soundengine
