#pragma once
// Axial quads: an upright quad (its height along local z) turned about the
// local z axis to face a point, and the vertex-writer entry points the
// particle emitters install: plain and lit forms of the axial quad and of
// the beam quad, and the plain trail pair.
//
// Arguments: streams (six stream pointers of four reserved vertices),
// centre (vec3), colour (four floats), two words not read, point (two
// floats: the x and y to face), matrix (3 x 4 row-major, applied to every
// corner; 0 for none); w and h the width and height. A point on the centre's
// vertical gives a zero across vector: the quad collapses onto its axis.

#include "game/effects/vector_normalise.h"

#include <cstdint>

namespace korvend::effects {

struct VertexStreams;

// The core; `facing` receives the quad's unit facing vector.
void BuildAxialQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                    uint32_t point, uint32_t matrix, uint32_t facing, float w, float h);
void AxialQuadWriter(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                     uint32_t point, uint32_t matrix, float w, float h);
// Plain, then the facing vector as every normal and the unit vertex 0 -
// vertex 1 as every attribute.
void AxialQuadWriterLit(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                        uint32_t point, uint32_t matrix, float w, float h);
// A run of axial quads from AxialQuadWriter or AxialQuadWriterLit with one
// point and matrix, for an emitter that calls the writer once a quad: the
// point, matrix and constants are read once, and the writer's facing vector,
// which each quad leaves in the writers' scratch, is stored once at the end
// (the plain form works it out for the last quad only). The colour is the
// caller's.
struct AxialQuadRun {
  bool lit;
  bool has_matrix;
  bool written;  // a quad was written
  float rows[12];
  float point_x, point_y;
  float extent, zero;
  Vec3 addend;
  Vec3 last[4];  // the last quad's positions
};
void BeginAxialQuadRun(AxialQuadRun& run, uint32_t point, uint32_t matrix, bool lit);
void WriteAxialQuadInRun(AxialQuadRun& run, const VertexStreams& out, Vec3 centre, float w, float h);
void FinishAxialQuadRun(const AxialQuadRun& run);

// The beam quad's writers (see beam_quads.h: A, B, colour, a word not read,
// the transform); the lit form uses the view direction as the normal.
void QuadWriterB(uint32_t streams, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_5, uint32_t transform,
                 float half_width);
void QuadWriterBLit(uint32_t streams, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_5,
                    uint32_t transform, float half_width);

}  // namespace korvend::effects
