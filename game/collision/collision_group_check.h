#pragma once
// The check a loaded collision group file passes before its conversion. The
// conversion, the face planes and every query afterwards trust the file's
// offsets, counts and indices; this is where a file from outside earns that
// trust.

#include <cstdint>
#include <string>

namespace korvend::collision {

enum class CollisionGroupCheck : uint8_t {
  kPassed,
  kNoBlock,          // no block, or one that would pass the end of guest memory
  kMeshTable,        // no 0 word ends the mesh table inside the file
  kMeshCount,        // more meshes than a group has face-plane buffers
  kRecordBounds,     // a record or table passes the file's end
  kRecordAlignment,  // a record offset that is not 4-aligned (a face list: 2-aligned)
  kReachedTwice,     // a converted word or halfword reached a second time
  kFaceCount,        // a face count outside 0..4,000
  kVertexIndex,      // a face's vertex or normal outside the reversed tables
  kDistanceIndex,    // a negative distance index
  kGridCounts,       // a cell count not finite, below 1, or a grid past 32,768 cells
  kFaceList,         // a face list without terminator, or a face index past the count
  kFixup,            // a fix-up target outside the file or not 4-aligned
};

// What failed, in which mesh (-1: the mesh table) and at which offset from
// the file's start, with the values involved.
struct CollisionGroupCheckResult {
  CollisionGroupCheck check = CollisionGroupCheck::kPassed;
  int32_t entry = -1;
  uint32_t offset = 0;
  std::string detail;

  bool Passed() const { return check == CollisionGroupCheck::kPassed; }
};

// The rule's name as logs show it ("record bounds", ...).
const char* CollisionGroupCheckName(CollisionGroupCheck check);

// Checks the unconverted file of `size` loaded bytes at `block`; it reads
// nothing outside [block, block + size) and changes nothing.
CollisionGroupCheckResult CheckCollisionGroup(uint32_t block, uint32_t size);

}  // namespace korvend::collision
