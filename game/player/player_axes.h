#pragma once
// The third step of a record's update: the three axes from the pad (or the
// roster entry), the two trigger options, the boost, and the speed lever
// slewed toward its target and kept within [kAxisCScale, one].

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

inline constexpr uint32_t kPlayerBoost = 0x00001000;

void ReadPlayerAxes(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
