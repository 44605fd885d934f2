#pragma once
// The load-request callbacks that prepare a queued package across frames:
// the texture pack one texture per call, the model in states, and the
// element registration of either in slices of the clock's budget. With the
// table's immediate mode each file is prepared in its first call.

#include <cstdint>

namespace korvend::sprites {

// ClockElapsed units one call may spend on a sliced step.
constexpr int64_t kSpriteStepBudget = 3000;

// Completion callbacks (data, slot address): 1 = call again, 0 = finished.
uint32_t SpriteTextureLoadStep(uint32_t data, uint32_t slot);
uint32_t SpriteLayoutLoadStep(uint32_t data, uint32_t slot);
// Abort callbacks: the pack's frees its textures, the model's releases the
// package.
uint32_t SpriteTextureLoadFailed(uint32_t data, uint32_t slot);
uint32_t SpriteLayoutLoadFailed(uint32_t data, uint32_t slot);

}  // namespace korvend::sprites
