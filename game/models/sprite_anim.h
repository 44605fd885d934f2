#pragma once
// Playback handles of the sprite-animation table: a 12-byte handle its
// user embeds is bound to an entry, advanced in frames and evaluated into
// its two output vectors. Every operation on an unbound handle (entry 0)
// answers 0 or ClearFloat and changes nothing. A handle still bound when
// the table is released is its owner's to rebind before use.

#include <cstdint>

namespace korvend::models {

// Entry 0, time and rate ClearFloat.
void ResetSpriteAnim(uint32_t handle);
// 1 when the table is loaded, 0 <= number < the entry count and the entry
// exists: time ClearFloat, rate UnitFloat / frame count (a frame count of 0
// or less takes the rate of 1, logged once). 0 otherwise, the handle unchanged.
uint32_t BindSpriteAnim(uint32_t handle, int32_t number);
// time + step clamped into [start frame, end frame]; never wraps.
uint32_t AdvanceSpriteAnim(uint32_t handle, float step);
// EvaluateSpriteAnimCurves at time x rate into the outputs that are not 0.
uint32_t ApplySpriteAnimFrame(uint32_t handle, uint32_t output_a, uint32_t output_b);
// A = channels 0..2 at u, B = Ks x channels 3..5 at u, each when given.
uint32_t EvaluateSpriteAnimCurves(uint32_t entry, float u, uint32_t output_a, uint32_t output_b);
// Stored vectors A and B into the outputs that are not 0.
uint32_t GetSpriteAnimBasePose(uint32_t handle, uint32_t output_a, uint32_t output_b);

// The handle's time.
float GetSpriteAnimPosition(uint32_t handle);
// The time set to p clamped into [start frame, end frame] (the end frame
// when it lies below the start frame).
void SetSpriteAnimPosition(uint32_t handle, float p);
// 1 when the time equals the end frame exactly.
uint32_t IsSpriteAnimAtLastFrame(uint32_t handle);
float GetSpriteAnimLastFrame(uint32_t handle);
// Stored vector C into `destination` when it is not 0; 1 when bound.
uint32_t GetSpriteAnimVector(uint32_t handle, uint32_t destination);

}  // namespace korvend::models
