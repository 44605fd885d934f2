#include "game/render/gl/gl_gpu_lock.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_shader_constants.h"
#include "platform/d3d/thread_ownership.h"

namespace korvend::render {
namespace {

constexpr uint32_t kOwnershipModeLocked = 0;
constexpr uint32_t kOwnershipModeNormal = 1;

void TakeDevice(uint32_t device) {
  d3d::D3DAcquireThreadOwnership(device);
  d3d::D3DSetShaderGPRAllocation(device, 0, kGlVertexGprCount, kGlPixelGprCount);
  ClaimShaderConstants();
}

}  // namespace

void GpuLock() {
  GlDeviceState& state = DeviceState();
  if (state.lock_mode == 0) return;
  int32_t depth = state.lock_depth;
  state.lock_depth = depth + 1;
  if (depth != 0) return;
  GlDeviceGlobals& globals = DeviceGlobals();
  globals.current_device = globals.parked_device;
  TakeDevice(globals.current_device);
}

void GpuUnlock() {
  GlDeviceState& state = DeviceState();
  if (state.lock_mode == 0) return;
  int32_t depth = state.lock_depth - 1;
  state.lock_depth = depth;
  if (depth != 0) return;
  GlDeviceGlobals& globals = DeviceGlobals();
  ReleaseShaderConstants();
  d3d::D3DSetShaderGPRAllocation(globals.current_device, 0, 0, 0);
  d3d::D3DReleaseThreadOwnership(globals.current_device);
  globals.current_device = 0;
}

void EnableGpuLocking() {
  GlDeviceState& state = DeviceState();
  if (state.lock_mode != 0) return;
  state.lock_mode = 1;
  if (state.lock_depth != 0) state.lock_depth = 0;
  state.swap_pacing = 0;
  GlDeviceGlobals& globals = DeviceGlobals();
  uint32_t device = globals.current_device;
  d3d::D3DSetThreadOwnershipMode(device, kOwnershipModeLocked);
  ReleaseShaderConstants();
  d3d::D3DSetShaderGPRAllocation(device, 0, 0, 0);
  d3d::D3DReleaseThreadOwnership(device);
  globals.parked_device = device;
  globals.current_device = 0;
}

void DisableGpuLocking() {
  GlDeviceState& state = DeviceState();
  if (state.lock_mode != 1) return;
  state.lock_mode = 0;
  if (state.lock_depth != 0) state.lock_depth = 0;
  GlDeviceGlobals& globals = DeviceGlobals();
  globals.current_device = globals.parked_device;
  globals.parked_device = 0;
  TakeDevice(globals.current_device);
  state.swap_pacing = 1;
  d3d::D3DSetThreadOwnershipMode(globals.current_device, kOwnershipModeNormal);
}

uint8_t IsGpuLockingEnabled() { return DeviceState().lock_mode; }

}  // namespace korvend::render
