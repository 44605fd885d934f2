#include "game/render/gl/gl_layer_state.h"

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

}  // namespace korvend::render
