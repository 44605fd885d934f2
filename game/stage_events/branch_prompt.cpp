#include "game/stage_events/branch_prompt.h"

namespace korvend::stage_events {

void RunBranchPrompt(GuestPtr<StageEventStatus>) {}
void AnimateBranchPromptButton(GuestPtr<StageEventStatus>, int32_t) {}

}  // namespace korvend::stage_events
