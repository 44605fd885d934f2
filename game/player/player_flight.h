#pragma once
// The main player's flight: per frame it turns the steering targets into
// smoothed steering, speed, the frame's velocity with soft limits beyond
// ceiling and floor, lets peer separation and collision look at the
// velocity, applies its height part and publishes the angles and position.

#include "game/player/player_records.h"

namespace korvend::player {

void StepPlayerStateTwo(RecordPtr record);

}  // namespace korvend::player
