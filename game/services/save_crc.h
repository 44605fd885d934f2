#pragma once
// The CRC-32 that seals the platform layer's framed data blocks: the
// standard reflected CRC-32 of zlib, gzip and PNG (polynomial 0xEDB88320,
// initial value and final complement 0xFFFFFFFF), over a table of its own
// that start-up fills once.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kSaveCrcPolynomial = 0xEDB88320;

struct SaveCrcTable {
  be_u32 entries[256];
  uint8_t ready;
  uint8_t pad_401[3];
};
KORVEND_RECORD_SIZE(SaveCrcTable, 0x404);
KORVEND_FIELD_AT(SaveCrcTable, ready, 0x400);

extern GuestGlobal<SaveCrcTable> gSaveCrcTable;

// Fills the table and marks it ready.
void BuildSaveCrc32Table();
// The CRC of `length` bytes at the guest address `data`; 0 for a length of 0
// or less. Fills the table first when it is not ready.
uint32_t ComputeSaveCrc32(uint32_t data, int32_t length);

}  // namespace korvend::services
