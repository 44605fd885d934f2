#pragma once
// The GL layer's render-state block: the changed-group word, the clear
// values, and room for the capabilities, fixed-function state, lighting,
// material and fog and the 16-entry attribute stack.
//
// The attribute-tracked fields start at `clear_color`; the attribute stack
// keeps 16 more copies of them in the block's room.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlRenderStateBytes = 0x65F4;

struct GlRenderState {
  be_u32 changed_groups;  // GlDirtyFlags: groups changed since the last push
  be_f32 clear_color[4];  // R, G, B, A as passed
  be_u32 clear_color_packed;  // A R G B bytes
  be_f32 clear_depth;
  be_i32 clear_stencil;
  uint8_t reserved_20[kGlRenderStateBytes - 0x20];
};
KORVEND_RECORD_SIZE(GlRenderState, kGlRenderStateBytes);
KORVEND_FIELD_AT(GlRenderState, changed_groups, 0x00);
KORVEND_FIELD_AT(GlRenderState, clear_color, 0x04);
KORVEND_FIELD_AT(GlRenderState, clear_color_packed, 0x14);
KORVEND_FIELD_AT(GlRenderState, clear_depth, 0x18);
KORVEND_FIELD_AT(GlRenderState, clear_stencil, 0x1C);

GlRenderState& RenderState();

}  // namespace korvend::render
