/*
 * Walks an array backwards, running a guest destructor on each element.
 */
#include "game/ui/array_elements.h"

#include "generated/default/guest_call.h"

namespace korvend::ui {

void DestroyArrayElements(uint32_t array, uint32_t element_size, uint32_t count, uint32_t destructor) {
  // The test precedes the decrement: count 3 visits 2, 1, 0.
  for (uint32_t i = count; i-- > 0;) CallGuest<void>(destructor, array + i * element_size);
}

}  // namespace korvend::ui
