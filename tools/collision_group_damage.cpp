// Each damage starts from a small valid group and breaks one rule.

#include "tools/collision_group_writer.h"

#include <bit>
#include <limits>

namespace korvend::tools {
namespace {

// For patches to the mesh table, info block, faces, grid and lists; offsets in the record and the
// fix-up list are big-endian and take Big32.
void Little32(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Big32(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
void Little16(std::vector<uint8_t>& bytes, uint32_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Byte offsets within a 16-byte face, a 32-byte record and the grid header. They repeat the field
// order of WriteMesh and must change with it.
constexpr uint32_t kFaceDistance = 6, kFaceV1 = 10;
constexpr uint32_t kRecordVertices = 0, kRecordNormals = 4, kRecordCells = 20, kRecordInfo = 24;
constexpr uint32_t kGridCountX = 16;

}  // namespace

// The first mesh carries the grid, fix-up list and extra block, so damages to those parts have
// something to break. The second is plain and written last, so its one face list is the last in
// the file.
CollisionGroupSpec DamageBaseGroup() {
  CollisionGroupSpec group;
  CollisionMeshSpec box = BoxMesh({0.0f, 0.0f, 0.0f}, {1.0f, 1.5f, 2.0f}, std::array<int32_t, 3>{2, 3, 4});
  box.fixups = std::vector<uint32_t>{0x11223344u};
  box.extra_block = true;
  group.meshes.push_back(box);
  group.meshes.push_back(BoxMesh({5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
  return group;
}

const char* CollisionDamageName(CollisionDamage damage) {
  switch (damage) {
    case CollisionDamage::kTableUnended: return "table unended";
    case CollisionDamage::kTooManyMeshes: return "too many meshes";
    case CollisionDamage::kRecordOutside: return "record outside";
    case CollisionDamage::kRecordMisaligned: return "record misaligned";
    case CollisionDamage::kRecordTwice: return "record twice";
    case CollisionDamage::kVertexOutside: return "vertex outside";
    case CollisionDamage::kNormalOutside: return "normal outside";
    case CollisionDamage::kDistanceNegative: return "distance negative";
    case CollisionDamage::kFaceCountTooLarge: return "face count too large";
    case CollisionDamage::kGridCountZero: return "grid count zero";
    case CollisionDamage::kGridCountInfinite: return "grid count infinite";
    case CollisionDamage::kGridTooLarge: return "grid too large";
    case CollisionDamage::kCellTableOutside: return "cell table outside";
    case CollisionDamage::kListUnterminated: return "list unterminated";
    case CollisionDamage::kListFacePastCount: return "list face past count";
    case CollisionDamage::kListsOverlap: return "lists overlap";
    case CollisionDamage::kFixupOutside: return "fix-up outside";
    case CollisionDamage::kFixupMisaligned: return "fix-up misaligned";
    case CollisionDamage::kFixupTwice: return "fix-up twice";
    case CollisionDamage::kTablePastEnd: return "table past end";
  }
  return "unknown";
}

std::vector<uint8_t> BuildDamagedCollisionGroup(CollisionDamage damage) {
  if (damage == CollisionDamage::kTooManyMeshes) {
    CollisionGroupSpec many;
    // Fourteen meshes, one more than the largest demo group has. This case writes its own group
    // instead of patching the base.
    for (int i = 0; i < 14; ++i) many.meshes.push_back(BoxMesh({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    return WriteCollisionGroup(many);
  }
  WrittenCollisionGroup w = WriteCollisionGroupLayout(DamageBaseGroup());
  // A reference, so patches land in w, while the layouts go on telling where the undamaged parts
  // lie.
  std::vector<uint8_t>& b = w.bytes;
  const CollisionMeshLayout& m = w.meshes[0];
  const CollisionMeshLayout& second = w.meshes[1];
  const auto size = static_cast<uint32_t>(b.size());
  switch (damage) {
    case CollisionDamage::kTableUnended:
      // Replaces every aligned zero word in the file, not just the table's last, so a search for
      // the end meets none further on.
      for (uint32_t at = 0; at + 4 <= size; at += 4) {
        if (b[at] == 0 && b[at + 1] == 0 && b[at + 2] == 0 && b[at + 3] == 0) Little32(b, at, 0x01010101u);
      }
      break;
    case CollisionDamage::kTooManyMeshes: break;
    // The info block takes 16 bytes, and only 8 are left from here.
    case CollisionDamage::kRecordOutside: Big32(b, m.record + kRecordInfo, size - 8); break;
    case CollisionDamage::kRecordMisaligned: Big32(b, m.record + kRecordInfo, m.info + 2); break;
    case CollisionDamage::kRecordTwice: Big32(b, second.record + kRecordInfo, m.info); break;
    // The box has vertices 0 to 7 only.
    case CollisionDamage::kVertexOutside: Little16(b, m.faces + kFaceV1, 100); break;
    // Six normals take 72 bytes, so from here they run over the distances and the info block into
    // the faces.
    case CollisionDamage::kNormalOutside: Big32(b, m.record + kRecordNormals, m.distances - 4); break;
    // Read as a signed 16-bit index, 0xFFFE is -2.
    case CollisionDamage::kDistanceNegative: Little16(b, m.faces + kFaceDistance, 0xFFFE); break;
    case CollisionDamage::kFaceCountTooLarge: Little32(b, m.info + 4, 4001); break;
    case CollisionDamage::kGridCountZero: Little32(b, m.grid + kGridCountX, std::bit_cast<uint32_t>(0.0f)); break;
    case CollisionDamage::kGridCountInfinite:
      Little32(b, m.grid + kGridCountX, std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()));
      break;
    // 20000 x 3 x 4 makes 240000 cells in place of 24.
    case CollisionDamage::kGridTooLarge: Little32(b, m.grid + kGridCountX, std::bit_cast<uint32_t>(20000.0f)); break;
    // Only four of the 24 cell offsets fit between here and the end of the file.
    case CollisionDamage::kCellTableOutside: Big32(b, m.record + kRecordCells, size - 16); break;
    case CollisionDamage::kListUnterminated: {
      // The last list of the file runs to its end.
      const uint32_t last = second.lists.back();
      for (uint32_t at = last; at + 2 <= size; at += 2) Little16(b, at, 0);
      break;
    }
    // The box's faces are 0 to 5, so 6 is the first number past them.
    case CollisionDamage::kListFacePastCount: Little16(b, m.lists[0], 6); break;
    // The second cell's list now starts at the second entry of the first cell's.
    case CollisionDamage::kListsOverlap: Little32(b, m.cells + 4, m.lists[0] + 2); break;
    case CollisionDamage::kFixupOutside: Big32(b, m.fixups, size); break;
    case CollisionDamage::kFixupMisaligned: Big32(b, m.fixups, m.targets[0] + 2); break;
    case CollisionDamage::kFixupTwice: Big32(b, m.fixups, m.info); break;
    case CollisionDamage::kTablePastEnd:
      // A mesh with no faces names no vertex, so only the table's own
      // offset shows that it lies far past the file.
      Big32(b, second.record + kRecordVertices, 0xFFFF0000u + second.vertices);
      // Count and list go empty together: with 0xFFFF in front, the old face numbers behind it no
      // longer belong to the list.
      Little32(b, second.info + 4, 0);
      Little16(b, second.lists[0], 0xFFFF);
      break;
  }
  return b;
}

}  // namespace korvend::tools
