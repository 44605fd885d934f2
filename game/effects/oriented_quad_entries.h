#pragma once
// The oriented quad writers as the emitters' vertex routines take them:
// eight words and three floats, so the routine table can hold them. Each
// keeps the direction the writer reports to a vector of its own.
//
// Arguments as the writers' (oriented_quad_writers.h) without the
// direction: streams, P1 (B or Q), colour, two words not read, P2 (A; not
// read by the sprite quad), P3 (the up vector, or R), matrix; width, length
// or height, roll (sprite quad only).

#include <cstdint>

namespace korvend::effects {

void WriteOrientedBeamQuadEntry(uint32_t streams, uint32_t base, uint32_t colour, uint32_t unused_4,
                                uint32_t unused_5, uint32_t aim, uint32_t up, uint32_t matrix, float width,
                                float length, float unused_f3);
void WriteOrientedBeamQuadLitEntry(uint32_t streams, uint32_t base, uint32_t colour, uint32_t unused_4,
                                   uint32_t unused_5, uint32_t aim, uint32_t up, uint32_t matrix, float width,
                                   float length, float unused_f3);
void WriteOrientedSpriteQuadEntry(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4,
                                  uint32_t unused_5, uint32_t unused_6, uint32_t away_from, uint32_t matrix,
                                  float width, float height, float roll);
void WriteOrientedSpriteQuadLitEntry(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4,
                                     uint32_t unused_5, uint32_t unused_6, uint32_t away_from, uint32_t matrix,
                                     float width, float height, float roll);

}  // namespace korvend::effects
