#pragma once
// The GL layer's frame-buffer block: the bound frame-buffer record, the clear
// recorded for a tiled record, the surfaces saved at a bind, the set-up shaders
// and the 64 frame-buffer records with their two attachments.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "platform/xg/surface_header.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlFramebufferCount = 64;
constexpr uint32_t kGlFramebufferObjectBytes = 420;
constexpr uint32_t kGlFramebufferAttachmentBytes = 84;
constexpr uint32_t kGlFramebufferMaxTiles = 15;

// GlFramebufferObject::flags.
constexpr uint32_t kFramebufferFlagInUse = 0x80000000;
constexpr uint32_t kFramebufferFlagTiled = 0x40000000;
constexpr uint32_t kFramebufferFlagTiledPassOpen = 0x20000000;
constexpr uint32_t kFramebufferFlagTilesAlongX = 0x10000000;  // else stacked along y
constexpr uint32_t kFramebufferFlagColorResolveOff = 0x08000000;
constexpr uint32_t kFramebufferFlagDepthResolveOff = 0x04000000;
constexpr uint32_t kFramebufferFlagFormatVariant = 0x02000000;

// One attachment group (colour, or depth / stencil) of a frame-buffer record.
struct GlFramebufferAttachment {
  uint8_t attached;         // a texture level is attached
  uint8_t surface_created;  // surface_header describes a surface for it
  uint8_t rendered;         // the bind has this surface set on the device
  uint8_t pad_3;
  be_u32 surface_width;  // area rendered; the depth group copies the colour group's
  be_u32 surface_height;
  be_u32 attach_width;  // size of the attached level
  be_u32 attach_height;
  be_u32 level;
  be_u32 rt_format;  // RenderTargetFormat of the texture's format code
  be_u32 face;       // CubeFaceIndex of the texture target given at attachment
  xg::SurfaceHeader surface_header;  // the EDRAM surface, a header only
  be_u32 texture;  // guest address of the attached GlTextureObject, 0 = none
};
KORVEND_RECORD_SIZE(GlFramebufferAttachment, kGlFramebufferAttachmentBytes);
KORVEND_FIELD_AT(GlFramebufferAttachment, attached, 0x00);
KORVEND_FIELD_AT(GlFramebufferAttachment, surface_created, 0x01);
KORVEND_FIELD_AT(GlFramebufferAttachment, rendered, 0x02);
KORVEND_FIELD_AT(GlFramebufferAttachment, surface_width, 0x04);
KORVEND_FIELD_AT(GlFramebufferAttachment, surface_height, 0x08);
KORVEND_FIELD_AT(GlFramebufferAttachment, attach_width, 0x0C);
KORVEND_FIELD_AT(GlFramebufferAttachment, attach_height, 0x10);
KORVEND_FIELD_AT(GlFramebufferAttachment, level, 0x14);
KORVEND_FIELD_AT(GlFramebufferAttachment, rt_format, 0x18);
KORVEND_FIELD_AT(GlFramebufferAttachment, face, 0x1C);
KORVEND_FIELD_AT(GlFramebufferAttachment, surface_header, 0x20);
KORVEND_FIELD_AT(GlFramebufferAttachment, texture, 0x50);

// A tile rectangle: left, top, right, bottom.
struct GlTileRect {
  be_u32 left;
  be_u32 top;
  be_u32 right;
  be_u32 bottom;
};
KORVEND_RECORD_SIZE(GlTileRect, 16);

struct GlFramebufferObject {
  be_u32 flags;
  be_u32 multisample;  // of both surfaces: 0, 1 or 2
  GlFramebufferAttachment color;
  GlFramebufferAttachment depth;
  be_i32 tile_count;  // 1 for an untiled record once its surfaces exist
  GlTileRect tile_rects[kGlFramebufferMaxTiles];
};
KORVEND_RECORD_SIZE(GlFramebufferObject, kGlFramebufferObjectBytes);
KORVEND_FIELD_AT(GlFramebufferObject, flags, 0x00);
KORVEND_FIELD_AT(GlFramebufferObject, multisample, 0x04);
KORVEND_FIELD_AT(GlFramebufferObject, color, 0x08);
KORVEND_FIELD_AT(GlFramebufferObject, depth, 0x5C);
KORVEND_FIELD_AT(GlFramebufferObject, tile_count, 0xB0);
KORVEND_FIELD_AT(GlFramebufferObject, tile_rects, 0xB4);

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
  GlFramebufferObject records[kGlFramebufferCount];  // name n is record n - 1
};
KORVEND_RECORD_SIZE(GlFramebufferState, 0x34 + kGlFramebufferCount * kGlFramebufferObjectBytes);
KORVEND_FIELD_AT(GlFramebufferState, bound_framebuffer, 0x00);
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
