#pragma once
// The shared fade factor: one float of the DrawAssetModule that tasks
// multiply during their update to fade the picture and draw handlers apply
// to their alpha. Each update pass puts it back to kOne unless the game is
// paused, so a fade lasts only while some task keeps multiplying.

#include <cstdint>

namespace korvend::draw {

float GetSharedFactor();
void MulSharedFactor(float f);

// colour with its alpha byte scaled by the factor, held to 0..255 (NaN
// gives 0); the other 24 bits unchanged.
uint32_t ApplySharedFactor(uint32_t colour);

}  // namespace korvend::draw
