/*
 * Finds entries in a sound package by path, directory row or ID and reports their sizes and file
 * offset. A path search compares directory rows until one matches, then reads that row in full. An
 * ID search either maps the ID to a directory row or works the offset out by adding up the aligned
 * sizes of the entries with smaller IDs. Offsets handed to callers include the package's own
 * position, and outputs are zeroed first, so a failed lookup leaves zeros. The by-name column
 * readers and two callback setters complete the code.
 */
#include "soundengine/files/package_lookup.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/sound_package.h"
#include "soundengine/tables/column_table.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {

GuestGlobal<RecordReaderCallbacks> gRecordReaderCallbacks{"gRecordReaderCallbacks"};

namespace {

// Columns of the ID index tables.
constexpr uint32_t kIdStoredSizeColumn = 1;
constexpr uint32_t kIdExtractedSizeColumn = 2;
constexpr uint32_t kIdUserValueColumn = 3;

SoundPackage& Package(uint32_t package) { return *GuestRecord<SoundPackage>(package); }
const uint8_t* Bytes(uint32_t text) { return GuestRecord<uint8_t>(text); }

// Output addresses may be null where the caller does not want that record.
void Zero(uint32_t address, uint32_t size) {
  if (address != 0u) std::memset(GuestRecord<uint8_t>(address), 0, size);
}

// Folds ASCII letters to upper case and a backslash to a slash; bytes of 0x80 and above stay as
// they are.
uint8_t Fold(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  return c == '\\' ? '/' : c;
}
bool IsSeparator(uint8_t c) { return c == '/' || c == '\\'; }

// Headers older than the data-offset version, and a missing header, get the fixed early base
// instead of the header's field.
uint64_t DataBase(uint32_t header) {
  if (header == 0u) return kPackageEarlyDataBase;
  const PackageHeader& h = *GuestRecord<PackageHeader>(header);
  return h.version < kPackageDataOffsetVersion ? uint64_t{kPackageEarlyDataBase} : uint64_t{h.data_offset};
}

// Returns the offset even when no location record is wanted. A caller whose info already includes
// the package position must pass 0, or it would be added twice.
uint64_t FillLocation(uint32_t location, const PackageEntryInfo& info, uint64_t position) {
  const uint64_t offset = info.offset + position;
  if (location != 0u) *GuestRecord<PackageEntryLocation>(location) = {info.stored_size, info.extracted_size, offset};
  return offset;
}

bool HasDirectory(const SoundPackage& p) {
  return p.kind == kSoundPackageKind && p.header.directory != 0u && p.directory.table != 0u;
}

// The directory columns a search compares, found once per search.
struct PathColumns {
  int32_t dir;
  int32_t file;
};

// A column that the table lacks gives a null text, which compares as an empty one. Below zero
// means the path sorts before the row.
int32_t CompareRow(uint32_t table, const PathColumns& c, uint32_t row, uint32_t path) {
  const uint32_t dir = c.dir >= 0 ? GetColumnString(table, row, static_cast<uint32_t>(c.dir)) : 0u;
  const uint32_t file = c.file >= 0 ? GetColumnString(table, row, static_cast<uint32_t>(c.file)) : 0u;
  return ComparePathWithEntry(path, dir, file);
}

// Returns the row number or -1. The binary search relies on rows being in the order
// ComparePathWithEntry defines; a directory not flagged as sorted is scanned from row 0.
int64_t SearchDirectory(const SoundPackage& p, uint32_t path) {
  const uint32_t table = p.directory.table;
  const uint32_t count = UsableRowCount(table, p.directory.row_count);
  const PathColumns columns{FindColumnByName(table, kColumnNameDir.address()),
                            FindColumnByName(table, kColumnNameFile.address())};
  if (p.header.sorted == 0u) {
    // Constant path columns read alike in every row: row 0 answers for all.
    const bool alike = ColumnReadsAlike(table, columns.dir) && ColumnReadsAlike(table, columns.file);
    for (uint32_t row = 0; row < (alike ? std::min(count, 1u) : count); ++row) {
      if (CompareRow(table, columns, row, path) == 0) return row;
    }
    return -1;
  }
  int64_t low = 0;
  // Signed 64-bit bounds let high become -1, both for an empty table and when the search moves
  // below row 0.
  int64_t high = int64_t{count} - 1;
  while (low <= high) {
    const int64_t middle = low + (high - low) / 2;
    const int32_t order = CompareRow(table, columns, static_cast<uint32_t>(middle), path);
    if (order == 0) return middle;
    if (order < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return -1;
}

// A per-row integer column whose first `count` rows lie inside the table,
// read in place (the ID index is read row after row, so the column
// readers' checks are made once); width 0 when it cannot be.
struct InPlaceColumn {
  const uint8_t* at = nullptr;
  uint32_t stride = 0;
  uint32_t width = 0;

  uint32_t Get(uint32_t row) const {
    const uint8_t* bytes = at + static_cast<size_t>(row) * stride;
    uint32_t value = 0;
    // Table values are big-endian: the bytes 01 02 give 0x0102.
    for (uint32_t k = 0; k < width; ++k) value = value << 8 | bytes[k];
    return value;
  }
};

InPlaceColumn FindInPlaceColumn(uint32_t table, uint32_t column, uint32_t count) {
  if (table == 0u || count == 0u) return {};
  const ColumnTable& t = *GuestRecord<ColumnTable>(table);
  if (column >= t.column_count || count > t.row_count) return {};
  const ColumnDescriptor& c = GuestRecord<ColumnDescriptor>(t.columns)[column];
  // Storage types past the 32-bit integers get width 0, which sends the caller back to the
  // ordinary column readers.
  const uint32_t width = c.storage_type <= kColumnS32 ? ColumnTypeWidth(c.storage_type) : 0u;
  // Checking the end of the last row covers the earlier ones, as rows lie at a fixed stride. For 3
  // rows of 16 bytes, row offset 4 and width 2, the end is row_data + 38. The sum is 64-bit so
  // that large table values cannot wrap past the check, and count is at least 1 here.
  const uint64_t last_end = uint64_t{t.row_data} + uint64_t{count - 1} * t.row_size + c.row_offset + width;
  if (c.per_row == 0u || width == 0u || width > 4u || last_end > uint64_t{t.base} + t.table_size) return {};
  return {GuestRecord<uint8_t>(t.row_data + c.row_offset), t.row_size, width};
}

// The row whose column 0 holds the ID, or (found false) the number of rows
// whose ID is smaller.
struct IdSearch {
  bool found;
  uint32_t row;
};

// A lower-bound search, which needs column 0 in ascending unsigned order. With the IDs 10, 20 and
// 30, looking for 20 finds row 1, while 25 is not found and gives row 2. Of duplicate IDs the
// first row wins.
IdSearch SearchIdColumn(uint32_t table, uint32_t count, uint32_t id) {
  const InPlaceColumn ids = FindInPlaceColumn(table, 0, count);
  const auto id_at = [&](uint32_t row) { return ids.width != 0u ? ids.Get(row) : GetColumnU32(table, row, 0); };
  uint32_t low = 0;
  uint32_t high = count;
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    if (id_at(middle) < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // When every ID is smaller, low equals count, so the bound has to be tested before the row is
  // read.
  return {low < count && id_at(low) == id, low};
}

// The alignment must not be 0. A size of 100 at alignment 32 becomes 131 / 32 * 32 = 128.
uint64_t RoundUp(uint64_t size, uint32_t alignment) { return (size + alignment - 1) / alignment * alignment; }

// The column's values of `Width` bytes, cut by the mask, rounded up to the
// alignment and summed.
template <uint32_t Width>
uint64_t SumAligned(const InPlaceColumn& column, uint32_t count, uint32_t mask, uint32_t alignment) {
  const auto value_at = [mask](const uint8_t* bytes) {
    uint32_t value = 0;
    for (uint32_t k = 0; k < Width; ++k) value = value << 8 | bytes[k];
    return value & mask;
  };
  const uint8_t* at = column.at;
  uint64_t sum = 0;
  // For a power of two a mask replaces the division: (100 + 31) with the low five bits cleared is
  // also 128. Alignment 1 takes this path too and leaves sizes unchanged.
  if ((alignment & (alignment - 1)) == 0u) {
    const uint64_t low_bits = alignment - 1;
    for (uint32_t row = 0; row < count; ++row, at += column.stride) {
      sum += (uint64_t{value_at(at)} + low_bits) & ~low_bits;
    }
  } else {
    for (uint32_t row = 0; row < count; ++row, at += column.stride) sum += RoundUp(value_at(at), alignment);
  }
  return sum;
}

// The wide flag stands for table B; a 16-bit read is used for table A.
uint32_t StoredSize(uint32_t table, uint32_t row, bool wide) {
  return wide ? GetColumnU32(table, row, kIdStoredSizeColumn) : GetColumnU16(table, row, kIdStoredSizeColumn);
}

// The aligned stored sizes of rows 0 to count - 1 (16-bit in table A,
// 32-bit in table B): every entry before the one looked up.
uint64_t AlignedSizes(uint32_t table, uint32_t count, bool wide, uint32_t alignment) {
  // A size column that reads the same in every row needs one read and a multiplication. The count
  // test comes first because row 0 must exist.
  if (count != 0u && ColumnReadsAlike(table, static_cast<int32_t>(kIdStoredSizeColumn))) {
    return uint64_t{count} * RoundUp(StoredSize(table, 0, wide), alignment);
  }
  const InPlaceColumn sizes = FindInPlaceColumn(table, kIdStoredSizeColumn, count);
  // Table A sizes count as 16 bits even if the column is stored wider, in line with the 16-bit
  // reads of StoredSize.
  const uint32_t mask = wide ? 0xFFFFFFFFu : 0xFFFFu;
  switch (sizes.width) {
    case 1: return SumAligned<1>(sizes, count, mask, alignment);
    case 2: return SumAligned<2>(sizes, count, mask, alignment);
    case 4: return SumAligned<4>(sizes, count, mask, alignment);
    default: break;
  }
  // Reached when the column cannot be read in place or has another width; this gives the sum
  // through the checked readers.
  uint64_t sum = 0;
  for (uint32_t row = 0; row < count; ++row) sum += RoundUp(StoredSize(table, row, wide), alignment);
  return sum;
}

// The index stores no offsets: an entry starts after the aligned sizes of all entries with smaller
// IDs in both tables. Say A holds IDs 1 and 3 with sizes 100 and 50, B holds ID 2 with size 70000,
// and the alignment is 32. Looking up 3 adds 128 from A and 70016 from B, so the entry lies 70144
// bytes past the data base and package position.
bool FindInIdIndex(const SoundPackage& p, uint32_t id, PackageEntryInfo& info) {
  const PackageIdIndexRef& x = p.id_index;
  const uint32_t count_a = UsableRowCount(x.table_a, x.count_a);
  const uint32_t count_b = UsableRowCount(x.table_b, x.count_b);
  const IdSearch a = SearchIdColumn(x.table_a, count_a, id);
  // Table A takes precedence if an ID is in both tables.
  const IdSearch b = a.found ? IdSearch{false, 0u} : SearchIdColumn(x.table_b, count_b, id);
  if (!a.found && !b.found) return false;
  // An alignment of 0 would break the rounding, so it is treated as 1.
  const uint32_t alignment = std::max<uint32_t>(x.alignment, 1u);
  // The number of rows with smaller IDs in the table that did not match. When the match is in B,
  // the failed search of A has already produced it.
  const uint32_t other = a.found ? SearchIdColumn(x.table_b, count_b, id).row : a.row;
  const uint32_t table = a.found ? uint32_t{x.table_a} : uint32_t{x.table_b};
  const uint32_t row = a.found ? a.row : b.row;
  const uint64_t before = AlignedSizes(x.table_a, a.found ? row : other, false, alignment) +
                          AlignedSizes(x.table_b, a.found ? other : row, true, alignment);
  const uint32_t stored = StoredSize(table, row, !a.found);
  const uint32_t extracted = a.found ? GetColumnU16(table, row, kIdExtractedSizeColumn)
                                     : GetColumnU32(table, row, kIdExtractedSizeColumn);
  // Clearing the record leaves the name and user text fields null, since the index tables supply
  // none.
  info = PackageEntryInfo{};
  info.stored_size = stored;
  info.extracted_size = extracted;
  info.offset = x.data_base + before + p.position;
  info.id = id;
  // An entry with no stored bytes reports no user value, the same rule as for directory rows.
  info.user_value = stored != 0u ? GetColumnU32(table, row, kIdUserValueColumn) : 0u;
  return true;
}

// In this mode only table B is used, and its column 1 holds a directory row number instead of a
// size.
bool FindInIdMap(const SoundPackage& p, uint32_t package, uint32_t id, PackageEntryInfo& info) {
  const uint32_t map = p.id_index.table_b;
  const IdSearch found = SearchIdColumn(map, UsableRowCount(map, p.id_index.count_b), id);
  if (!found.found) return false;
  // The row reader writes to a guest address, so the result goes through guest stack memory before
  // it is copied to the host record.
  GuestStackScratch row(sizeof(PackageEntryInfo));
  const uint32_t directory = package + offsetof(SoundPackage, directory);
  if (ReadPackageDirectoryRow(directory, row.address(), GetColumnU32(map, found.row, 1)) == 0u) return false;
  info = *row.as<PackageEntryInfo>();
  // The row reader adds the data base but not the package position, so that is added here.
  info.offset = info.offset + p.position;
  return true;
}

// Turns a null table or an unknown name into one marker value, which the by-name readers test
// before touching a row.
uint32_t ColumnOrNone(uint32_t table, uint32_t name) {
  const int32_t column = table != 0u ? FindColumnByName(table, name) : -1;
  return column >= 0 ? static_cast<uint32_t>(column) : 0xFFFFFFFFu;
}

}  // namespace

// Trusts neither count alone: the result is the smaller of the recorded count and the table's own,
// and 0 for a null table or a negative count. A recorded 10 against 8 real rows gives 8.
uint32_t UsableRowCount(uint32_t table, int32_t count) {
  if (table == 0u || count <= 0) return 0u;
  return std::min(static_cast<uint32_t>(count), GetRowCount(table));
}

// Folded characters compare as signed bytes, so 0xE9 counts as -23 and sorts before letters and
// even before the terminator. Sorted directories are searched in this order, so changing it would
// make the binary search miss entries.
int32_t CompareFoldedChars(int32_t x, int32_t y) {
  if (x == y) return 0;
  const auto fx = static_cast<int8_t>(Fold(static_cast<uint8_t>(x)));
  const auto fy = static_cast<int8_t>(Fold(static_cast<uint8_t>(y)));
  return fx > fy ? 1 : (fx < fy ? -1 : 0);
}

// Compares a path with directory, slash and file name without joining them, ignoring case, the
// kind of slash and one leading separator. The path audio/hit.bin equals directory /Audio with
// file HIT.BIN. Null texts count as empty, and an empty directory compares the path with the file
// name alone.
int32_t ComparePathWithEntry(uint32_t path, uint32_t dir_text, uint32_t file_text) {
  static const uint8_t kEmpty[1] = {0};
  const uint8_t* p = path != 0u ? Bytes(path) : kEmpty;
  if (IsSeparator(*p)) ++p;
  if (dir_text != 0u && *Bytes(dir_text) != 0) {
    const uint8_t* d = Bytes(dir_text);
    if (IsSeparator(*d)) ++d;
    // The path needs no end test of its own: its terminator differs from any remaining directory
    // character, so the loop returns there.
    for (; *d != 0; ++d, ++p) {
      const int32_t order = CompareFoldedChars(*p, *d);
      if (order != 0) return order;
    }
    // The directory must end at a separator in the path. For audio2/x against directory audio, 2
    // is compared with a slash and gives 1. This result is never 0, as only separators fold to a
    // slash.
    if (!IsSeparator(*p)) return CompareFoldedChars(*p, '/');
    ++p;
  }
  const uint8_t* f = file_text != 0u ? Bytes(file_text) : kEmpty;
  for (;; ++p, ++f) {
    const int32_t order = CompareFoldedChars(*p, *f);
    if (order != 0) return order;
    // Equal characters that are both zero mean both texts ended together.
    if (*p == 0) return 0;
  }
}

// Fills the info record from the named columns and returns 1, or reports and returns 0 for a
// missing table or a row out of range. With a null info address it only checks the row. The offset
// still lacks the package position, which callers add.
uint32_t ReadPackageDirectoryRow(uint32_t directory, uint32_t info, uint32_t row) {
  const PackageDirectoryRef* ref = directory != 0u ? GuestRecord<PackageDirectoryRef>(directory) : nullptr;
  if (ref == nullptr || ref->table == 0u) {
    ReportEngineError(kReportError, kTextPackageNoDirectory.address());
    return 0u;
  }
  const uint32_t table = ref->table;
  if (row >= UsableRowCount(table, ref->row_count)) {
    ReportEngineErrorWithValue(kReportError, kTextPackageRowRange.address(), row);
    return 0u;
  }
  PackageEntryInfo e{};
  e.dir_text = GetColumnStringByName(table, row, kColumnNameDir.address());
  e.file_text = GetColumnStringByName(table, row, kColumnNameFile.address());
  e.stored_size = GetColumnU32ByName(table, row, kColumnNameSize.address());
  e.extracted_size = GetColumnU32ByName(table, row, kColumnNameExtractedSize.address());
  e.offset = GetColumnU64ByName(table, row, kColumnNameOffset.address()) + DataBase(ref->header);
  e.id = GetColumnU32ByName(table, row, kColumnNameId.address());
  e.user_text = GetColumnStringByName(table, row, kColumnNameUserText.address());
  e.user_value = GetColumnU32ByName(table, row, kColumnNameUserValue.address());
  if (e.stored_size != 0u) {
    // A stored entry without an extracted size takes its stored size for both: 500 and 0 are
    // reported as 500 and 500.
    if (e.extracted_size == 0u) e.extracted_size = uint32_t{e.stored_size};
  } else {
    e.user_value = 0u;
  }
  if (info != 0u) *GuestRecord<PackageEntryInfo>(info) = e;
  return 1u;
}

// Returns the entry's offset, with 0 meaning that nothing was found. The search yields only a row
// number; GetPackageEntryAtRow then reads that row and fills the location.
uint64_t FindPackageEntryByPath(uint32_t package, uint32_t location, uint32_t path) {
  Zero(location, sizeof(PackageEntryLocation));
  if (package == 0u || path == 0u || !HasDirectory(Package(package))) return 0u;
  const int64_t row = SearchDirectory(Package(package), path);
  return row >= 0 ? GetPackageEntryAtRow(package, location, static_cast<uint32_t>(row)) : 0u;
}

uint64_t GetPackageEntryAtRow(uint32_t package, uint32_t location, uint32_t row) {
  Zero(location, sizeof(PackageEntryLocation));
  if (package == 0u || !HasDirectory(Package(package))) return 0u;
  GuestStackScratch info(sizeof(PackageEntryInfo));
  // The row reader takes the address of the directory reference embedded in the package record,
  // not of the package itself.
  if (ReadPackageDirectoryRow(package + offsetof(SoundPackage, directory), info.address(), row) == 0u) return 0u;
  return FillLocation(location, *info.as<PackageEntryInfo>(), Package(package).position);
}

// Returns 1 or 0, not an offset. Either output address may be null.
uint32_t FindPackageEntryById(uint32_t package, uint32_t info, uint32_t location, uint32_t id) {
  Zero(info, sizeof(PackageEntryInfo));
  Zero(location, sizeof(PackageEntryLocation));
  if (package == 0u) return 0u;
  const SoundPackage& p = Package(package);
  if (p.kind != kSoundPackageKind || p.header.id_index == 0u) return 0u;
  PackageEntryInfo found{};
  // Map mode needs the directory as well as the ID table; the other mode works from the index
  // tables alone.
  if (p.header.id_mode == kPackageIdModeMap) {
    if (!HasDirectory(p) || !FindInIdMap(p, package, id, found)) return 0u;
  } else if (!FindInIdIndex(p, id, found)) {
    return 0u;
  }
  if (info != 0u) *GuestRecord<PackageEntryInfo>(info) = found;
  // Both finders have already added the package position, hence the 0.
  FillLocation(location, found, 0u);
  return 1u;
}

uint32_t FindPackageEntryLocationById(uint32_t package, uint32_t location, uint32_t id) {
  return FindPackageEntryById(package, 0u, location, id);
}

// In this and the other by-name readers, a missing column or null table gives zero, so a directory
// without an optional column can still be read.
uint32_t GetColumnStringByName(uint32_t table, uint32_t row, uint32_t name) {
  const uint32_t column = ColumnOrNone(table, name);
  return column != 0xFFFFFFFFu ? GetColumnString(table, row, column) : 0u;
}
uint16_t GetColumnU16ByName(uint32_t table, uint32_t row, uint32_t name) {
  const uint32_t column = ColumnOrNone(table, name);
  return column != 0xFFFFFFFFu ? GetColumnU16(table, row, column) : uint16_t{0};
}
uint32_t GetColumnU32ByName(uint32_t table, uint32_t row, uint32_t name) {
  const uint32_t column = ColumnOrNone(table, name);
  return column != 0xFFFFFFFFu ? GetColumnU32(table, row, column) : 0u;
}
uint64_t GetColumnU64ByName(uint32_t table, uint32_t row, uint32_t name) {
  const uint32_t column = ColumnOrNone(table, name);
  return column != 0xFFFFFFFFu ? GetColumnU64(table, row, column) : 0u;
}

// These accessors read the header field directly, so the package address must point to a real
// record. The lookups above use this field and the next only to test for zero.
uint64_t GetPackageDirectoryField(uint32_t package) { return Package(package).header.directory; }
uint64_t GetPackageIdIndexField(uint32_t package) { return Package(package).header.id_index; }
uint16_t GetPackageSortedFlag(uint32_t package) { return Package(package).header.sorted; }
uint16_t GetPackageIdMode(uint32_t package) { return Package(package).header.id_mode; }

// All or nothing: unless both of the first two words are non-zero, all three are cleared, the
// third included.
void SetCallbackTriple(uint32_t record, uint32_t first, uint32_t second, uint32_t third) {
  auto* words = GuestRecord<std::array<be_u32, 3>>(record);
  if (first != 0u && second != 0u) {
    *words = {first, second, third};
  } else {
    *words = {};
  }
}

// Follows the same rule as SetCallbackTriple, but when set, the fourth word holds the address of
// the global record itself.
void SetRecordReaderCallbacks(uint32_t function_a, uint32_t function_b, uint32_t context) {
  if (function_a != 0u && function_b != 0u) {
    *gRecordReaderCallbacks = {function_a, function_b, context, gRecordReaderCallbacks.address()};
  } else {
    *gRecordReaderCallbacks = RecordReaderCallbacks{};
  }
}

std::span<const GuestFunctionDef> PackageLookupGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(FindPackageEntryByPath),       GUEST_FUNCTION(GetPackageEntryAtRow),
      GUEST_FUNCTION(FindPackageEntryById),         GUEST_FUNCTION(FindPackageEntryLocationById),
      GUEST_FUNCTION(ReadPackageDirectoryRow),      GUEST_FUNCTION(ComparePathWithEntry),
      GUEST_FUNCTION(CompareFoldedChars),           GUEST_FUNCTION(SetCallbackTriple),
      GUEST_FUNCTION(SetRecordReaderCallbacks),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PackageLookupGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gRecordReaderCallbacks};
  return globals;
}

}  // namespace korvend::soundengine
