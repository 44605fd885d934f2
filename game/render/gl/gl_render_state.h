#pragma once
// The GL layer's render-state block: the changed-group word, the
// attribute-tracked fields (clear values, capabilities and fixed-function
// state, the fog and lighting groups), the program enables, the 16-entry
// attribute stack and the copy a display-list compilation puts back.
//
// The tracked fields are one sub-record so that a push can copy them into an
// entry and a pop hand the entry's copy back to the same setters. Enable bytes
// hold 0 or the low byte of the value passed; any nonzero byte is "enabled".
// GL enumerants are stored as passed.

#include "game/render/gl/gl_device_state.h"  // kGlTextureUnitCount
#include "game/render/gl/gl_lighting_state.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlRenderStateBytes = 0x65F4;
constexpr uint32_t kGlAttribStackDepth = 16;

struct GlTrackedRenderState {
  // Colour and clear values.
  be_f32 clear_color[4];      // R, G, B, A as passed
  be_u32 clear_color_packed;  // A R G B bytes
  be_f32 clear_depth;
  be_i32 clear_stencil;
  uint8_t color_mask[4];     // R, G, B, A write bytes as passed
  be_u32 color_write_mask;   // R 0x1, G 0x2, B 0x4, A 0x8
  uint8_t alpha_test_enabled;
  uint8_t pad_25[3];
  be_u32 alpha_func;
  be_f32 alpha_ref;
  be_u32 logic_op;
  uint8_t color_logic_op_enabled;
  uint8_t dither_enabled;
  uint8_t color_reserve_flag;  // saved and restored, never applied
  uint8_t blend_enabled;
  be_f32 blend_color[4];
  be_u32 blend_src_rgb;
  be_u32 blend_equation_rgb;
  be_u32 blend_dst_rgb;
  be_u32 blend_src_alpha;
  be_u32 blend_equation_alpha;
  be_u32 blend_dst_alpha;
  be_u32 blend_control;  // the device's blend word, kept while blending is off
  // Depth.
  be_u32 depth_func;
  uint8_t depth_test_enabled;
  uint8_t depth_write_enabled;
  uint8_t depth_reserve_flag;  // saved and restored, never applied
  uint8_t pad_6b;
  GlFogState fog;
  GlLightingState lighting;
  be_f32 line_width;
  // Points.
  be_f32 point_size;
  be_f32 point_distance_attenuation[3];
  be_f32 point_size_min;
  be_f32 point_size_max;
  be_f32 point_fade_threshold;
  uint8_t point_sprite_enabled;
  uint8_t coord_replace[kGlTextureUnitCount];
  uint8_t pad_4ad[3];
  be_u32 point_sprite_r_mode;
  be_u32 point_sprite_coord_origin;
  // Polygons.
  be_u32 front_face;  // anything but GL_CCW winds clockwise
  be_u32 polygon_mode_front;
  be_u32 polygon_mode_back;
  uint8_t cull_face_enabled;
  uint8_t pad_4c5[3];
  be_u32 cull_face_mode;
  uint8_t polygon_offset_fill_enabled;
  uint8_t pad_4cd[3];
  be_f32 polygon_offset_factor;
  be_f32 polygon_offset_units;
  // Scissor, textures, transform, viewport.
  uint8_t scissor_test_enabled;
  uint8_t pad_4d9[3];
  be_i32 scissor_box[4];  // x, y, width, height
  uint8_t texture_enabled[kGlTextureUnitCount];
  be_u32 transform_matrix_mode;  // written only by the reset
  uint8_t normalize_enabled;
  uint8_t pad_501[3];
  be_i32 viewport[4];  // x, y, width, height
  be_f32 depth_range_near;
  be_f32 depth_range_far;
};
KORVEND_RECORD_SIZE(GlTrackedRenderState, 0x51C);
KORVEND_FIELD_AT(GlTrackedRenderState, clear_depth, 0x14);
KORVEND_FIELD_AT(GlTrackedRenderState, color_mask, 0x1C);
KORVEND_FIELD_AT(GlTrackedRenderState, alpha_func, 0x28);
KORVEND_FIELD_AT(GlTrackedRenderState, color_logic_op_enabled, 0x34);
KORVEND_FIELD_AT(GlTrackedRenderState, blend_color, 0x38);
KORVEND_FIELD_AT(GlTrackedRenderState, blend_control, 0x60);
KORVEND_FIELD_AT(GlTrackedRenderState, fog, 0x6C);
KORVEND_FIELD_AT(GlTrackedRenderState, lighting, 0x98);
KORVEND_FIELD_AT(GlTrackedRenderState, line_width, 0x47C);
KORVEND_FIELD_AT(GlTrackedRenderState, point_sprite_enabled, 0x49C);
KORVEND_FIELD_AT(GlTrackedRenderState, point_sprite_r_mode, 0x4B0);
KORVEND_FIELD_AT(GlTrackedRenderState, front_face, 0x4B8);
KORVEND_FIELD_AT(GlTrackedRenderState, scissor_box, 0x4DC);
KORVEND_FIELD_AT(GlTrackedRenderState, texture_enabled, 0x4EC);
KORVEND_FIELD_AT(GlTrackedRenderState, viewport, 0x504);
KORVEND_FIELD_AT(GlTrackedRenderState, depth_range_far, 0x518);

