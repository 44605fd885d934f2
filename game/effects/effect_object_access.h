#pragma once
// What other modules ask of the running effect manager: new objects, the
// kind entries and their matrices, the time scale, an object's suspension,
// and the single step of an object its owner runs outside the manager's
// passes. Without task 13 they answer 0 (the time scale: zero) and change
// nothing.

#include <cstdint>

namespace korvend::effects {

// A new live object at the pool's tail (all else zero): run state 0, type 0,
// no handlers. 0 when the pool is full or absent; only a new object counts.
uint32_t AllocEffectObject(uint32_t work);
uint32_t AllocDefaultEffectObject();
// The address of kind entry 0..11, else 0.
uint32_t GetEffectKindEntry(int32_t kind);
float GetEffectTimeScale();
// The matrix and, beside it, its inverse into kind entry `kind`; 1, or 0
// with nothing changed for a kind outside 0..11 or a null matrix.
uint32_t SetEffectKindMatrix(int32_t kind, uint32_t matrix);
// Bit 0 of value becomes the object's suspension bit.
void SetEffectObjectSuspended(uint32_t object, uint32_t value);
// One step of a live object: its update handler in run state 0 (suspended
// or not), the end-when-finished rule and its age.
void StepEffectObjectLink(uint32_t object);

}  // namespace korvend::effects
