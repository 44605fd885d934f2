#pragma once
// Writes the column tables a sound package's lookups read: the directory
// (columns named dir, file, size, xsize, offset, id, utext, uvalue), the ID
// index tables A (16-bit sizes) and B (32-bit sizes), the ID map, and the
// name index's node, item and group tables. Every table is a column table
// of tools/column_table_writer.h.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

struct PackageEntrySpec {
  std::string dir;
  std::string file;
  uint32_t size = 0;
  uint32_t xsize = 0;
  uint64_t offset = 0;
  uint32_t id = 0;
  std::string utext;
  uint32_t uvalue = 0;
};

struct IdIndexEntrySpec {
  uint32_t id = 0;
  uint32_t size = 0;
  uint32_t xsize = 0;
  uint32_t uvalue = 0;
};

struct IdMapEntrySpec {
  uint32_t id = 0;
  uint32_t row = 0;
};

struct IndexNodeSpec {
  std::string name;
  int32_t sibling = 0;  // above 0: the next sibling node
  int32_t child = 0;    // negative: minus the first child; else the first item slot
};

struct IndexItemSpec {
  uint16_t group = 0;
  int32_t next = 0;
  int32_t row = 0;
  uint32_t value = 0;
};

struct IndexGroupSpec {
  std::string name;
  uint16_t align = 0;
};

std::vector<uint8_t> WritePackageDirectory(const std::vector<PackageEntrySpec>& entries);
// wide: table B, with 32-bit sizes.
std::vector<uint8_t> WriteIdIndexTable(const std::vector<IdIndexEntrySpec>& entries, bool wide);
std::vector<uint8_t> WriteIdMap(const std::vector<IdMapEntrySpec>& entries);
std::vector<uint8_t> WriteIndexNodes(const std::vector<IndexNodeSpec>& nodes);
std::vector<uint8_t> WriteIndexItems(const std::vector<IndexItemSpec>& items);
std::vector<uint8_t> WriteIndexGroups(const std::vector<IndexGroupSpec>& groups);

// The sound_package fuzz program's input: a 40-byte header {version,
// sorted, ID mode, ID alignment (16 bits each), data offset, data base,
// fixed alignment, directory count, count A, count B, group count, ID (32
// bits each)}, then the directory, table A, table B (the ID map in ID mode
// 1), node, item and group tables, each as a 32-bit length and its bytes,
// then a path to look up. Every field is big-endian.
inline constexpr size_t kPackageFuzzHeaderSize = 40;
inline constexpr size_t kPackageFuzzTableCount = 6;
struct PackageFuzzInput {
  uint16_t version = 8;
  uint16_t sorted = 0;
  uint16_t id_mode = 0;
  uint16_t alignment = 0;
  uint32_t data_offset = 0;
  uint32_t data_base = 0;
  int32_t fixed_alignment = 0;
  int32_t dir_count = 0;
  int32_t count_a = 0;
  int32_t count_b = 0;
  int32_t group_count = 0;
  uint32_t id = 0;
  std::vector<uint8_t> tables[kPackageFuzzTableCount];
  std::string path;
};
std::vector<uint8_t> WritePackageFuzzInput(const PackageFuzzInput& input);

}  // namespace korvend::tools
