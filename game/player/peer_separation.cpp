/*
 * Works out how far a local player's record must be shifted this step to keep clear of a point
 * placed relative to the other player. The roster supplies an offset, the matrix stack adds it to
 * the other player's position, and the gap from there to the record's own position decides whether
 * the two overlap. The push is then weighed against the velocity passed in, and only the
 * difference goes into r.separation.
 */
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight_steps.h"
#include "game/player/player_vector_queries.h"
#include "game/roster/roster.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

// Guest space for the roster offset, the other player's position, the
// origin and the target.
struct SeparationScratch {
  be_f32 offset[3];
  be_f32 other[3];
  be_f32 origin[3];
  be_f32 target[3];
};

float Sign(float v) { return v < *math::kZero ? -1.0f : 1.0f; }
float Param(const PlayerRecord& r, int word) { return r.motion_params.words[word]; }

// T = P2 + O through the matrix stack.
void TargetPoint(SeparationScratch& s) {
  // A zero origin sent through the two translations comes out as their sum; the push and pop leave
  // the caller's matrix as it was.
  for (be_f32& c : s.origin) c = *math::kZero;
  math::MatrixPushIdentity();
  math::MatrixTranslateVecUnchecked(GuestPtrTo(&s.other[0]));
  math::MatrixTranslateVecUnchecked(GuestPtrTo(&s.offset[0]));
  math::MatrixTransformPointAlt(GuestPtrTo(&s.target[0]), GuestPtrTo(&s.origin[0]));
  math::MatrixPop();
}

}  // namespace

// Returns 1 only when r.separation has been written; each return of 0 leaves the values from an
// earlier call in place.
int32_t ComputePeerSeparation(RecordPtr record, GuestPtr<be_f32> velocity) {
  PlayerRecord& r = *record;
  if (roster::RosterFlagGate() == 0 || (r.flags & kPlayerLocal) == 0 || !velocity) return 0;
  const float sx = velocity[0], sy = velocity[1], sz = velocity[2];
  GuestStackScratch scratch(sizeof(SeparationScratch));
  SeparationScratch& s = *scratch.as<SeparationScratch>();
  for (be_f32& c : s.offset) c = *math::kZero;
  for (be_f32& c : s.target) c = *math::kZero;
  if (roster::RosterEntryCopyOffset(GuestPtrTo(&s.offset[0])) == 0) return 0;
  const float r0 = Param(r, kBodyRadius) * *kIdleGainFactor;
  PlayerGetPositionOf(r.index == 0 ? 1 : 0, GuestPtrTo(&s.other[0]));
  TargetPoint(s);
  const float dx = s.target[0] - r.position[0];
  const float dy = s.target[1] - r.position[1];
  const float dz = s.target[2] - r.position[2];
  const float h = Param(r, kBodyHalfHeight);
  const float ady = std::fabs(dy);
  if (h < ady) return 0;
  const float h2 = dz * dz + dx * dx;
  const float d2 = dy * dy + h2;
  const float j = r0 * r0 + *math::kOne;
  // The first test keeps the division by dist away from zero. The second makes overlap positive:
  // with r0 = 3, j is 10, so a distance of 2 gives about 3.16 - 2 = 1.16.
  if (std::fabs(d2) < *kDistanceEpsilon || !(j > d2)) return 0;
  const float dist = std::sqrt(d2);
  const float nx = dx / dist, ny = dy / dist, nz = dz / dist;
  const float overlap = std::sqrt(j) - dist;
  float px = -(nx * overlap);
  const float pz = -(nz * overlap);
  float py = ady < h ? -(ny * (h - ady)) : float{*math::kZero};
  float vx = sx;
  const float side = r0 - std::fabs(dx);
  // If motion plus push stays smaller than the side gap, the push becomes the whole gap and vx = 0
  // makes the result cancel the sideways velocity. Once |dx| reaches r0, side is no longer
  // positive and this cannot apply.
  if (std::fabs(sx + px) < side) {
    px = -Sign(dx) * side;
    vx = *math::kZero;
  }
  // Vertical motion that already goes the way of the push, and faster, needs no help.
  if (std::fabs(sy) > std::fabs(py) && Sign(sy) == Sign(py)) {
    py = *math::kZero;
  } else if (h - ady < std::fabs(py)) {
    py = -Sign(dy) * (h - ady);
  }
  r.separation[0] = (vx + px) - sx;
  r.separation[1] = (sy + py) - sy;
  r.separation[2] = (sz + pz) - sz;
  return 1;
}

}  // namespace korvend::player
