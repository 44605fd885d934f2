#pragma once
// Task 8's status word rebuilt from one in-use objective slot
// (BuildObjectiveStatus): what the update pass leaves describes the in-use
// slot with the highest index.

#include "game/objectives/objective_slot_records.h"

#include <cstdint>

namespace korvend::nodes {

// Clears `status` and `statusElapsed` of the work area at `work`, then sets
// 0x1, 0x2 above phase 9, the result bit, the kind's family bits, the kind
// bit of keys 0x10000 to 0x80000 and the count's low byte in bits 24-31;
// `statusElapsed` takes the slot's whole elapsed time.
void ComposeObjectiveSummary(uint32_t work, objectives::ObjectiveSlotPtr slot);

}  // namespace korvend::nodes
