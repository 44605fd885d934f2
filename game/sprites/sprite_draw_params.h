#pragma once
// The parameters the next queued sprite takes over. The hook words are
// one-shot: the draw entries clear them after each request.

#include <cstdint>

namespace korvend::sprites {

// Pass mask = the mask ANDed with the pass enable bytes 0..7 packed into bits
// 0..7; returns the parameters' address.
uint32_t SpriteComputeDrawFlags(uint32_t mask);
// The pass mask, also stored at destination when it is not 0.
uint32_t SpriteGetDrawFlags(uint32_t destination);

void SpriteSetBeforeDrawCallback(uint32_t function, uint32_t argument);
void SpriteSetAfterDrawCallback(uint32_t function, uint32_t argument);
void SpriteSetParamWord(int32_t value);
// The bucket of the next record within its pass, 0..31.
void SpriteSetParamByteA(uint32_t value);
// The next visibility test reports the sphere's near side as depth.
void SpriteSetParamByteB(uint32_t value);
void SpriteSetModelStepFlag(uint32_t value);

}  // namespace korvend::sprites
