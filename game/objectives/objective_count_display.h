#pragma once
// The count display of kinds 6 and 8: the required number (yellow) and the
// running total (white below the required number, yellow from it) at the
// marker's anchor part, faded in by a pulse while the objective runs.

#include "game/objectives/objective_slot_records.h"
#include "generated/default/be.h"

namespace korvend::objectives {

// The display's fields in a kind's handler data.
struct CountDisplayFields {
  be_f32& pulse;
  int32_t total;
  int32_t required;
};

void DrawObjectiveCount(ObjectiveSlot& slot, const CountDisplayFields& fields);

}  // namespace korvend::objectives
