#pragma once
// The stage motion parameters: a stage's entry of StageMotionTable copied
// into a record's StageParamBlock, or two entries blended while a stage
// change runs, and the camera preset of the next stage.

#include "game/player/image_constants_player_motion.h"
#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::player {

// params = A + (B - A) x t word by word (each blend one fused multiply-add);
// the speeds become per-frame rates, the climb ratio a weighted quotient,
// some words are B's copied, and words 3, 16, 18, 22, 25, 30-33, 36, 37 and
// 39 on are left alone. A = B with t = 1 copies the entry.
void BlendPlayerMotionParams(GuestPtr<StageParamBlock> params, GuestPtr<StageMotionEntry> a,
                             GuestPtr<StageMotionEntry> b, float t);
// BlendCameraPresets(w, w, 1) with the camera preset of the next stage.
void ApplyStageOverlayParams();

// The table's entry of a stage number; a number outside the table reads
// entry 0 (logged once).
GuestPtr<StageMotionEntry> StageMotionEntryFor(int32_t stage);

}  // namespace korvend::player
