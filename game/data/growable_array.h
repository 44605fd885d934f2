#pragma once
// The library's growable array as it lies in guest memory: a 4-byte owner
// record from OperatorNew that points back at the header (the library's
// checked iteration follows it), two words the array never touches (a
// container may keep its own there), and the {begin, end, capacity} triple
// over storage from OperatorNew. Elements are
// plain bytes of one fixed size; an array of objects with their own storage
// (strings) releases that storage itself before it clears or destroys.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

struct GrowableArray {
  be_u32 owner;
  uint8_t unused[8];
  be_u32 begin;
  be_u32 end;
  be_u32 capacity;
};
KORVEND_RECORD_SIZE(GrowableArray, 24);
KORVEND_FIELD_AT(GrowableArray, owner, 0);
KORVEND_FIELD_AT(GrowableArray, begin, 12);
KORVEND_FIELD_AT(GrowableArray, end, 16);
KORVEND_FIELD_AT(GrowableArray, capacity, 20);

// Gives the array at guest address `array` its owner record (0 when the
// allocation fails) and no storage.
void ConstructGrowableArray(uint32_t array);
// Frees the storage and the owner record; the array is empty afterwards.
void DestroyGrowableArray(uint32_t array);
// Drops every element; the storage stays.
void ClearGrowableArray(uint32_t array);

uint32_t GrowableArrayCount(uint32_t array, uint32_t element_size);
// The guest address of element `index`. An index outside the array is a
// programming error: it ends the process, naming the index and the count.
uint32_t GrowableArrayAt(uint32_t array, uint32_t element_size, int32_t index);
// Storage for at least `count` elements, the elements moved byte for byte;
// nothing changes when there is room already.
void ReserveGrowableArray(uint32_t array, uint32_t element_size, uint32_t count);
// Adds one zero-filled element at the end, growing the storage by half when
// full, and returns its guest address.
uint32_t AppendGrowableArray(uint32_t array, uint32_t element_size);
// The same, but 0 (and the array unchanged) when the grown storage cannot be
// had, where AppendGrowableArray raises the out-of-memory exception.
uint32_t TryAppendGrowableArray(uint32_t array, uint32_t element_size);
// Frees the storage; the array is empty and keeps its owner record.
void FreeGrowableArrayStorage(uint32_t array);

}  // namespace korvend::data
