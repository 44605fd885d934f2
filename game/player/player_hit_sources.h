#pragma once
// The first two damage sources of the hit step: a collision contact of this
// frame, rated by how flat it was, and a hit the model's sphere finds when
// it is swept through the stage's nodes.

#include "game/player/player_records.h"

#include <cstdint>

namespace korvend::player {

// 0 without a contact this frame; otherwise 5, or the meter's maximum (or
// half of it) when the contact's offset lies close to straight down. Plays
// the surface's cue when its cool-down has run out and counts the contact
// on the player's score record.
int32_t GetContactHitDamage(RecordPtr record);
// 0 when the model instance has no bounding sphere; otherwise the sweep's
// hit value scaled by the meter's maximum, the hit point kept in
// `hit_target` when something was hit.
int32_t GetModelHitDamage(RecordPtr record);

}  // namespace korvend::player
