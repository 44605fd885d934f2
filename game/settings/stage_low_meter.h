#pragma once
// The statistics' count of stages in which a player's meter fell to a third.
//
// Built only as far as the player's hit step needs: the statistics block
// has no field for it yet, so the counts are kept here per stage row
// (0..20, others ignored), behind a gate that the first count closes and
// only a reset opens again.

#include <cstdint>

namespace korvend::settings {

void CountStatsStageLowMeter(int32_t row);

uint32_t StageLowMeterCount(int32_t row);
void ResetStageLowMeterCounts();

}  // namespace korvend::settings
