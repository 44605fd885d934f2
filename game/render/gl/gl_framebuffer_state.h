#pragma once
// The GL layer's frame-buffer block: the bound frame-buffer record, the clear
// recorded for a tiled record, the surfaces saved at a bind, the set-up shaders
// and room for the 64 frame-buffer records.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlFramebufferCount = 64;
constexpr uint32_t kGlFramebufferObjectBytes = 420;

// Bits of `clear_flags`.
constexpr uint32_t kGlRecordedColorClear = 0x100;
constexpr uint32_t kGlRecordedDepthStencilClear = 0x200;

struct GlFramebufferState {
  be_u32 bound_framebuffer;  // guest address of the bound record, 0 = back buffer
  // The recorded clear.
  be_u32 clear_flags;
  be_f32 clear_depth_value;
  be_u32 clear_stencil_value;
  be_f32 clear_color_rgba[4];
  be_u32 saved_color_surface;
  be_u32 saved_depth_surface;
  // Set-up objects.
  be_u32 setup_vertex_shader;
  be_u32 setup_pixel_shader;
  be_u32 setup_declaration;
  uint8_t records[kGlFramebufferCount * kGlFramebufferObjectBytes];  // name n is record n - 1
};
KORVEND_RECORD_SIZE(GlFramebufferState, 0x34 + kGlFramebufferCount * kGlFramebufferObjectBytes);
KORVEND_FIELD_AT(GlFramebufferState, clear_flags, 0x04);
KORVEND_FIELD_AT(GlFramebufferState, clear_depth_value, 0x08);
KORVEND_FIELD_AT(GlFramebufferState, clear_stencil_value, 0x0C);
KORVEND_FIELD_AT(GlFramebufferState, clear_color_rgba, 0x10);
KORVEND_FIELD_AT(GlFramebufferState, saved_color_surface, 0x20);
KORVEND_FIELD_AT(GlFramebufferState, saved_depth_surface, 0x24);
KORVEND_FIELD_AT(GlFramebufferState, setup_vertex_shader, 0x28);
KORVEND_FIELD_AT(GlFramebufferState, setup_pixel_shader, 0x2C);
KORVEND_FIELD_AT(GlFramebufferState, setup_declaration, 0x30);
KORVEND_FIELD_AT(GlFramebufferState, records, 0x34);

GlFramebufferState& FramebufferState();

}  // namespace korvend::render
