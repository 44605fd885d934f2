#pragma once
// The rows of a sound table set's wave, object and id tables, their readers,
// and the set's lookups by name, alternate key and row number; the search
// of the set's created objects by their second name and the copy of one
// line of a multi-line text.
//
// The object row is the curve sets' CurveSetDescriptor
// (soundengine/params/curve_sets.h). Every lookup on a set whose table is
// absent is reported with the key as value and answers 0; a key that is not
// found is not reported. A wave row whose data block does not lie inside the
// set's image counts as not found, with a report.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// GetTextLine's longest line; its buffer holds that many and a terminator.
inline constexpr uint32_t kTextLineCapacity = 128;
// GetIdValue's answer for a null name.
inline constexpr uint32_t kNoIdName = 0xFFFF;

// One row of the wave table (a stream entry to the sounds that play it).
struct WaveRow {
  be_u32 name;         // column 0, the key
  be_u32 location[2];  // column 1's decoded value: the data's address and length
  be_u32 wave_kind;    // column 2, byte: the coding kind
  be_u32 value_col5;   // column 5, 32 bits: the rate
  uint8_t byte_col3;   // column 3: the channel count
  uint8_t byte_col4;   // column 4: 1 when the name is a file of its own
  uint8_t pad[2];
  be_u32 value_col6;  // column 6, 32 bits (tables of more than 6 columns): the length
};
KORVEND_RECORD_SIZE(WaveRow, 28);
KORVEND_FIELD_AT(WaveRow, byte_col3, 20);
KORVEND_FIELD_AT(WaveRow, value_col6, 24);

// One row of the id table.
struct IdRow {
  be_u32 name;      // column 0, the key
  be_u32 id_value;  // column 1, 32 bits
};
KORVEND_RECORD_SIZE(IdRow, 8);

// Row readers: 1 when row is below the holder's row count and the record
// was filled, else 0 with the record untouched.
uint32_t ReadWaveRow(uint32_t holder, uint32_t row, uint32_t record);
uint32_t ReadObjectRow(uint32_t holder, uint32_t row, uint32_t record);
// The id row of that name: 1 with the record filled, else 0.
uint32_t FindIdRow(uint32_t holder, uint32_t name, uint32_t record);

// Lookups on a set: 1 with the record filled, else 0.
uint32_t FindRowRecordByName(uint32_t set, uint32_t name, uint32_t record);
uint32_t FindRowRecordByAltKey(uint32_t set, uint32_t alt_key, uint32_t record);
// A row out of range is reported with the row as value.
uint32_t GetRowRecordByIndex(uint32_t set, uint32_t row, uint32_t record);
uint32_t FindWaveRow(uint32_t set, uint32_t name, uint32_t record);
// The id row's value: kNoIdName for a null name, 0 when not found.
uint32_t GetIdValue(uint32_t set, uint32_t name);
// The first of the set's objects whose second name equals the text, or 0.
uint32_t FindObjectByName(uint32_t set, uint32_t name);
// Line `line` of the text, at most kTextLineCapacity characters, into out
// (kTextLineCapacity + 1 bytes): 1, or 0 with out empty when the text has
// no such line.
uint32_t GetTextLine(uint32_t text, uint32_t line, uint32_t out);

std::span<const GuestFunctionDef> TableRowGuestFunctions();

}  // namespace korvend::soundengine
