#pragma once
// The loaded form of a sound package as the registry's package loader lays
// it out: its header, the reference to its directory table, its name index
// and its entry-ID index, all over column tables parsed from the package
// file. The lookups (package_lookup.*, package_name_index.*) only read it,
// apart from the name index's search state.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kSoundPackageKind = 18;
// Below this version the entry data starts at a fixed 2048 bytes.
inline constexpr uint16_t kPackageDataOffsetVersion = 8;
inline constexpr uint32_t kPackageEarlyDataBase = 2048;
// IDs are looked up through the ID map and the directory.
inline constexpr uint16_t kPackageIdModeMap = 1;

struct PackageHeader {
  be_u32 data_offset;  // from version 8 on
  be_u16 version;
  be_u16 sorted;   // non-zero: directory rows sorted by path
  be_u16 id_mode;  // 1: through the ID map
  be_u16 unused1;
  be_u32 unused2;
  be_u64 directory;  // 0: no directory table
  be_u64 id_index;   // 0: no ID index
};
KORVEND_RECORD_SIZE(PackageHeader, 32);

struct PackageDirectoryRef {
  be_u32 table;
  be_i32 row_count;
  be_u32 header;
};
KORVEND_RECORD_SIZE(PackageDirectoryRef, 12);

// Tables A (16-bit sizes) and B (32-bit sizes); in ID mode 1 table B is the
// ID map {ID, directory row} and count B its row count.
struct PackageIdIndexRef {
  be_u32 table_a;
  be_u32 table_b;
  be_i32 count_a;
  be_i32 count_b;
  be_u16 alignment;
  be_u16 unused;
  be_u32 data_base;
};
KORVEND_RECORD_SIZE(PackageIdIndexRef, 24);

struct NameIndexItem {
  be_u16 group;
  be_u16 unused;
  be_i32 next;
  be_i32 row;
  be_u32 value;
};
KORVEND_RECORD_SIZE(NameIndexItem, 16);

struct NameIndexNode {
  be_u32 name;
  be_i32 sibling;  // above 0: the next sibling
  be_i32 child;    // negative: minus the first child; else the first item slot
};
KORVEND_RECORD_SIZE(NameIndexNode, 12);

struct NameIndex {
  be_u32 word0;
  be_u32 node_table;
  be_u32 item_table;
  be_u32 group_table;
  std::array<be_u32, 2> words4_5;
  be_i32 group_count;
  be_u32 directory;  // the package's PackageDirectoryRef
  be_i32 last_link;
  be_i32 start_node;
  be_u16 unused;
  be_u16 start_has_children;
  NameIndexItem item;
  NameIndexNode node;
  be_u32 running_position;
  be_u32 position_base;
  std::array<be_u32, 4> words20_23;
  be_i32 fixed_alignment;  // above 0: replaces every group's alignment
};
KORVEND_RECORD_SIZE(NameIndex, 100);

struct SoundPackage {
  be_u32 kind;
  PackageHeader header;
  PackageDirectoryRef directory;
  NameIndex name_index;
  PackageIdIndexRef id_index;
  be_u64 position;  // of the package within its file
};
KORVEND_RECORD_SIZE(SoundPackage, 180);

// A package record of the registry: the package file's location, then the
// package itself.
inline constexpr uint32_t kPackageRecordPackageOffset = 32;

}  // namespace korvend::soundengine
