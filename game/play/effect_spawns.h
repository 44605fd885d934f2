#pragma once
// The effect manager's typed creators and the spawn routines that model
// instances use. Stand-ins that record their calls and hand out objects of
// the effect manager's pool (see game/effects/effect_calls.h).

#include <cstdint>

namespace korvend::play {

uint32_t CreateModelEffectObject(uint32_t matrix, int32_t count, float f);
uint32_t CreateHandledEffectObject(uint32_t kind, uint32_t transform, uint32_t params);
uint32_t CreateHandledEffectObjectC(uint32_t kind, uint32_t position, uint32_t word);
uint32_t CreateHandledEffectObjectD(uint32_t key_a, uint32_t key_b, uint32_t position, uint32_t second,
                                    uint32_t scale, float f);
// State type 5; the second argument is not used.
uint32_t CreateTypeFiveEffectObject(uint32_t matrix, uint32_t unused, uint32_t position, uint32_t params);
// State type 8.
uint32_t CreateTypeEightEffectObject(uint32_t matrix, uint32_t position, uint32_t params);
uint32_t SpawnEffectObjectAtMatrix(uint32_t matrix, uint32_t offset, float factor);
// block: {position, direction, matrix addresses, word}; the caller's slot is
// not written (state type 16).
void CreateSlottedModelEffect(uint32_t model_key, uint32_t block, uint32_t slot);
uint32_t SpawnEffectGroup(int32_t kind, uint32_t position, uint32_t second, uint32_t word);
uint32_t SpawnEffectGroupDefault(int32_t kind, uint32_t position, uint32_t second);

}  // namespace korvend::play
