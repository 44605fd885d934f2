#pragma once
// Guest objects with virtual slots. An object starts with the guest address of
// its class table; slot k of the table (byte offset 4k) holds the guest code
// address of the k-th virtual function. Class tables are title-image data:
// their slots are filled with the functions' guest addresses when the image
// loads, after the function table is installed.

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstring>

namespace korvend {

template <size_t N>
class GuestClassTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  // A null slot holds 0 (a slot the class leaves empty).
  GuestClassTable(const char* name, std::array<PPCFunc*, N> slots)
      : GuestGlobal<std::array<be_u32, N>>(name), slots_(slots) {}
  GuestClassTable(const char* name, PinnedAt at, std::array<PPCFunc*, N> slots)
      : GuestGlobal<std::array<be_u32, N>>(name, at), slots_(slots) {}

  void WriteInitialValue(uint8_t* host) const override {
    for (size_t i = 0; i < N; ++i) {
      be_u32 address = slots_[i] ? GuestAddressOf(slots_[i]) : 0u;
      std::memcpy(host + 4 * i, &address, 4);
    }
  }

 private:
  std::array<PPCFunc*, N> slots_;
};

// The table entry of a registered function, for a class table's slot list.
template <auto Fn>
constexpr PPCFunc* GuestSlot() {
  return &GuestThunk<Fn>;
}

// The guest address in slot `slot` of the object's class table.
inline uint32_t GuestVirtualSlot(uint32_t object, uint32_t slot) {
  uint32_t table = *GuestRecord<be_u32>(object);
  return *GuestRecord<be_u32>(table + 4 * slot);
}

// Calls virtual slot `slot` of the object at `object` with the object as the
// first argument, as the guest's member calls pass `this` in r3.
template <typename R = void, typename... Args>
R CallVirtual(uint32_t object, uint32_t slot, Args... args) {
  return CallGuest<R>(GuestVirtualSlot(object, slot), object, args...);
}

}  // namespace korvend
