#pragma once
// The device record. Its layout is ours (docs/ARCHITECTURE.md has the table)
// but fixed, because the renderer reads and writes the two constant masks and
// the flag word directly.
//
// The record keeps the shadow of every state set on it, so queries, the
// command-buffer recorder and the backends read one place. Handles stored in
// the shadow (stream buffers, index buffer, textures, targets, declaration,
// shaders) each hold one reference while bound.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::d3d {

constexpr uint32_t kStreamCount = 16;
constexpr uint32_t kSamplerCount = 16;
constexpr uint32_t kRenderTargetCount = 4;
constexpr uint32_t kConstantRegisterCount = 256;  // per shader kind
constexpr uint32_t kConstantBlockBytes = kConstantRegisterCount * 16;

// Device types of D3DCreateDevice.
constexpr uint32_t kDeviceTypeHardware = 1;
constexpr uint32_t kDeviceTypeRecording = 2;

// Behaviour flag: set while the device is not in locked (owned) mode.
constexpr uint32_t kBehaviourNoThreadOwnership = 0x4;
// Bit of the 64-bit flag word that the display-list compiler toggles around
// its recordings.
constexpr uint64_t kDeviceFlagRecordingBit = 0x2000000000ull;

// Shader kinds of D3DSetShaderConstantBlock.
constexpr uint32_t kShaderKindVertex = 0;
constexpr uint32_t kShaderKindPixel = 1;

struct D3DRectRecord {
  be_i32 left;
  be_i32 top;
  be_i32 right;
  be_i32 bottom;
};
KORVEND_RECORD_SIZE(D3DRectRecord, 16);

struct D3DViewportRecord {
  be_u32 x;
  be_u32 y;
  be_u32 width;
  be_u32 height;
  be_f32 min_z;
  be_f32 max_z;
};
KORVEND_RECORD_SIZE(D3DViewportRecord, 24);

struct D3DStreamBinding {
  be_u32 buffer;  // vertex buffer or 0
  be_u32 offset;  // bytes
  be_u32 stride;  // bytes; 0 = the same vertex for every index
};
KORVEND_RECORD_SIZE(D3DStreamBinding, 12);

// A sampler's fetch state, one word per setter; float values as their bits.
struct D3DSamplerRecord {
  be_u32 texture;
  be_u32 min_filter;
  be_u32 mag_filter;
  be_u32 mip_filter;
  be_u32 max_anisotropy;
  be_u32 max_mip_level;
  be_u32 min_mip_level;
  be_u32 mip_lod_bias;  // f32 bits
  be_u32 address_u;
  be_u32 address_v;
  be_u32 address_w;
  be_u32 border_select;
  be_u32 fixed_bits;
};
KORVEND_RECORD_SIZE(D3DSamplerRecord, 52);

// Render state, one word per setter; float states as their bits.
struct D3DRenderStateRecord {
  be_u32 alpha_test_enable;
  be_u32 alpha_func;
  be_u32 alpha_ref;
  be_u32 blend_state[kRenderTargetCount];
  be_u32 blend_factor;
  be_u32 color_write_enable;
  be_u32 z_enable;
  be_u32 z_func;
  be_u32 z_write_enable;
  be_u32 cull_mode;
  be_u32 fill_mode;
  be_u32 slope_scale_depth_bias;  // f32 bits
  be_u32 depth_bias;              // f32 bits
  be_u32 depth_offset_enable;     // 1 while either bias is non-zero
  be_u32 scissor_test_enable;
  be_u32 point_sprite_enable;
  be_u32 point_size;      // f32 bits
  be_u32 point_size_min;  // f32 bits
  be_u32 point_size_max;  // f32 bits
  be_u32 raster_mode_flag;
  D3DRectRecord scissor_rect;       // as set
  D3DRectRecord scissor_effective;  // intersected with the viewport while the test is on
  D3DViewportRecord viewport;
};
KORVEND_RECORD_SIZE(D3DRenderStateRecord, 148);

