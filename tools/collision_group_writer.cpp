/*
 * Builds mesh descriptions and writes them into one growing buffer, noting where each part went.
 * The mesh builders set vertices first, since AddFace reads them to turn a face, and call
 * ListEveryFace last, since it needs the final faces and grid. WriteCollisionGroupLayout reserves
 * the mesh table, then WriteMesh appends one mesh after another and the table gets each record's
 * offset. Offsets in the file and in the layouts count from the file's start.
 */
#include "tools/collision_group_writer.h"

#include <bit>
#include <utility>
#include <cstring>

namespace korvend::tools {
namespace {

// Space is added at the end by Reserve and filled later by offset. Offsets stay good when the
// vector moves its storage, where pointers would not. The writing methods never grow the buffer,
// so their range must be reserved first.
class Out {
 public:
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  uint32_t Reserve(uint32_t n) {
    const uint32_t at = size();
    bytes_.resize(bytes_.size() + n, 0);
    return at;
  }
  // Rounds the size up to a multiple of 4: 14 becomes 16, and 16 stays.
  void Align4() { bytes_.resize((bytes_.size() + 3) & ~size_t{3}, 0); }
  void Little32(uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Big32(uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  }
  void Little16(uint32_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void Float(uint32_t at, float v) { Little32(at, std::bit_cast<uint32_t>(v)); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

uint32_t Triples(Out& out, const std::vector<std::array<float, 3>>& values) {
  const uint32_t at = out.Reserve(static_cast<uint32_t>(12 * values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    for (int k = 0; k < 3; ++k) out.Float(at + static_cast<uint32_t>(12 * i + 4 * k), values[i][k]);
  }
  return at;
}

uint32_t CellCount(const CollisionMeshSpec& mesh) {
  if (!mesh.grid) return 1;
  return static_cast<uint32_t>(mesh.grid->counts[0] * mesh.grid->counts[1] * mesh.grid->counts[2]);
}

// Relies on starting at a multiple of 4. The parts before the face lists keep to that, and Align4
// restores it after the lists, whose entries are two bytes each.
CollisionMeshLayout WriteMesh(Out& out, const CollisionMeshSpec& mesh) {
  CollisionMeshLayout l{};
  // Reserved first but filled last, when the offsets of all the parts are known.
  l.record = out.Reserve(32);
  l.vertices = Triples(out, mesh.vertices);
  l.normals = Triples(out, mesh.normals);
  l.distances = out.Reserve(static_cast<uint32_t>(4 * mesh.distances.size()));
  for (size_t i = 0; i < mesh.distances.size(); ++i) out.Float(l.distances + static_cast<uint32_t>(4 * i), mesh.distances[i]);
  l.info = out.Reserve(16);
  l.faces = out.Reserve(static_cast<uint32_t>(16 * mesh.faces.size()));
  for (size_t f = 0; f < mesh.faces.size(); ++f) {
    const CollisionFaceSpec& face = mesh.faces[f];
    const uint32_t at = l.faces + static_cast<uint32_t>(16 * f);
    const uint16_t fields[8] = {face.flags, 0, static_cast<uint16_t>(face.normal), static_cast<uint16_t>(face.distance),
                                static_cast<uint16_t>(face.v[0]), static_cast<uint16_t>(face.v[1]),
                                static_cast<uint16_t>(face.v[2]), static_cast<uint16_t>(face.v[3])};
    for (uint32_t k = 0; k < 8; ++k) out.Little16(at + 2 * k, fields[k]);
  }
  // 0 can stand for no grid because offset 0 is the mesh table, never a part of a mesh.
  l.grid = 0;
  if (mesh.grid) {
    l.grid = out.Reserve(28);
    const CollisionGridSpec& g = *mesh.grid;
    const float words[7] = {g.origin[0], g.origin[1], g.origin[2], g.cells_per_unit, float(g.counts[0]),
                            float(g.counts[1]), float(g.counts[2])};
    for (uint32_t k = 0; k < 7; ++k) out.Float(l.grid + 4 * k, words[k]);
  }
  const uint32_t cells = CellCount(mesh);
  l.cells = out.Reserve(4 * cells);
  for (uint32_t c = 0; c < cells; ++c) {
    // Named here so that the reference below can bind to it; a cell without an entry in mesh.cells
    // gets a list of just the end mark.
    const std::vector<uint16_t> none;
    const std::vector<uint16_t>& list = c < mesh.cells.size() ? mesh.cells[c] : none;
    // One entry more than the faces, for the 0xFFFF: six faces take 14 bytes.
    const uint32_t at = out.Reserve(static_cast<uint32_t>(2 * (list.size() + 1)));
    for (size_t i = 0; i < list.size(); ++i) out.Little16(at + static_cast<uint32_t>(2 * i), list[i]);
    out.Little16(at + static_cast<uint32_t>(2 * list.size()), 0xFFFF);
    out.Little32(l.cells + 4 * c, at);
    l.lists.push_back(at);
  }
  out.Align4();
  l.fixups = 0;
  if (mesh.fixups) {
    // The extra entry stays zero and ends the list.
    l.fixups = out.Reserve(static_cast<uint32_t>(4 * (mesh.fixups->size() + 1)));
    for (size_t i = 0; i < mesh.fixups->size(); ++i) {
      const uint32_t target = out.Reserve(4);
      // The word is stored little-endian but its offset big-endian: 0x11223344 becomes the bytes
      // 44 33 22 11.
      out.Little32(target, (*mesh.fixups)[i]);
      out.Big32(l.fixups + static_cast<uint32_t>(4 * i), target);
      l.targets.push_back(target);
    }
  }
  uint32_t extra = 0;
  if (mesh.extra_block) extra = out.Reserve(4);
  out.Little32(l.info, mesh.info_word);
  out.Little32(l.info + 4, static_cast<uint32_t>(mesh.faces.size()));
  out.Float(l.info + 8, 1.0f);
  out.Little32(l.info + 12, extra);
  // The order fixes each part's place in the record, such as the info block at byte 24; the damage
  // code patches by these places.
  const uint32_t record[8] = {l.vertices, l.normals, l.distances, l.faces, l.grid, l.cells, l.info, l.fixups};
  for (uint32_t k = 0; k < 8; ++k) out.Big32(l.record + 4 * k, record[k]);
  return l;
}

using V = std::array<float, 3>;
V Sub(V a, V b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V Cross(V a, V b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
float Dot(V a, V b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A face of the mesh whose vertices are given in either order: turned so
// that they run counter-clockwise seen from the normal's side.
void AddFace(CollisionMeshSpec& mesh, V normal, std::array<int16_t, 4> v) {
  const V& a = mesh.vertices[static_cast<size_t>(v[0])];
  const V& b = mesh.vertices[static_cast<size_t>(v[1])];
  const V& c = mesh.vertices[static_cast<size_t>(v[2])];
  // A negative product means the corners run the wrong way. FloorMesh's first triangle gives (0,
  // -4h², 0) against an upward normal, so 0, 1, 2, 0 becomes 0, 2, 1, 0.
  if (Dot(Cross(Sub(b, a), Sub(c, b)), normal) < 0.0f) {
    // A triangle is marked by v[3] == v[0], so its last slot must not move. A quad is reversed by
    // exchanging the two corners beside v[0].
    if (v[3] == v[0]) {
      std::swap(v[1], v[2]);
    } else {
      std::swap(v[1], v[3]);
    }
  }
  // Taken before the push, it is the new normal's index. It serves the distance too, as long as
  // both tables have grown together.
  const auto index = static_cast<int16_t>(mesh.normals.size());
  mesh.normals.push_back(normal);
  mesh.distances.push_back(Dot(normal, a));
  mesh.faces.push_back({0x0001, index, index, v});
}

void ListEveryFace(CollisionMeshSpec& mesh) {
  std::vector<uint16_t> all;
  for (size_t f = 0; f < mesh.faces.size(); ++f) all.push_back(static_cast<uint16_t>(f));
  const uint32_t cells = CellCount(mesh);
  // The cell count comes from the grid, so a grid set after this would leave cells without faces.
  mesh.cells.assign(cells, all);
}

}  // namespace

WrittenCollisionGroup WriteCollisionGroupLayout(const CollisionGroupSpec& spec) {
  Out out;
  // The word past the last mesh stays zero and ends the table.
  const uint32_t table = out.Reserve(static_cast<uint32_t>(4 * (spec.meshes.size() + 1)));
  WrittenCollisionGroup written;
  for (size_t m = 0; m < spec.meshes.size(); ++m) {
    written.meshes.push_back(WriteMesh(out, spec.meshes[m]));
    out.Little32(table + static_cast<uint32_t>(4 * m), written.meshes.back().record);
  }
  written.bytes = out.Take();
  return written;
}

std::vector<uint8_t> WriteCollisionGroup(const CollisionGroupSpec& spec) { return WriteCollisionGroupLayout(spec).bytes; }

CollisionMeshSpec BoxMesh(std::array<float, 3> centre, std::array<float, 3> half,
                          std::optional<std::array<int32_t, 3>> cells) {
  CollisionMeshSpec mesh;
  // The bits of the corner number choose the sides, bit 0 for x, 1 for y and 2 for z: corner 5
  // lies at +x, -y, +z.
  for (int corner = 0; corner < 8; ++corner) {
    V p;
    for (int axis = 0; axis < 3; ++axis) p[axis] = centre[axis] + ((corner >> axis) & 1 ? half[axis] : -half[axis]);
    mesh.vertices.push_back(p);
  }
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      V normal{};
      normal[axis] = side != 0 ? 1.0f : -1.0f;
      auto corner = [&](int a, int b) {
        return static_cast<int16_t>((side << axis) | (a << u) | (b << w));
      };
      // Goes round the square without crossing it; AddFace then picks the direction. For the +x
      // side these are corners 1, 3, 7 and 5.
      AddFace(mesh, normal, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
    }
  }
  if (cells) {
    CollisionGridSpec grid;
    grid.origin = Sub(centre, half);
    // One scale, taken from x, serves all three axes, so the y and z counts must suit it: half
    // sizes 1, 1.5 and 2 fit 2, 3 and 4 cells.
    grid.cells_per_unit = float((*cells)[0]) / (2.0f * half[0]);
    grid.counts = *cells;
    mesh.grid = grid;
  }
  ListEveryFace(mesh);
  return mesh;
}

CollisionMeshSpec FloorMesh(float size, int32_t nx, int32_t nz) {
  CollisionMeshSpec mesh;
  const float h = size / 2.0f;
  mesh.vertices = {{-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}};
  AddFace(mesh, {0.0f, 1.0f, 0.0f}, {0, 1, 2, 0});
  AddFace(mesh, {0.0f, 1.0f, 0.0f}, {0, 2, 3, 0});
  CollisionGridSpec grid;
  grid.cells_per_unit = float(nx) / size;
  // Needs cells_per_unit set above. Half a cell below the floor puts height 0 in the middle of the
  // single layer: size 64 with nx 4 gives 16-unit cells and a y origin of -8.
  grid.origin = {-h, -0.5f / grid.cells_per_unit, -h};
  grid.counts = {nx, 1, nz};
  mesh.grid = grid;
  ListEveryFace(mesh);
  return mesh;
}

CollisionMeshSpec PlaneMesh(int axis, float level, float half, uint16_t flags) {
  CollisionMeshSpec mesh;
  const int u = (axis + 1) % 3, w = (axis + 2) % 3;
  // Corners 0, 1, 3, 2 follow the edge of the square; in plain counting order the quad would cross
  // itself.
  for (int corner : {0, 1, 3, 2}) {
    V p{};
    p[axis] = level;
    p[u] = corner & 1 ? half : -half;
    p[w] = corner & 2 ? half : -half;
    mesh.vertices.push_back(p);
  }
  V normal{};
  normal[axis] = 1.0f;
  AddFace(mesh, normal, {0, 1, 2, 3});
  // AddFace gives each face the flags 0x0001, so the caller's flags can only go in afterwards.
  mesh.faces.back().flags = flags;
  ListEveryFace(mesh);
  return mesh;
}

CollisionGroupSpec DemoCollisionGroup(int32_t g) {
  CollisionGroupSpec group;
  if (g != 7) {
    group.meshes.push_back(BoxMesh({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, std::array<int32_t, 3>{2, 2, 2}));
    return group;
  }
  group.meshes.push_back(FloorMesh(64.0f, 4, 4));
  for (int i = 1; i <= 12; ++i) {
    // Half sizes grow from 0.625 to 2 around the same centre, and info_word repeats the box's mesh
    // index.
    const float half = 0.5f + 0.125f * float(i);
    group.meshes.push_back(BoxMesh({0.0f, 0.0f, 0.0f}, {half, half, half}));
    group.meshes.back().info_word = static_cast<uint32_t>(i);
  }
  return group;
}

}  // namespace korvend::tools
