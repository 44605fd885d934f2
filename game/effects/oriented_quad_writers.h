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

#include "game/effects/batch_vertex_streams.h"
#include "game/math/angle_steps.h"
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

// A run of quads from one of the plain or lit entries (a direction of their
// own) with one base matrix, for an emitter that calls the writer once a
// quad: the constants, the corner table and the matrix are read once, and
// the stack's push, store and pop of each quad come down to one store into
// the slot above the top at the end, which is where each quad's leaves its
// matrix. Only when the stack takes a push and a pop cleanly (a depth from 0
// to capacity - 2 with the top in its slot, the matrix apart from the slot
// above); otherwise BeginOrientedQuadRun answers false and the caller calls
// the writers quad by quad.
struct OrientedQuadRun {
  float source[16];
  float last[16];  // the last quad's matrix
  be_f32* slot;    // the slot above the top
  bool written;    // a quad was written
  bool corners_read;
  float corners[4][3];
  math::AngleConstants angles;
  Vec3 addend;
  float unit;
};

// `matrix` as the writers take it (0: the top).
bool BeginOrientedQuadRun(OrientedQuadRun& run, uint32_t matrix);
// The beam and sprite quads of WriteOrientedBeamQuadPlain/Lit and
// WriteOrientedSpriteQuadPlain/Lit into the reserved vertices' streams, from
// the values their arguments point at; the colour is the caller's.
void WriteOrientedBeamQuadInRun(OrientedQuadRun& run, const VertexStreams& out, Vec3 base, Vec3 aim, Vec3 up,
                                float width, float length, bool lit);
void WriteOrientedSpriteQuadInRun(OrientedQuadRun& run, const VertexStreams& out, Vec3 centre, Vec3 away_from,
                                  float width, float height, float roll, bool lit);
// The stack as the run's quads would have left it.
void FinishOrientedQuadRun(const OrientedQuadRun& run);

}  // namespace korvend::effects
