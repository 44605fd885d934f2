// The walk mirrors the conversion step for step, so what passes is exactly
// what the conversion, the face planes and the queries may touch. Words the
// conversion changes are marked once (32-bit fields in the base's word map,
// face-list entries in a halfword map); the face lists' terminators are
// marked as read, so nothing converted may overlap them.

#include "game/collision/collision_group_check.h"

#include "game/collision/collision_records.h"
#include "game/models/offset_table_check.h"
#include "generated/default/be.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstddef>

namespace korvend::collision {
namespace {

using Check = CollisionGroupCheck;

// kFree has to stay 0, since the halfword map starts out zero-filled.
enum HalfState : uint8_t { kFree, kConverted, kTerminator };

// Run walks the mesh table and calls Mesh for its entries, which descends into faces, grid, cell
// lists and fix-ups. A method that finds a fault records it through Fail and returns false, and
// its callers return at once, so the first fault is the one reported. Ranges are claimed before
// their contents are read; the helpers Half and Float rely on that order.
class CollisionGroupChecker : public models::OffsetTableCheck<Check, CollisionGroupCheckResult> {
 public:
  CollisionGroupChecker(uint32_t block, uint32_t size) : OffsetTableCheck(block, size), halves_(size / 2 + 1) {}

  CollisionGroupCheckResult Run() {
    return WalkTable(Check::kMeshTable, "mesh table", [this](uint32_t mesh) { return Mesh(mesh); });
  }

 private:
  struct Tables {
    // Offsets are widened to 64 bits so that adding an index times 12 cannot wrap round and appear
    // to be inside the file.
    uint64_t vertices, normals, distances;  // the reversed region is [vertices, distances)
  };

  // The file mixes byte orders: mesh record offsets and fix-up words are read through this swap,
  // while counts, indices, floats and cell table entries are read without it.
  uint32_t BigWord(uint64_t at) const { return ByteSwap(Word(at)); }
  uint16_t Half(uint64_t at) const {
    uint16_t value;
    std::memcpy(&value, bytes_ + at, 2);
    return value;
  }
  float Float(uint64_t at) const { return std::bit_cast<float>(Word(at)); }

  // A run of 32-bit words the conversion changes: a Record that no face-list
  // entry or terminator overlaps.
  bool Words(const char* what, uint32_t offset, uint64_t length) {
    // The halfword scan runs only for a range that is aligned and inside the file, which also
    // keeps its index within halves_. Other ranges go straight to Record. Offset 8 with length 12
    // scans halfwords 4 to 9.
    if (offset % 4 == 0 && offset != 0 && offset + length <= size_) {
      for (uint64_t half = offset / 2; half < (offset + length) / 2; ++half) {
        if (halves_[half] != kFree) {
          return Fail(Check::kReachedTwice, half * 2,
                      fmt::format("the {} at offset {} reaches the face list halfword at {}", what, offset, half * 2));
        }
      }
    }
    return Record(what, offset, length);
  }

  bool Halfword(uint64_t at, HalfState state) {
    const uint8_t now = halves_[at / 2];
    // This is the counterpart of the scan in Words, so an overlap is found whichever side is
    // reached first. A terminator may be reached again as a terminator: an empty list can start on
    // the end mark of another list, but two lists cannot share an entry, which would be converted
    // twice.
    if (reached_[at / 4] || now == kConverted || (now == kTerminator && state == kConverted)) {
      return Fail(Check::kReachedTwice, at, fmt::format("the face list halfword at {} is reached a second time", at));
    }
    halves_[at / 2] = state;
    return true;
  }

  bool Mesh(uint32_t mesh);
  bool Faces(uint32_t faces, int32_t count, const Tables& tables, int32_t& largest_distance);
  bool Face(uint64_t face, const Tables& tables);
  bool Grid(uint32_t grid, uint64_t& cells);
  bool FaceList(uint32_t list, int32_t face_count);
  bool Fixups(uint32_t list);

