/*
 * Turns rows of column tables into fixed guest records and answers a table set's lookups with
 * them. A lookup takes the table's holder from the set through TableOrReport, turns its key into a
 * row number and hands that to a row reader, which answers 0 when it has no such row.
 * FindObjectByName and GetTextLine stand apart: one walks the set's object array, the other a
 * plain text. Records, names and texts are passed as guest addresses.
 */
#include "soundengine/sounds/table_rows.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/core/object_words.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"

#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kWaveColumnsWithLength = 6;
constexpr uint32_t kObjectColumnsWithLevel = 4;
constexpr uint8_t kLineFeed = 10;

const TableHolder& HolderAt(uint32_t holder) { return *GuestRecord<TableHolder>(holder); }
const SoundTableSet& SetAt(uint32_t set) { return *GuestRecord<SoundTableSet>(set); }

// The 8-byte value of the column's decoded value.
void CopyDecodedValue(uint32_t table, uint32_t row, uint32_t column, be_u32 (&out)[2]) {
  // The decoder writes to a guest address, so the value lands in guest stack scratch before its 8
  // bytes are copied to out.
  GuestStackScratch wide(sizeof(DecodedColumnValue));
  GetColumnWide(table, row, column, wide.address());
  std::memcpy(out, wide.as<DecodedColumnValue>()->value, sizeof(out));
}

// The set's holder, or 0 after a report naming the missing table with the
// key as value.
uint32_t TableOrReport(uint32_t holder, const GuestGlobalBase& missing, uint32_t key) {
  // Only reports; the caller still has to test the answer for 0 before using it as a holder.
  if (holder == 0u) ReportEngineErrorWithValue(kReportError, missing.address(), key);
  return holder;
}

// Searches key column 0. A negative result becomes a huge unsigned row, -1 for instance
// 0xFFFFFFFF, which the readers' row count test turns away.
uint32_t RowOf(uint32_t holder, uint32_t name) {
  return static_cast<uint32_t>(FindColumnTableRow(HolderAt(holder).table, 0, name));
}

// True when the row's data block lies inside the set's image; a row without
// a block has nothing to check.
bool WaveDataInside(const SoundTableSet& s, const WaveRow& w) {
  const uint32_t address = w.location[0];
  const uint32_t length = w.location[1];
  if (length == 0u) return true;
  const uint32_t image = s.image;
  const uint32_t image_length = s.image_length;
  // Subtracts instead of adding the length to the address, so nothing wraps: with an image at
  // 0x1000 of 0x100 bytes, a block at 0x10F0 of 0x20 bytes compares 0xF0 with 0xE0 and is outside.
  // The first two tests keep both differences from going below zero.
  return address >= image && length <= image_length && address - image <= image_length - length;
}

bool TextsEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

uint32_t ReadWaveRow(uint32_t holder, uint32_t row, uint32_t record) {
  const TableHolder& h = HolderAt(holder);
  if (row >= h.row_count) return 0;
  WaveRow& w = *GuestRecord<WaveRow>(record);
  const uint32_t table = h.table;
  w.name = GetColumnString(table, row, 0);
  CopyDecodedValue(table, row, 1, w.location);
  w.wave_kind = GetColumnByte(table, row, 2);
  w.value_col5 = GetColumnU32(table, row, 5);
  w.byte_col3 = GetColumnByte(table, row, 3);
  w.byte_col4 = GetColumnByte(table, row, 4);
  // Columns count from 0, so column 6 exists from seven columns on; a table of six gets 0.
  w.value_col6 = GetColumnCount(table) > kWaveColumnsWithLength ? GetColumnU32(table, row, 6) : 0u;
  return 1;
}

uint32_t ReadObjectRow(uint32_t holder, uint32_t row, uint32_t record) {
  const TableHolder& h = HolderAt(holder);
  if (row >= h.row_count) return 0;
  CurveSetDescriptor& o = *GuestRecord<CurveSetDescriptor>(record);
  const uint32_t table = h.table;
  o.name = GetColumnString(table, row, 0);
  o.secondName = GetColumnString(table, row, 1);
  o.kind = GetColumnByte(table, row, 2);
  be_u32 value[2];
  CopyDecodedValue(table, row, 3, value);
  o.tableData = value[0];
  o.tableSize = value[1];
  // The level is a byte times kArrayScale; a table of four columns or fewer gets the default,
  // unscaled.
  o.level = GetColumnCount(table) > kObjectColumnsWithLevel
                ? static_cast<float>(static_cast<double>(GetColumnByte(table, row, 4))) * float{*kArrayScale}
                : float{*kFloatDefaultA};
  return 1;
}

// Does not test the holder, so the caller must have ruled out 0, as GetIdValue does.
uint32_t FindIdRow(uint32_t holder, uint32_t name, uint32_t record) {
  const TableHolder& h = HolderAt(holder);
  const uint32_t row = RowOf(holder, name);
  if (row >= h.row_count) return 0;
  IdRow& r = *GuestRecord<IdRow>(record);
  r.name = GetColumnString(h.table, row, 0);
  r.id_value = GetColumnU32(h.table, row, 1);
  return 1;
}

