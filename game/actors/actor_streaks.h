#pragma once
// Streak billboards: a sprite a short way ahead of the node along its local
// Z, facing the camera, stretched along the node's axes and rolled in the
// screen plane to follow the node's motion across the screen.

#include <cstdint>

namespace korvend::actors {

// streakLength = RandomFloatRange(FlipFloat, UnitFloat) x K_length.
void InitActorStreakLength(uint32_t node);
// Nothing for a negative detail level; else the level's sprite.
void DrawActorStreak(uint32_t node);
// The first sprite whatever the detail level.
void DrawActorStreakSprite0(uint32_t node);

}  // namespace korvend::actors
