#pragma once
// The system's copy and fill over guest addresses. Neither range may cross
// 0xE0000000, where the host mapping of the guest space jumps.

#include <cstdint>

namespace korvend::xapi {

// Overlapping ranges are copied as memmove does. Returns dest.
uint32_t XMemCpy(uint32_t dest, uint32_t src, uint32_t size);

// Fills with the low byte of `value`. Returns dest.
uint32_t XMemSet(uint32_t dest, int32_t value, uint32_t size);

}  // namespace korvend::xapi
