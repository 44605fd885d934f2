#include "game/core/guest_lists.h"

namespace korvend::core {

std::span<GuestGlobalBase* const> CoreGuestGlobals() { return {}; }

}  // namespace korvend::core
