#pragma once
// The middle step of a record's update: state bookkeeping and the roll
// step, the routine of the record's state, the two speed lengths, and the
// world matrix with the shake counter.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

inline constexpr uint32_t kPlayerKeepsOneLife = 0x00004000;
inline constexpr int32_t kTwinSlotRefill = 10;

void UpdatePlayerMotion(GuestPtr<PlayerRecord> record);
// The world matrix at +180 from the translation, shake, angles, roll tilt
// and scale; then the shake counter steps.
void BuildPlayerWorldMatrix(PlayerRecord& record);

}  // namespace korvend::player
