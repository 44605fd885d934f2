#pragma once
// What the vertex writers share: the host view of the six stream pointers of
// a reservation, and the colour and lit-stream fills every writer ends with.

#include "game/effects/sprite_batch_records.h"
#include "game/effects/vector_normalise.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <cstring>

namespace korvend::effects {

struct VertexStreams {
  be_f32* position;
  be_f32* colour;
  be_f32* normal;
  be_f32* attribute;
};

inline VertexStreams StreamsOf(const BatchStreams& s) {
  return {GuestRecord<be_f32>(s.position), GuestRecord<be_f32>(s.colour), GuestRecord<be_f32>(s.normal),
          GuestRecord<be_f32>(s.attribute)};
}

inline VertexStreams StreamsAt(uint32_t streams) { return StreamsOf(*GuestRecord<BatchStreams>(streams)); }

inline Vec3 PositionOf(const VertexStreams& out, uint32_t vertex) { return LoadVec3(out.position + 3 * vertex); }

// The four floats at `colour` into each of the first `vertices` vertices.
inline void FillColour(const VertexStreams& out, uint32_t colour, uint32_t vertices) {
  const be_f32* rgba = GuestRecord<be_f32>(colour);
  for (uint32_t v = 0; v < vertices; ++v) std::memcpy(out.colour + 4 * v, rgba, 4 * sizeof(be_f32));
}

// The lit forms: one normal, and the normalised vertex 0 - vertex 1 as the
// attribute, in each of the first `vertices` vertices.
inline void FillLitStreams(const VertexStreams& out, Vec3 normal, uint32_t vertices) {
  const Vec3 across = Normalise(PositionOf(out, 0) - PositionOf(out, 1));
  for (uint32_t v = 0; v < vertices; ++v) {
    StoreVec3(out.normal + 3 * v, normal);
    StoreVec3(out.attribute + 3 * v, across);
  }
}

}  // namespace korvend::effects
