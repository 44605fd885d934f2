#pragma once
// The statistics record that every heap class fills on request. The two
// classes share the layout but not all fields: each writes only the ones it
// can answer, and the others keep whatever they held.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

struct HeapStats {
  be_u32 name;                   // address of the heap's name
  be_u32 usable_size;            // descriptor heap only
  be_u32 used_blocks;            // the inline heap counts its two sentinels too
  be_u32 used_bytes;             // descriptor heap only
  be_u32 peak_used_bytes;        // descriptor heap only
  be_u32 largest_free_block;
  be_u32 heap_size;
  be_u32 free_blocks;            // inline heap only
  uint8_t pad_32[16];
  be_u32 descriptor_free_bytes;  // descriptor heap only
  uint8_t pad_52[4];
  be_u32 inline_free_bytes;      // inline heap only
  uint8_t pad_60[4];
};
KORVEND_RECORD_SIZE(HeapStats, 64);
KORVEND_FIELD_AT(HeapStats, name, 0);
KORVEND_FIELD_AT(HeapStats, usable_size, 4);
KORVEND_FIELD_AT(HeapStats, used_blocks, 8);
KORVEND_FIELD_AT(HeapStats, used_bytes, 12);
KORVEND_FIELD_AT(HeapStats, peak_used_bytes, 16);
KORVEND_FIELD_AT(HeapStats, largest_free_block, 20);
KORVEND_FIELD_AT(HeapStats, heap_size, 24);
KORVEND_FIELD_AT(HeapStats, free_blocks, 28);
KORVEND_FIELD_AT(HeapStats, descriptor_free_bytes, 48);
KORVEND_FIELD_AT(HeapStats, inline_free_bytes, 56);

}  // namespace korvend::core