  std::vector<uint8_t> halves_;
};

// The order of the steps matters: the record is claimed before its fields are read, the info block
// before the face count, the faces before the distance table whose length they determine, and the
// cell table before the lists it points to.
bool CollisionGroupChecker::Mesh(uint32_t mesh) {
  // The limit is on the position in the table, so entry_ equal to kMeshesPerGroup is already one
  // too many.
  if (entry_ >= kMeshesPerGroup) {
    return Fail(Check::kMeshCount, static_cast<uint64_t>(entry_) * 4,
                fmt::format("mesh {} is past the {} a group holds", entry_, kMeshesPerGroup));
  }
  if (!Words("mesh record", mesh, sizeof(CollisionMesh))) return false;
  auto field = [&](size_t word) { return BigWord(uint64_t{mesh} + 4 * word); };
  const Tables tables{field(0), field(1), field(2)};
  // The conversion makes the offsets addresses before it walks between
  // them, so an offset past the file would wrap the walk out of the block.
  for (const uint64_t table : {tables.vertices, tables.normals, tables.distances}) {
    if (table > size_) {
      return Fail(Check::kRecordBounds, uint64_t{mesh},
                  fmt::format("a vertex, normal or distance table at offset {} passes the file's end {}", table, size_));
    }
  }
  const uint32_t faces = field(3), grid = field(4), cells = field(5), info = field(6), fixups = field(7);
  // With vertices at or past distances there is no region to reverse and nothing to claim. Such a
  // mesh can only pass with 0 faces, because no index fits into an empty region.
  if (tables.vertices < tables.distances &&
      !Words("vertex and normal tables", static_cast<uint32_t>(tables.vertices), tables.distances - tables.vertices)) {
    return false;
  }
  if (!Words("info block", info, sizeof(CollisionMeshInfo))) return false;
  const int32_t face_count = static_cast<int32_t>(Word(uint64_t{info} + 4));
  // The upper limit is the number of planes a mesh's face-plane buffer holds; the count also
  // bounds the indices in the face lists.
  if (face_count < 0 || face_count > kFacePlanesPerMesh) {
    return Fail(Check::kFaceCount, uint64_t{info} + 4,
                fmt::format("a face count of {} (0 to {})", face_count, kFacePlanesPerMesh));
  }
  int32_t largest_distance = 0;
  if (!Faces(faces, face_count, tables, largest_distance)) return false;
  // The table's length follows from the highest index a face names: 6 means 7 words, 28 bytes. The
  // start value 0 requires one word even from a mesh without faces.
  if (!Words("distance table", static_cast<uint32_t>(tables.distances), 4 * (uint64_t(largest_distance) + 1))) {
    return false;
  }
  // A mesh without grid has a single cell, matching the gatherers, which then list cell 0.
  uint64_t cell_count = 1;
  if (grid != 0 && !Grid(grid, cell_count)) return false;
  if (!Words("cell table", cells, 4 * cell_count)) return false;
  for (uint64_t c = 0; c < cell_count; ++c) {
    if (!FaceList(Word(uint64_t{cells} + 4 * c), face_count)) return false;
  }
  return fixups == 0 || Fixups(fixups);
}

bool CollisionGroupChecker::Faces(uint32_t faces, int32_t count, const Tables& tables, int32_t& largest_distance) {
  // Without faces nothing is read through the table, so its offset is not looked at.
  if (count == 0) return true;
  if (!Words("face table", faces, uint64_t{sizeof(CollisionFace)} * static_cast<uint64_t>(count))) return false;
  for (int32_t f = 0; f < count; ++f) {
    const uint64_t face = uint64_t{faces} + sizeof(CollisionFace) * static_cast<uint64_t>(f);
    if (!Face(face, tables)) return false;
    const auto distance = static_cast<int16_t>(Half(face + offsetof(CollisionFace, distance)));
    // Only the lower bound is tested here. The upper one comes from Mesh, which claims the
    // distance table up to the largest index collected below.
    if (distance < 0) {
      return Fail(Check::kDistanceIndex, face, fmt::format("face {} names distance {}", f, distance));
    }
    if (distance > largest_distance) largest_distance = distance;
  }
  return true;
}

// The face's normal and vertices lie inside the region the conversion
// reverses, which holds the vertex table and the normal table.
bool CollisionGroupChecker::Face(uint64_t face, const Tables& tables) {
  auto inside = [&](uint64_t table, int16_t index) {
    // An entry takes 12 bytes and must end inside the region. With vertices at 100, normals at 160
    // and distances at 220, normal 4 ends at 160 + 60 = 220 and passes; normal 5 ends at 232 and
    // fails.
    return index >= 0 && table >= tables.vertices && table + 12 * (uint64_t(index) + 1) <= tables.distances;
  };
  const auto normal = static_cast<int16_t>(Half(face + offsetof(CollisionFace, normal)));
  if (!inside(tables.normals, normal)) {
    return Fail(Check::kVertexIndex, face,
                fmt::format("normal {} at table offset {} is outside the reversed tables [{}, {})", normal,
                            tables.normals, tables.vertices, tables.distances));
  }
  // All four indices must be valid; no value, -1 included, is accepted as an unused corner.
  for (int k = 0; k < 4; ++k) {
    const auto vertex = static_cast<int16_t>(Half(face + offsetof(CollisionFace, v) + 2 * k));
    if (!inside(tables.vertices, vertex)) {
      return Fail(Check::kVertexIndex, face,
                  fmt::format("vertex {} is outside the reversed tables [{}, {})", vertex, tables.vertices,
                              tables.distances));
    }
  }
  return true;
}

bool CollisionGroupChecker::Grid(uint32_t grid, uint64_t& cells) {
  if (!Words("grid header", grid, sizeof(CollisionGridHeader))) return false;
  cells = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const uint64_t at = uint64_t{grid} + offsetof(CollisionGridHeader, counts) + 4 * axis;
    const float count = Float(at);
    // The finite test comes first, as NaN would slip through both comparisons. The upper limit
    // keeps the conversion to an integer in range and the product of three counts far below 64
    // bits.
    if (!std::isfinite(count) || count < 1.0f || count >= float(kMaxGridCells + 1)) {
      return Fail(Check::kGridCounts, at, fmt::format("a cell count of {} on axis {}", count, axis));
    }
    // The fraction is dropped just as the gatherers drop it, so both see the same grid: 40.7
    // counts as 40. 40 * 20 * 40 = 32,000 cells pass, 40 * 21 * 40 = 33,600 do not.
    cells *= static_cast<uint64_t>(count);
  }
  if (cells > kMaxGridCells) {
    return Fail(Check::kGridCounts, grid, fmt::format("a grid of {} cells (at most {})", cells, kMaxGridCells));
  }
  return true;
}

bool CollisionGroupChecker::FaceList(uint32_t list, int32_t face_count) {
  if (list % 2 != 0) {
    return Fail(Check::kRecordAlignment, list, fmt::format("the face list at offset {} is not 2-aligned", list));
  }
  // Entries are marked as they are passed, so a list running into another one's entries stops
  // there. That keeps the work over all lists in proportion to the file's size plus the number of
  // cells.
  for (uint64_t at = list;; at += 2) {
    // The bound is tested before the read. Offset 0 is refused too, so a cell without faces needs
    // a list holding just the end mark.
    if (at == 0 || at + 2 > size_) {
      return Fail(Check::kFaceList, list, fmt::format("the face list at offset {} has no terminator inside the {} bytes",
                                                      list, size_));
    }
    const uint16_t face = Half(at);
    // The end mark has to be recognised before the range test, which would refuse 0xFFFF as a face
    // index.
    if (face == kCellListEnd) return Halfword(at, kTerminator);
    if (face >= face_count) {
      return Fail(Check::kFaceList, at, fmt::format("face {} of the list at offset {} is past the {} faces", face,
                                                    list, face_count));
    }
    if (!Halfword(at, kConverted)) return false;
  }
}

// The list is measured, then claimed, and only then followed, so a target that points back into
// the list is refused.
bool CollisionGroupChecker::Fixups(uint32_t list) {
  uint64_t end = list;
  while (end + 4 <= size_ && BigWord(end) != 0) end += 4;
  // A misaligned list goes through Words so that Record reports it in the same way as other
  // misaligned records.
  if (list % 4 != 0) return Words("fix-up list", list, 4);
  if (end + 4 > size_) {
    return Fail(Check::kRecordBounds, list, fmt::format("the fix-up list at offset {} has no 0 word inside the {} bytes",
                                                        list, size_));
  }
  // The closing 0 word is claimed as well: three targets make 12 + 4 = 16 bytes.
  if (!Words("fix-up list", list, end + 4 - list)) return false;
  for (uint64_t at = list; at < end; at += 4) {
    const uint32_t target = BigWord(at);
    // Tested ahead of Words so that a bad target is reported as a fix-up fault at its list entry,
    // not as a record fault at the target.
    if (target % 4 != 0 || uint64_t{target} + 4 > size_) {
      return Fail(Check::kFixup, at, fmt::format("a fix-up target at offset {} in a file of {} bytes", target, size_));
    }
    // Claiming the target refuses one named twice, and one inside a record or table already
    // claimed, since either word would be changed twice.
    if (!Words("fix-up target", target, 4)) return false;
  }
  return true;
}

}  // namespace

// The switch has no default, so compilers that warn about unhandled enumerators point out a new
// rule without a name; a value outside the enum gives "unknown".
const char* CollisionGroupCheckName(CollisionGroupCheck check) {
  switch (check) {
    case Check::kPassed: return "passed";
    case Check::kNoBlock: return "no block";
    case Check::kMeshTable: return "mesh table";
    case Check::kMeshCount: return "mesh count";
    case Check::kRecordBounds: return "record bounds";
    case Check::kRecordAlignment: return "record alignment";
    case Check::kReachedTwice: return "reached twice";
    case Check::kFaceCount: return "face count";
    case Check::kVertexIndex: return "vertex index";
    case Check::kDistanceIndex: return "distance index";
    case Check::kGridCounts: return "grid counts";
    case Check::kFaceList: return "face list";
    case Check::kFixup: return "fix-up";
  }
  return "unknown";
}

// Call this before the conversion: counts and indices are read in the file's unconverted byte
// order, so a converted block would be misread.
CollisionGroupCheckResult CheckCollisionGroup(uint32_t block, uint32_t size) {
  return models::CheckOffsetTableFile<CollisionGroupChecker, Check, CollisionGroupCheckResult>(block, size);
}

}  // namespace korvend::collision
