/*
 * Turns a bank description into one byte image by building five column tables and storing each as
 * a cell of a sixth, the directory. A table function makes its columns from one vector of rows, so
 * the columns stay the same length as the row count it states. Integers, texts and byte blocks
 * become table values, and WriteColumnTable does the encoding. Nesting goes deepest for curves:
 * point tables sit in curve set tables, which sit in the object table. Columns carry empty names
 * here, so their position identifies them and the order of the pushes is part of the format.
 */
#include "tools/sound_bank_writer.h"

#include "tools/column_table_writer.h"
#include "tools/curve_set_writer.h"

#include <functional>

namespace korvend::tools {
namespace {

using Bytes = std::vector<uint8_t>;

// Type codes for a column's cells. The code has to agree with the values pushed under it: integers
// for the first four, text for kText, byte blocks for kData.
constexpr uint8_t kU8 = 0;
constexpr uint8_t kU16 = 2;
constexpr uint8_t kS16 = 3;
constexpr uint8_t kU32 = 4;
constexpr uint8_t kText = 10;
constexpr uint8_t kData = 11;

// The template columns' storage types, as the engine's template reader
// takes them (columns 8, 15, 18 and 79 are never read: bytes).
uint8_t TemplateColumnType(uint32_t c) {
  // The sets tested here don't overlap, so the order of the tests is free. A column in none of
  // them, such as 1, 19 or 84, falls through to a byte.
  if (c == 0 || c == 3 || c == 4 || c == 20 || c == 21 || c == 30 || (c >= 39 && c <= 47)) return kText;
  if (c == 5 || c == 6 || (c >= 52 && c <= 57)) return kS16;
  if (c == 7) return kU32;
  if ((c >= 9 && c <= 14) || c == 16 || c == 17 || (c >= 22 && c <= 29) || (c >= 31 && c <= 38) || c == 50 ||
      (c >= 58 && c <= 73) || (c >= 75 && c <= 78) || (c >= 80 && c <= 83)) {
    return kU16;
  }
  return kU8;
}

// The column's value for one template; unnamed settings take the neutral
// values: unity for the second pair of level arrays, the trailer's 100, 0, 1.
TableValue TemplateValue(const SoundTemplateSpec& t, uint32_t c) {
  // Settings with a column of their own are answered here; the ranges below handle arrays, and
  // what is left gets a default suited to its type.
  switch (c) {
    case 0: return TableText(t.name);
    case 1: return TableInteger(t.kind);
    case 2: return TableInteger(t.child_mode);
    // An empty body or variable list is written as no text, not as a text of length zero.
    case 3: return t.body.empty() ? TableNoText() : TableText(t.body);
    case 4: return t.variables.empty() ? TableNoText() : TableText(t.variables);
    // The cast keeps the 16-bit pattern of a negative setting: -1 goes in as 65535, which fits the
    // two-byte signed column. Without it the sign would extend into a wider integer.
    case 5: return TableInteger(static_cast<uint16_t>(t.value_a));
    case 6: return TableInteger(static_cast<uint16_t>(t.value_b));
    case 19: return TableInteger(2);
    case 84: return TableInteger(100);
    case 86: return TableInteger(1);
    default: break;
  }
  // Array columns subtract the first column of their range to get the index: column 13 reads
  // envelope_ms[4], the last element. The bounds must match the array sizes in SoundTemplateSpec,
  // or the read leaves the array.
  if (c >= 9 && c <= 13) return TableInteger(t.envelope_ms[c - 9]);
  if (c == 14) return TableInteger(t.sustain);
  if (c == 16 || c == 17) return TableInteger(t.band_hz[c - 16]);
  if (c >= 22 && c <= 29) return TableInteger(t.outputs[c - 22]);
  if (c >= 31 && c <= 38) return TableInteger(t.sends[c - 31]);
  if (c >= 58 && c <= 73) return TableInteger(kUnityLevel);
  // A text column still unanswered, such as 20 or 39, needs a no-text value, so this test has to
  // come before the integer zero that serves the remaining columns.
  if (TemplateColumnType(c) == kText) return TableNoText();
  return TableInteger(0);
}

// Builds a column by calling value once per row, in row order. Callers spell out Row, as in
// Column<R>, because a lambda can't be used to deduce the std::function parameter.
template <typename Row>
TableColumn Column(uint8_t type, const std::vector<Row>& rows, const std::function<TableValue(const Row&)>& value) {
  TableColumn column{type, "", true, std::nullopt, {}};
  for (const Row& row : rows) column.rows.push_back(value(row));
  return column;
}

TableValue TextOrNone(const std::string& text) { return text.empty() ? TableNoText() : TableText(text); }

// A definition refers to its template by name, and the text is copied as given, so the caller has
// to keep it equal to a name in the template list.
Bytes DefinitionTable(const std::vector<SoundDefinitionSpec>& rows) {
  ColumnTableSpec spec{"definitions", static_cast<uint32_t>(rows.size()), {}};
  using R = SoundDefinitionSpec;
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TableText(r.name); }));
  spec.columns.push_back(Column<R>(kU32, rows, [](const R& r) { return TableInteger(r.alt_key); }));
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TableText(r.template_name); }));
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TextOrNone(r.extra_text); }));
  spec.columns.push_back(Column<R>(kU8, rows, [](const R& r) { return TableInteger(r.flags); }));
  return WriteColumnTable(spec);
}

