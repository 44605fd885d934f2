#pragma once
// The game's small string routines over guest memory.

#include <cstdint>

namespace korvend::data {

// strcpy_s of the C run-time: 0 when `src` and its terminator fitted into
// `size` bytes; 22 for a null pointer or `size` 0; 34 when `src` is longer
// than `size - 1` characters. A failed copy leaves `dst` empty where it can.
int32_t CopyStringLimited(uint32_t dst, uint32_t src, uint32_t size);

// Copies `src` to `dst` (note the order) with A to Z lowered, terminator
// included; returns the length copied, or 0 without writing when either is 0.
int32_t CopyStringLower(uint32_t src, uint32_t dst);

// 0 for control codes (below 32, and 127), 1 for every other code.
int32_t IsPrintableChar(uint16_t c);

}  // namespace korvend::data
