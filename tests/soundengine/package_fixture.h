/*
 * Builds a package record by hand in guest memory, so that lookups can be tested without loading a
 * package. The constructor sets up the heap and the record, and the setters then write table
 * images, open them on that heap and store their addresses, counts and header flags in the
 * package. Directory, ID index, ID map and name index are set separately, and a test may change
 * single fields afterwards to describe a damaged package. Lookups share one location record, so
 * each result has to be checked before the next lookup overwrites it.
 */
#pragma once
// Package lookup tests: a package record in guest memory (the package file's
// location, then the package) over column tables written by
// tools/sound_package_writer.h and opened on an engine heap.

#include "soundengine/core/engine_heap.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/files/package_name_index.h"
#include "soundengine/files/registry_lookup.h"
#include "soundengine/files/sound_package.h"
#include "soundengine/tables/column_table.h"
#include "tests/soundengine/file_fixture.h"
#include "tools/sound_package_writer.h"

#include <string>
#include <vector>

namespace korvend::soundengine::test {

class PackageFixture {
 public:
  static constexpr uint32_t kHeapBytes = 0x10000;
  static constexpr uint32_t kRecordBytes = kPackageLoadObjectOffset + 8;

  // The arena has to hold the heap, the record and every table image and text a test adds. The
  // kind is set here because lookups find nothing in a package of another kind.
  explicit PackageFixture(uint32_t arena_bytes = 0x100000) : arena_(arena_bytes) {
    heap_ = CreateEngineHeapInBuffer(arena_.Take(kHeapBytes), kHeapBytes);
    record_ = arena_.Take(kRecordBytes);
    package_ = record_ + kPackageRecordPackageOffset;
    Package().kind = kSoundPackageKind;
  }

  // A failed open is reported by a non-fatal check, since a fatal one cannot be used in a function
  // that returns a value; the caller then stores 0.
  uint32_t OpenTable(const std::vector<uint8_t>& image) {
    const uint32_t table = OpenColumnTable(heap_, 1, arena_.Bytes(image), static_cast<uint32_t>(image.size()));
    EXPECT_NE(table, 0u);
    return table;
  }
  // The sorted argument just sets the header flag. The entries go to the writer in the order
  // given, so a caller that passes true must list them in path order.
  void SetDirectory(const std::vector<tools::PackageEntrySpec>& entries, bool sorted, uint16_t version = 8,
                    uint32_t data_offset = 0) {
    SoundPackage& p = Package();
    p.header.version = version;
    p.header.data_offset = data_offset;
    p.header.sorted = sorted ? 1u : 0u;
    p.header.directory = 1u;
    p.directory = {OpenTable(tools::WritePackageDirectory(entries)), static_cast<int32_t>(entries.size()),
                   package_ + static_cast<uint32_t>(offsetof(SoundPackage, header))};
    // The name index reaches entries through the directory, so a name index test needs this call
    // as well.
    p.name_index.directory = package_ + static_cast<uint32_t>(offsetof(SoundPackage, directory));
  }
  // An empty list opens no table and leaves address 0 with count 0. The whole id_index is
  // assigned, so changes to single fields belong after this call. The ID mode is not touched.
  void SetIdIndex(const std::vector<tools::IdIndexEntrySpec>& a, const std::vector<tools::IdIndexEntrySpec>& b,
                  uint16_t alignment, uint32_t data_base) {
    SoundPackage& p = Package();
    p.header.id_index = 1u;
    p.id_index = {a.empty() ? 0u : OpenTable(tools::WriteIdIndexTable(a, false)),
                  b.empty() ? 0u : OpenTable(tools::WriteIdIndexTable(b, true)),
                  static_cast<int32_t>(a.size()),
                  static_cast<int32_t>(b.size()),
                  alignment,
                  0u,
                  data_base};
  }
  // The map takes the place of table b and switches the ID mode. Its entries name directory rows,
  // so SetDirectory is needed too.
  void SetIdMap(const std::vector<tools::IdMapEntrySpec>& map) {
    SoundPackage& p = Package();
    p.header.id_index = 1u;
    p.header.id_mode = kPackageIdModeMap;
    p.id_index.table_b = OpenTable(tools::WriteIdMap(map));
    p.id_index.count_b = static_cast<int32_t>(map.size());
  }
  void SetNameIndex(const std::vector<tools::IndexNodeSpec>& nodes, const std::vector<tools::IndexItemSpec>& items,
                    const std::vector<tools::IndexGroupSpec>& groups) {
    NameIndex& x = Package().name_index;
    x.node_table = OpenTable(tools::WriteIndexNodes(nodes));
    x.item_table = OpenTable(tools::WriteIndexItems(items));
    x.group_table = OpenTable(tools::WriteIndexGroups(groups));
    x.group_count = static_cast<int32_t>(groups.size());
  }

  SoundPackage& Package() { return *GuestRecord<SoundPackage>(package_); }
  NameIndex& Index() { return Package().name_index; }
  uint32_t IndexAddress() const { return package_ + static_cast<uint32_t>(offsetof(SoundPackage, name_index)); }
  PackageEntryLocation& Location() { return *GuestRecord<PackageEntryLocation>(location_); }

  // Must stay declared before location_, whose initializer already takes memory from the arena;
  // members are initialized in the order of their declaration.
  GuestArena arena_;
  uint32_t heap_ = 0;
  uint32_t record_ = 0;
  uint32_t package_ = 0;
  uint32_t location_ = arena_.Take(sizeof(PackageEntryLocation));
};

}  // namespace korvend::soundengine::test
