/*
 * Edits the two constant masks of the current device: claiming takes the managed groups from the
 * device except a listed few, releasing gives all of them back.
 */
#include "game/render/gl/gl_shader_constants.h"

#include "game/render/gl/gl_device_state.h"
#include "platform/d3d/device.h"

namespace korvend::render {

void ClaimShaderConstants() {
  d3d::D3DDevice* device = d3d::CheckDevice(CurrentDevice(), "ClaimShaderConstants");
  if (device == nullptr) return;
  // Bits outside the managed groups keep their value; bit 47, for example, puts group 16 back.
  device->vertex_constant_mask = (device->vertex_constant_mask & ~kVertexGroupsManaged) | kVertexGroupsDeviceSent;
  device->pixel_constant_mask = (device->pixel_constant_mask & ~kPixelGroupsManaged) | kPixelGroupsDeviceSent;
}

void ReleaseShaderConstants() {
  d3d::D3DDevice* device = d3d::CheckDevice(CurrentDevice(), "ReleaseShaderConstants");
  if (device == nullptr) return;
  device->vertex_constant_mask = device->vertex_constant_mask | kVertexGroupsManaged;
  device->pixel_constant_mask = device->pixel_constant_mask | kPixelGroupsManaged;
}

}  // namespace korvend::render
