#pragma once
// The C run-time heap: malloc and free over guest memory. Each block is a
// region of its own from VirtualAlloc (64 KiB granularity), which suits the
// few large buffers the title takes from it.

#include <cstdint>

namespace korvend::crt {

// The guest address of `size` committed bytes (at least 1), or 0 when no
// memory is left.
uint32_t malloc(uint32_t size);
// Gives a block from malloc back; 0 does nothing, any other address that
// malloc did not hand out is logged and ignored.
void free(uint32_t block);

}  // namespace korvend::crt
