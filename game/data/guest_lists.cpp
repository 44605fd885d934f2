#include "game/data/guest_lists.h"

#include "game/data/event_bus.h"
#include "game/data/image_constants.h"

namespace korvend::data {

std::span<GuestGlobalBase* const> DataGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gEventTable,
      &kLoadPathOwnerTag,
  };
  return globals;
}

}  // namespace korvend::data
