#pragma once
// Spawning an expanding sphere and growing it: each sphere starts at the
// zero radius, grows with the game clock and expires at its maximum. Its
// effect object (kind 1) is scaled with the radius and drifts along one of
// the stage's reference points of group 4.

#include <cstdint>

namespace korvend::score {

// A sphere at the three floats at `position`; the effect faces the camera
// when face_camera is non-zero (and then drifts along point 0, else point
// 1). 1 when added; 0 without the task, its container or a free node.
uint32_t SpawnSkwvWave(uint32_t position, int32_t kind, uint32_t face_camera, int32_t owner, float scale);
// One step of growth; the expired bit once the radius is no longer below
// the maximum (a NaN expires it too).
void UpdateSkwvElement(uint32_t element);

}  // namespace korvend::score
