#pragma once
// The GL layer's context record: one static record of blocks in a fixed
// order, each in a room of fixed size so that the offsets other parts of the
// game use stay put as the blocks fill in. The block map is in
// docs/ARCHITECTURE.md ("The GL context record").
//
// The device globals precede the record (gl_device_state.h); the set-up zeroes
// the record as a whole and keeps them.

#include "game/render/gl/gl_buffer_state.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_display_list_state.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_state_buffer_sets.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/render/gl/gl_vertex_array_state.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

struct GlLayerState {
  GlDeviceState device;
  GlBufferState buffers;
  GlVertexArrayState vertex_arrays;
  GlProgramState programs;
  GlRenderState render;
  GlTextureState textures;
  GlFramebufferState framebuffers;
  GlStateBufferSets state_buffers;
  GlDisplayListState display_lists;
};
KORVEND_FIELD_AT(GlLayerState, device, 0x0);
KORVEND_FIELD_AT(GlLayerState, buffers, 0x33C);
KORVEND_FIELD_AT(GlLayerState, vertex_arrays, 0x7F294);
KORVEND_FIELD_AT(GlLayerState, programs, 0xE0D6C);
KORVEND_FIELD_AT(GlLayerState, render, 0xE1498);
KORVEND_FIELD_AT(GlLayerState, textures, 0xE7A8C);
KORVEND_FIELD_AT(GlLayerState, framebuffers, 0x25D010);
KORVEND_FIELD_AT(GlLayerState, state_buffers, 0x263944);
KORVEND_FIELD_AT(GlLayerState, display_lists, 0x2640C4);
KORVEND_RECORD_SIZE(GlLayerState, 0x2720E0);
// What the record's construction touches: two words of the frame resources,
// the 17 copies of the attribute-tracked render state (the block's own first),
// the first word of each texture record and the bound frame-buffer word.
KORVEND_FIELD_AT(GlLayerState, device.vertex_ring[1].base, 0x2C);
KORVEND_FIELD_AT(GlLayerState, device.index_ring[2].cursor, 0xBC);
KORVEND_FIELD_AT(GlLayerState, render.tracked, 0xE149C);
KORVEND_FIELD_AT(GlLayerState, textures.records[0].flags, 0xE7A8C);
KORVEND_FIELD_AT(GlLayerState, textures.records[1].flags, 0xE7A8C + 1252);
KORVEND_FIELD_AT(GlLayerState, framebuffers.bound_framebuffer, 0x25D010);

constexpr uint32_t kGlLayerStateAddress = 0x8394C750;
// The device word the game reads as GlD3DDevice, and the vertex-array block
// it reads at its own address.
static_assert(kGlDeviceGlobalsAddress + offsetof(GlDeviceGlobals, current_device) == 0x8394C72C);
static_assert(kGlDeviceGlobalsAddress + sizeof(GlDeviceGlobals) <= kGlLayerStateAddress);
static_assert(kGlLayerStateAddress + offsetof(GlLayerState, vertex_arrays) == 0x839CB9E4);

extern GuestGlobal<GlLayerState> gGlLayerState;

// The record's construction before main: clears the two frame-resource
// words, the first word of every texture record and the bound frame-buffer
// word. The 17 tracked render-state copies are not constructed (their
// constructor's work is not built); they keep the zeros of image load, and
// the log says so. The device set-up zeroes the record again before use.
void ConstructGlLayerState(uint32_t state);

}  // namespace korvend::render
