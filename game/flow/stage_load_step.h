#pragma once
// Step 6, the stage load: behind the loading screen ('GSLD', 'GSWT') it
// works out the stage from the selected course, fits the resident sprite
// packages to the player, loads the stage's packages, waits out the minimum
// loading time and then requests step 7. Its sub-step is the done count.

#include "game/flow/game_sequence_task.h"

#include <cstdint>

namespace korvend::flow {

// The handler's running phase after its enter call.
inline constexpr uint32_t kStageLoadRunning = 0x40;
// Sub-steps, kept in the done count.
inline constexpr int32_t kStageLoadFirstRule = 0;
inline constexpr int32_t kStageLoadApplyRule = 1;
inline constexpr int32_t kStageLoadWaitRule = 2;
inline constexpr int32_t kStageLoadStagePackages = 3;
inline constexpr int32_t kStageLoadWaitStagePackages = 4;
inline constexpr int32_t kStageLoadWaitModelPackage = 5;
inline constexpr int32_t kStageLoadSettle = 6;
inline constexpr int32_t kStageLoadMinimumTime = 7;
inline constexpr int32_t kStageLoadDone = 8;
// Frames the settle sub-step counts down before the minimum-time test.
inline constexpr int32_t kStageLoadSettleFrames = 10;
// Frames of idling after the loading screen ends.
inline constexpr int32_t kStageLoadLeaveIdleFrames = 20;

void StageLoadStepHandler(GameStatePtr gs);

}  // namespace korvend::flow
