#include "game/core/guest_lists.h"

namespace korvend::core {

std::span<const GuestFunctionDef> CoreGuestFunctions() { return {}; }

}  // namespace korvend::core
