/*
 * Implements a growable array over guest memory, whose header holds guest addresses and not host
 * pointers. The header does not record the element size, so callers must pass the same one for the
 * whole life of an array; count and capacity are byte distances divided by it. Both append forms
 * share one routine and differ only in the allocator they hand it. Growth moves the storage, so
 * element addresses taken earlier must not be used after an append or a reserve.
 */
#include "game/data/growable_array.h"

#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::data {
namespace {

GrowableArray& Header(uint32_t array) { return *GuestRecord<GrowableArray>(array); }

// The library's growth: half as much again, at least one more element.
uint32_t GrownCapacity(uint32_t count, uint32_t capacity, uint32_t element_size) {
  uint64_t grown = uint64_t{capacity} + capacity / 2;
  // Half of a small capacity rounds down, so 0 and 1 would not grow at all; the minimum of count +
  // 1 makes the steps 1, 2, 3, 4, 6, 9.
  if (grown < uint64_t{count} + 1) grown = uint64_t{count} + 1;
  // Checked in 64 bits, because a product that wrapped in 32 bits would ask for less storage than
  // the capacity written to the header.
  if (grown * element_size > 0xFFFFFFFFu) {
    vela::FatalError("growable array: {} elements of {} bytes do not fit the guest address space", grown,
                     element_size);
  }
  return static_cast<uint32_t>(grown);
}

// Moves the elements into new storage of `capacity` elements taken from
// `allocate`; false, with the array unchanged, when it gives none.
bool Reallocate(GrowableArray& header, uint32_t count, uint32_t capacity, uint32_t element_size,
                uint32_t (*allocate)(uint32_t)) {
  uint32_t storage = allocate(capacity * element_size);
  if (storage == 0) return false;
  // An array without storage has begin 0, which is nothing to copy from.
  if (count != 0) {
    std::memcpy(vela::GuestMemory::HostAddress(storage), vela::GuestMemory::HostAddress(header.begin),
                size_t{count} * element_size);
  }
  if (header.begin != 0u) core::OperatorDelete(header.begin);
  header.begin = storage;
  header.end = storage + count * element_size;
  header.capacity = storage + capacity * element_size;
  return true;
}

// Appends one zero-filled element, taking grown storage from `allocate`;
// 0 when it gives none.
uint32_t AppendElement(uint32_t array, uint32_t element_size, uint32_t (*allocate)(uint32_t)) {
  GrowableArray& header = Header(array);
  uint32_t count = GrowableArrayCount(array, element_size);
  uint32_t capacity = (header.capacity - header.begin) / element_size;
  if (count == capacity &&
      !Reallocate(header, count, GrownCapacity(count, capacity, element_size), element_size, allocate)) {
    return 0;
  }
  // Read after the possible move, since Reallocate sets end inside the new storage.
  uint32_t element = header.end;
  std::memset(vela::GuestMemory::HostAddress(element), 0, element_size);
  header.end = element + element_size;
  return element;
}

}  // namespace

void ConstructGrowableArray(uint32_t array) {
  GrowableArray& header = Header(array);
  uint32_t owner = core::OperatorNew(4);
  // The record holds the header's own guest address, so a header copied elsewhere would leave it
  // pointing at the old place.
  if (owner != 0) *GuestRecord<be_u32>(owner) = array;
  header.owner = owner;
  header.begin = 0;
  header.end = 0;
  header.capacity = 0;
}

void DestroyGrowableArray(uint32_t array) {
  FreeGrowableArrayStorage(array);
  GrowableArray& header = Header(array);
  core::OperatorDelete(header.owner);
  header.owner = 0;
}

void ClearGrowableArray(uint32_t array) {
  GrowableArray& header = Header(array);
  // Appends reuse the kept storage, and AppendElement zeroes each slot again, so old bytes do not
  // show through.
  header.end = static_cast<uint32_t>(header.begin);
}

uint32_t GrowableArrayCount(uint32_t array, uint32_t element_size) {
  const GrowableArray& header = Header(array);
  // With begin 0x1000, end 0x100C and 4-byte elements this is 12 / 4 = 3; without storage both
  // ends are 0 and so is the count.
  return (header.end - header.begin) / element_size;
}

uint32_t GrowableArrayAt(uint32_t array, uint32_t element_size, int32_t index) {
  uint32_t count = GrowableArrayCount(array, element_size);
  if (index < 0 || static_cast<uint32_t>(index) >= count) {
    vela::FatalError("growable array at 0x{:08X}: index {} outside its {} elements", array, index, count);
  }
  return Header(array).begin + static_cast<uint32_t>(index) * element_size;
}

void ReserveGrowableArray(uint32_t array, uint32_t element_size, uint32_t count) {
  GrowableArray& header = Header(array);
  uint32_t capacity = (header.capacity - header.begin) / element_size;
  if (count <= capacity) return;
  if (uint64_t{count} * element_size > 0xFFFFFFFFu) {
    vela::FatalError("growable array: {} elements of {} bytes do not fit the guest address space", count,
                     element_size);
  }
  // Grows to exactly `count`, not by half, so a caller that knows its final size pays for one
  // move.
  Reallocate(header, GrowableArrayCount(array, element_size), count, element_size, core::OperatorNew);
}

uint32_t AppendGrowableArray(uint32_t array, uint32_t element_size) {
  return AppendElement(array, element_size, core::OperatorNew);
}

uint32_t TryAppendGrowableArray(uint32_t array, uint32_t element_size) {
  return AppendElement(array, element_size, core::OperatorNewOrZero);
}

void FreeGrowableArrayStorage(uint32_t array) {
  GrowableArray& header = Header(array);
  if (header.begin != 0u) core::OperatorDelete(header.begin);
  header.begin = 0;
  header.end = 0;
  header.capacity = 0;
}

}  // namespace korvend::data
