#pragma once
// Whether an engine object's class (or a callback word) holds the engine's
// own functions, so that a caller can run them directly (the same functions
// with the same arguments as the guest calls, without the guest thread's
// registers) and call anything else through the guest call as before.

#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/image_layout.h"
#include "platform/runtime/guest_memory.h"

#include <cstdint>
#include <cstring>

namespace korvend::soundengine {

// The host function a guest call to `address` runs: its entry in the
// indirect-call table, which the installed function table fills; null
// outside the code range. Each registered function has one address, so the
// entry is Fn's thunk exactly when `address` is Fn's guest address.
inline PPCFunc* HostFunctionAt(uint32_t address) {
  const uint32_t offset = address - kCodeBase;
  PPCFunc* function = nullptr;
  if (offset < kCodeSize && (offset & 3u) == 0u) {
    std::memcpy(&function, vela::GuestMemory::HostAddress(kIndirectTableBase + offset * 2), sizeof(function));
  }
  return function;
}

template <auto Fn>
bool RunsOwn(PPCFunc* function) {
  return function == &GuestThunk<Fn>;
}

// Calls the function at `address` with `args`: directly when it is one of
// Fns (each taking exactly these arguments), through the guest call
// otherwise. A result is dropped; answers whether the call was direct.
template <auto... Fns, typename... Args>
bool CallOwnOrGuest(uint32_t address, Args... args) {
  PPCFunc* const function = HostFunctionAt(address);
  const bool own = ((RunsOwn<Fns>(function) && ((void)Fns(args...), true)) || ...);
  if (!own) CallGuest<void>(address, args...);
  return own;
}

// Whether slots first, first + 1, ... of the object's class hold Fns in order.
template <auto... Fns>
bool SlotsHold(uint32_t object, uint32_t first) {
  const be_u32* slots = GuestRecord<be_u32>(*GuestRecord<be_u32>(object)) + first;
  size_t i = 0;
  return (RunsOwn<Fns>(HostFunctionAt(slots[i++])) && ...);
}

}  // namespace korvend::soundengine
