#pragma once
// Title-image data of the input map and the input sources: the mapping
// presets, and the factors, dead zones and thresholds that shape the
// analogue values and clamp vibration levels.

#include "game/tasks/input_map.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::tasks {

// A preset is laid out like a source's mapping table. The masks that the
// sources use are always those of preset 0; the others supply action bits.
inline constexpr int kInputPresetCount = 4;
using InputPreset = std::array<InputMapEntry, kInputMappingCount>;
using InputPresetTable = std::array<InputPreset, kInputPresetCount>;
static_assert(sizeof(InputPreset) == 192);

extern ImageConstant<InputPresetTable> kInputPresetTable;  // 0x8208CD78

// Raw stick and trigger values to the analogue range.
extern ImageConstant<be_f32> kStickScale;
// The two axis factors that the axis options choose between; the second is
// the same constant as the highest vibration level.
extern ImageConstant<be_f32> kAxisFactorA;
extern ImageConstant<be_f32> kVibrationMaxLevel;
inline ImageConstant<be_f32>& kAxisFactorB = kVibrationMaxLevel;
// Magnitude below which value 3 of presets 1 and 2 (a stick's vertical axis)
// reads as the off level.
extern ImageConstant<be_f32> kAxisDeadZone;
// The trigger axis of preset 3: scale, dead zone, and the thresholds beyond
// which it adds action bits.
extern ImageConstant<be_f32> kTriggerAxisScale;
extern ImageConstant<be_f32> kTriggerDeadZone;
extern ImageConstant<be_f32> kTriggerHighThreshold;
extern ImageConstant<be_f32> kTriggerLowThreshold;

}  // namespace korvend::tasks
