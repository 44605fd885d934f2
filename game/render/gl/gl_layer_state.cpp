#include "game/render/gl/gl_layer_state.h"

#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::render {

GuestGlobal<GlDeviceGlobals> gGlDeviceGlobals{"GlDeviceGlobals", PinnedAt{kGlDeviceGlobalsAddress}};
GuestGlobal<GlLayerState> gGlLayerState{"GlLayerState", PinnedAt{kGlLayerStateAddress}};

GlDeviceState& DeviceState() { return gGlLayerState->device; }
GlBufferState& BufferState() { return gGlLayerState->buffers; }
GlVertexArrayState& VertexArrayState() { return gGlLayerState->vertex_arrays; }
GlProgramState& ProgramState() { return gGlLayerState->programs; }
GlRenderState& RenderState() { return gGlLayerState->render; }
GlTextureState& TextureState() { return gGlLayerState->textures; }
GlFramebufferState& FramebufferState() { return gGlLayerState->framebuffers; }
GlStateBufferSets& StateBufferSets() { return gGlLayerState->state_buffers; }
GlDisplayListState& DisplayListState() { return gGlLayerState->display_lists; }

namespace {

void ClearWordAt(uint32_t address) { *GuestRecord<be_u32>(address) = 0; }

}  // namespace

void ConstructGlLayerState(uint32_t state) {
  ClearWordAt(state + offsetof(GlLayerState, device.vertex_ring[1].base));
  ClearWordAt(state + offsetof(GlLayerState, device.index_ring[2].cursor));
  for (uint32_t k = 0; k < kGlTextureCount; ++k) {
    ClearWordAt(state + offsetof(GlLayerState, textures.records) + k * sizeof(GlTextureObject));
  }
  ClearWordAt(state + offsetof(GlLayerState, framebuffers.bound_framebuffer));
  VELA_LOG("render", spdlog::level::debug,
           "ConstructGlLayerState 0x{:08X}: the 17 tracked render-state copies from +0x{:X} are not constructed; "
           "they keep the zeros of image load",
           state, offsetof(GlLayerState, render.tracked));
}

}  // namespace korvend::render
