#pragma once
// The GL layer's device block, in two records.
//
// The device globals (swap report, present parameters, the device handles and
// the allocation routines) sit in front of the context record and survive the
// set-up's zeroing of it; other parts of the game read the device word at
// 0x8394C72C directly. The rest of the block is the head of the context record
// (gl_layer_state.h): frame resources, swap timing, the GPU-lock fields and
// the 26 GL matrix stacks.
//
// The GL layer's sources are part of the game_render library
// (game/render/gl/CMakeLists.txt adds them), since the device set-up also
// starts game/render's blank counting.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/d3d/device.h"

#include <cstdint>

namespace korvend::render {

struct GlDeviceGlobals {
  be_u32 swap_report[3];  // frame counter, second word of the last notification, 0
  d3d::D3DPresentParameters present_params;
  be_u32 current_device;    // 0 in locked mode while no GL call holds the device
  be_u32 parked_device;     // non-zero only in locked mode
  be_u32 secondary_device;  // display lists record into it
  be_u32 alloc_routine;     // guest code: (size) -> block or 0
  be_u32 free_routine;      // guest code: (block)
};
KORVEND_RECORD_SIZE(GlDeviceGlobals, 0x9C);
KORVEND_FIELD_AT(GlDeviceGlobals, swap_report, 0x00);
KORVEND_FIELD_AT(GlDeviceGlobals, present_params, 0x0C);
KORVEND_FIELD_AT(GlDeviceGlobals, current_device, 0x88);
KORVEND_FIELD_AT(GlDeviceGlobals, parked_device, 0x8C);
KORVEND_FIELD_AT(GlDeviceGlobals, secondary_device, 0x90);
KORVEND_FIELD_AT(GlDeviceGlobals, alloc_routine, 0x94);
KORVEND_FIELD_AT(GlDeviceGlobals, free_routine, 0x98);

constexpr uint32_t kGlDeviceGlobalsAddress = 0x8394C6A4;
extern GuestGlobal<GlDeviceGlobals> gGlDeviceGlobals;

// Transient vertex or index memory of one frame. cursor = base + used.
struct GlRingRecord {
  be_u32 buffer;  // Direct3D vertex or index buffer
  be_u32 base;    // CPU address of its data, taken once at set-up
  be_u32 cursor;  // next free byte
  be_u32 used;    // bytes handed out this frame
};
KORVEND_RECORD_SIZE(GlRingRecord, 16);

// One GL matrix stack; `top` = `entries` + 64 x `depth`. Addresses are guest
// addresses of 16-float matrices.
struct GlMatrixStack {
  be_u32 top;
  be_u32 entries;
  be_u32 depth;
  be_u32 capacity;
  uint8_t changed;      // cleared by the constant upload
  uint8_t changed_aux;  // cleared independently by the second consumer
  uint8_t reserved_12[2];
};
KORVEND_RECORD_SIZE(GlMatrixStack, 20);
KORVEND_FIELD_AT(GlMatrixStack, changed, 16);
KORVEND_FIELD_AT(GlMatrixStack, changed_aux, 17);

constexpr uint32_t kGlFrameCount = 3;
constexpr uint32_t kGlFrontBufferCount = 2;
constexpr uint32_t kGlPrebuiltDeclarationCount = 18;

// The 26 stacks in table order: modelview, projection, the texture matrices
// of units 0..15, the program matrices 0..7.
constexpr uint32_t kGlModelviewStack = 0;
constexpr uint32_t kGlProjectionStack = 1;
constexpr uint32_t kGlFirstTextureStack = 2;
constexpr uint32_t kGlTextureUnitCount = 16;
constexpr uint32_t kGlFirstProgramMatrixStack = kGlFirstTextureStack + kGlTextureUnitCount;
constexpr uint32_t kGlProgramMatrixCount = 8;
constexpr uint32_t kGlMatrixStackCount = kGlFirstProgramMatrixStack + kGlProgramMatrixCount;

// The zeroed head of the context record.
struct GlDeviceState {
  // Frame resources.
  be_u32 render_target;
  be_u32 front_buffers[kGlFrontBufferCount];
  be_u32 front_index;  // the front buffer presented last
  be_u32 frame_index;  // ring entry of the current frame, 0..2
  be_u32 vertex_ring_capacity;
  GlRingRecord vertex_ring[kGlFrameCount];
  be_u32 declarations[kGlPrebuiltDeclarationCount];
  be_u32 index_ring_capacity;
  GlRingRecord index_ring[kGlFrameCount];
  // Swap timing (microseconds; the blank thread writes them).
  be_u32 last_swap_time;
  be_u32 previous_swap_time;
  be_u32 swap_interval;
  // GPU lock.
  be_i32 lock_depth;    // one count shared by all threads
  uint8_t lock_mode;    // 1 while locked mode is on
  uint8_t swap_pacing;  // 1 in normal mode, 0 in locked mode
  uint8_t reserved_d6[2];
  // Matrix group.
  GlMatrixStack matrix_stacks[kGlMatrixStackCount];
  be_u32 matrix_mode;    // GL enumerant last accepted
  be_u32 current_stack;  // guest address of one of matrix_stacks
  uint8_t reserved_2e8[0x54];
};
KORVEND_RECORD_SIZE(GlDeviceState, 0x33C);
KORVEND_FIELD_AT(GlDeviceState, render_target, 0x00);
KORVEND_FIELD_AT(GlDeviceState, front_buffers, 0x04);
KORVEND_FIELD_AT(GlDeviceState, front_index, 0x0C);
KORVEND_FIELD_AT(GlDeviceState, frame_index, 0x10);
KORVEND_FIELD_AT(GlDeviceState, vertex_ring_capacity, 0x14);
KORVEND_FIELD_AT(GlDeviceState, vertex_ring, 0x18);
KORVEND_FIELD_AT(GlDeviceState, declarations, 0x48);
KORVEND_FIELD_AT(GlDeviceState, index_ring_capacity, 0x90);
KORVEND_FIELD_AT(GlDeviceState, index_ring, 0x94);
KORVEND_FIELD_AT(GlDeviceState, last_swap_time, 0xC4);
KORVEND_FIELD_AT(GlDeviceState, previous_swap_time, 0xC8);
KORVEND_FIELD_AT(GlDeviceState, swap_interval, 0xCC);
KORVEND_FIELD_AT(GlDeviceState, lock_depth, 0xD0);
KORVEND_FIELD_AT(GlDeviceState, lock_mode, 0xD4);
KORVEND_FIELD_AT(GlDeviceState, swap_pacing, 0xD5);
KORVEND_FIELD_AT(GlDeviceState, matrix_stacks, 0xD8);
KORVEND_FIELD_AT(GlDeviceState, matrix_mode, 0x2E0);
KORVEND_FIELD_AT(GlDeviceState, current_stack, 0x2E4);

// Inline: every GL entry reads the globals.
inline GlDeviceGlobals& DeviceGlobals() { return *gGlDeviceGlobals; }
GlDeviceState& DeviceState();
// The device every core works on: `current_device` of the globals.
inline uint32_t CurrentDevice() { return gGlDeviceGlobals->current_device; }

}  // namespace korvend::render
