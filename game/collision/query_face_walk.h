#pragma once
// What the sphere queries share: the mesh's tables as host pointers, the
// face under test (what the walk loads into SlotQueryFacePlane), the walk
// over the faces of the cells a gatherer listed in SlotCellList, and the
// normalisation of a direction.

#include "game/collision/collision_block.h"
#include "game/collision/collision_vectors.h"
#include "game/collision/image_constants_collision.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// A mesh's tables, read once per query.
struct MeshTables {
  const be_f32* vertices;
  const be_f32* normals;
  const be_f32* distances;
  const CollisionFace* faces;
  const be_u32* cells;  // one face-list address per cell

  explicit MeshTables(uint32_t mesh);
  V3 Vertex(int16_t index) const { return Read(vertices + 3 * index); }
};

// The face under test: its plane and its vertex indices V0..V3.
struct QueryFace {
  V3 n;
  float d;
  int16_t v[4];
  // Three edges when V3 equals V0, else four.
  int Edges() const { return v[3] == v[0] ? 3 : 4; }
};

// n.p - d.
[[gnu::always_inline]] inline float PlaneDistance(const QueryFace& face, V3 p) { return FusedDot(face.n, p) - face.d; }

// v scaled by the reciprocal square root of its squared length, plus
// NormaliseAddend. A vector of squared length 0 has no direction: it scales
// by 0, so the result is the addend alone.
V3 NormaliseQueryVector(V3 v);

// What a face visit tells the walk.
enum class FaceVisit { kGoOn, kEndWalk };

// The face filter of the running query: a face is tested when (flags AND
// (required OR excluded)) equals required, as 16-bit values.
struct FaceFilter {
  uint16_t required;
  uint16_t select;
  static FaceFilter FromQueryWords() {
    const uint16_t required = *gSlotQueryRequiredFlags;
    return {required, static_cast<uint16_t>(required | uint16_t{*gSlotQueryExcludedFlags})};
  }
  bool Passes(int16_t flags) const { return (static_cast<uint16_t>(flags) & select) == required; }
};

// Loads face f into SlotQueryFacePlane and `face`.
void LoadQueryFace(const MeshTables& mesh, int16_t f, QueryFace& face);

// Walks the faces listed in the cells of SlotCellList, in list order, that
// pass the filter words (read once, here): each is loaded, then
// on_face(index, face record, query face) runs; kEndWalk ends the walk.
// After each cell end_cell() runs; true ends the walk.
template <typename OnFace, typename EndCell>
void WalkQueryFaces(const MeshTables& mesh, OnFace on_face, EndCell end_cell) {
  const FaceFilter filter = FaceFilter::FromQueryWords();
  QueryFace face;
  for (const be_i16& cell : *gSlotCellList) {
    if (static_cast<uint16_t>(cell.get()) == kCellListEnd) return;
    const be_i16* list = GuestRecord<be_i16>(mesh.cells[static_cast<uint16_t>(cell.get())]);
    for (; static_cast<uint16_t>(list->get()) != kCellListEnd; ++list) {
      const int16_t f = *list;
      const CollisionFace& record = mesh.faces[f];
      if (!filter.Passes(record.flags)) continue;
      LoadQueryFace(mesh, f, face);
      if (on_face(f, record, face) == FaceVisit::kEndWalk) return;
    }
    if (end_cell()) return;
  }
}

// The same for queries that end no walk at a cell's end.
template <typename OnFace>
void WalkQueryFaces(const MeshTables& mesh, OnFace on_face) {
  WalkQueryFaces(mesh, on_face, [] { return false; });
}

// A contact at `point` (mesh-local) on face f of the slot's mesh, with the
// plane SlotQueryFacePlane holds.
void RecordQueryContact(const TransformSlot& slot, int16_t f, const CollisionFace& record, V3 point);

}  // namespace korvend::collision
