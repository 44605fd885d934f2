#pragma once
// The key record: 128 keys read from the input-state block's key states, with the
// same edges, toggles and three-state auto-repeat as the pad buttons.

#include "game/tasks/pad_input.h"

namespace korvend::tasks {

// Builds the key record from the key states of this pass.
void UpdateKeyRecord(KeyRecord& keys);

}  // namespace korvend::tasks
