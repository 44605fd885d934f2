/*
 * Copies the playing device's bindings from its guest records over the backend state that a
 * command buffer run has changed. It makes no GL calls: the framebuffer is flagged dirty and later
 * draws bind from the restored state.
 */
#include "platform/d3d/opengl/gl_command_runs.h"

#include "platform/d3d/vertex_format.h"

namespace korvend::d3d::opengl {
namespace {

std::vector<D3DVertexElement> ElementsOf(const GlBackendState& state, const D3DDevice& device) {
  uint32_t declaration = device.vertex_declaration.get();
  // A vertex declaration takes precedence over the FVF code. With neither, or with an unknown
  // declaration handle, the element list is empty.
  if (declaration == 0) return device.fvf.get() != 0 ? ElementsOfFvf(device.fvf.get()) : std::vector<D3DVertexElement>{};
  auto found = state.declarations.find(declaration);
  return found != state.declarations.end() ? found->second : std::vector<D3DVertexElement>{};
}

}  // namespace

void RestoreDeviceBindings(GlBackendState& state, const D3DDevice& device) {
  for (size_t i = 0; i < state.render_targets.size(); ++i) state.render_targets[i] = device.render_targets[i].get();
  state.depth_surface = device.depth_stencil.get();
  state.framebuffer_dirty = true;
  state.vertex_shader = device.vertex_shader.get();
  state.pixel_shader = device.pixel_shader.get();
  state.elements = ElementsOf(state, device);
  for (size_t i = 0; i < state.streams.size(); ++i) {
    const D3DStreamBinding& stream = device.streams[i];
    state.streams[i] = {stream.buffer.get(), stream.offset.get(), stream.stride.get()};
  }
  state.index_buffer = device.index_buffer.get();
  // Just the texture handle is replaced; the unit's other fields, such as its sampler object,
  // stay.
  for (size_t i = 0; i < state.samplers.size(); ++i) state.samplers[i].texture = device.samplers[i].texture.get();
  state.adopted_device = nullptr;
}

}  // namespace korvend::d3d::opengl
