#pragma once
// The steps the main player's flight calls around its own work besides the
// roll: peer separation and collision resolution.

#include "game/player/player_records.h"
#include "generated/default/be.h"

#include <cstdint>

namespace korvend::player {

// Keeps the main player apart from the other player; velocity is a guest
// vec3. 1 when it pushed (and wrote the record's separation), else 0.
int32_t ComputePeerSeparation(RecordPtr record, GuestPtr<be_f32> velocity);
// Pushes base + offset out of the stage geometry, rewriting offset (and
// target's x and z, made relative to the player); 1 when the record's
// contact bit is set on return.
int32_t ResolvePlayerCollision(RecordPtr record, GuestPtr<be_f32> base, GuestPtr<be_f32> offset,
                               GuestPtr<be_f32> target, float scale);

}  // namespace korvend::player
