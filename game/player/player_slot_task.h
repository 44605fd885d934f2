#pragma once
// Task 6, the player slots: created at boot, runs every frame, also while
// paused, over the two records. For each local record it runs the continue
// countdown, the continue and front-end entry checks and counts play time.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::player {

inline constexpr uint32_t kPlayerSlotTaskId = 6;

// 1 when made; a refused creation is logged and sets nothing (0).
uint32_t CreatePlayerSlotTask();
void ResetPlayerSlots(GuestPtr<PlayerRecord> records);
void UpdatePlayerSlots(GuestPtr<PlayerRecord> records);

// The record's number when it entered play from the front end this frame,
// else 0.
int32_t TogglePlayFrontEnd(GuestPtr<PlayerRecord> record);
// The record's number when it took a continue, else 0.
int32_t PlayerUseContinue(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