struct D3DDevice {
  D3DResourceHeader header;
  // Creation and settings.
  be_u32 device_type;
  be_u32 behaviour_flags;
  be_u32 owner_thread;          // thread id owning the device, 0 = none
  uint8_t pad_36[4];
  be_u32 vertex_gpr_count;      // register split
  be_u32 pixel_gpr_count;
  be_u32 stored_setting;        // D3DStoreDeviceSetting
  be_u32 setting_bits;          // D3DSetDeviceSettingBits
  be_u32 flag_bit_setting;      // D3DSetDeviceFlagBit
  be_u32 swap_routine;          // guest code address of D3DStoreSwapSetting's routine
  be_u64 vertex_constant_mask;  // bit 63 - g: group g of four registers sent from the device copy
  be_u64 pixel_constant_mask;
  be_u64 flags;                 // 64-bit flag word
  // Swap and frame counters.
  be_u32 swaps_queued;
  be_u32 swaps_presented;
  be_u32 pending_swap_texture;  // queued present, 0 = none
  be_u32 pending_swap_flags;
  be_u32 frame_counter;         // blank count at the last present
  be_u32 silent_periods;        // blank periods a pending swap has waited
  // Command buffers, predication and tiled passes.
  be_u32 open_command_buffer;   // calls are encoded there while non-zero
  be_u32 predication_selection; // 0, 1, 2 or 4
  be_u32 tiled_pass_open;
  be_u32 tile_count;
  be_u32 tile_select_mask;      // last D3DFlushRenderTargetState value
  be_u32 surface_clear_state;
  be_u32 written_color_mask;    // last D3DWriteColorMask value
  be_u32 frame_spare[5];        // room for the frame layer
  // Counters.
  be_u32 call_count;            // device calls handed to a backend
  be_u32 draw_count;
  // Shader constants: the device's own copy and the block handed out last.
  be_u32 constant_stream;       // kConstantBlockBytes of storage for blocks
  be_u32 pending_block_address; // 0 = none; read at the device's next call
  be_u32 pending_block_kind;
  be_u32 pending_block_start;
  be_u32 pending_block_count;
  be_u32 running_command_buffer; // the command buffer a run is playing, 0 = none
  // Bindings.
  be_u32 render_targets[kRenderTargetCount];
  be_u32 depth_stencil;
  be_u32 vertex_declaration;
  be_u32 fvf;
  be_u32 index_buffer;
  be_u32 vertex_shader;
  be_u32 pixel_shader;
  be_u32 dirty_stream_groups;   // OR of the stream dirty masks since the last draw
  be_u32 dirty_fetch_constants; // bit per sampler written since the last draw
  D3DStreamBinding streams[kStreamCount];
  D3DSamplerRecord samplers[kSamplerCount];
  D3DRenderStateRecord render;
  be_f32 vertex_constants[kConstantRegisterCount][4];
  be_f32 pixel_constants[kConstantRegisterCount][4];
};
KORVEND_FIELD_AT(D3DDevice, header, 0);
KORVEND_FIELD_AT(D3DDevice, device_type, 24);
KORVEND_FIELD_AT(D3DDevice, behaviour_flags, 28);
KORVEND_FIELD_AT(D3DDevice, owner_thread, 32);
KORVEND_FIELD_AT(D3DDevice, vertex_gpr_count, 40);
KORVEND_FIELD_AT(D3DDevice, pixel_gpr_count, 44);
KORVEND_FIELD_AT(D3DDevice, stored_setting, 48);
KORVEND_FIELD_AT(D3DDevice, setting_bits, 52);
KORVEND_FIELD_AT(D3DDevice, flag_bit_setting, 56);
KORVEND_FIELD_AT(D3DDevice, swap_routine, 60);
KORVEND_FIELD_AT(D3DDevice, vertex_constant_mask, 64);
KORVEND_FIELD_AT(D3DDevice, pixel_constant_mask, 72);
KORVEND_FIELD_AT(D3DDevice, flags, 80);
KORVEND_FIELD_AT(D3DDevice, swaps_queued, 88);
KORVEND_FIELD_AT(D3DDevice, swaps_presented, 92);
KORVEND_FIELD_AT(D3DDevice, pending_swap_texture, 96);
KORVEND_FIELD_AT(D3DDevice, pending_swap_flags, 100);
KORVEND_FIELD_AT(D3DDevice, frame_counter, 104);
KORVEND_FIELD_AT(D3DDevice, silent_periods, 108);
KORVEND_FIELD_AT(D3DDevice, open_command_buffer, 112);
KORVEND_FIELD_AT(D3DDevice, predication_selection, 116);
KORVEND_FIELD_AT(D3DDevice, tiled_pass_open, 120);
KORVEND_FIELD_AT(D3DDevice, tile_count, 124);
KORVEND_FIELD_AT(D3DDevice, tile_select_mask, 128);
KORVEND_FIELD_AT(D3DDevice, surface_clear_state, 132);
KORVEND_FIELD_AT(D3DDevice, written_color_mask, 136);
KORVEND_FIELD_AT(D3DDevice, frame_spare, 140);
KORVEND_FIELD_AT(D3DDevice, call_count, 160);
KORVEND_FIELD_AT(D3DDevice, draw_count, 164);
KORVEND_FIELD_AT(D3DDevice, constant_stream, 168);
KORVEND_FIELD_AT(D3DDevice, pending_block_address, 172);
KORVEND_FIELD_AT(D3DDevice, render_targets, 192);
KORVEND_FIELD_AT(D3DDevice, depth_stencil, 208);
KORVEND_FIELD_AT(D3DDevice, vertex_declaration, 212);
KORVEND_FIELD_AT(D3DDevice, streams, 240);
KORVEND_FIELD_AT(D3DDevice, samplers, 432);
KORVEND_FIELD_AT(D3DDevice, render, 1264);
KORVEND_FIELD_AT(D3DDevice, vertex_constants, 1412);
KORVEND_FIELD_AT(D3DDevice, pixel_constants, 5508);
KORVEND_RECORD_SIZE(D3DDevice, 9604);

