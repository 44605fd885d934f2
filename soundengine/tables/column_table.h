#pragma once
// Column tables: the self-describing big-endian tables every sound data file
// is made of, read in place from an image in guest memory. The open builds a
// 96-byte header and the decoded column descriptors through the table's
// allocation callbacks; the readers answer typed values of a column in a row
// (falling back to the column's constant), search a text or 32-bit column and
// keep up to four sorted indexes of text columns.
//
// Image: prelude {magic, table size}, then at base = image + 8 the 24-byte
// header {2 unused bytes, row data offset u16, string pool offset, data pool
// offset, table name, column count u16, row size u16, row count} and the
// variable-length descriptors {flags (bits 0-3 type, 4 named, 5 constant,
// 6 per-row), name offset when named, constant when present}. Every field is
// big-endian and read byte by byte. The open refuses, with one report and
// nothing left allocated, any image whose header, descriptors, rows, pools or
// names lie outside the table; the readers treat a column past the count as
// absent and a text offset outside the string pool as no text.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kColumnTableMagic = 0x40555446;
inline constexpr uint32_t kColumnTablePrelude = 8;
inline constexpr uint32_t kColumnTableHeaderSize = 24;
inline constexpr uint32_t kColumnTableMinimumImage = kColumnTablePrelude + kColumnTableHeaderSize;
inline constexpr uint32_t kColumnIndexSlots = 4;
inline constexpr uint8_t kNoValueType = 255;

enum ColumnType : uint32_t {
  kColumnU8 = 0,
  kColumnS8 = 1,
  kColumnU16 = 2,
  kColumnS16 = 3,
  kColumnU32 = 4,
  kColumnS32 = 5,
  kColumnU64 = 6,
  kColumnS64 = 7,
  kColumnFloat = 8,
  kColumnDouble = 9,
  kColumnText = 10,
  kColumnData = 11,
};

inline constexpr uint8_t kColumnFlagTypeMask = 0x0F;
inline constexpr uint8_t kColumnFlagNamed = 0x10;
inline constexpr uint8_t kColumnFlagConstant = 0x20;
inline constexpr uint8_t kColumnFlagPerRow = 0x40;

// Bytes a value of the storage type takes in a row or a constant.
uint32_t ColumnTypeWidth(uint32_t type);

// A decoded value: the integer or float bits left-aligned and big-endian,
// the resolved text address for type 10 (0 for no text), the block address
// and then its length for type 11; type 255 with value 0 is no value.
struct DecodedColumnValue {
  uint8_t type;
  uint8_t pad[7];
  uint8_t value[8];
};
KORVEND_RECORD_SIZE(DecodedColumnValue, 16);

struct ColumnDescriptor {
  be_u32 storage_type;
  be_u32 name;  // resolved, 0 for none
  uint8_t has_constant;
  uint8_t per_row;
  be_u16 row_offset;  // sum of the widths of the earlier per-row columns
  uint8_t pad[4];
  DecodedColumnValue constant;
};
KORVEND_RECORD_SIZE(ColumnDescriptor, 32);

// {allocate (context, size, name, alignment, mode), free (context, block),
// context}.
struct TableCallbacks {
  be_u32 allocate;
  be_u32 free;
  be_u32 context;
};
KORVEND_RECORD_SIZE(TableCallbacks, 12);

struct ColumnIndexSlot {
  be_i32 column;  // -1 when free
  be_u32 rows;    // row numbers sorted by the column's value, 0 when free
};
KORVEND_RECORD_SIZE(ColumnIndexSlot, 8);

struct ColumnTable {
  be_u32 callbacks;  // points at callbacks_copy
  TableCallbacks callbacks_copy;
  be_u32 mode;
  be_u32 base;
  be_u32 table_size;
  be_u32 string_pool;
  be_u32 data_pool;
  be_u32 row_data;
  be_u32 table_name;
  be_u16 column_count;
  be_u16 row_size;
  be_u32 row_count;  // +48, read by GetRowCount
  be_u32 columns;
  ColumnIndexSlot index[kColumnIndexSlots];
  be_u32 header_block;
  be_u32 column_block;
};
KORVEND_RECORD_SIZE(ColumnTable, 96);
KORVEND_FIELD_AT(ColumnTable, row_count, 48);

extern GuestGlobal<be_u32> gColumnSortTable;
extern GuestGlobal<be_u32> gColumnSortColumn;

uint32_t OpenColumnTable(uint32_t allocator, uint32_t mode, uint32_t image, uint32_t length);
uint32_t OpenColumnTableKindOne(uint32_t allocator, uint32_t image, uint32_t length);
uint32_t ParseColumnTable(uint32_t callbacks, uint32_t mode, uint32_t image, uint32_t length);
uint32_t DestroyColumnTable(uint32_t table);
uint32_t DefaultTableAlloc(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, uint32_t mode);
uint32_t DefaultTableFree(uint32_t allocator, uint32_t block);

uint16_t GetColumnCount(uint32_t table);
uint32_t GetRowCount(uint32_t table);
// The rows a walk can tell apart: all of them when a column is stored per
// row (the open holds those rows inside the image, so the count is bounded
// by its real size), else at most one, since every row reads alike however
// many the table claims. A chain of links through the table that takes
// more steps than this has come round again.
uint32_t GetDistinctRowCount(uint32_t table);
uint32_t GetColumnTableImageSize(uint32_t table);
int32_t FindColumnByName(uint32_t table, uint32_t name);
// True when every row reads one value in the column: a constant, or nothing
// for a column the table lacks (negative or past its count). Constant
// columns take no row bytes, so such a table may claim any row count, and a
// walk over it needs its first row only.
bool ColumnReadsAlike(uint32_t table, int32_t column);

uint8_t GetColumnByte(uint32_t table, uint32_t row, uint32_t column);
uint8_t GetColumnByteSecond(uint32_t table, uint32_t row, uint32_t column);
uint16_t GetColumnU16(uint32_t table, uint32_t row, uint32_t column);
uint16_t GetColumnU16Second(uint32_t table, uint32_t row, uint32_t column);
uint32_t GetColumnU32(uint32_t table, uint32_t row, uint32_t column);
uint32_t GetColumnU32Second(uint32_t table, uint32_t row, uint32_t column);
uint64_t GetColumnU64(uint32_t table, uint32_t row, uint32_t column);
float GetColumnFloat(uint32_t table, uint32_t row, uint32_t column);
uint32_t GetColumnString(uint32_t table, uint32_t row, uint32_t column);
uint32_t GetColumnWide(uint32_t table, uint32_t row, uint32_t column, uint32_t out);

// The row whose text equals key: through an index covering the column (-1
// on a miss) or by a linear scan (the row count on a miss); -1 for a column
// that is not a per-row text column.
int32_t FindColumnTableRow(uint32_t table, uint32_t column, uint32_t key);
int32_t FindRowByU32(uint32_t table, uint32_t column, uint32_t value);
uint32_t BuildColumnIndex(uint32_t table, uint32_t slot, uint32_t column);
void ReleaseColumnIndex(uint32_t table, uint32_t slot);
// The index order of two rows (addresses of their row numbers) of the column
// in the sort state: texts ascending, numbers from the largest down.
int32_t CompareIndexedRows(uint32_t first, uint32_t second);

std::span<const GuestFunctionDef> ColumnTableGuestFunctions();
std::span<GuestGlobalBase* const> ColumnTableGuestGlobals();

}  // namespace korvend::soundengine