Bytes TemplateTable(const std::vector<SoundTemplateSpec>& rows) {
  ColumnTableSpec spec{"templates", static_cast<uint32_t>(rows.size()), {}};
  // The loop index is both the column's position and the key to its type and value, so changing a
  // column means keeping TemplateColumnType and TemplateValue in step.
  for (uint32_t c = 0; c < kTemplateColumnCount; ++c) {
    TableColumn column{TemplateColumnType(c), "", true, std::nullopt, {}};
    for (const SoundTemplateSpec& row : rows) column.rows.push_back(TemplateValue(row, c));
    spec.columns.push_back(std::move(column));
  }
  return WriteColumnTable(spec);
}

// Rate, length, channels and coding kind are copied from the spec and not derived from the sample
// data; the caller must make them agree with it.
Bytes WaveTable(const std::vector<SoundWaveSpec>& rows) {
  ColumnTableSpec spec{"waves", static_cast<uint32_t>(rows.size()), {}};
  using R = SoundWaveSpec;
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TableText(r.name); }));
  spec.columns.push_back(Column<R>(kData, rows, [](const R& r) { return TableData(r.data); }));
  spec.columns.push_back(Column<R>(kU8, rows, [](const R& r) { return TableInteger(r.coding_kind); }));
  spec.columns.push_back(Column<R>(kU8, rows, [](const R& r) { return TableInteger(r.channels); }));
  spec.columns.push_back(Column<R>(kU8, rows, [](const R& r) { return TableInteger(r.by_id); }));
  spec.columns.push_back(Column<R>(kU32, rows, [](const R& r) { return TableInteger(r.rate); }));
  spec.columns.push_back(Column<R>(kU32, rows, [](const R& r) { return TableInteger(r.length); }));
  return WriteColumnTable(spec);
}

Bytes IdTable(const std::vector<SoundIdSpec>& rows) {
  ColumnTableSpec spec{"ids", static_cast<uint32_t>(rows.size()), {}};
  using R = SoundIdSpec;
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TableText(r.name); }));
  spec.columns.push_back(Column<R>(kU32, rows, [](const R& r) { return TableInteger(r.value); }));
  return WriteColumnTable(spec);
}

// Serializes the curves' points first, since a curve's row holds its point table as finished
// bytes. A set without curves gives a table with no rows.
Bytes CurveTable(const SoundCurveSetSpec& set) {
  std::vector<CurveRow> rows;
  for (const SoundCurveSpec& c : set.curves) {
    rows.push_back({c.id, c.x_full, c.x_zero, c.y_full, c.y_zero, WriteCurvePointTable(c.points)});
  }
  return WriteCurveSetTable(rows);
}

// Object rows: the variable, the object's name, kind 0, the curve table and
// the level byte.
Bytes ObjectTable(const std::vector<SoundCurveSetSpec>& rows) {
  ColumnTableSpec spec{"objects", static_cast<uint32_t>(rows.size()), {}};
  using R = SoundCurveSetSpec;
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TableText(r.variable); }));
  spec.columns.push_back(Column<R>(kText, rows, [](const R& r) { return TableText(r.name); }));
  spec.columns.push_back(Column<R>(kU8, rows, [](const R&) { return TableInteger(0); }));
  // The curve table is built per object while its column is filled, and lands in the row as a byte
  // block.
  spec.columns.push_back(Column<R>(kData, rows, [](const R& r) { return TableData(CurveTable(r)); }));
  spec.columns.push_back(Column<R>(kU8, rows, [](const R& r) { return TableInteger(r.level); }));
  return WriteColumnTable(spec);
}

}  // namespace

// Builds the five nested images before the directory, whose cells contain them whole. Array order
// is directory row order, and an empty list in the spec still gets its row, with a table of zero
// rows.
std::vector<uint8_t> WriteSoundBank(const SoundBankSpec& spec) {
  const std::pair<const char*, Bytes> tables[] = {
      {"definitions", DefinitionTable(spec.definitions)},
      {"templates", TemplateTable(spec.templates)},
      {"waves", WaveTable(spec.waves)},
      {"ids", IdTable(spec.ids)},
      {"objects", ObjectTable(spec.curve_sets)},
  };
  ColumnTableSpec directory{"directory", 0, {}};
  TableColumn names{kText, "", true, std::nullopt, {}};
  TableColumn bytes{kU8, "", true, std::nullopt, {}};
  TableColumn images{kData, "", true, std::nullopt, {}};
  for (const auto& [name, image] : tables) {
    names.rows.push_back(TableText(name));
    bytes.rows.push_back(TableInteger(0));
    images.rows.push_back(TableData(image));
    // Counted alongside the three pushes, so the row count matches the columns' lengths: 5 after
    // the loop.
    ++directory.row_count;
  }
  directory.columns = {std::move(names), std::move(bytes), std::move(images)};
  return WriteColumnTable(directory);
}

}  // namespace korvend::tools
