#pragma once
// What a group object still owns when it ends: child objects detached
// (stopped at once, the owner's word kept), let finish (told to stop and
// left to end themselves) or unlinked (stopped and the word cleared),
// model entries unregistered and its emitter released, each routine in its
// own order. And the model group's update.

#include <cstdint>

namespace korvend::camera {

void ReleaseModelCluster(uint32_t object);
void ReleaseModelClusterEntry(uint32_t object);
void ReleaseDebrisAndFiveParts(uint32_t object);
void ReleaseDebrisAndSixParts(uint32_t object);
// The debris children are let finish, then the first two detached anyway.
void ReleaseFadingDebrisAndSixParts(uint32_t object);
void ReleaseWaveListGroup(uint32_t object);
void ReleaseModelGroup(uint32_t object);
void ReleaseFourChildGroup(uint32_t object);

// Finishes once its watched child and both carried ones have; until then
// carries them (and its emitter) by reference point 4 per clock rate.
void UpdateModelGroup(uint32_t object);

}  // namespace korvend::camera
