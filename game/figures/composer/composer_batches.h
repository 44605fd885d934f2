#pragma once
// The sprite batches the composer's passes draw, with the depth-clamp
// switch around them. The GL layer keeps no depth-clamp state, so the
// switch is followed here, and each batch draw is kept for the tests: the
// pass, the batch, whether the clamp was on, how many records the batch's
// lists held and the texture on unit 6.

#include <cstdint>
#include <span>

namespace korvend::figures {

inline constexpr uint32_t kGlDepthClamp = 0x864F;

void EnableDepthClamp();
void DisableDepthClamp();
// DrawSpriteBatch(batch), recorded as drawn by composer pass `pass`.
void DrawComposerBatch(uint32_t pass, uint32_t batch);

struct ComposerBatchDraw {
  uint32_t pass;
  uint32_t batch;
  bool depth_clamp;
  uint32_t records;        // in the batch's 32 bucket lists before the draw
  uint32_t unit6_texture;  // guest address of the texture record bound on unit 6, 0 for none
};
// Oldest first, the last 256 kept.
std::span<const ComposerBatchDraw> GetComposerBatchDraws();
void ClearComposerBatchDraws();

}  // namespace korvend::figures
