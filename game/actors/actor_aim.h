#pragma once
// The homing actors' aim at spawn (a target point, the start point of the
// aim blend, its durations and rates) and the spawn handlers that combine it
// with the effect attachments; and the way from world space into a node's
// frame.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::actors {

// point = frameInverse x (point, 1) when attachMode is non-zero and point is
// given; else nothing.
void ToActorFrameSpace(uint32_t node, GuestPtr<be_f32> point);
// By kindMask: owner aim (falling back to the player when the owner node is
// gone), player aim, or nothing.
void InitActorAim(uint32_t node);
void SpawnHandlerAimEffectsInstance(uint32_t node);
void SpawnHandlerAimEffect(uint32_t node);
void SpawnHandlerEffect(uint32_t node);

}  // namespace korvend::actors
