#pragma once
// Drawing the queued sprites of one pass: the 32 bucket lists of the pass in
// bucket order, each drawn in the sub-passes of its pass with the blend,
// depth and colour-mask state of each.

#include <cstdint>

namespace korvend::sprites {

// Sub-pass masks of the draw bits.
inline constexpr uint32_t kSpriteSubOpaque = 0x1;
inline constexpr uint32_t kSpriteSubTranslucent = 0x2;
inline constexpr uint32_t kSpriteSubDepthWritten = 0x8;
inline constexpr uint32_t kSpriteSubRest = 0x16;
inline constexpr uint32_t kSpriteSubAll = 0x1F;

// Draws pass 0..7 and leaves depth test and writes on and the colour mask
// (1, 1, 1, 0). The lists keep their records (pass 0 loses those drawn
// only in its opaque sub-passes). Another pass is refused and logged.
void DrawSpriteBatch(uint32_t pass);

// Sets blend, depth test, depth writes, colour mask and fragment-program
// parameter 3 (alpha threshold, alpha written) for sub-pass bits `sub` of
// `pass`; passes above 7 draw as passes 0 and 3.
void SetSpriteRenderMode(uint32_t pass, uint32_t sub);

}  // namespace korvend::sprites
