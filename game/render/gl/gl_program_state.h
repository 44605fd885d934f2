#pragma once
// The GL layer's program block: room for the program parameters and their
// change bytes, the program bindings and table, and the constant-upload change
// bytes.

#include "game/render/gl/gl_lighting_state.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlProgramStateBytes = 0x72C;
// Change bytes of the light, fog and material constants: the lighting setters
// set them to 1, the uploads clear them. Fog and lights have one byte per
// upload (A: the vertex-side light-and-fog upload, B: the pixel-side one).
struct GlUploadFlags {
  uint8_t material;
  uint8_t fog_a;
  uint8_t fog_b;
  uint8_t light_a[kGlLightCount];
  uint8_t light_b[kGlLightCount];
};
KORVEND_RECORD_SIZE(GlUploadFlags, 19);

struct GlProgramState {
  uint8_t reserved_0[0x650];
  GlUploadFlags upload;
  uint8_t reserved_663[kGlProgramStateBytes - 0x663];
};
KORVEND_RECORD_SIZE(GlProgramState, kGlProgramStateBytes);
KORVEND_FIELD_AT(GlProgramState, upload, 0x650);

GlProgramState& ProgramState();

}  // namespace korvend::render
