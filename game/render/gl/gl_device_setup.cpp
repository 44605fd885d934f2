/*
 * Brings the graphics device up in one pass, from present parameters to a first visible frame.
 * InitGraphicsDevice fills the parameters in the device globals, creates both devices from there,
 * and then runs SetupGlContext, which zeroes the context record and rebuilds its contents. The
 * steps share state through those two records: the globals keep the device handles across the
 * zeroing, while anything kept in the context record has to be written after it. Creating a device
 * is the one step whose failure is reported; later results are not checked here.
 */
#include "game/render/gl/gl_device_setup.h"

#include "game/render/gl/gl_client_attrib.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_prebuilt_declarations.h"
#include "game/render/gl/gl_render_state_reset.h"
#include "game/render/gl/gl_shader_constants.h"
#include "game/render/gl/gl_state_buffer_sets.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/render/gl/setup_shaders.h"
#include "game/render/image_constants_gl.h"
#include "game/render/vblank_counter.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/device.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/surface.h"
#include "platform/d3d/swap.h"
#include "platform/d3d/texture.h"
#include "platform/shader_compiler/compile_shader.h"

#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kBehaviourFlags = 4;
constexpr uint32_t kSwapEffect = 1;
constexpr uint32_t kDepthStencilFormat = 0x2DA00196;
constexpr uint32_t kRefreshRate = 60;
// Bits 6 and 7 of the front-buffer format are the present's own, not the texture's.
constexpr uint32_t kFrontBufferTextureFormat = kFrontBufferFormat & ~0xC0u;
constexpr uint32_t kColorTargetOnly = 1;

// Clears the whole record first, so every field not named below is zero, the multisample type that
// CreateRenderTargets reads back among them.
void WritePresentParams(d3d::D3DPresentParameters& params) {
  params = {};
  params.back_buffer_width = kBackBufferWidth;
  params.back_buffer_height = kBackBufferHeight;
  params.back_buffer_format = kBackBufferFormat;
  params.swap_effect = kSwapEffect;
  params.auto_depth_stencil_format = kDepthStencilFormat;
  params.fullscreen_refresh_rate = kRefreshRate;
  params.flag_word_15 = 1u;
  params.flag_word_16 = 1u;
  params.front_buffer_format = kFrontBufferFormat;
}

// A negative result means failure. Both handles are written straight into the globals through
// their guest addresses, and the recording device is tried only once the drawing device exists.
bool CreateDevices(GlDeviceGlobals& globals) {
  if (d3d::D3DCreateDevice(0, d3d::kDeviceTypeHardware, 0, kBehaviourFlags, GuestPtrTo(&globals.present_params).address(),
                           GuestPtrTo(&globals.current_device).address()) < 0) {
    return false;
  }
  return d3d::D3DCreateDevice(0, d3d::kDeviceTypeRecording, 0, 0, 0, GuestPtrTo(&globals.secondary_device).address()) >= 0;
}

void WriteDeviceSettings(uint32_t device) {
  d3d::D3DStoreDeviceSetting(device, 1);
  d3d::D3DSetDeviceSettingBits(device, 0);
  d3d::D3DSetDeviceFlagBit(device, 1);
  shader_compiler::D3DXSetOptionFlag(1);
}

// Needs the present parameters and the current device in place, since size, format and
// multisampling come from the former and the new target is bound on the latter.
void CreateRenderTargets(GlDeviceState& state) {
  const d3d::D3DPresentParameters& params = DeviceGlobals().present_params;
  // The call takes a guest address, so the zeroed surface parameters sit in guest stack memory
  // that lives until this function returns.
  GuestStackScratch parameters(sizeof(xg::SurfaceParameters));
  *parameters.as<xg::SurfaceParameters>() = {};
  state.render_target =
      d3d::D3DCreateRenderTarget(params.back_buffer_width, params.back_buffer_height, params.back_buffer_format,
                                 params.multisample_type, GuestPtr<xg::SurfaceParameters>(parameters.address()));
  for (be_u32& front : state.front_buffers) {
    front = d3d::D3DCreateTexture(kBackBufferWidth, kBackBufferHeight, 1, 1, 0, kFrontBufferTextureFormat, 0,
                                  d3d::kResourceTypeTexture);
  }
  uint32_t device = CurrentDevice();
  d3d::D3DSetRenderTarget(device, 0, state.render_target);
  // Zero binds no depth surface, so set-up leaves colour target 0 as the only one bound here.
  d3d::D3DSetDepthStencilSurface(device, 0);
}

// The stores are atomic because the blank thread also writes these words.
void ResetSwapTiming(GlDeviceState& state) {
  AtomicStore(state.last_swap_time, 0);
  AtomicStore(state.previous_swap_time, 0);
  AtomicStore(state.swap_interval, 0);
}

}  // namespace

uint32_t SetupGlContext() {
  GlDeviceState& state = DeviceState();
  // Has to come first: DeviceState is the head of this record, so a later zeroing would wipe the
  // surface, ring and matrix stack handles stored below.
  std::memset(static_cast<void*>(gGlLayerState.get()), 0, sizeof(GlLayerState));
  CreateRenderTargets(state);
  // The box is larger than the 1280 x 720 target, so it cuts nothing off.
  glScissor(0, 0, 4095, 4095);
  CreateVertexRings(state);
  CreatePrebuiltDeclarations(state);
  CreateIndexRings(state);
  InitGlMatrixStacks(state);
  ResetRenderState(RenderState());
  ResetVertexArrayState(VertexArrayState());
  InitVertexArrayState(VertexArrayState());
  CompileSetupShaders(FramebufferState());
  InitDisplayLists(DisplayListState());
  CreateStateBufferSets(GuestPtrTo(&StateBufferSets()).address());
  ClaimShaderConstants();
  return 1;
}

uint32_t InitGraphicsDevice() {
  GlDeviceGlobals& globals = DeviceGlobals();
  WritePresentParams(globals.present_params);
  if (!CreateDevices(globals)) return 0;
  GlDeviceState& state = DeviceState();
  uint32_t device = CurrentDevice();
  WriteDeviceSettings(device);
  SetupGlContext();
  d3d::D3DStoreSwapSetting(device, GuestAddressOf<&SwapCallback>());
  ResetSwapTiming(state);
  // Set after SetupGlContext, whose zeroing would turn it back to 0, the locked-mode value.
  state.swap_pacing = 1;
  state.front_index = 0u;
  // Started after the timing reset, so that reset cannot overwrite times the blank thread has
  // already recorded.
  StartVblankCounting();
  // Clears colour alone, as no depth surface is bound, then resolves and presents buffer 0, which
  // agrees with the front_index stored above.
  d3d::D3DClear(device, 0, 0, kColorTargetOnly, 0, *kStartupClearDepth, 0);
  ResolveIntoFrontBuffer(state, 0);
  PresentFrontBuffer(state, 0);
  return 1;
}

}  // namespace korvend::render
