#pragma once
// Task 51, the scene brightness: once per pass it combines the sun, model and
// flash levels into one brightness scale, optionally steps an adapted scale
// toward the measured scene level, and sends the scale to the fragment
// program as parameter 0, (g, g, g, 1). It keeps everything in
// BrightnessState and runs while the game is paused too.

#include "game/flow/brightness_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kBrightnessTaskId = 51;
inline constexpr int32_t kBrightnessTaskGroup = 6;

void CreateBrightnessTask();
// Resets the record and makes the measurement's three pixel-pack buffers.
void BrightnessTaskInit(uint32_t work);
void BrightnessTaskUpdate(uint32_t work);
void BrightnessTaskExit(uint32_t work);

// Places a flash impulse at the three floats at `position`, living
// `lifetime` updates; dropped while task 51 is not alive or all 16 entries
// are busy.
void AddTimedImpulse(uint32_t unused, GuestPtr<const be_f32> position, float lifetime, float radius);
// Hands a model-registry key to the model level; dropped when 0, while task
// 51 is not alive or all four slots are taken.
void RegisterBrightModel(uint32_t key);

// Before main: the impulses' positions become the zero level.
void InitFlashImpulsePositions();

}  // namespace korvend::flow
