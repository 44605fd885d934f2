#pragma once
// The two-way prompt between events: the player (or the roster) picks
// which stage of the next row is played. Opened by the update setting the
// choice-shown flag with the prompt step 0; closes itself by setting the
// choice-made flag.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

// Every update of the running mode; nothing while the prompt is not shown.
void RunBranchPrompt(GuestPtr<StageEventStatus> status);
// The look of answer button `k` (0 or 1, choice markers 0 and 1).
void AnimateBranchPromptButton(GuestPtr<StageEventStatus> status, int32_t k);

}  // namespace korvend::stage_events
