#include "platform/d3d/thread_ownership.h"

#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/runtime/logging.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace korvend::d3d {
namespace {

constexpr uint32_t kShaderRegisterCount = 128;

// How long an acquire waits before it says so; it waits on afterwards.
constexpr auto kOwnershipWaitReport = std::chrono::seconds(1);

std::mutex gOwnershipLock;
std::condition_variable gOwnershipReleased;

}  // namespace

uint32_t CurrentOwnershipToken() {
  static std::atomic<uint32_t> next{1};
  thread_local const uint32_t token = next.fetch_add(1);
  return token;
}

void D3DAcquireThreadOwnership(uint32_t handle) {
  D3DDevice* device = CheckDevice(handle, "D3DAcquireThreadOwnership");
  if (device == nullptr) return;
  uint32_t self = CurrentOwnershipToken();
  std::unique_lock lock(gOwnershipLock);
  auto free_for_us = [&] { return device->owner_thread.get() == 0 || device->owner_thread.get() == self; };
  if (!gOwnershipReleased.wait_for(lock, kOwnershipWaitReport, free_for_us)) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DAcquireThreadOwnership: device 0x{:08X} is owned by thread {}; waiting",
             handle, device->owner_thread.get());
    gOwnershipReleased.wait(lock, free_for_us);
  }
  device->owner_thread = self;
  lock.unlock();
  // After the record says so: a backend that draws on one thread at a time
  // moves to the owner.
  ResourceBackend().ThreadOwnershipAcquired(handle);
}

void D3DReleaseThreadOwnership(uint32_t handle) {
  D3DDevice* device = CheckDevice(handle, "D3DReleaseThreadOwnership");
  if (device == nullptr) return;
  uint32_t self = CurrentOwnershipToken();
  {
    std::lock_guard lock(gOwnershipLock);
    uint32_t owner = device->owner_thread.get();
    if (owner != 0 && owner != self) {
      VELA_LOG("d3d", spdlog::level::warn,
               "D3DReleaseThreadOwnership: device 0x{:08X} is owned by thread {}, not by thread {}; ignored", handle,
               owner, self);
      return;
    }
  }
  // Told while the device is still ours, so the next owner finds what this
  // thread held (a backend's drawing context) given up. Also when nobody
  // owned it: the thread drew in normal mode and gives the device up all the
  // same.
  ResourceBackend().ThreadOwnershipReleased(handle);
  {
    std::lock_guard lock(gOwnershipLock);
    if (device->owner_thread.get() == self) device->owner_thread = 0;
  }
  gOwnershipReleased.notify_all();
}

void D3DSetThreadOwnershipMode(uint32_t handle, uint32_t mode) {
  D3DDevice* device = CheckDevice(handle, "D3DSetThreadOwnershipMode");
  if (device == nullptr) return;
  uint32_t flags = device->behaviour_flags.get();
  device->behaviour_flags = mode != 0 ? flags | kBehaviourNoThreadOwnership : flags & ~kBehaviourNoThreadOwnership;
}

void D3DSetShaderGPRAllocation(uint32_t handle, uint32_t flags, uint32_t vertex_count, uint32_t pixel_count) {
  D3DDevice* device = CheckDevice(handle, "D3DSetShaderGPRAllocation");
  if (device == nullptr) return;
  if (vertex_count > kShaderRegisterCount || pixel_count > kShaderRegisterCount - vertex_count) {
    VELA_LOG("d3d", spdlog::level::warn,
             "D3DSetShaderGPRAllocation: split {} vertex / {} pixel registers exceeds the {} registers; refused",
             vertex_count, pixel_count, kShaderRegisterCount);
    return;
  }
  device->vertex_gpr_count = vertex_count;
  device->pixel_gpr_count = pixel_count;
  DeviceBackend(*device).SetShaderGPRAllocation(*device, flags, vertex_count, pixel_count);
}

}  // namespace korvend::d3d
