#pragma once
// Whether an engine object's class (or a callback word) holds the engine's
// own functions, so that a caller can run them directly (the same functions
// with the same arguments as the guest calls, without the guest thread's
// registers) and call anything else through the guest call as before.

#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::soundengine {

// Fn runs where the indirect-call table holds its thunk: each registered
// function has one address, so that is exactly Fn's guest address.
template <auto Fn>
bool RunsOwn(PPCFunc* function) {
  return function == &GuestThunk<Fn>;
}

// Calls the function at `address` with `args`: directly when it is one of
// Fns (each taking exactly these arguments), through the guest call
// otherwise. A result is dropped; answers whether the call was direct.
template <auto... Fns, typename... Args>
bool CallOwnOrGuest(uint32_t address, Args... args) {
  PPCFunc* const function = IndirectTableEntry(address);
  const bool own = ((RunsOwn<Fns>(function) && ((void)Fns(args...), true)) || ...);
  if (!own) CallGuest<void>(address, args...);
  return own;
}

// Whether slots first, first + 1, ... of the object's class hold Fns in order.
template <auto... Fns>
bool SlotsHold(uint32_t object, uint32_t first) {
  const be_u32* slots = GuestRecord<be_u32>(*GuestRecord<be_u32>(object)) + first;
  size_t i = 0;
  return (RunsOwn<Fns>(IndirectTableEntry(slots[i++])) && ...);
}

}  // namespace korvend::soundengine
