#pragma once
// Fan bursts: at start a fan of puffs ahead of the position moved by
// reference point 4, a scatter, a front and a back child, up to three
// debris pieces whose start point walks from piece to piece, a random lift
// and drift of the position and an emitter there; every frame the children
// follow the reference point, at each of five clock units a new stage of
// puffs launches one launch offset further along the view direction, the
// debris runs and fades as a trail burst's, and the burst finishes once
// its first five children have. Counts above the object's room are
// clamped as a trail burst's.

#include <cstdint>

namespace korvend::camera {

uint32_t InitFanBurst(uint32_t object);
void UpdateFanBurst(uint32_t object);

}  // namespace korvend::camera
