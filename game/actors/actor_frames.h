#pragma once
// An actor's frame: the frame-to-world matrix and its inverse by attachment
// mode (0 world, 1 the current view, 2..5 frames on the game points and the
// stage reference points), and the world copies of its local values.

#include <cstdint>

namespace korvend::actors {

// The matrices at spawn, for the node's final attachMode.
void BuildActorFrame(uint32_t node);
// The matrices of a pass; nothing while the new bit is set.
void UpdateActorFrame(uint32_t node);
// worldPosition, previousWorldPosition, worldDirection and worldAngles from
// the local values (through frameMatrix unless attachMode is 0).
void UpdateActorWorldFrame(uint32_t node);

}  // namespace korvend::actors
