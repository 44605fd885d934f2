#pragma once
// The oriented quads, built on the game's matrix stack: a beam quad that runs
// from its base point B towards a point A (its roll from an up vector), and a
// sprite quad centred on Q that points away from a point R with an explicit
// roll. Vertex i is corner i of the writer's corner table (filled on first
// use) through the writer's matrix; all four share one colour. The caller
// reserved the four vertices; texture coordinates are its own.
//
// Arguments: streams (six stream pointers), P1 (B or Q), colour (four
// floats), two words not read, P2 (A; not read by the sprite quad), P3 (the
// up vector, or R), matrix (4x4 pushed as the base transform), direction
// (vec3 out); f1 width, f2 length or height, f3 roll (sprite quad only).
// Coinciding points give the zero direction: the quad collapses onto its
// transformed base point.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::effects {

struct QuadCornerTable {
  be_f32 corners[4][3];
  be_u32 filled;  // bit 0 once filled
};
KORVEND_RECORD_SIZE(QuadCornerTable, 52);

extern GuestGlobal<QuadCornerTable> gBeamQuadCorners;
extern GuestGlobal<QuadCornerTable> gSpriteQuadCorners;

void WriteOrientedBeamQuad(uint32_t streams, uint32_t base, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                           uint32_t aim, uint32_t up, uint32_t matrix, uint32_t direction, float width, float length,
                           float unused_f3);
void WriteOrientedBeamQuadPlain(uint32_t streams, uint32_t base, uint32_t colour, uint32_t unused_4,
                                uint32_t unused_5, uint32_t aim, uint32_t up, uint32_t matrix, uint32_t direction,
                                float width, float length, float unused_f3);
// Plain, then the transformed direction as every normal and the normalised
// vertex 0 - vertex 1 as every attribute.
void WriteOrientedBeamQuadLit(uint32_t streams, uint32_t base, uint32_t colour, uint32_t unused_4,
                              uint32_t unused_5, uint32_t aim, uint32_t up, uint32_t matrix, uint32_t direction,
                              float width, float length, float unused_f3);

void WriteOrientedSpriteQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4,
                             uint32_t unused_5, uint32_t unused_6, uint32_t away_from, uint32_t matrix,
                             uint32_t direction, float width, float height, float roll);
// With a direction of its own.
void WriteOrientedSpriteQuadPlain(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4,
                                  uint32_t unused_5, uint32_t unused_6, uint32_t away_from, uint32_t matrix,
                                  uint32_t direction, float width, float height, float roll);
// With a scratch direction, then the normalised direction as every normal and
// the normalised vertex 0 - vertex 1 as every attribute.
void WriteOrientedSpriteQuadLit(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4,
                                uint32_t unused_5, uint32_t unused_6, uint32_t away_from, uint32_t matrix,
                                uint32_t direction, float width, float height, float roll);

}  // namespace korvend::effects
