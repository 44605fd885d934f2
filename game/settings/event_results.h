#pragma once
// The save image's record of finished events and completed sequences.
//
// Built only as far as the stage events need: the save image has no field
// for them yet, so each result is kept here (the last one and a count) for
// the callers' tests, and the sequence count stops at 0xFFFFFFFF.

#include <cstdint>

namespace korvend::settings {

void RecordEventResult(int32_t score_tens, int32_t stat_a, int32_t value_d, int32_t value_e, int32_t player_type);
void CountCompletedSequence();

struct EventResultRecord {
  int32_t score_tens = 0;
  int32_t stat_a = 0;
  int32_t value_d = 0;
  int32_t value_e = 0;
  int32_t player_type = 0;
  uint32_t results = 0;
  uint32_t completed_sequences = 0;
};
const EventResultRecord& GetEventResultRecord();
void ClearEventResultRecord();

}  // namespace korvend::settings
