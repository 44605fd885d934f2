#pragma once
// A 32-bit guest address of a T, stored big-endian like every guest field.
// Dereferencing goes through GuestMemory::HostAddress; 0 is the null pointer.

#include "generated/default/be.h"
#include "platform/runtime/guest_memory.h"

#include <cstdint>

namespace korvend {

template <typename T>
class GuestPtr {
 public:
  using element_type = T;

  GuestPtr() = default;
  constexpr explicit GuestPtr(uint32_t address) : address_(address) {}

  uint32_t address() const { return address_; }
  explicit operator bool() const { return address_ != 0u; }

  T* get() const {
    uint32_t a = address_;
    return a ? reinterpret_cast<T*>(vela::GuestMemory::HostAddress(a)) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  T& operator[](uint32_t index) const { return get()[index]; }

  friend bool operator==(const GuestPtr& a, const GuestPtr& b) { return a.address() == b.address(); }

 private:
  be<uint32_t> address_;
};

static_assert(sizeof(GuestPtr<int>) == 4 && alignof(GuestPtr<int>) == 1);

// The guest address of a record that lives in guest memory.
template <typename T>
GuestPtr<T> GuestPtrTo(T* host) {
  return GuestPtr<T>(host ? vela::GuestMemory::GuestAddress(host) : 0u);
}

// A record seen at a guest address.
template <typename T>
T* GuestRecord(uint32_t address) {
  return reinterpret_cast<T*>(vela::GuestMemory::HostAddress(address));
}

}  // namespace korvend
