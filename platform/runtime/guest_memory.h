#pragma once
// The guest address space: 4 GiB reserved once per process and committed
// region by region as regions are handed out. Touching a page that was never
// committed faults, and the fault handler names the guest address; a write to
// a committed page under a write watch (guest_write_watch.h) is let through.

#include <cstdint>
#include <string_view>

namespace vela {

// Guest addresses at or above this map 0x1000 bytes higher on the host, as the
// console's physical-memory window does.
constexpr uint32_t kPhysicalWindowStart = 0xE0000000;
constexpr uint32_t kPhysicalWindowShift = 0x1000;
constexpr uint64_t kGuestSpaceSize = 0x1'0000'0000ull;
constexpr uint64_t kGuestReservationSize = kGuestSpaceSize + kPhysicalWindowShift;

class GuestMemory {
 public:
  // Reserves the space and installs the fault handler; later calls do nothing.
  static void Reserve();

  static uint8_t* Base() { return base_; }

  // The one translation from a guest address to a host pointer.
  static uint8_t* HostAddress(uint32_t guest) {
    uint64_t shift = guest >= kPhysicalWindowStart ? kPhysicalWindowShift : 0;
    return base_ + guest + shift;
  }

  // The inverse, for a host pointer into committed guest memory.
  static uint32_t GuestAddress(const void* host) {
    uint64_t offset = static_cast<uint64_t>(static_cast<const uint8_t*>(host) - base_);
    return static_cast<uint32_t>(offset >= kPhysicalWindowStart ? offset - kPhysicalWindowShift : offset);
  }

  // Makes [guest, guest + size) readable and writable. New pages read as zero.
  // `owner` names the region in the error when the host refuses.
  static void Commit(uint32_t guest, uint64_t size, std::string_view owner);

  // Returns the pages to the host; touching them afterwards faults again.
  static void Decommit(uint32_t guest, uint64_t size);

  // Whether every byte of [guest, guest + size) is committed, so that a copy
  // into it cannot fault. False for a range that leaves the guest space.
  static bool IsCommitted(uint32_t guest, uint64_t size);

 private:
  static inline uint8_t* base_ = nullptr;
};

}  // namespace vela
