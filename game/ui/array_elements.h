#pragma once
// Destruction of an array of elements that have their own destructor.

#include <cstdint>

namespace korvend::ui {

// Calls the guest destructor at `destructor` on each element, the last
// first; nothing for a count of 0.
void DestroyArrayElements(uint32_t array, uint32_t element_size, uint32_t count, uint32_t destructor);

}  // namespace korvend::ui
