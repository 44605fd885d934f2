#pragma once
// State 1 of a record: the entry run. The record is carried along for a
// fixed time while its entry progress ramps to one, the speed lever rises
// with it, it follows the object pool's point ahead of its drift point, and
// the world matrix's translation lifts and trails with the progress; then
// it switches to flight (state 2).

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

inline constexpr uint32_t kEntryRunCue = 0x1009B;

void StepPlayerStateOne(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
