#pragma once
// The figure data files: the animation file (a table of pose animations,
// reference-counted) and the description file (the rig descriptions the
// players' pose rigs are built from). Both are stored little-endian with
// offsets from the file's start; each is checked on its loaded size, then
// converted in place once (big-endian words, offsets made addresses). A file
// the check refuses is logged and stands as an empty file of its kind.

#include "game/figures/pose/pose_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <string>

namespace korvend::figures {

// Header of both files (the animation file's word 2 holds its reference
// count once loaded; the description file's first word is one 32-bit word).
struct RigFileHeader {
  be_u16 word_0;
  be_i16 references;
  be_i32 count;
  be_u32 table;         // `count` record addresses
  be_u32 second_table;  // `count` addresses, not read
};
KORVEND_RECORD_SIZE(RigFileHeader, 16);

// As stored, before conversion (offsets into the file).
inline constexpr uint32_t kRigAnimRecordSize = sizeof(PoseAnimation);
inline constexpr uint32_t kRigDescRecordSize = sizeof(PoseRigDesc);
inline constexpr uint32_t kRigNodeDescSize = sizeof(PoseNodeDesc);
// The most records an animation file's tables may hold.
inline constexpr uint32_t kRigAnimMaxRecords = 65535;
inline constexpr int32_t kRigDescMaxNodes = 64;
inline constexpr uint32_t kRigDescMaxChildren = 16;
// The number of list pairs a bind reads at most: one per node.
inline constexpr uint32_t kRigListPairsRead = kRigDescMaxNodes;

// Empty when the unconverted file of `size` bytes at `file` is safe to
// convert and bind from; otherwise the check that failed, with its offset.
std::string CheckRigAnimFile(uint32_t file, uint32_t size);
std::string CheckRigDescFile(uint32_t file, uint32_t size);

void SwapRigAnimFileHeader(uint32_t file);
void SwapPoseAnimation(uint32_t record);
// Converts the rest of a checked animation file; the header already swapped.
void FixupRigAnimFile(uint32_t file);
// Converts a checked description file in place: header, N records, node
// arrays, child lists (swapped, made addresses) and node ids (made
// addresses). Nothing for counts of 0 or less.
void FixupRigDescFile(uint32_t file);
// Swaps every field of one node description; the bytes at 6 and 7 stay and
// no offset is made an address.
void ConvertRigNodeDescription(uint32_t node);

// Writes an empty file of either kind at `file` (16 bytes, already
// converted): no records, both tables at the file's end of header.
void WriteEmptyRigFile(uint32_t file);

}  // namespace korvend::figures
