#pragma once
// The id table that the platform's user queries embed and fill: a header and
// 100 keyed entries, then a spare record and an end record.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kIdTableEntryCount = 100;

struct IdTableEntry {
  be_u32 key;  // -1: unused
  uint8_t pad_04[4];
  be_u64 id;
  uint8_t data[56];
};
KORVEND_RECORD_SIZE(IdTableEntry, 72);
KORVEND_FIELD_AT(IdTableEntry, id, 8);

struct IdTable {
  be_u32 key;
  be_u16 half_4;
  be_u16 half_6;
  IdTableEntry entries[kIdTableEntryCount];
  uint8_t spare_record[72];
  be_u32 end_key;
  uint8_t end_record[68];
};
KORVEND_RECORD_SIZE(IdTable, 7352);
KORVEND_FIELD_AT(IdTable, half_6, 6);
KORVEND_FIELD_AT(IdTable, entries, 8);
KORVEND_FIELD_AT(IdTable, spare_record, 7208);
KORVEND_FIELD_AT(IdTable, end_key, 7280);

// Clears the whole record, then writes the header {-1, 0, -1}, key -1 and id
// 0 into every entry and key -1 into the end record.
void ConstructIdTable(uint32_t table);

}  // namespace korvend::core
