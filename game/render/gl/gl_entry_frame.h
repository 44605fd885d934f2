#pragma once
// The frame of a public GL entry point: take the GPU lock when the device is
// parked, run the core, and give the lock back when the device is (again)
// parked. Work that needs no device belongs before the frame.
//
//   void glFoo(uint32_t x) { GlEntryFrame([&] { FooCore(RenderState(), x); }); }

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_gpu_lock.h"

#include <type_traits>
#include <utility>

namespace korvend::render {

template <typename Core>
decltype(auto) GlEntryFrame(Core&& core) {
  if (DeviceGlobals().parked_device != 0) GpuLock();
  if constexpr (std::is_void_v<std::invoke_result_t<Core>>) {
    std::forward<Core>(core)();
    if (DeviceGlobals().parked_device != 0) GpuUnlock();
  } else {
    auto result = std::forward<Core>(core)();
    if (DeviceGlobals().parked_device != 0) GpuUnlock();
    return result;
  }
}

}  // namespace korvend::render
