#pragma once
// The word that the application clears on its way out. It is the event
// table's initialised word (event_bus.h): once it is clear, no event is
// dispatched any more.

#include <cstdint>

namespace korvend::data {

// Clears the word at 0x825B43C8; 1 when it was set, else 0.
uint32_t ClearLoaderFlag();

}  // namespace korvend::data
