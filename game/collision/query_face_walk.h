#pragma once
// What the sphere queries share: the mesh's tables as host pointers, the
// face under test, the walk over the faces of the cells a gatherer listed
// in SlotCellList, the recording of a contact, and the normalisation of a
// direction. The face under test stays on the host while the tests run;
// SlotQueryFacePlane receives it when a contact on it is recorded, and the
// hit record copies the plane from there.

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

// The face under test: its plane, read from the mesh's tables, and its
// record, whose vertex indices V0..V3 the edge tests read when they run.
struct QueryFace {
  V3 n;
  float d;
  const CollisionFace* record;
  int16_t V(int k) const { return record->v[k]; }
  // Three edges when V3 equals V0, else four.
  int Edges() const { return V(3) == V(0) ? 3 : 4; }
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

// Loads face f into `face`.
[[gnu::always_inline]] inline void LoadQueryFace(const MeshTables& mesh, int16_t f, QueryFace& face) {
  const CollisionFace& record = mesh.faces[f];
  face.n = Read(mesh.normals + 3 * int16_t{record.normal});
  face.d = mesh.distances[int16_t{record.distance}];
  face.record = &record;
}

// Walks the faces listed in the cells of SlotCellList, in list order, that
// pass the filter words (read once, here): each is loaded, then
// on_face(index, face record, query face) runs; kEndWalk ends the walk.
// After each cell end_cell() runs; true ends the walk. Inlined into each
// query, so that its sums take the query's fused build.
template <typename OnFace, typename EndCell>
[[gnu::always_inline]] inline void WalkQueryFaces(const MeshTables& mesh, OnFace on_face, EndCell end_cell) {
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
[[gnu::always_inline]] inline void WalkQueryFaces(const MeshTables& mesh, OnFace on_face) {
  WalkQueryFaces(mesh, on_face, [] { return false; });
}

// A contact at `point` (mesh-local) on face f of the slot's mesh: the face
// goes into SlotQueryFacePlane and the hit record is filled from it.
void RecordQueryContact(const TransformSlot& slot, int16_t f, const CollisionFace& record, const QueryFace& face,
                        V3 point);

}  // namespace korvend::collision
