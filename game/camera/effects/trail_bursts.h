#pragma once
// Trail bursts: at start seven children thrown around the object's
// position moved by reference point 4 (trails, a ring, a scatter, a spray,
// a front and a back object, two debris objects), up to twelve tracks and
// three debris pieces, an emitter and one impulse; every frame the tracks
// and debris follow the reference point and leave puffs once per clock
// unit, three children fade, and the object finishes once the trail,
// scatter, spray, front, back and ring children have. The second member
// throws no back object and no debris and only follows; the third takes
// its kinds from a table and re-emits every fifth unit. Counts above the
// object's room are clamped (logged once per record).

#include "game/camera/effects/group_records.h"
#include "game/camera/effects/group_vectors.h"

#include <cstdint>

namespace korvend::camera {

inline constexpr int32_t kReferencePoint = 4;
inline constexpr int32_t kDesignatedView = 8;

uint32_t InitTrailBurst(uint32_t object);
uint32_t InitTrailBurstB(uint32_t object);
uint32_t InitTrailBurstC(uint32_t object);
void UpdateTrailBurst(uint32_t object);
void UpdateTrailBurstB(uint32_t object);
void UpdateTrailBurstC(uint32_t object);

// How a burst with debris ends each frame, whoever its member: the debris
// children carried by `r` per clock rate, the fade from `fade_start`, the
// pieces moved and puffing once per clock unit (debris B every third), the
// trail child and both debris children faded, and the clock advanced.
void RunBurstDebrisAndClock(uint32_t object, const Vec3f& r, float fade_start);

// A record's counts within the object's room: trails, scatter and spray at
// most 12, debris at most 3, the ring at most the trails.
struct TrailCounts {
  int32_t trails, scatter, spray, ring, debris;
};
TrailCounts ClampedTrailCounts(const TrailBurstParams& g);

}  // namespace korvend::camera