// The live device at `handle`, or null (logged with `call`).
[[gnu::always_inline]] inline D3DDevice* CheckDevice(uint32_t handle, const char* call) {
  return CheckRecord<D3DDevice>(handle, ResourceKind::kDevice, call);
}

// Present parameters of a hardware device: 31 words, of which this layer
// reads the back-buffer size.
struct D3DPresentParameters {
  be_u32 back_buffer_width;
  be_u32 back_buffer_height;
  be_u32 back_buffer_format;
  be_u32 back_buffer_count;
  be_u32 multisample_type;
  be_u32 multisample_quality;
  be_u32 swap_effect;
  be_u32 device_window;
  be_u32 windowed;
  be_u32 enable_auto_depth_stencil;
  be_u32 auto_depth_stencil_format;
  be_u32 flags;
  be_u32 fullscreen_refresh_rate;
  be_u32 presentation_interval;
  be_u32 word_14;
  be_u32 flag_word_15;
  be_u32 flag_word_16;
  be_u32 front_buffer_format;
  be_u32 words_18[13];
};
KORVEND_RECORD_SIZE(D3DPresentParameters, 124);
KORVEND_FIELD_AT(D3DPresentParameters, auto_depth_stencil_format, 40);
KORVEND_FIELD_AT(D3DPresentParameters, fullscreen_refresh_rate, 48);
KORVEND_FIELD_AT(D3DPresentParameters, front_buffer_format, 68);

// Results.
constexpr int32_t kD3DOk = 0;
constexpr int32_t kD3DErrorInvalidCall = static_cast<int32_t>(0x8876086C);
constexpr int32_t kD3DErrorOutOfVideoMemory = static_cast<int32_t>(0x8876017C);

// (adapter, type, focus window, behaviour flags, present parameters or 0,
// out device). Type 1 needs present parameters, type 2 (recording) takes
// none. Writes the device handle and returns 0; a negative result on failure.
int32_t D3DCreateDevice(uint32_t adapter, uint32_t device_type, uint32_t focus_window, uint32_t behaviour_flags,
                        uint32_t present_parameters, uint32_t out_device);

// Drops the references the device's bindings hold; run when the device goes.
void ReleaseDeviceBindings(D3DDevice& device);

void D3DStoreDeviceSetting(uint32_t device, uint32_t value);
void D3DSetDeviceSettingBits(uint32_t device, uint32_t value);
void D3DSetDeviceFlagBit(uint32_t device, uint32_t value);

}  // namespace korvend::d3d
