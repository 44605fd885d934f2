#pragma once
// A package's name index: a tree of named directory nodes whose entries are
// listed through an item table, with a table of entry groups and their
// alignments. The search walks a directory's entries with a running layout
// position, matching by file path or by ID; every node, item and row link
// is checked against its table, so a damaged index ends a search as
// absent (-1) instead of reading past a table.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint16_t kNameQueryByPath = 0x4650;  // 'FP'
inline constexpr uint16_t kNameQueryById = 0x4944;    // 'ID'
// Set in a result's row word when the next entry follows it directly.
inline constexpr uint32_t kResultFollowedDirectly = 0x80000000u;
inline constexpr uint32_t kResultRowMask = 0x3FFFFFFFu;
// The search's mode that answers file positions instead of layout ones.
inline constexpr uint32_t kNameIndexFilePositions = 1;

struct NameIndexQuery {
  be_u32 directory_path;  // '/'-separated; 0 or empty: the root
  be_u32 group_name;      // 0: any group
  be_u32 match_text;      // by path; 0: every entry
  be_u32 results;
  be_i32 capacity;
  be_u16 wanted_id;
  be_u16 kind;
};
KORVEND_RECORD_SIZE(NameIndexQuery, 24);

struct NameIndexResult {
  be_u32 dir_text;
  be_u32 file_text;
  be_u32 extracted_size;
  be_u32 position;
  be_u32 row;  // bit 31: the next entry follows directly
  be_u32 id;
};
KORVEND_RECORD_SIZE(NameIndexResult, 24);

uint64_t FindPackageEntryByIdInPath(uint32_t package, uint32_t path, uint32_t group, uint32_t id, uint32_t location);
void FindPackageEntryByPathIndex(uint32_t package, uint32_t path, uint32_t group, uint32_t file_path,
                                 uint32_t location);
int32_t SearchNameIndex(uint32_t index, uint32_t query, uint32_t mode);
uint32_t FindIndexGroup(uint32_t index, uint32_t name, uint32_t row_out, uint32_t alignment_out);
int32_t WalkIndexPath(uint32_t index, uint32_t node_record, uint32_t path);
void ReadIndexNode(uint32_t index, uint32_t node_record, int32_t node);
void ReadIndexItem(uint32_t index, uint32_t item_record, int32_t item);
uint32_t GetIndexGroupInfo(uint32_t index, uint32_t name_out, uint32_t alignment_out, int32_t row);
int32_t NextIndexNode(uint32_t index, int32_t node, uint32_t item_start_out);
void SetNameIndexPositionBase(uint32_t index, uint32_t value);
// Matches the index's current item; with a record, stores the entry there
// and marks the previous record when this entry follows it directly.
// Answers 0 skipped, 1 matched, 2 matched and stop.
uint32_t MatchIndexEntry(uint32_t index, uint32_t record, uint32_t previous, int32_t previous_row, uint32_t query,
                         uint32_t alignment_out, int32_t group_alignment, uint32_t mode);

std::span<const GuestFunctionDef> PackageNameIndexGuestFunctions();

}  // namespace korvend::soundengine
