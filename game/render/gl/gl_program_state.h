#pragma once
// The GL layer's program block: room for the program parameters and their
// change bytes, the program bindings and table, and the constant-upload change
// bytes.

#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlProgramStateBytes = 0x72C;

struct GlProgramState {
  uint8_t reserved_0[kGlProgramStateBytes];
};
KORVEND_RECORD_SIZE(GlProgramState, kGlProgramStateBytes);

GlProgramState& ProgramState();

}  // namespace korvend::render
