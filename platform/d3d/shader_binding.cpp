/*
 * Binds shaders to a device: each setter checks the device and the shader's kind, swaps the
 * reference held by the slot, then tells the backend.
 */
#include "platform/d3d/shader_binding.h"

#include "platform/d3d/backend.h"

namespace korvend::d3d {

void D3DSetVertexShader(uint32_t handle, uint32_t shader) {
  D3DDevice* device = CheckDevice(handle, "D3DSetVertexShader");
  if (device == nullptr) return;
  // 0 unbinds; a handle of another kind leaves the current shader in place.
  if (shader != 0 && !CheckResource(shader, ResourceKind::kVertexShader, "D3DSetVertexShader")) return;
  ReplaceBinding(device->vertex_shader, shader);
  DeviceBackend(*device).SetVertexShader(*device, shader);
}

void D3DSetPixelShader(uint32_t handle, uint32_t shader) {
  D3DDevice* device = CheckDevice(handle, "D3DSetPixelShader");
  if (device == nullptr) return;
  if (shader != 0 && !CheckResource(shader, ResourceKind::kPixelShader, "D3DSetPixelShader")) return;
  ReplaceBinding(device->pixel_shader, shader);
  DeviceBackend(*device).SetPixelShader(*device, shader);
}

}  // namespace korvend::d3d
