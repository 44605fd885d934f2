#pragma once
// The spawn routines that model instances use. Stand-ins that record their
// calls and hand out objects of the effect manager's pool (see
// game/effects/effect_calls.h).

#include <cstdint>

namespace korvend::play {

// block: {position, direction, matrix addresses, word}; the caller's slot is
// not written (state type 16).
void CreateSlottedModelEffect(uint32_t model_key, uint32_t block, uint32_t slot);
uint32_t SpawnEffectGroup(int32_t kind, uint32_t position, uint32_t second, uint32_t word);
uint32_t SpawnEffectGroupDefault(int32_t kind, uint32_t position, uint32_t second);

}  // namespace korvend::play
