#pragma once
// Task 7's counts and ratio as the objective handlers, the player display
// and the view routines read them; each gives its absent value (0, the
// unit ratio) without task 7.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

int32_t GetTask7PlayerDestroyedCount();  // objective nodes the current player destroyed
int32_t GetTask7DestroyedCount();        // objective nodes destroyed by anyone
int32_t GetTask7HudCountA();
int32_t GetTask7HudCountB();
int32_t GetTask7DestroyedUntalliedCount();
int32_t GetTask7PlayerDestroyedFlaggedCount();
int32_t GetTask7DestroyedFlaggedCount();
float GetTask7RatioValue();
// Counts the scoring nodes: objective ones into out_objective, the others
// into out_other (each when given); 1 when the script's end is reached,
// else 0. Without task 7 both outs get 0 and the result is 1.
int32_t CountTask7ObjectiveNodes(GuestPtr<be_i32> out_other, GuestPtr<be_i32> out_objective);

}  // namespace korvend::nodes