struct GlAttribEntry {
  be_u32 mask;                  // as given to the push
  be_u32 saved_changed_groups;  // the changed-group word at the push
  GlTrackedRenderState fields;  // only the selected groups are written
};
KORVEND_RECORD_SIZE(GlAttribEntry, 0x524);

// The state as glNewList found it. A compilation's setters reach only the
// recording device, so glEndList gives the block back this copy: the block
// then describes the drawing device again, and a later setter that sends a
// tracked field (the cull mode with the front face, blending with an enable)
// sends what that device holds.
struct GlCompileSavedState {
  be_u32 changed_groups;
  GlTrackedRenderState tracked;
  uint8_t vertex_program_enabled;
  uint8_t fragment_program_enabled;
  uint8_t pad_522[2];
};
KORVEND_RECORD_SIZE(GlCompileSavedState, 0x524);

struct GlRenderState {
  be_u32 changed_groups;  // GlDirtyFlags: groups changed since the last push
  GlTrackedRenderState tracked;
  uint8_t vertex_program_enabled;  // never pushed
  uint8_t fragment_program_enabled;
  uint8_t pad_522[2];
  GlAttribEntry attrib_stack[kGlAttribStackDepth];  // entry 0 is the bottom
  be_i32 attrib_stack_depth;                        // occupied entries, 0..16
  GlCompileSavedState compile_saved;                // written by glNewList
  uint8_t reserved_5C8C[kGlRenderStateBytes - 0x5C8C];
};
KORVEND_RECORD_SIZE(GlRenderState, kGlRenderStateBytes);
KORVEND_FIELD_AT(GlRenderState, changed_groups, 0x00);
KORVEND_FIELD_AT(GlRenderState, tracked.clear_color, 0x04);
KORVEND_FIELD_AT(GlRenderState, tracked.clear_color_packed, 0x14);
KORVEND_FIELD_AT(GlRenderState, tracked.clear_depth, 0x18);
KORVEND_FIELD_AT(GlRenderState, tracked.clear_stencil, 0x1C);
KORVEND_FIELD_AT(GlRenderState, vertex_program_enabled, 0x520);
KORVEND_FIELD_AT(GlRenderState, attrib_stack, 0x524);
KORVEND_FIELD_AT(GlRenderState, attrib_stack_depth, 0x5764);
KORVEND_FIELD_AT(GlRenderState, compile_saved, 0x5768);

// Published GL attribute-group bits ORed into `changed_groups`.
constexpr uint32_t kGlPointBit = 0x2;
constexpr uint32_t kGlLineBit = 0x4;
constexpr uint32_t kGlPolygonBit = 0x8;
constexpr uint32_t kGlLightingBit = 0x40;
constexpr uint32_t kGlFogBit = 0x80;
constexpr uint32_t kGlDepthBufferBit = 0x100;
constexpr uint32_t kGlStencilBufferBit = 0x400;
constexpr uint32_t kGlViewportBit = 0x800;
constexpr uint32_t kGlTransformBit = 0x1000;
constexpr uint32_t kGlEnableBit = 0x2000;
constexpr uint32_t kGlColorBufferBit = 0x4000;
constexpr uint32_t kGlTextureBit = 0x40000;
constexpr uint32_t kGlScissorBit = 0x80000;

GlRenderState& RenderState();

}  // namespace korvend::render
