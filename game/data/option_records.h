#pragma once
// The game's option and settings records: their set-up at application start
// and their per-frame refresh.
//
// Built only as far as the application's start-up and pump need: the records
// themselves do not exist yet, so there is nothing to set up or refresh.

#include <cstdint>

namespace korvend::data {

// Sets up the option and settings records. 0: there are no records to set up
// yet (the result is ignored by its only caller).
uint32_t InitOptionRecords();
// Once per frame from the application's pump: stores the active pad, polls
// the platform and re-applies the records when their source changed. Nothing
// yet: there are no records.
void RefreshOptionRecords();

}  // namespace korvend::data
