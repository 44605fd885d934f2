/*
 * Turns one row of a column table into a filled TemplateRecord. LoadTableRowByKey finds the row
 * index by name and passes it to ReadTemplateRow, which checks it against the row count, reads the
 * columns common to both layouts and then picks one of two branches by the table's column count.
 * Both branches write the same fields, one mostly from columns and the other mostly from defaults,
 * so a reused record keeps no stale value there. Row carries the table and row index through the
 * readers.
 */
#include "soundengine/sounds/template_rows.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

// Written to the record in both layouts; no column supplies them.
constexpr uint8_t kFixedByte = 2;
constexpr uint32_t kFixedWord = 5;
constexpr uint8_t kBasicByteCol19 = 2;
constexpr uint8_t kDefaultTrailer[3] = {100, 0, 1};

// Integers become floats exactly through double, then single precision;
// the scale is applied only afterwards, in single precision.
float Exact(uint32_t value) { return static_cast<float>(static_cast<double>(value)); }
float ExactSigned(int32_t value) { return static_cast<float>(static_cast<double>(value)); }

struct Row {
  uint32_t table;
  uint32_t row;

  uint32_t Text(uint32_t column) const { return GetColumnString(table, row, column); }
  uint8_t Byte(uint32_t column) const { return GetColumnByte(table, row, column); }
  float U16(uint32_t column) const { return Exact(GetColumnU16(table, row, column)); }
  // The cast takes the cell's 16 bits as two's complement: 0xFFFF becomes -1.0, where U16 would
  // give 65535.0.
  float S16(uint32_t column) const {
    return ExactSigned(static_cast<int16_t>(GetColumnU16Second(table, row, column)));
  }
  float U32(uint32_t column) const { return Exact(GetColumnU32(table, row, column)); }
  void U16Array(uint32_t first, float scale, be_f32 (&out)[8]) const {
    for (uint32_t i = 0; i < 8; ++i) out[i] = U16(first + i) * scale;
  }
};

// Columns 16, 17 and 19 are left out because the two layouts treat them differently. Of the
// columns read here, 5, 14 and the two arrays are scaled; the other numbers stay raw.
void ReadCommonColumns(const Row& r, TemplateRecord& t) {
  const float column_scale = *kColumnScale;
  const float array_scale = *kArrayScale;
  t.name = r.Text(0);
  t.kind = r.Byte(1);
  t.child_mode = r.Byte(2);
  t.body_text = r.Text(3);
  t.variables_text = r.Text(4);
  t.value_col5 = r.S16(5) * column_scale;
  t.value_col6 = r.S16(6);
  t.value_col7 = r.U32(7);
  for (uint32_t i = 0; i < 5; ++i) t.values_col9[i] = r.U16(9 + i);
  t.value_col14 = r.U16(14) * column_scale;
  t.text_col20 = r.Text(20);
  t.text_col21 = r.Text(21);
  r.U16Array(22, array_scale, t.array_col22);
  t.text_col30 = r.Text(30);
  r.U16Array(31, array_scale, t.array_col31);
  for (uint32_t i = 0; i < 8; ++i) t.texts_col39[i] = r.Text(39 + i);
  t.text_col47 = r.Text(47);
  t.byte_col48 = r.Byte(48);
  t.byte_col49 = r.Byte(49);
  t.value_col50 = r.U16(50);
  t.byte_col51 = GetColumnByteSecond(r.table, r.row, 51);
  t.reserved_word = 0u;
}

// Stores two pairs: the log position of a and that of b, both followed by the same constant.
void SetRange(TemplateRecord& t, float a, float b) {
  const float on = *kFloatDefaultB;
  t.range[0] = MapToLogPosition(a);
  t.range[1] = on;
  t.range[2] = MapToLogPosition(b);
  t.range[3] = on;
}

// Columns 16 and 17 scaled; both at the unset value take the range from
// columns 80 to 83 instead.
void ReadExtendedRange(const Row& r, TemplateRecord& t) {
  const float column_scale = *kColumnScale;
  const float unset = *kFloatDefaultA;
  const float a = r.U16(16) * column_scale;
  const float b = r.U16(17) * column_scale;
  if (a == unset && b == unset) {
    // These four cells are stored scaled but without MapToLogPosition. If just one of columns 16
    // and 17 is unset, this branch is skipped and both are mapped.
    for (uint32_t i = 0; i < 4; ++i) t.range[i] = r.U16(80 + i) * column_scale;
    return;
  }
  SetRange(t, a, b);
}

