#pragma once
// Whether an engine object's class holds the engine's own functions in some
// of its slots, so that a caller can run them directly (the same functions
// with the same arguments as the guest calls, without the guest thread's
// registers) and call anything else through the guest call as before.

#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>

namespace korvend::soundengine {

// The guest addresses of Fns under the installed function table, looked up
// once per installed table (installed tables outlive their installation).
template <auto... Fns>
const std::array<uint32_t, sizeof...(Fns)>& OwnSlotAddresses() {
  thread_local const GuestFunctionTable* table = nullptr;
  thread_local std::array<uint32_t, sizeof...(Fns)> addresses{};
  const GuestFunctionTable* installed = &InstalledGuestFunctionTable();
  if (installed != table) {
    addresses = {GuestAddressOf<Fns>()...};
    table = installed;
  }
  return addresses;
}

// Whether slots first, first + 1, ... of the object's class hold Fns in order.
template <auto... Fns>
bool SlotsHold(uint32_t object, uint32_t first) {
  const std::array<uint32_t, sizeof...(Fns)>& own = OwnSlotAddresses<Fns...>();
  const be_u32* slots = GuestRecord<be_u32>(*GuestRecord<be_u32>(object)) + first;
  for (size_t i = 0; i < own.size(); ++i) {
    if (slots[i] != own[i]) return false;
  }
  return true;
}

}  // namespace korvend::soundengine
