#pragma once
// Title-image data of the stage event script: the progress thresholds of
// the stages' message lists (one array of 23 and eight shared values), and
// the scene-layer wait's duration.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage_events {

inline constexpr int32_t kScriptThresholdCount = 23;
using ScriptThresholds = std::array<be_f32, kScriptThresholdCount>;
extern ImageConstant<ScriptThresholds> kScriptProgressThresholds;  // D1..D23

inline constexpr int32_t kSharedThresholdCount = 8;
// K1..K8.
extern ImageConstant<be_f32> kScriptSharedThreshold1;
extern ImageConstant<be_f32> kScriptSharedThreshold2;
extern ImageConstant<be_f32> kScriptSharedThreshold3;
extern ImageConstant<be_f32> kScriptSharedThreshold4;
extern ImageConstant<be_f32> kScriptSharedThreshold5;
extern ImageConstant<be_f32> kScriptSharedThreshold6;
extern ImageConstant<be_f32> kScriptSharedThreshold7;
extern ImageConstant<be_f32> kScriptSharedThreshold8;

// Task 48's wait, in seconds.
extern ImageConstant<be_f32> kSceneLayerWaitDuration;

// Threshold t of a step list: 0..22 the array's D1..D23, 23..30 K1..K8.
float ScriptThreshold(int32_t t);

}  // namespace korvend::stage_events