uint32_t FindRowRecordByName(uint32_t set, uint32_t name, uint32_t record) {
  const uint32_t holder = TableOrReport(SetAt(set).definition_table, kTextNoDefinitionTable, name);
  if (holder == 0u) return 0;
  return ReadRowRecord(holder, RowOf(holder, name), record);
}

uint32_t FindRowRecordByAltKey(uint32_t set, uint32_t alt_key, uint32_t record) {
  const uint32_t holder = TableOrReport(SetAt(set).definition_table, kTextNoDefinitionTable, alt_key);
  if (holder == 0u) return 0;
  // The alternate key is searched in column 1. The row goes on untested, which leaves a failed
  // search to ReadRowRecord.
  const int32_t row = FindRowByU32(HolderAt(holder).table, 1, alt_key);
  return ReadRowRecord(holder, static_cast<uint32_t>(row), record);
}

uint32_t GetRowRecordByIndex(uint32_t set, uint32_t row, uint32_t record) {
  const uint32_t holder = TableOrReport(SetAt(set).definition_table, kTextNoDefinitionTable, row);
  if (holder == 0u) return 0;
  if (ReadRowRecord(holder, row, record) != 0u) return 1;
  ReportEngineErrorWithValue(kReportError, kTextDefinitionRowOutside.address(), row);
  return 0;
}

uint32_t FindWaveRow(uint32_t set, uint32_t name, uint32_t record) {
  const SoundTableSet& s = SetAt(set);
  const uint32_t holder = TableOrReport(s.wave_table, kTextNoWaveTable, name);
  if (holder == 0u) return 0;
  // Read into scratch first, so the caller's record stays untouched when the data block turns out
  // to lie outside the image.
  GuestStackScratch row(sizeof(WaveRow));
  if (ReadWaveRow(holder, RowOf(holder, name), row.address()) == 0u) return 0;
  const WaveRow& w = *row.as<WaveRow>();
  if (!WaveDataInside(s, w)) {
    ReportEngineErrorWithTwoValues(kReportError, kTextWaveDataOutside.address(), name, w.location[0]);
    return 0;
  }
  *GuestRecord<WaveRow>(record) = w;
  return 1;
}

uint32_t GetIdValue(uint32_t set, uint32_t name) {
  // Tested before the table, so a null name is answered without a report even when the set has no
  // id table.
  if (name == 0u) return kNoIdName;
  const uint32_t holder = TableOrReport(SetAt(set).id_table, kTextNoIdTable, name);
  if (holder == 0u) return 0;
  GuestStackScratch row(sizeof(IdRow));
  // A stored value of 0 and a name that is not found give the same answer.
  return FindIdRow(holder, name, row.address()) != 0u ? uint32_t{row.as<IdRow>()->id_value} : 0u;
}

uint32_t FindObjectByName(uint32_t set, uint32_t name) {
  const SoundTableSet& s = SetAt(set);
  if (name == 0u || s.objects == 0u) return 0;
  const be_u32* objects = GuestRecord<be_u32>(s.objects);
  const char* wanted = GuestRecord<const char>(name);
  // Goes in array order, so among equal second names the lowest index wins; empty slots and
  // objects without a second name are passed over.
  for (uint32_t i = 0; i < s.object_count; ++i) {
    const uint32_t object = objects[i];
    if (object == 0u) continue;
    const uint32_t second_name = GetWordAtTwelve(object);
    if (second_name != 0u && TextsEqual(GuestRecord<const char>(second_name), wanted)) return object;
  }
  return 0;
}

uint32_t GetTextLine(uint32_t text, uint32_t line, uint32_t out) {
  char* to = GuestRecord<char>(out);
  to[0] = '\0';
  if (text == 0u) return 0;
  const uint8_t* at = GuestRecord<const uint8_t>(text);
  for (uint32_t passed = 0; passed < line; ++at) {
    if (*at == 0u) return 0;
    if (*at == kLineFeed) ++passed;
  }
  // A text that ends right after a line feed has no further line there.
  if (*at == 0u) return 0;
  // The line's first character is copied as it is, a line feed too.
  uint32_t copied = 0;
  to[copied++] = static_cast<char>(*at++);
  while (copied < kTextLineCapacity && *at != 0u && *at != kLineFeed) to[copied++] = static_cast<char>(*at++);
  // For a line cut at the capacity this is index 128, the last of the buffer's 129 bytes.
  to[copied] = '\0';
  return 1;
}

std::span<const GuestFunctionDef> TableRowGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ReadWaveRow),        GUEST_FUNCTION(ReadObjectRow),         GUEST_FUNCTION(FindIdRow),
      GUEST_FUNCTION(FindRowRecordByName), GUEST_FUNCTION(FindRowRecordByAltKey), GUEST_FUNCTION(GetRowRecordByIndex),
      GUEST_FUNCTION(FindWaveRow),        GUEST_FUNCTION(GetIdValue),            GUEST_FUNCTION(FindObjectByName),
      GUEST_FUNCTION(GetTextLine),
  };
  return functions;
}

}  // namespace korvend::soundengine
