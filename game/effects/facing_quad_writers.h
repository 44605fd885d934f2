#pragma once
// The facing quad: a width x height rectangle centred on a point, turned by
// a roll angle, in the plane across the line from the origin to the point
// (in view space it faces the eye). The caller reserved four vertices and
// passes their stream pointers; the writers fill positions and colours (the
// lit form also normals and attributes), never the texture coordinates.
//
// Arguments: streams (six stream pointers), point (vec3), colour (four
// floats), three words not read, matrix (4x4, the matrix stack's layout, or
// 0 for none), direction (vec3 out: the unit vector towards the centre);
// width, height, roll (radians). A centre at the origin, or on the vertical
// through it, gives zero axes: the quad collapses onto its centre.

#include <cstdint>

namespace korvend::effects {

void WriteFacingQuad(uint32_t streams, uint32_t point, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                     uint32_t unused_6, uint32_t matrix, uint32_t direction, float width, float height, float roll);
// The same with a scratch direction of its own.
void WriteFacingQuadPlain(uint32_t streams, uint32_t point, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                          uint32_t unused_6, uint32_t matrix, uint32_t direction, float width, float height,
                          float roll);
// Plain, then the direction as every vertex's normal and the normalised
// width axis as every vertex's attribute.
void WriteFacingQuadLit(uint32_t streams, uint32_t point, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                        uint32_t unused_6, uint32_t matrix, uint32_t direction, float width, float height,
                        float roll);

}  // namespace korvend::effects
