#pragma once
// What a command buffer run leaves behind. Its calls go to GL as live calls
// do but never reach the device's records (the recording device's state is
// not the playing device's), so after the run GL takes the playing device's
// state back, as the console's runtime sends its own state again after a run.
// A run's render target or depth surface of none keeps the device's own: a
// list compiled without surfaces draws where the device draws.

#include "platform/d3d/device.h"
#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>

namespace korvend::d3d::opengl {

inline bool IsRunning(const D3DDevice& device) { return device.running_command_buffer.get() != 0; }

// The surface a call sets: a run's none keeps the device's own `current`.
inline uint32_t SurfaceForCall(const D3DDevice& device, uint32_t surface, uint32_t current) {
  return surface == 0 && IsRunning(device) ? current : surface;
}

// Bindings back from the device's records: render targets, depth surface,
// shaders, vertex input and textures. Render state comes back through the
// backend's adoption of the device (adopted_device is cleared).
void RestoreDeviceBindings(GlBackendState& state, const D3DDevice& device);

}  // namespace korvend::d3d::opengl
