#pragma once

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::core {

// The title's main, called by the C run-time start-up with the split command line.
int32_t GuestMain(int32_t argc, GuestPtr<GuestPtr<char>> argv);

}  // namespace korvend::core
