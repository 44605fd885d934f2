#pragma once
// Beam quads: a quad of half-width w around the segment from A to B in the
// plane that holds the segment and faces the eye (batch vertices are in view
// space, the eye at the origin), and the queued sprites made of them. Also
// the two-vertex trail writers and the beam strips cut into equal pieces.
//
// Coincident points or a point at the eye normalise to the zero vector, so
// the corners stay finite (the quad collapses).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

// Positions (A' + w S, A' - w S, B' - w S, B' + w S) and colours of four
// vertices; A' and B' are A and B through the 3 x 4 transform when one is
// given. The unit direction to A' goes to `view`; S is across the
// untransformed B - A and that direction.
void WriteBeamQuad(uint32_t streams, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_5, uint32_t transform,
                   uint32_t view, float half_width);
// One beam quad queued in draw list `layer` with the material and the two
// texture-coordinate blocks the pair addresses, sorted by the nearer z.
// Nothing is queued for a zero material or a full sprite set.
void QueueBeamQuad(uint32_t material, uint32_t pair, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_6,
                   uint32_t layer, float half_width);
// QueueBeamQuad with built-in entry k (0..7) of the running manager; nothing
// without one or for another k.
void QueueEffectBeam(int32_t k, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_5, uint32_t layer,
                     float half_width);

// The trail pair: the ribbon pair of the current point b (previous a and
// next c may be 0), order 0, through the transform when one is given; the
// sixth argument is not written.
void WriteTrailVertexPair(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour, uint32_t unused_6,
                          uint32_t transform, float half_width);
void WriteTrailVertexPairPlain(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour,
                               uint32_t unused_6, uint32_t transform, float half_width);
// The same, then the pair's line of sight as the normals of both vertices
// and the unit vector from vertex 1 to vertex 0 as their attributes.
void WriteTrailVertexPairLit(uint32_t streams, uint32_t a, uint32_t b, uint32_t c, uint32_t colour,
                             uint32_t unused_6, uint32_t transform, float half_width);

// A strip of kind 0..7 (a built-in entry) from `from` to `to` cut into
// `count` equal pieces (at least one), each a beam quad of half the width
// in draw list 16. Another kind draws nothing (logged).
void DrawBeamSegment(int32_t kind, GuestPtr<be_f32> from, GuestPtr<be_f32> to, GuestPtr<be_f32> colour,
                     int32_t count, float width);

inline constexpr uint32_t kBeamSegmentLayer = 16;

}  // namespace korvend::effects
