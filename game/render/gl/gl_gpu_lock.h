#pragma once
// The GPU lock. In locked mode (while the game waits synchronously for a
// load) the device is parked and every GL call with a lock frame takes the
// device's thread ownership for its calling thread and gives it back. One
// nesting count shared by all threads: only the outermost lock and unlock
// touch the device. Outside locked mode both are two word tests.

#include <cstdint>

namespace korvend::render {

// The working register split while the renderer owns the device.
constexpr uint32_t kGlVertexGprCount = 48;
constexpr uint32_t kGlPixelGprCount = 80;

void GpuLock();
void GpuUnlock();
// Park the device and release it (nothing when already locked).
void EnableGpuLocking();
// Take the device back for the calling thread (nothing when not locked).
void DisableGpuLocking();
uint8_t IsGpuLockingEnabled();

}  // namespace korvend::render
