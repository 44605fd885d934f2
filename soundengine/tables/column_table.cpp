/*
 * Opens big-endian tables in place and answers typed reads, row searches and sorted indexes over
 * them. ParseColumnTable allocates a header and a descriptor array through the table's callbacks,
 * then ReadImage checks the image and decodes its descriptors. Readers find a descriptor through
 * ColumnAt and take either row bytes or the decoded constant. The image is not copied, so it must
 * stay readable and in place until DestroyColumnTable. Index builds share two global words under
 * one lock, and a set of table addresses limits read-time reports to one per table.
 */
#include "soundengine/tables/column_table.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/sort_functions.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/tables/table_constants.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace korvend::soundengine {

// Together with gColumnSortColumn this tells CompareIndexedRows what to compare, since a sort
// comparator receives only two element addresses. Both are written under gIndexBuildLock, which
// stays held until the sort has ended.
GuestGlobal<be_u32> gColumnSortTable{"gColumnSortTable"};
GuestGlobal<be_u32> gColumnSortColumn{"gColumnSortColumn"};

namespace {

constexpr uint32_t kHeaderAlignment = 16;
constexpr uint32_t kIndexAlignment = 4;
constexpr uint32_t kMaxMode = 3;
// Also the answer of FindColumnByName when no column matches.
constexpr int32_t kNoRow = -1;
// The largest count whose array of 4-byte row numbers has a size that fits 32 bits: 0x3FFFFFFF * 4
// = 0xFFFFFFFC, while one row more would wrap to 0.
constexpr uint32_t kMaxIndexRows = 0x3FFFFFFF;

// The sort state is two engine words: one index build at a time.
std::mutex gIndexBuildLock;
// Tables whose bad column or text has been reported already.
std::mutex gReportedTablesLock;
// Holds table addresses. DestroyColumnTable takes its table out again, so a later table at the
// same address gets its own report.
std::unordered_set<uint32_t> gReportedTables;

const uint8_t* Bytes(uint32_t address) { return GuestRecord<uint8_t>(address); }
ColumnTable& TableAt(uint32_t table) { return *GuestRecord<ColumnTable>(table); }

// Reads without a bounds check, so the caller must already know that the bytes lie inside the
// image. For example, bytes 12 34 with width 2 give 0x1234.
uint64_t ReadBig(uint32_t address, uint32_t width) {
  uint64_t value = 0;
  for (uint32_t i = 0; i < width; ++i) value = value << 8 | Bytes(address)[i];
  return value;
}

uint32_t TableEnd(const ColumnTable& t) { return t.base + t.table_size; }

// `width` bytes at address, each byte at or past the table's end read as 0.
uint64_t ReadInTable(const ColumnTable& t, uint32_t address, uint32_t width) {
  // Missing bytes keep their place in the result: a 4-byte read with only 12 34 left before the
  // end gives 0x12340000. The test at >= address catches an address that wraps past 32 bits.
  uint64_t value = 0;
  for (uint32_t i = 0; i < width; ++i) {
    const uint32_t at = address + i;
    value = value << 8 | (at >= address && at < TableEnd(t) ? Bytes(at)[0] : 0u);
  }
  return value;
}

// Bad columns and bad texts share the one report, so whichever comes first silences the other for
// this table.
void ReportTableOnce(uint32_t table, const GuestGlobalBase& text, uint32_t value) {
  {
    // The lock covers only the set and is released before the report is made.
    std::lock_guard lock(gReportedTablesLock);
    if (!gReportedTables.insert(table).second) return;
  }
  ReportEngineErrorWithTwoValues(kReportError, text.address(), table, value);
}

// True when a zero byte ends the text at `from` before `end`.
bool TerminatedBefore(uint32_t from, uint32_t end) {
  // The order test comes first because end - from would wrap to a huge length if from lay past
  // end.
  return from < end && std::memchr(Bytes(from), 0, end - from) != nullptr;
}

// The string pool text at offset, 0 for offset 0 and for a text that does
// not lie (terminated) inside the pool.
uint32_t ResolveText(uint32_t string_pool, uint32_t table_end, uint32_t offset, bool* bad) {
  // Offset 0 means no text and is not an error, so bad stays untouched. Otherwise, with the pool
  // at 0x1000 and the end at 0x1040, offset 0x3F is the last that can pass, and only if that byte
  // is zero.
  if (offset == 0u) return 0;
  if (string_pool > table_end || offset >= table_end - string_pool ||
      !TerminatedBefore(string_pool + offset, table_end)) {
    *bad = true;
    return 0;
  }
  return string_pool + offset;
}

uint32_t TableText(uint32_t table, uint32_t offset) {
  const ColumnTable& t = TableAt(table);
  bool bad = false;
  const uint32_t text = ResolveText(t.string_pool, TableEnd(t), offset, &bad);
  if (bad) ReportTableOnce(table, kTextTableTextOutside, offset);
  return text;
}

// Writes the highest byte first, so a value narrower than 8 bytes sits at the left of
// DecodedColumnValue::value, where Left expects it.
void PutBig(uint8_t* to, uint64_t value, uint32_t width) {
  for (uint32_t i = 0; i < width; ++i) to[i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

// Decodes a value of `type` from the bytes at `from` (reads bounded by the
// table); texts resolve through TableText when `table` is set.
DecodedColumnValue DecodeValue(const ColumnTable& t, uint32_t table, uint32_t type, uint32_t from) {
  // Starts zeroed, so unused value bytes are 0, and a type of width 0 decodes to its type number
  // with value 0.
  DecodedColumnValue v{};
  v.type = static_cast<uint8_t>(type);
  const uint32_t width = ColumnTypeWidth(type);
  if (type == kColumnText) {
    const uint32_t offset = static_cast<uint32_t>(ReadInTable(t, from, 4));
    bool bad = false;
    // The open passes table 0, in which case a text outside the pool becomes 0 without a report.
    // Reads of an open table go through TableText, which reports it.
    const uint32_t text = table != 0u ? TableText(table, offset) : ResolveText(t.string_pool, TableEnd(t), offset, &bad);
    PutBig(v.value, text, 4);
  } else if (type == kColumnData) {
    // The stored word is an offset into the data pool and becomes an address here; the second word
    // is the length and is kept as stored.
    PutBig(v.value, t.data_pool + static_cast<uint32_t>(ReadInTable(t, from, 4)), 4);
    PutBig(v.value + 4, ReadInTable(t, from + 4, 4), 4);
  } else if (width != 0u) {
    PutBig(v.value, ReadInTable(t, from, width), width);
  }
  return v;
}

DecodedColumnValue NoValue() {
  DecodedColumnValue v{};
  v.type = kNoValueType;
  return v;
}

// Looks up the descriptor for the readers. A column past the count is reported at most once per
// table and gives null, which each caller turns into its own empty answer.
const ColumnDescriptor* ColumnAt(uint32_t table, uint32_t column) {
  const ColumnTable& t = TableAt(table);
  if (column >= t.column_count) {
    ReportTableOnce(table, kTextTableNoColumn, column);
    return nullptr;
  }
  return GuestRecord<ColumnDescriptor>(t.columns) + column;
}

// Where the column's value of the row lies, or 0 when the column takes its
// constant there.
uint32_t RowValueAddress(const ColumnTable& t, const ColumnDescriptor& c, uint32_t row) {
  // A row past the count also gives 0, so reading it yields the column's constant instead of bytes
  // beyond the rows.
  if (c.per_row == 0u || row >= t.row_count) return 0;
  // With row_data 0x1000, row_size 12, row 3 and row_offset 4 this is 0x1000 + 36 + 4 = 0x1028.
  // The product cannot wrap, since ReadImage has checked that all rows fit in the table.
  return t.row_data + row * static_cast<uint32_t>(t.row_size) + c.row_offset;
}

// The first `width` bytes of a decoded value.
uint64_t Left(const DecodedColumnValue& v, uint32_t width) {
  uint64_t value = 0;
  for (uint32_t i = 0; i < width; ++i) value = value << 8 | v.value[i];
  return value;
}

// The column's value as `width` raw bytes from the row or the constant; 0
// with neither.
uint64_t RawValue(uint32_t table, uint32_t row, uint32_t column, uint32_t width) {
  // The width is the caller's and is not compared with the column's type. A row read wider than
  // the column takes in the bytes that follow it, and a constant is read from its left end.
  const ColumnDescriptor* c = ColumnAt(table, column);
  if (c == nullptr) return 0;
  const ColumnTable& t = TableAt(table);
  if (uint32_t at = RowValueAddress(t, *c, row)) return ReadInTable(t, at, width);
  return c->has_constant != 0u ? Left(c->constant, width) : 0u;
}

// An integer column read at its own width (0 for the other types).
uint32_t IntegerValue(uint32_t table, uint32_t row, uint32_t column) {
  const ColumnDescriptor* c = ColumnAt(table, column);
  if (c == nullptr) return 0;
  const uint32_t type = c->storage_type;
  // Relies on the enum order: types 0 to 5 are the integers of at most 32 bits. Narrow signed
  // values are not sign-extended, so an S8 of -1 comes back as 255.
  const uint32_t width = type <= kColumnS32 ? ColumnTypeWidth(type) : 0u;
  return width != 0u ? static_cast<uint32_t>(RawValue(table, row, column, width)) : 0u;
}

DecodedColumnValue WideValue(uint32_t table, uint32_t row, uint32_t column) {
  const ColumnDescriptor* c = ColumnAt(table, column);
  if (c == nullptr) return NoValue();
  const ColumnTable& t = TableAt(table);
  if (uint32_t at = RowValueAddress(t, *c, row)) return DecodeValue(t, table, c->storage_type, at);
  // Needs no test of has_constant, because ReadImage stores NoValue() here for a column without
  // one.
  return c->constant;
}

// Turns address 0 into an empty string so that strcmp can take it; a missing text therefore
// compares equal to an empty one.
const char* HostText(uint32_t text) { return text != 0u ? reinterpret_cast<const char*>(Bytes(text)) : ""; }

// Calls through callbacks_copy and passes the table's mode, so t needs only these two fields
// filled in. ParseColumnTable relies on that for its first allocation.
uint32_t Allocate(const ColumnTable& t, uint32_t size, uint32_t alignment, uint32_t name) {
  return CallGuest<uint32_t>(uint32_t{t.callbacks_copy.allocate}, uint32_t{t.callbacks_copy.context}, size, name,
                             alignment, uint32_t{t.mode});
}

uint32_t Free(const ColumnTable& t, uint32_t block) {
  return CallGuest<uint32_t>(uint32_t{t.callbacks_copy.free}, uint32_t{t.callbacks_copy.context}, block);
}

void ReportOpenFailure(const GuestGlobalBase& text, uint32_t value) {
  ReportEngineErrorWithValue(kReportError, text.address(), value);
}

// Bytes one descriptor takes in the image. Flags 0x34 (type 4, named, constant) give 1 + 4 + 4 =
// 9; flags 0x5A (type 10, named, per-row) give 1 + 4 = 5.
uint32_t DescriptorLength(uint8_t flags) {
  return 1u + ((flags & kColumnFlagNamed) != 0u ? 4u : 0u) +
         ((flags & kColumnFlagConstant) != 0u ? ColumnTypeWidth(flags & kColumnFlagTypeMask) : 0u);
}

// True when `count` descriptors from `at` end inside the table.
bool DescriptorsInside(uint32_t at, uint32_t end, uint32_t count) {
  // Tests the position before each flags byte is read, since the length of a descriptor is known
  // only from that byte. The last descriptor's end is checked after the loop.
  for (uint32_t i = 0; i < count; ++i) {
    if (at >= end) return false;
    at += DescriptorLength(Bytes(at)[0]);
  }
  return at <= end;
}

// Checks the image against its length and reads header and descriptors into
// the table; false after one report.
bool ReadImage(ColumnTable& t, uint32_t image, uint32_t length) {
  if (length < kColumnTableMinimumImage) return ReportOpenFailure(kTextTableImageShort, length), false;
  if (ReadBig(image, 4) != kColumnTableMagic) return ReportOpenFailure(kTextTableBadMagic, static_cast<uint32_t>(ReadBig(image, 4))), false;
  const uint32_t size = static_cast<uint32_t>(ReadBig(image + 4, 4));
  // Added in 64 bits: a size of 0xFFFFFFFC plus 8 would wrap to 4 in 32 bits and pass.
  if (uint64_t{size} + kColumnTablePrelude > length) return ReportOpenFailure(kTextTableTooLong, size), false;
  if (size < kColumnTableHeaderSize) return ReportOpenFailure(kTextTableSizeSmall, size), false;
  const uint32_t base = image + kColumnTablePrelude;
  const uint32_t row_data = static_cast<uint32_t>(ReadBig(base + 2, 2));
  const uint32_t string_pool = static_cast<uint32_t>(ReadBig(base + 4, 4));
  const uint32_t data_pool = static_cast<uint32_t>(ReadBig(base + 8, 4));
  const uint32_t name = static_cast<uint32_t>(ReadBig(base + 12, 4));
  const uint32_t row_size = static_cast<uint32_t>(ReadBig(base + 18, 2));
  const uint32_t row_count = static_cast<uint32_t>(ReadBig(base + 20, 4));
  const uint32_t end = base + size;
  // Must pass before the decoding loop below, which reads flags, names and constants without
  // testing its position again.
  if (!DescriptorsInside(base + kColumnTableHeaderSize, end, t.column_count)) {
    return ReportOpenFailure(kTextTableDescriptorsOutside, t.column_count), false;
  }
  // Also computed in 64 bits, since 0x10000000 rows of 16 bytes would wrap to 0. RowValueAddress
  // and FindRowByU32 depend on this bound.
  if (uint64_t{row_count} * row_size + row_data > size) return ReportOpenFailure(kTextTableRowsOutside, row_count), false;
  if (string_pool > size) return ReportOpenFailure(kTextTablePoolOutside, string_pool), false;
  if (data_pool > size) return ReportOpenFailure(kTextTablePoolOutside, data_pool), false;
  // Unlike a column name, the table name must be present: offset 0 here is the first text of the
  // pool, not the absence of one.
  if (string_pool == size || name >= size - string_pool || !TerminatedBefore(base + string_pool + name, end)) {
    return ReportOpenFailure(kTextTableNameOutside, name), false;
  }
  // These fields are set before the descriptors are decoded, because DecodeValue reads the table
  // end and both pools from t.
  t.base = base;
  t.table_size = size;
  t.row_data = base + row_data;
  t.string_pool = base + string_pool;
  t.data_pool = base + data_pool;
  t.table_name = t.string_pool + name;
  t.row_size = static_cast<uint16_t>(row_size);
  t.row_count = row_count;

  ColumnDescriptor* columns = GuestRecord<ColumnDescriptor>(t.columns);
  uint32_t at = base + kColumnTableHeaderSize;
  uint32_t row_offset = 0;
  for (uint32_t i = 0; i < t.column_count; ++i) {
    const uint8_t flags = Bytes(at)[0];
    const uint32_t type = flags & kColumnFlagTypeMask;
    const uint32_t named = (flags & kColumnFlagNamed) != 0u ? 4u : 0u;
    const uint32_t constant = DescriptorLength(flags) - 1u - named;
    ColumnDescriptor& c = columns[i];
    c.storage_type = type;
    c.has_constant = (flags & kColumnFlagConstant) != 0u;
    c.per_row = (flags & kColumnFlagPerRow) != 0u;
    // Per-row columns are packed without padding: U32, U8 and U16 columns get offsets 0, 4 and 5
    // and need a row of 7 bytes. A sum too large for 16 bits is cut here, but the test after the
    // loop uses the full sum and refuses it if there are rows.
    c.row_offset = static_cast<uint16_t>(row_offset);
    bool bad = false;
    if (named != 0u) {
      const uint32_t offset = static_cast<uint32_t>(ReadBig(at + 1, 4));
      c.name = ResolveText(t.string_pool, end, offset, &bad);
      if (bad) return ReportOpenFailure(kTextTableNameOutside, offset), false;
    }
    // A column may carry both flags; its constant then serves rows past the count.
    c.constant = c.has_constant != 0u ? DecodeValue(t, 0, type, at + 1 + named) : NoValue();
    if (c.per_row != 0u) row_offset += ColumnTypeWidth(type);
    at += 1 + named + constant;
  }
  // Keeps every per-row value inside its own row. A table without rows may declare any row size,
  // since nothing is read from it.
  if (row_count != 0u && row_offset > row_size) return ReportOpenFailure(kTextTableRowTooNarrow, row_offset), false;
  return true;
}

// Reversed on purpose of the index order: 3 against 7 gives 1, so 7 sorts first.
int32_t CompareNumbers(auto a, auto b) { return a < b ? 1 : (b < a ? -1 : 0); }

// Uses the type of a for both sides, so both values must come from the same column. Each value is
// read at its exact width before the cast, which is what restores the sign: the S8 byte FF becomes
// -1. Types without an order, such as data or no value, compare as equal.
int32_t CompareValues(const DecodedColumnValue& a, const DecodedColumnValue& b) {
  auto bits = [](const DecodedColumnValue& v, uint32_t width) { return Left(v, width); };
  switch (a.type) {
    case kColumnText: return std::strcmp(HostText(static_cast<uint32_t>(bits(a, 4))), HostText(static_cast<uint32_t>(bits(b, 4))));
    case kColumnU8: return CompareNumbers(bits(a, 1), bits(b, 1));
    case kColumnU16: return CompareNumbers(bits(a, 2), bits(b, 2));
    case kColumnU32: return CompareNumbers(bits(a, 4), bits(b, 4));
    case kColumnS8: return CompareNumbers(static_cast<int8_t>(bits(a, 1)), static_cast<int8_t>(bits(b, 1)));
    case kColumnS16: return CompareNumbers(static_cast<int16_t>(bits(a, 2)), static_cast<int16_t>(bits(b, 2)));
    case kColumnS32: return CompareNumbers(static_cast<int32_t>(bits(a, 4)), static_cast<int32_t>(bits(b, 4)));
    case kColumnU64:
    case kColumnS64: return CompareNumbers(static_cast<int64_t>(bits(a, 8)), static_cast<int64_t>(bits(b, 8)));
    case kColumnFloat: return CompareNumbers(std::bit_cast<float>(static_cast<uint32_t>(bits(a, 4))), std::bit_cast<float>(static_cast<uint32_t>(bits(b, 4))));
    case kColumnDouble: return CompareNumbers(std::bit_cast<double>(bits(a, 8)), std::bit_cast<double>(bits(b, 8)));
    default: return 0;
  }
}

// Needs rows sorted by ascending text, as BuildColumnIndex leaves them. Among rows with equal
// texts it returns the one the halving meets first, which need not be the lowest row number.
int32_t SearchIndex(uint32_t table, uint32_t column, uint32_t rows, uint32_t key) {
  const be_u32* sorted = GuestRecord<be_u32>(rows);
  uint32_t lo = 0;
  uint32_t hi = TableAt(table).row_count;
  while (lo < hi) {
    // Takes the lower middle: lo 0 and hi 4 give 1. The loop condition keeps hi at 1 or more, so
    // the subtraction cannot wrap, and the limit on indexed rows keeps the sum within 32 bits.
    const uint32_t mid = (lo + hi - 1) >> 1;
    const uint32_t row = sorted[mid];
    const int32_t order = std::strcmp(HostText(GetColumnString(table, row, column)), HostText(key));
    if (order == 0) return static_cast<int32_t>(row);
    if (order < 0) lo = mid + 1;
    else hi = mid;
  }
  return kNoRow;
}

bool IsPerRowOfType(uint32_t table, uint32_t column, uint32_t type) {
  const ColumnDescriptor* c = ColumnAt(table, column);
  return c != nullptr && c->per_row != 0u && c->storage_type == type;
}

}  // namespace

// Text takes 4 bytes for its pool offset and data takes 8 for offset and length. Types 12 to 15
// have width 0, and the mask keeps the lookup inside the array.
uint32_t ColumnTypeWidth(uint32_t type) {
  static constexpr uint8_t kWidths[16] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 4, 8, 0, 0, 0, 0};
  return kWidths[type & 15u];
}

// Checks the mode again because ParseColumnTable accepts any mode and passes it on to the
// callback. A mode above 3 is reported and replaced by 0, and the allocation still goes ahead.
uint32_t DefaultTableAlloc(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, uint32_t mode) {
  if (mode > kMaxMode) {
    ReportEngineErrorByCode(kReportError, kTextTableBadMode.address(), kEngineErrorMemory);
    mode = 0;
  }
  return AllocByAllocatorKind(allocator, size, name, alignment, static_cast<int32_t>(mode));
}

uint32_t DefaultTableFree(uint32_t allocator, uint32_t block) { return FreeThroughAllocator(allocator, block); }

uint32_t OpenColumnTable(uint32_t allocator, uint32_t mode, uint32_t image, uint32_t length) {
  if (mode > kMaxMode) {
    ReportEngineErrorByCode(kReportError, kTextTableBadMode.address(), kEngineErrorMemory);
    mode = 0;
  }
  // The callbacks need to exist only during the call, since ParseColumnTable copies them into the
  // table.
  GuestStackScratch scratch(sizeof(TableCallbacks));
  TableCallbacks& callbacks = *scratch.as<TableCallbacks>();
  callbacks.allocate = GuestAddressOf<&DefaultTableAlloc>();
  callbacks.free = GuestAddressOf<&DefaultTableFree>();
  callbacks.context = allocator;
  return ParseColumnTable(scratch.address(), mode, image, length);
}

uint32_t OpenColumnTableKindOne(uint32_t allocator, uint32_t image, uint32_t length) {
  return OpenColumnTable(allocator, 1, image, length);
}

// Answers the table's address, or 0 with everything it allocated given back.
uint32_t ParseColumnTable(uint32_t callbacks, uint32_t mode, uint32_t image, uint32_t length) {
  if (callbacks == 0u) {
    ReportEngineErrorByCode(kReportError, kTextTableNoCallbacks.address(), kEngineErrorArgument);
    return 0;
  }
  // Stands in for the table until its memory exists, so that Allocate has callbacks and a mode to
  // read. Its zeroed fields also mean that DestroyColumnTable finds no blocks or indexes to free
  // if the open fails early.
  ColumnTable probe{};
  probe.callbacks_copy = *GuestRecord<TableCallbacks>(callbacks);
  probe.mode = mode;
  const uint32_t header_block = Allocate(probe, sizeof(ColumnTable), kHeaderAlignment, kTagColumnTable.address());
  if (header_block == 0u) {
    if (uint32_t{*kReportTableAllocFailure} != 0u) ReportEngineErrorByCode(kReportError, kTextTableNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  const uint32_t table = (header_block + kHeaderAlignment - 1) & ~(kHeaderAlignment - 1);
  ColumnTable& t = TableAt(table);
  t = probe;
  // Points at the table's own copy, so the caller's record may go away after the open.
  t.callbacks = table + offsetof(ColumnTable, callbacks_copy);
  // Kept beside the rounded table address because the free callback must get the address that the
  // allocation returned.
  t.header_block = header_block;
  // The column count lies at bytes 24 and 25 of the image, hence the test for 26. It is read
  // before ReadImage checks the image because the descriptor array must exist by then; a shorter
  // image gets count 0 and is refused there.
  t.column_count = length >= 26u ? static_cast<uint16_t>(ReadBig(image + 24, 2)) : uint16_t{0};
  if (t.column_count != 0u) {
    const uint32_t size = t.column_count * uint32_t{sizeof(ColumnDescriptor)};
    const uint32_t column_block = Allocate(t, size, kHeaderAlignment, kTagColumnTable.address());
    if (column_block == 0u) {
      t.column_count = 0;
      DestroyColumnTable(table);
      if (uint32_t{*kReportTableAllocFailure} != 0u) ReportEngineErrorByCode(kReportError, kTextTableNoMemory.address(), kEngineErrorMemory);
      return 0;
    }
    t.column_block = column_block;
    t.columns = (column_block + kHeaderAlignment - 1) & ~(kHeaderAlignment - 1);
    std::memset(GuestRecord<uint8_t>(t.columns), 0, size);
  }
  // Column -1 marks a slot free; the zeroed header would otherwise name column 0, and
  // BuildColumnIndex would refuse the slot as taken.
  for (ColumnIndexSlot& slot : t.index) slot = {-1, 0u};
  if (!ReadImage(t, image, length)) {
    DestroyColumnTable(table);
    return 0;
  }
  return table;
}

// Frees the descriptors, then the index arrays, then the header that holds the callbacks and
// addresses needed for the others. The image itself is left alone. Answers what the last free
// callback returned.
uint32_t DestroyColumnTable(uint32_t table) {
  ColumnTable& t = TableAt(table);
  uint32_t result = 0;
  if (t.column_block != 0u) result = Free(t, t.column_block);
  for (uint32_t slot = 0; slot < kColumnIndexSlots; ++slot) {
    // Tested first because ReleaseColumnIndex reports an error for a slot without rows.
    if (t.index[slot].rows != 0u) ReleaseColumnIndex(table, slot);
  }
  {
    std::lock_guard lock(gReportedTablesLock);
    gReportedTables.erase(table);
  }
  // Copied out because the record lies in the very block that is about to be freed.
  const TableCallbacks callbacks = t.callbacks_copy;
  const uint32_t header_block = t.header_block;
  return header_block != 0u ? CallGuest<uint32_t>(uint32_t{callbacks.free}, uint32_t{callbacks.context}, header_block)
                            : result;
}

uint16_t GetColumnCount(uint32_t table) { return TableAt(table).column_count; }
uint32_t GetRowCount(uint32_t table) { return TableAt(table).row_count; }

bool ColumnReadsAlike(uint32_t table, int32_t column) {
  // A negative column is answered without ColumnAt, so it causes no report; one past the count
  // does go through it and may be reported.
  const ColumnDescriptor* c = column >= 0 ? ColumnAt(table, static_cast<uint32_t>(column)) : nullptr;
  return c == nullptr || c->per_row == 0u;
}
uint32_t GetDistinctRowCount(uint32_t table) {
  const ColumnTable& t = TableAt(table);
  const ColumnDescriptor* columns = GuestRecord<ColumnDescriptor>(t.columns);
  const bool rows_differ =
      std::any_of(columns, columns + t.column_count, [](const ColumnDescriptor& c) { return c.per_row != 0u; });
  // Without a per-row column, a claimed count of 1000 gives 1 and a count of 0 stays 0.
  return rows_differ ? uint32_t{t.row_count} : std::min<uint32_t>(t.row_count, 1u);
}
uint32_t GetColumnTableImageSize(uint32_t table) { return TableAt(table).table_size + kColumnTablePrelude; }

// Skips unnamed columns and returns the first match when several share a name.
int32_t FindColumnByName(uint32_t table, uint32_t name) {
  const ColumnTable& t = TableAt(table);
  const ColumnDescriptor* columns = GuestRecord<ColumnDescriptor>(t.columns);
  for (uint32_t i = 0; i < t.column_count; ++i) {
    if (columns[i].name != 0u && std::strcmp(HostText(columns[i].name), HostText(name)) == 0) return static_cast<int32_t>(i);
  }
  return kNoRow;
}

// Keeps the low byte of a wider integer: a U32 of 0x12345678 reads as 0x78.
uint8_t GetColumnByte(uint32_t table, uint32_t row, uint32_t column) {
  return static_cast<uint8_t>(IntegerValue(table, row, column));
}
uint8_t GetColumnByteSecond(uint32_t table, uint32_t row, uint32_t column) { return GetColumnByte(table, row, column); }
uint16_t GetColumnU16(uint32_t table, uint32_t row, uint32_t column) {
  return static_cast<uint16_t>(IntegerValue(table, row, column));
}
uint16_t GetColumnU16Second(uint32_t table, uint32_t row, uint32_t column) { return GetColumnU16(table, row, column); }
uint32_t GetColumnU32(uint32_t table, uint32_t row, uint32_t column) { return IntegerValue(table, row, column); }
uint32_t GetColumnU32Second(uint32_t table, uint32_t row, uint32_t column) { return GetColumnU32(table, row, column); }
// Reads eight bytes whatever the column's type, unlike the narrower integer readers, which use the
// column's own width.
uint64_t GetColumnU64(uint32_t table, uint32_t row, uint32_t column) { return RawValue(table, row, column, 8); }

float GetColumnFloat(uint32_t table, uint32_t row, uint32_t column) {
  const ColumnDescriptor* c = ColumnAt(table, column);
  // Only a column with neither a row value nor a constant takes the default; a stored 0.0 is
  // returned as it is.
  if (c == nullptr || (RowValueAddress(TableAt(table), *c, row) == 0u && c->has_constant == 0u)) {
    return float{*kDefaultTableFloat};
  }
  return std::bit_cast<float>(static_cast<uint32_t>(RawValue(table, row, column, 4)));
}

uint32_t GetColumnString(uint32_t table, uint32_t row, uint32_t column) {
  const ColumnDescriptor* c = ColumnAt(table, column);
  if (c == nullptr) return 0;
  const ColumnTable& t = TableAt(table);
  // A row holds a pool offset that must be resolved on each read, while a constant was resolved at
  // the open and already holds an address.
  if (uint32_t at = RowValueAddress(t, *c, row)) return TableText(table, static_cast<uint32_t>(ReadInTable(t, at, 4)));
  return c->has_constant != 0u && c->constant.type == kColumnText ? static_cast<uint32_t>(Left(c->constant, 4)) : 0u;
}

// out must have room for a 16-byte DecodedColumnValue. The answer is 1 even for an absent column,
// which shows only as type 255 in the record.
uint32_t GetColumnWide(uint32_t table, uint32_t row, uint32_t column, uint32_t out) {
  *GuestRecord<DecodedColumnValue>(out) = WideValue(table, row, column);
  return 1;
}

int32_t FindColumnTableRow(uint32_t table, uint32_t column, uint32_t key) {
  // Also keeps SearchIndex away from indexes over numeric columns, whose order runs the other way.
  if (!IsPerRowOfType(table, column, kColumnText)) return kNoRow;
  const ColumnTable& t = TableAt(table);
  for (const ColumnIndexSlot& slot : t.index) {
    if (slot.column == static_cast<int32_t>(column) && slot.rows != 0u) return SearchIndex(table, column, slot.rows, key);
  }
  const uint32_t rows = t.row_count;
  // Returns the lowest matching row.
  for (uint32_t row = 0; row < rows; ++row) {
    if (std::strcmp(HostText(GetColumnString(table, row, column)), HostText(key)) == 0) return static_cast<int32_t>(row);
  }
  return static_cast<int32_t>(rows);
}

// The column's place is resolved once and the rows stepped through, since
// definition lookups by alternate key scan whole tables.
int32_t FindRowByU32(uint32_t table, uint32_t column, uint32_t value) {
  if (!IsPerRowOfType(table, column, kColumnU32)) return kNoRow;
  const ColumnTable& t = TableAt(table);
  const uint32_t rows = t.row_count;
  const uint32_t row_size = t.row_size;
  const uint32_t end = TableEnd(t);
  uint32_t at = t.row_data + GuestRecord<ColumnDescriptor>(t.columns)[column].row_offset;
  for (uint32_t row = 0; row < rows; ++row, at += row_size) {
    // Reads the word directly when all four bytes lie before the table's end; otherwise
    // ReadInTable fills the missing bytes with 0.
    const bool inside = at < end && end - at >= 4u;
    const uint64_t word = inside ? ReadBig(at, 4) : ReadInTable(t, at, 4);
    if (static_cast<uint32_t>(word) == value) return static_cast<int32_t>(row);
  }
  return static_cast<int32_t>(rows);
}

// Receives addresses of array elements, not row numbers, and reads the row numbers through them.
// The sort state must be set, with gIndexBuildLock held by the thread that runs the sort.
int32_t CompareIndexedRows(uint32_t first, uint32_t second) {
  const uint32_t table = uint32_t{*gColumnSortTable};
  const uint32_t column = uint32_t{*gColumnSortColumn};
  return CompareValues(WideValue(table, *GuestRecord<be_u32>(first), column),
                       WideValue(table, *GuestRecord<be_u32>(second), column));
}

uint32_t BuildColumnIndex(uint32_t table, uint32_t slot, uint32_t column) {
  ColumnTable& t = TableAt(table);
  // The order matters: the slot number is tested before t.index[slot] is read. A used slot must be
  // released before it can be built again.
  const GuestGlobalBase* refusal = t.callbacks == 0u                ? &kTextIndexNoCallbacks
                                   : slot >= kColumnIndexSlots       ? &kTextIndexBadSlot
                                   : t.index[slot].column != -1      ? &kTextIndexSlotTaken
                                   : t.index[slot].rows != 0u        ? &kTextIndexSlotHasRows
                                                                     : nullptr;
  if (refusal != nullptr) {
    ReportEngineErrorWithValue(kReportError, refusal->address(), slot);
    return 0;
  }
  const uint32_t count = t.row_count;
  // A count whose array does not fit 32 bits is memory not obtained.
  const uint32_t rows = count <= kMaxIndexRows ? Allocate(t, count * 4u, kIndexAlignment, kTagColumnIndex.address()) : 0u;
  if (rows == 0u) {
    ReportEngineErrorByCode(kReportError, kTextIndexNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  be_u32* sorted = GuestRecord<be_u32>(rows);
  // Starts from the identity, so the sort only rearranges row numbers and the rows in the image
  // never move.
  for (uint32_t row = 0; row < count; ++row) sorted[row] = row;
  t.index[slot] = {static_cast<int32_t>(column), rows};
  // Held to the end of the function, because the comparator reads both globals throughout the
  // sort.
  std::lock_guard lock(gIndexBuildLock);
  *gColumnSortTable = table;
  *gColumnSortColumn = column;
  crt::qsort(rows, count, 4, GuestAddressOf<&CompareIndexedRows>());
  return 1;
}

void ReleaseColumnIndex(uint32_t table, uint32_t slot) {
  ColumnTable& t = TableAt(table);
  if (slot >= kColumnIndexSlots || t.index[slot].rows == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextIndexReleaseFree.address(), slot);
    return;
  }
  Free(t, t.index[slot].rows);
  // Resets both fields, since BuildColumnIndex accepts a slot only with column -1 and rows 0.
  t.index[slot] = {-1, 0u};
}

std::span<const GuestFunctionDef> ColumnTableGuestFunctions() {
  // Static, so the returned span stays valid after the call; the globals list below does the same.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(OpenColumnTable),     GUEST_FUNCTION(OpenColumnTableKindOne), GUEST_FUNCTION(ParseColumnTable),
      GUEST_FUNCTION(DestroyColumnTable),  GUEST_FUNCTION(DefaultTableAlloc),      GUEST_FUNCTION(DefaultTableFree),
      GUEST_FUNCTION(GetColumnCount),      GUEST_FUNCTION_AT(0x824B6998, GetRowCount),
      GUEST_FUNCTION(GetColumnTableImageSize), GUEST_FUNCTION(FindColumnByName),
      GUEST_FUNCTION(GetColumnByte),       GUEST_FUNCTION(GetColumnByteSecond),    GUEST_FUNCTION(GetColumnU16),
      GUEST_FUNCTION(GetColumnU16Second),  GUEST_FUNCTION(GetColumnU32),           GUEST_FUNCTION(GetColumnU32Second),
      GUEST_FUNCTION(GetColumnU64),        GUEST_FUNCTION(GetColumnFloat),         GUEST_FUNCTION(GetColumnString),
      GUEST_FUNCTION(GetColumnWide),       GUEST_FUNCTION(FindColumnTableRow),     GUEST_FUNCTION(FindRowByU32),
      GUEST_FUNCTION(BuildColumnIndex),    GUEST_FUNCTION(ReleaseColumnIndex),     GUEST_FUNCTION(CompareIndexedRows),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ColumnTableGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gColumnSortTable, &gColumnSortColumn};
  return globals;
}

}  // namespace korvend::soundengine
