#pragma once
// Which host function an engine object's slot holds, so that a caller can run
// the engine's own function directly (the same function with the same
// arguments as the guest call, without the guest thread's registers) and call
// any other function through the guest call as before.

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

}  // namespace korvend::soundengine
