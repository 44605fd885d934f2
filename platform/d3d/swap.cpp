#include "platform/d3d/swap.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

namespace korvend::d3d {
namespace {

constexpr uint32_t kSilentPeriodsBeforePresent = 2;
constexpr auto kBlankWait = std::chrono::ceil<std::chrono::microseconds>(kernel::kVblankPeriod);
// A hand-stepped source's blank comes when its test steps it, which a busy
// machine may delay by seconds; past this the wait counts a silent period.
constexpr auto kHandSteppedBlankWait = std::chrono::microseconds(std::chrono::minutes(10));

// Guards the swap words of every device (queued, presented, pending texture,
// routine, silent periods) and the list below: the blank thread and the
// swapping thread both change them.
std::mutex gSwapLock;
std::vector<uint32_t> gSwappingDevices;
// Set by the first forced present of a silence, cleared by the next blank.
std::atomic<bool> gSilenceReported{false};

bool SwapPending(const D3DDevice& device) { return device.swaps_queued.get() != device.swaps_presented.get(); }

// A device by handle without logging: the blank thread meets devices that
// may have gone since they swapped.
D3DDevice* FindDevice(uint32_t handle) {
  D3DResourceHeader* header = FindResource(handle);
  return header != nullptr && header->kind() == ResourceKind::kDevice ? reinterpret_cast<D3DDevice*>(header) : nullptr;
}

void ReportPresent(uint32_t routine, uint32_t frame, uint32_t presented) {
  GuestStackScratch scratch(sizeof(D3DSwapReport));
  auto* report = scratch.as<D3DSwapReport>();
  report->frame_counter = frame;
  report->swaps_presented = presented;
  CallGuest(routine, scratch.address());
}

// Presents the device's queued swap, if any. Runs on a thread that holds a
// guest context, for the routine.
void PresentQueued(D3DDevice& device, uint32_t frame) {
  uint32_t texture;
  uint32_t routine;
  uint32_t presented;
  {
    std::lock_guard lock(gSwapLock);
    texture = device.pending_swap_texture.get();
    if (texture == 0) return;
    device.pending_swap_texture = 0;
    device.silent_periods = 0;
    device.frame_counter = frame;
    routine = device.swap_routine.get();
    presented = device.swaps_presented.get() + 1;
  }
  ResourceBackend().Present(device, texture);
  D3DResourceRelease(texture);
  if (routine != 0) ReportPresent(routine, frame, presented);
  std::lock_guard lock(gSwapLock);
  device.swaps_presented = presented;
}

void OnVblank(uint32_t /*source*/) {
  gSilenceReported.store(false);
  uint32_t frame = kernel::VdGetVblankCount();
  std::vector<uint32_t> devices;
  {
    std::lock_guard lock(gSwapLock);
    devices = gSwappingDevices;
  }
  for (uint32_t handle : devices) {
    if (D3DDevice* device = FindDevice(handle)) PresentQueued(*device, frame);
  }
}

// Makes the blanks present the device's swaps. Never called with gSwapLock
// held: the blank thread takes it inside the source's delivery.
void WatchDevice(uint32_t handle) {
  static std::once_flag installed;
  std::call_once(installed, [] { kernel::SystemVblankSource().AddHostCallback(&OnVblank); });
  std::lock_guard lock(gSwapLock);
  if (std::find(gSwappingDevices.begin(), gSwappingDevices.end(), handle) == gSwappingDevices.end()) {
    gSwappingDevices.push_back(handle);
  }
}

// With a swap pending, sleeps until the next blank's delivery (which presents
// it), at most one period (a hand-stepped source's: until its step). A period
// without a blank is a silent one; at the second the swap is presented here.
void AwaitBlank(uint32_t handle, D3DDevice& device, const char* call) {
  kernel::VblankSource& source = kernel::SystemVblankSource();
  uint64_t delivered = source.DeliveredCount();
  {
    std::lock_guard lock(gSwapLock);
    if (!SwapPending(device)) return;
  }
  if (source.WaitForDeliveryAfter(delivered, source.IsHandStepped() ? kHandSteppedBlankWait : kBlankWait)) return;
  uint32_t silent;
  uint32_t swap;
  {
    std::lock_guard lock(gSwapLock);
    if (!SwapPending(device)) return;
    silent = device.silent_periods.get() + 1;
    device.silent_periods = silent;
    swap = device.swaps_queued.get();
  }
  if (silent < kSilentPeriodsBeforePresent) return;
  if (!gSilenceReported.exchange(true)) {
    VELA_LOG("d3d", spdlog::level::warn,
             "{}: no vertical blank for {} periods; swap {} of device 0x{:08X} counts as presented", call, silent,
             swap, handle);
  }
  std::optional<GuestThreadContext> context;  // the routine needs a guest stack on this thread
  if (FindCurrentGuestThread() == nullptr) context.emplace();
  PresentQueued(device, kernel::VdGetVblankCount());
}

}  // namespace

void D3DStoreSwapSetting(uint32_t handle, uint32_t routine) {
  D3DDevice* device = CheckDevice(handle, "D3DStoreSwapSetting");
  if (device == nullptr) return;
  std::lock_guard lock(gSwapLock);
  device->swap_routine = routine;
}

void D3DSwap(uint32_t handle, uint32_t texture, uint32_t flags) {
  D3DDevice* device = CheckDevice(handle, "D3DSwap");
  if (device == nullptr) return;
  D3DResourceHeader* header = FindResource(texture);
  if (header == nullptr || !IsTextureKind(header->kind())) {
    LogBadHandle(texture, "texture", "D3DSwap");
    return;
  }
  WatchDevice(handle);
  for (;;) {
    {
      std::lock_guard lock(gSwapLock);
      if (!SwapPending(*device)) {
        D3DResourceAddRef(texture);
        device->pending_swap_texture = texture;
        device->pending_swap_flags = flags;
        device->swaps_queued = device->swaps_queued.get() + 1;
        return;
      }
    }
    AwaitBlank(handle, *device, "D3DSwap");
  }
}

void D3DReadFrameCounters(uint32_t handle, uint32_t out) {
  D3DDevice* device = CheckDevice(handle, "D3DReadFrameCounters");
  if (device == nullptr) return;
  if (out == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DReadFrameCounters: null out record for device 0x{:08X} ignored", handle);
    return;
  }
  AwaitBlank(handle, *device, "D3DReadFrameCounters");
  std::lock_guard lock(gSwapLock);
  auto* counters = GuestRecord<D3DFrameCounters>(out);
  counters->swaps_queued = device->swaps_queued.get();
  counters->swaps_presented = device->swaps_presented.get();
  counters->swaps_pending = device->swaps_queued.get() - device->swaps_presented.get();
}

void D3DBlockUntilIdle(uint32_t handle) { CheckDevice(handle, "D3DBlockUntilIdle"); }

}  // namespace korvend::d3d
