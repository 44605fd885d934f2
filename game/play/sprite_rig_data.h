#pragma once
// The posed-figure module's two data loads, as far as the start-up load task
// needs them.
//
// Built only as far as today's callers need: the module's data files do not
// exist yet, so both loads are in place as soon as they start; whoever holds
// them clears the ready byte again.

#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

struct SpriteRigData {
  uint8_t ready;  // 1 once both loads have completed
  uint8_t pad_1[3];
};
KORVEND_RECORD_SIZE(SpriteRigData, 4);

extern GuestGlobal<SpriteRigData> gSpriteRigData;

// Clears the module's data and starts its two loads.
void BeginSpriteRigDataLoad();
// 1 until both loads have completed.
uint32_t IsSpriteRigDataLoading();

}  // namespace korvend::play
