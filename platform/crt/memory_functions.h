#pragma once
// The C run-time's memory functions over guest addresses.

#include <cstdint>

namespace korvend::crt {

// Fills `size` bytes at `dest` with the low byte of `value`; returns dest.
uint32_t memset(uint32_t dest, int32_t value, uint32_t size);
// Copies `size` bytes; overlapping ranges copy as if through a buffer. Returns dest.
uint32_t memcpy(uint32_t dest, uint32_t source, uint32_t size);

}  // namespace korvend::crt
