#pragma once
// Thread ownership of a device and the shader register split. A device is
// owned by at most one thread; acquiring waits while another thread owns it.
// Ownership is a state, not a count: a second acquire by the owner changes
// nothing and one release gives the device up, so an unbalanced caller can
// never leave a device owned for good.

#include <cstdint>

namespace korvend::d3d {

// The calling thread's ownership token (never 0), as kept in the device's
// owner word.
uint32_t CurrentOwnershipToken();

// Each takes or gives up the device and then tells the backend
// (ThreadOwnershipAcquired / ThreadOwnershipReleased) on the calling thread.
void D3DAcquireThreadOwnership(uint32_t device);
// Gives the device up when the calling thread owns it or nobody does; a
// release by another thread while someone owns the device is logged and
// ignored (and not told).
void D3DReleaseThreadOwnership(uint32_t device);

// (device, mode): 0 clears behaviour flag 0x4 (entering locked mode), 1 sets
// it again.
void D3DSetThreadOwnershipMode(uint32_t device, uint32_t mode);

// (device, flags, vertex register count, pixel register count): the split of
// the 128 shader registers; a split above 128 is refused (logged).
void D3DSetShaderGPRAllocation(uint32_t device, uint32_t flags, uint32_t vertex_count, uint32_t pixel_count);

}  // namespace korvend::d3d
