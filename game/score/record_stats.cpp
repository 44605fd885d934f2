/*
 * Counts calls for statistic 8 in one total, whatever the player.
 */
#include "game/score/record_stats.h"

namespace korvend::score {
namespace {
uint32_t gCount = 0;
}  // namespace

void CountRecordStat8(int32_t /*player*/) { ++gCount; }

uint32_t RecordStat8Count() { return gCount; }

}  // namespace korvend::score
