#pragma once
// Writes sound engine column tables: the 8-byte prelude {magic, table size},
// the 24-byte header, the column descriptors, the rows (per-row columns
// packed in column order), the string pool (offset 0 holds the empty text,
// texts are shared) and the data pool. Every field is big-endian. The
// damaged forms break one rule of the format each, for the reader's tests
// and the fuzzer's seeds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvend::tools {

// One value of a column: `bits` for the integer and float types (the low
// bytes of the type's width are stored), `text` for type 10 (none: offset
// 0), `data` for type 11 (a block of the data pool).
struct TableBlockReference {
  uint32_t offset;  // from the data pool's start
  uint32_t length;
};
struct TableValue {
  uint64_t bits = 0;
  std::optional<std::string> text;
  std::vector<uint8_t> data;
  // Type 11: a block the table does not hold (bytes that follow the table,
  // whose data pool is its end).
  std::optional<TableBlockReference> reference;
};

TableValue TableInteger(uint64_t bits);
TableValue TableFloat(float value);
TableValue TableDouble(double value);
TableValue TableText(std::string text);
TableValue TableNoText();
TableValue TableData(std::vector<uint8_t> data);
TableValue TableDataReference(uint32_t offset, uint32_t length);

struct TableColumn {
  uint8_t type = 0;        // storage type 0-15
  std::string name;        // empty: the column is unnamed
  bool per_row = true;
  std::optional<TableValue> constant;
  std::vector<TableValue> rows;  // per-row columns: one value a row
};

struct ColumnTableSpec {
  std::string name;
  uint32_t row_count = 0;
  std::vector<TableColumn> columns;
};

enum class ColumnTableDamage {
  kBadMagic,            // the first word is not the table mark
  kShortByOne,          // the image is one byte shorter than the table
  kShorterThanHeader,   // the image ends inside the header
  kSizeBelowHeader,     // the table size is below the header's 24 bytes
  kDescriptorsPast,     // the column count runs the descriptors past the table
  kRowsPast,            // the row count runs the rows past the table
  kStringPoolPast,      // the string pool starts past the table
  kDataPoolPast,        // the data pool starts past the table
  kTableNamePast,       // the table name lies outside the string pool
  kColumnNamePast,      // the first named column's name lies outside the pool
  kRowTooNarrow,        // the row size is below the per-row columns' widths
};
inline constexpr int kColumnTableDamageCount = 11;

// A column of one value for every row.
TableColumn TableConstant(uint8_t type, std::string name, TableValue value);
// The table of `spec` claiming `rows` rows in its header: rows of constant
// columns take no bytes, so the table is well formed for any count.
std::vector<uint8_t> WriteColumnTableClaimingRows(const ColumnTableSpec& spec, uint32_t rows);
// Bytes of one storage type's values.
uint32_t TableTypeWidth(uint8_t type);
std::vector<uint8_t> WriteColumnTable(const ColumnTableSpec& spec);
// The table of `spec` (which needs a named column for kColumnNamePast) with
// one rule broken.
std::vector<uint8_t> WriteDamagedColumnTable(const ColumnTableSpec& spec, ColumnTableDamage damage);
// A small table of every storage type, a constant column and a nested table
// in its data pool.
ColumnTableSpec SampleColumnTable();

}  // namespace korvend::tools
