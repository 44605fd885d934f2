/*
 * Makes a state buffer record for a checked device and announces it to the backend once its fields
 * are set.
 */
#include "platform/d3d/state_buffer.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"

namespace korvend::d3d {

uint32_t D3DCreateStateBuffer(uint32_t device, uint32_t kind, uint32_t count) {
  if (CheckDevice(device, "D3DCreateStateBuffer") == nullptr) return 0;
  // The record gets no storage block, so no later step can fail and need it discarded.
  uint32_t handle = CreateResourceRecord(ResourceKind::kStateBuffer, sizeof(D3DStateBuffer), "D3DCreateStateBuffer");
  if (handle == 0) return 0;
  auto* buffer = GuestRecord<D3DStateBuffer>(handle);
  buffer->device = device;
  buffer->state_kind = kind;
  buffer->count = count;
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(ResourceKind::kStateBuffer), handle);
  return handle;
}

}  // namespace korvend::d3d
