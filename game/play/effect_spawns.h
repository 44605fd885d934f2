#pragma once
// The slotted model effect that model instances use: a stand-in that
// records its call and hands out an object of the effect manager's pool
// (see game/effects/effect_calls.h).

#include <cstdint>

namespace korvend::play {

// block: {position, direction, matrix addresses, word}; the caller's slot is
// not written (state type 16).
void CreateSlottedModelEffect(uint32_t model_key, uint32_t block, uint32_t slot);

}  // namespace korvend::play
