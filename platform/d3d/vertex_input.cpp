/*
 * Records the vertex input state in the device and forwards each accepted call to its backend.
 * Each setter checks its handles first, then updates the record, then calls the backend, so the
 * backend finds the new state already in place. Draws read none of the bindings here: they check
 * the primitive type, update the counters and pass the range on.
 */
#include "platform/d3d/vertex_input.h"

#include "platform/d3d/backend.h"
#include "platform/d3d/vertex_format.h"
#include "platform/runtime/logging.h"

namespace korvend::d3d {
namespace {

// A handle of `kind` or 0 (none); anything else is logged.
bool AcceptsBinding(uint32_t handle, ResourceKind kind, const char* call) {
  // Handle 0 is accepted before CheckResource is asked, so unbinding does not count as a bad
  // handle.
  return handle == 0 || CheckResource(handle, kind, call) != nullptr;
}

bool CheckPrimitive(uint32_t primitive, const char* call) {
  if (IsKnownPrimitive(primitive)) return true;
  VELA_LOG("d3d", spdlog::level::warn, "{}: primitive type {} not drawn", call, primitive);
  return false;
}

// Runs only for draws that passed the primitive check, so a refused draw keeps the pending dirty
// bits. It also runs before the backend's draw call, which therefore finds both dirty words at 0.
// Two stream changes with masks 0x1 and 0x4 add 0x5 to the word, and the next accepted draw clears
// it.
void CountDraw(D3DDevice& device) {
  ++device.draw_count;
  device.dirty_stream_groups = 0;
  device.dirty_fetch_constants = 0;
}

}  // namespace

void D3DSetVertexDeclaration(uint32_t handle, uint32_t declaration) {
  D3DDevice* device = CheckDevice(handle, "D3DSetVertexDeclaration");
  if (device == nullptr || !AcceptsBinding(declaration, ResourceKind::kVertexDeclaration, "D3DSetVertexDeclaration")) {
    return;
  }
  ReplaceBinding(device->vertex_declaration, declaration);
  // Needed even when the declaration is 0: the vertex decoder falls back to the FVF when no
  // declaration is bound, so a leftover code would come back into force.
  device->fvf = 0;
  DeviceBackend(*device).SetVertexDeclaration(*device, declaration);
}

void D3DSetFVF(uint32_t handle, uint32_t fvf) {
  D3DDevice* device = CheckDevice(handle, "D3DSetFVF");
  if (device == nullptr) return;
  // The vertex decoder looks at the declaration first, so one left bound would hide the FVF set
  // here.
  ReplaceBinding(device->vertex_declaration, 0);
  device->fvf = fvf;
  DeviceBackend(*device).SetFVF(*device, fvf);
}

void D3DSetStreamSource(uint32_t handle, uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride,
                        uint32_t dirty_mask) {
  D3DDevice* device = CheckDevice(handle, "D3DSetStreamSource");
  if (device == nullptr || !AcceptsBinding(buffer, ResourceKind::kVertexBuffer, "D3DSetStreamSource")) return;
  // Must come before the array access below. A refused stream leaves the bindings and dirty bits
  // untouched.
  if (stream >= kStreamCount) [[unlikely]] {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetStreamSource: stream {} ignored", stream);
    return;
  }
  // Offset and stride are stored even when the buffer is 0. The dirty mask is merged and not
  // assigned, so changes to several streams add up until the next draw.
  D3DStreamBinding& binding = device->streams[stream];
  ReplaceBinding(binding.buffer, buffer);
  binding.offset = offset;
  binding.stride = stride;
  device->dirty_stream_groups |= dirty_mask;
  DeviceBackend(*device).SetStreamSource(*device, stream, buffer, offset, stride, dirty_mask);
}

void D3DSetIndices(uint32_t handle, uint32_t index_buffer) {
  D3DDevice* device = CheckDevice(handle, "D3DSetIndices");
  if (device == nullptr || !AcceptsBinding(index_buffer, ResourceKind::kIndexBuffer, "D3DSetIndices")) return;
  // The kind check above matters beyond this call: the vertex decoder casts whatever is bound here
  // to a buffer record without testing its kind.
  ReplaceBinding(device->index_buffer, index_buffer);
  DeviceBackend(*device).SetIndices(*device, index_buffer);
}

// The vertex range is passed on as given, without comparing it with the bound buffers. A count of
// 0 still counts as a draw.
void D3DDrawVertices(uint32_t handle, uint32_t primitive, uint32_t start_vertex, uint32_t vertex_count) {
  D3DDevice* device = CheckDevice(handle, "D3DDrawVertices");
  if (device == nullptr || !CheckPrimitive(primitive, "D3DDrawVertices")) return;
  D3DBackend& backend = DeviceBackend(*device);
  CountDraw(*device);
  backend.DrawVertices(*device, primitive, start_vertex, vertex_count);
}

void D3DDrawIndexedVertices(uint32_t handle, uint32_t primitive, int32_t base_vertex, uint32_t start_index,
                            uint32_t index_count) {
  D3DDevice* device = CheckDevice(handle, "D3DDrawIndexedVertices");
  if (device == nullptr || !CheckPrimitive(primitive, "D3DDrawIndexedVertices")) return;
  D3DBackend& backend = DeviceBackend(*device);
  CountDraw(*device);
  backend.DrawIndexedVertices(*device, primitive, base_vertex, start_index, index_count);
}

// Changes nothing in the device record; address, size and flags go to the backend unchecked.
void D3DInvalidateGpuCache(uint32_t handle, uint32_t address, uint32_t size, uint32_t flags) {
  D3DDevice* device = CheckDevice(handle, "D3DInvalidateGpuCache");
  if (device == nullptr) return;
  DeviceBackend(*device).InvalidateGpuCache(*device, address, size, flags);
}

void D3DSetRasterModeFlag(uint32_t handle, uint32_t value) {
  D3DDevice* device = CheckDevice(handle, "D3DSetRasterModeFlag");
  if (device == nullptr) return;
  device->render.raster_mode_flag = value;
  DeviceBackend(*device).SetRasterModeFlag(*device, value);
}

}  // namespace korvend::d3d
