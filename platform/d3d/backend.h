#pragma once
// The seam between the runtime's records and whatever draws. Every call first
// updates the records, then reaches exactly one backend call with typed,
// host-order arguments (backend_calls.h). The program's default backend does
// nothing; tests install the recorder; a host-GPU backend can sit here later.

#include "platform/d3d/backend_calls.h"
#include "platform/d3d/device.h"

namespace korvend::d3d {

class D3DBackend {
 public:
  virtual ~D3DBackend() = default;
#define KORVEND_D3D_DECLARE(Name, Params, Args) virtual void Name KORVEND_D3D_WITH_DEVICE Params = 0;
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_DECLARE)
#undef KORVEND_D3D_DECLARE
#define KORVEND_D3D_DECLARE(Name, Params, Args) virtual void Name Params = 0;
  KORVEND_D3D_RESOURCE_CALLS(KORVEND_D3D_DECLARE)
#undef KORVEND_D3D_DECLARE
};

// Does nothing: the program's default.
D3DBackend& NullD3DBackend();

// Installs `backend` for every device; null puts the null backend back.
// Returns the one it replaces. Not meant to change while calls are in flight.
D3DBackend* SetD3DBackend(D3DBackend* backend);

// The installed backend, never null.
extern D3DBackend* gD3DBackend;

// Set by the command-buffer layer when it opens its first buffer: the backend
// that encodes a device's calls into its open command buffer.
extern D3DBackend* (*gCommandBufferBackend)(D3DDevice& device);

// Hands the values of the constant block given out last to the backend; they
// were written after D3DSetShaderConstantBlock returned.
void FlushPendingConstantBlock(D3DDevice& device, D3DBackend& backend);

// The backend that takes the device's next call (counted in call_count): the
// open command buffer's encoder while one is open, else the installed backend. A constant block
// still pending is delivered first, so it lands before the call.
inline D3DBackend& DeviceBackend(D3DDevice& device) {
  ++device.call_count;
  D3DBackend* backend = gD3DBackend;
  if (device.open_command_buffer.get() != 0) [[unlikely]] backend = gCommandBufferBackend(device);
  if (device.pending_block_address.get() != 0) [[unlikely]] FlushPendingConstantBlock(device, *backend);
  return *backend;
}

// The installed backend for calls not tied to a device.
inline D3DBackend& ResourceBackend() { return *gD3DBackend; }

}  // namespace korvend::d3d
