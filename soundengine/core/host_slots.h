#pragma once
// Slot calls that go straight to a host function when the object's class
// holds it in that slot: the same function with the same arguments as the
// guest call, without passing them through the guest thread's registers. Any
// other function in the slot is called through the guest call as before.

#include "generated/default/guest_class.h"
#include "generated/default/image_layout.h"
#include "platform/runtime/guest_memory.h"

#include <cstdint>
#include <cstring>

namespace korvend::soundengine {

// The function the indirect-call table holds for the object's slot; null for
// an address outside the code range.
inline PPCFunc* SlotFunction(uint32_t object, uint32_t slot) {
  const uint32_t offset = GuestVirtualSlot(object, slot) - kCodeBase;
  if (offset >= kCodeSize || (offset & 3u) != 0u) return nullptr;
  PPCFunc* fn = nullptr;
  std::memcpy(&fn, vela::GuestMemory::HostAddress(kIndirectTableBase + offset * 2), sizeof(fn));
  return fn;
}

// Slot `slot` of the object with (object, args...), answering a word: each of
// Fns is called directly when it is the slot's function.
template <auto... Fns, typename... Args>
uint32_t CallWordSlot(uint32_t object, uint32_t slot, Args... args) {
  PPCFunc* const fn = SlotFunction(object, slot);
  uint32_t result = 0;
  const bool direct = ((fn == &GuestThunk<Fns> ? (result = Fns(object, args...), true) : false) || ...);
  return direct ? result : CallVirtual<uint32_t>(object, slot, args...);
}

}  // namespace korvend::soundengine
