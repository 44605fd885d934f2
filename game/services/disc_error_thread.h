#pragma once
// The thread that shows the console's disc read error screen once the loader
// has halted. The screen never returns to the game.

#include <cstdint>

namespace korvend::services {

// Starts DiscErrorThreadMain on a thread of its own; its handle, or 0.
uint32_t StartDiscErrorThread();

// Shows the screen for the active user, or for any user (255) when none is.
uint32_t DiscErrorThreadMain(uint32_t parameter);

}  // namespace korvend::services
