#pragma once
// Wave-list groups: two targets that play timed lists of waves. The start
// plays wave 0 of both lists whatever its time (list A with directions into
// a kind-70 target, list B without into a kind-66 one); every frame both
// targets follow reference point 4, and each list plays at most one wave
// once the group's clock reaches its time, each placement scattered by
// random factors on the group's position and direction, until an entry
// with a negative time. The group finishes once both targets have. A count
// above 12 plays 12 (logged once per wave); a wave 0 of no placements
// creates no target.

#include "game/camera/effects/group_records.h"

#include <cstdint>

namespace korvend::camera {

uint32_t InitWaveListGroup(uint32_t object);
void UpdateWaveListGroup(uint32_t object);

// A wave's count within the twelve placements.
int32_t ClampedWaveCount(const GroupWave& wave);

}  // namespace korvend::camera
