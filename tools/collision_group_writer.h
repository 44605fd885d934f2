#pragma once
// Collision group files from a description: the little-endian mesh table,
// then per mesh its record (big-endian offsets), vertex and normal tables,
// distances, info block, faces, optional grid header, cell table with one
// face list per cell, and an optional fix-up list with the words it names.
// Damage variants break one rule of the loader's check each.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvend::tools {

struct CollisionFaceSpec {
  uint16_t flags = 0x0001;
  int16_t normal = 0;
  int16_t distance = 0;
  std::array<int16_t, 4> v{};  // a triangle when v[3] == v[0]
};

struct CollisionGridSpec {
  std::array<float, 3> origin{};
  float cells_per_unit = 1.0f;
  std::array<int32_t, 3> counts{1, 1, 1};  // nx, ny, nz; lists index x fastest, then z, then y
};

struct CollisionMeshSpec {
  uint32_t info_word = 0;
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<float, 3>> normals;
  std::vector<float> distances;
  std::vector<CollisionFaceSpec> faces;
  std::optional<CollisionGridSpec> grid;
  std::vector<std::vector<uint16_t>> cells;  // one face list per cell (one without grid)
  bool extra_block = false;                  // the info block's fourth word names a block
  std::optional<std::vector<uint32_t>> fixups;  // words the fix-up list reverses
};

struct CollisionGroupSpec {
  std::vector<CollisionMeshSpec> meshes;
};

// Where the writer put each part of a mesh, as offsets from the file start.
struct CollisionMeshLayout {
  uint32_t record, vertices, normals, distances, info, faces, grid, cells, fixups;
  std::vector<uint32_t> lists;    // each cell's face list
  std::vector<uint32_t> targets;  // each fix-up target
};

struct WrittenCollisionGroup {
  std::vector<uint8_t> bytes;
  std::vector<CollisionMeshLayout> meshes;
};

WrittenCollisionGroup WriteCollisionGroupLayout(const CollisionGroupSpec& spec);
std::vector<uint8_t> WriteCollisionGroup(const CollisionGroupSpec& spec);

// A box of half size `half` around `centre`: six outward quads with flags
// 0x0001, listed in every cell of a `cells` grid over it (none: no grid).
CollisionMeshSpec BoxMesh(std::array<float, 3> centre, std::array<float, 3> half,
                          std::optional<std::array<int32_t, 3>> cells = std::nullopt);
// A square floor at height 0 facing up, `size` across, centred on the
// origin, its two triangles listed in every cell of an nx x 1 x nz grid.
CollisionMeshSpec FloorMesh(float size, int32_t nx, int32_t nz);

// A square 2 * half across in the plane where coordinate `axis` is `level`,
// facing + along that axis: one quad with `flags`, no grid.
CollisionMeshSpec PlaneMesh(int axis, float level, float half, uint16_t flags);

// The demo data's group g: group 7 holds the floor (mesh 0) and twelve
// small boxes (meshes 1-12); every other group one gridded box.
CollisionGroupSpec DemoCollisionGroup(int32_t g);

enum class CollisionDamage {
  kTableUnended,
  kTooManyMeshes,
  kRecordOutside,
  kRecordMisaligned,
  kRecordTwice,
  kVertexOutside,
  kNormalOutside,
  kDistanceNegative,
  kFaceCountTooLarge,
  kGridCountZero,
  kGridCountInfinite,
  kGridTooLarge,
  kCellTableOutside,
  kListUnterminated,
  kListFacePastCount,
  kListsOverlap,
  kFixupOutside,
  kFixupMisaligned,
  kFixupTwice,
  kTablePastEnd,
};

inline constexpr CollisionDamage kAllCollisionDamages[] = {
    CollisionDamage::kTableUnended,      CollisionDamage::kTooManyMeshes,     CollisionDamage::kRecordOutside,
    CollisionDamage::kRecordMisaligned,  CollisionDamage::kRecordTwice,       CollisionDamage::kVertexOutside,
    CollisionDamage::kNormalOutside,     CollisionDamage::kDistanceNegative,  CollisionDamage::kFaceCountTooLarge,
    CollisionDamage::kGridCountZero,     CollisionDamage::kGridCountInfinite, CollisionDamage::kGridTooLarge,
    CollisionDamage::kCellTableOutside,  CollisionDamage::kListUnterminated,  CollisionDamage::kListFacePastCount,
    CollisionDamage::kListsOverlap,      CollisionDamage::kFixupOutside,      CollisionDamage::kFixupMisaligned,
    CollisionDamage::kFixupTwice,        CollisionDamage::kTablePastEnd,
};

const char* CollisionDamageName(CollisionDamage damage);
// A small valid group (a gridded box with a fix-up list) with one rule broken.
std::vector<uint8_t> BuildDamagedCollisionGroup(CollisionDamage damage);
// The group the damages start from, undamaged.
CollisionGroupSpec DamageBaseGroup();

}  // namespace korvend::tools