// Columns 16 and 17 unscaled; equal columns give the open range.
void ReadBasicRange(const Row& r, TemplateRecord& t) {
  const float a = r.U16(16);
  const float b = r.U16(17);
  // The cells are compared before mapping, so 500 and 500 give the open range just as 0 and 0 do.
  if (a == b) {
    const float on = *kFloatDefaultB;
    t.range[0] = *kFloatDefaultA;
    t.range[1] = on;
    t.range[2] = on;
    t.range[3] = on;
    return;
  }
  SetRange(t, a, b);
}

void SetFixedFields(TemplateRecord& t) {
  t.fixed_byte = kFixedByte;
  t.fixed_word = kFixedWord;
  t.range_defaults[0] = *kFloatDefaultA;
  t.range_defaults[1] = *kFloatDefaultB;
}

void ReadExtendedColumns(const Row& r, TemplateRecord& t) {
  const float column_scale = *kColumnScale;
  r.U16Array(58, *kArrayScale, t.array_col58);
  r.U16Array(66, *kArrayScale, t.array_col66);
  t.byte_col74 = r.Byte(74);
  t.envelope[0] = r.U16(75) * column_scale;
  t.envelope[1] = r.U16(76) * column_scale;
  // No column feeds these two places; column 77 continues at index 4.
  t.envelope[2] = *kFloatDefaultA;
  t.envelope[3] = *kFloatDefaultB;
  t.envelope[4] = r.U16(77) * column_scale;
  t.envelope[5] = r.U16(78) * column_scale;
  SetFixedFields(t);
  ReadExtendedRange(r, t);
  t.byte_col19 = r.Byte(19);
  for (uint32_t i = 0; i < 6; ++i) {
    const float value = r.S16(52 + i);
    // Column 54 (i = 2) stays a plain number while its five neighbours are scaled.
    t.values_col52[i] = 52 + i == 54 ? value : value * column_scale;
  }
}

void FillBasicDefaults(const Row& r, TemplateRecord& t) {
  const float unset = *kFloatDefaultA;
  std::fill(std::begin(t.array_col58), std::end(t.array_col58), be_f32{1.0f});
  std::fill(std::begin(t.array_col66), std::end(t.array_col66), be_f32{1.0f});
  t.byte_col74 = 0u;
  std::fill(std::begin(t.envelope), std::end(t.envelope), be_f32{unset});
  SetFixedFields(t);
  ReadBasicRange(r, t);
  t.byte_col19 = kBasicByteCol19;
  std::fill(std::begin(t.values_col52), std::end(t.values_col52), be_f32{unset});
}

void ReadTrailer(const Row& r, uint32_t columns, TemplateRecord& t) {
  for (uint32_t i = 0; i < 3; ++i) {
    // A table of exactly 84 columns ends at column 83, so it still takes the defaults 100, 0 and
    // 1.
    t.trailer_bytes[i] = columns > kTemplateExtendedColumns ? r.Byte(84 + i) : kDefaultTrailer[i];
  }
}

}  // namespace

uint32_t ReadTemplateRow(uint32_t holder, uint32_t row, uint32_t record) {
  const TableHolder& h = *GuestRecord<TableHolder>(holder);
  if (row >= h.row_count) return 0;
  const Row r{h.table, row};
  TemplateRecord& t = *GuestRecord<TemplateRecord>(record);
  const uint32_t columns = GetColumnCount(h.table);
  ReadCommonColumns(r, t);
  // Exactly 52 columns is still the basic layout; with 53 the extended columns are read, and those
  // past the table's end come out as 0.
  if (columns > kTemplateBasicColumns) {
    ReadExtendedColumns(r, t);
  } else {
    FillBasicDefaults(r, t);
  }
  ReadTrailer(r, columns, t);
  return 1;
}

uint32_t LoadTableRowByKey(uint32_t set, uint32_t name, uint32_t record) {
  const uint32_t holder = GuestRecord<SoundTableSet>(set)->template_table;
  if (holder == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextNoTemplateTable.address(), name);
    return 0;
  }
  const uint32_t table = GuestRecord<TableHolder>(holder)->table;
  const int32_t row = FindColumnTableRow(table, 0, name);
  // A negative index turns into a huge unsigned one (-1 becomes 0xFFFFFFFF), so the row check in
  // ReadTemplateRow refuses it before the record is touched.
  return ReadTemplateRow(holder, static_cast<uint32_t>(row), record) != 0u ? 1u : 0u;
}

std::span<const GuestFunctionDef> TemplateRowGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(ReadTemplateRow), GUEST_FUNCTION(LoadTableRowByKey)};
  return functions;
}

}  // namespace korvend::soundengine
