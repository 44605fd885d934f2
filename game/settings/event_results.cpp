/*
 * Keeps a single record in memory: a new result replaces the previous one, while the two counters
 * are carried over.
 */
#include "game/settings/event_results.h"

#include <limits>

namespace korvend::settings {
namespace {
EventResultRecord gRecord;
}  // namespace

void RecordEventResult(int32_t score_tens, int32_t stat_a, int32_t value_d, int32_t value_e, int32_t player_type) {
  // Both counters are read first because the assignment below replaces the whole record.
  const uint32_t results = gRecord.results + 1;
  const uint32_t sequences = gRecord.completed_sequences;
  gRecord = EventResultRecord{score_tens, stat_a, value_d, value_e, player_type, results, sequences};
}

void CountCompletedSequence() {
  // Stops at the maximum, as wrapping to 0 would read as no sequence completed.
  if (gRecord.completed_sequences != std::numeric_limits<uint32_t>::max()) ++gRecord.completed_sequences;
}

const EventResultRecord& GetEventResultRecord() { return gRecord; }
void ClearEventResultRecord() { gRecord = {}; }

}  // namespace korvend::settings
