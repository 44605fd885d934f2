#pragma once
// What the player benchmarks start from: the frame timer at its factors,
// every player record cleared, and record 0 the local player, in play and
// current.

#include "game/player/player_records.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_timer.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::player {

inline PlayerRecord& ResetMainPlayerRecord() {
  tasks::gFrameTimer->step_factor = *tasks::kFrameStepFactor;
  tasks::gFrameTimer->rate_factor = *tasks::kFrameRateFactor;
  std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
  PlayerRecord& r = *PlayerRecordAt(0);
  r.play_state = kPlayInPlay;
  r.flags = kPlayerLocal;
  gPlayerModuleState->current = GuestPtrTo(&r);
  return r;
}

}  // namespace korvend::player
