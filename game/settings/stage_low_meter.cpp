#include "game/settings/stage_low_meter.h"

#include "game/settings/play_stats_records.h"

#include <array>
#include <limits>

namespace korvend::settings {
namespace {

std::array<uint32_t, kStageCount> gCounts{};
bool gGateClosed = false;

bool IsRow(int32_t row) { return row >= 0 && row < kStageCount; }

}  // namespace

void CountStatsStageLowMeter(int32_t row) {
  if (gGateClosed) return;
  gGateClosed = true;
  if (!IsRow(row)) return;
  uint32_t& count = gCounts[static_cast<size_t>(row)];
  if (count != std::numeric_limits<uint32_t>::max()) ++count;
}

uint32_t StageLowMeterCount(int32_t row) { return IsRow(row) ? gCounts[static_cast<size_t>(row)] : 0u; }

void ResetStageLowMeterCounts() {
  gCounts = {};
  gGateClosed = false;
}

}  // namespace korvend::settings
