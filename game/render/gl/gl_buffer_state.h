#pragma once
// The GL layer's buffer-object block: room for the 5,000 buffer records and
// the four binding points.

#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

// 5,000 records of 104 bytes and six words.
constexpr uint32_t kGlBufferStateBytes = 0x7EF58;

struct GlBufferState {
  uint8_t reserved_0[kGlBufferStateBytes];
};
KORVEND_RECORD_SIZE(GlBufferState, kGlBufferStateBytes);

GlBufferState& BufferState();

}  // namespace korvend::render
