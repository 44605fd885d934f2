#pragma once
// The ribbon pair: the two vertices a ribbon (a trail drawn as a strip) adds
// for one of its points, one on each side of the point, across both the
// ribbon and the line of sight, so that the strip shows its face to the eye.
//
// Arguments: streams (six stream pointers of two reserved vertices), A (the
// previous point, or 0), B (the current point), C (the next point, or 0),
// colour (four floats), output (vec3: the line of sight, normalised), M (3 x
// 4 row-major matrix, or 0), order flag; w the half width. The tangent is
// C - B without A, B - A without C, else C - A; the across vector is
// normalise(tangent x line of sight). Order flag 0 writes (B + w n, B - w n),
// any other value the reverse. A point alone (neither A nor C), a tangent
// along the line of sight or a point at the eye give n = 0: both vertices
// lie on B.

#include <cstdint>

namespace korvend::effects {

void BuildRibbonPair(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                     uint32_t output, uint32_t matrix, uint32_t order, float half_width);
// BuildRibbonPair with a zeroed output vector of its own in place of the
// sixth argument.
void RibbonPairWriter(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                      uint32_t output, uint32_t matrix, uint32_t order, float half_width);
// The same, then the line of sight as both normals and the normalised
// vertex 0 - vertex 1 as both attributes.
void RibbonPairWriterLit(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                         uint32_t output, uint32_t matrix, uint32_t order, float half_width);

}  // namespace korvend::effects
