#pragma once
// Four-child groups: four children (kinds 76, 75, 74, 73) a front offset
// before the position as the designated view sees it, and one impulse
// there; every frame the children are carried by the group matrix (spawned
// with one) or by reference point 4, faded once told, and on a pattern of
// clock units below the end time child B is re-placed or flickers and
// child A is re-placed with jitter. Once all four children have finished
// the group finishes too and the pool takes it back.

#include <cstdint>

namespace korvend::camera {

uint32_t InitFourChildGroup(uint32_t object);
void UpdateFourChildGroup(uint32_t object);

}  // namespace korvend::camera
