#include "game/effects/oriented_quad_entries.h"

#include "game/effects/oriented_quad_writers.h"
#include "game/math/image_constants_math.h"
#include "generated/default/be.h"
#include "generated/default/guest_thread.h"

namespace korvend::effects {
namespace {

struct ScratchDirection {
  GuestStackScratch scratch{12};
  ScratchDirection() {
    be_f32* v = scratch.as<be_f32>();
    for (int32_t k = 0; k < 3; ++k) v[k] = *math::kZero;
  }
};

}  // namespace

void WriteOrientedBeamQuadEntry(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                                uint32_t up, uint32_t matrix, float width, float length, float) {
  WriteOrientedBeamQuadPlain(streams, base, colour, 0u, 0u, aim, up, matrix, 0u, width, length, 0.0f);
}

void WriteOrientedBeamQuadLitEntry(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t,
                                   uint32_t aim, uint32_t up, uint32_t matrix, float width, float length, float) {
  WriteOrientedBeamQuadLit(streams, base, colour, 0u, 0u, aim, up, matrix, 0u, width, length, 0.0f);
}

void WriteOrientedSpriteQuadEntry(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                                  uint32_t away_from, uint32_t matrix, float width, float height, float roll) {
  ScratchDirection direction;
  WriteOrientedSpriteQuad(streams, centre, colour, 0u, 0u, 0u, away_from, matrix, direction.scratch.address(), width,
                          height, roll);
}

void WriteOrientedSpriteQuadLitEntry(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t,
                                     uint32_t, uint32_t away_from, uint32_t matrix, float width, float height,
                                     float roll) {
  WriteOrientedSpriteQuadLit(streams, centre, colour, 0u, 0u, 0u, away_from, matrix, 0u, width, height, roll);
}

}  // namespace korvend::effects
