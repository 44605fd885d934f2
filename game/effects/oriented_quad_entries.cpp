/*
 * Adapts four oriented quad writers to one signature of eight words and three floats by dropping
 * the direction argument. Each entry passes zero for the words its writer leaves unnamed, the
 * direction among them, because the Plain and Lit writers keep that vector in a local.
 */
#include "game/effects/oriented_quad_entries.h"

#include "game/effects/oriented_quad_writers.h"

namespace korvend::effects {

void WriteOrientedBeamQuadEntry(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                                uint32_t up, uint32_t matrix, float width, float length, float) {
  // The third float is replaced by zero: a beam takes its roll from the up vector, so whatever the
  // caller passes there has no effect.
  WriteOrientedBeamQuadPlain(streams, base, colour, 0u, 0u, aim, up, matrix, 0u, width, length, 0.0f);
}

void WriteOrientedBeamQuadLitEntry(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t,
                                   uint32_t aim, uint32_t up, uint32_t matrix, float width, float length, float) {
  WriteOrientedBeamQuadLit(streams, base, colour, 0u, 0u, aim, up, matrix, 0u, width, length, 0.0f);
}

void WriteOrientedSpriteQuadEntry(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                                  uint32_t away_from, uint32_t matrix, float width, float height, float roll) {
  WriteOrientedSpriteQuadPlain(streams, centre, colour, 0u, 0u, 0u, away_from, matrix, 0u, width, height, roll);
}

void WriteOrientedSpriteQuadLitEntry(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t,
                                     uint32_t, uint32_t away_from, uint32_t matrix, float width, float height,
                                     float roll) {
  WriteOrientedSpriteQuadLit(streams, centre, colour, 0u, 0u, 0u, away_from, matrix, 0u, width, height, roll);
}

}  // namespace korvend::effects
