#pragma once
// The frame composer: the ten steps that follow the task draw pass in every
// drawn frame and compose the screen. So far only the steps with content act:
// 2 makes render-target entry 0 the base target and clears it to the frame
// clear colour, 3 draws the first draw-layer pass, 4 applies the parameter
// set's render state and draws the sprite batch passes, 6 returns to the back
// buffer and measures the scene's brightness, 7 runs the screen-effect pass
// (which shows entry 0), 8 draws the second draw-layer pass. The layer
// passes draw under the pixel projection with culling off.
// The stage-reference state beside it holds no object yet, so its reset and
// release are only counted.

#include <cstdint>
#include <vector>

namespace korvend::render {

inline constexpr uint32_t kComposerStepCount = 10;

// Steps 0..9 in order, one RunComposerStep each.
void RunFrameComposer();
// One composer step; a step outside 0..9 does nothing.
void RunComposerStep(uint32_t step);

void ResetStageReferences();
void ReleaseStageReference();

// What the composer was asked, for tests: the steps run, oldest first (the
// last 256 kept), and the stage-reference calls.
struct FrameComposerCalls {
  std::vector<uint32_t> steps;
  uint32_t stage_reference_resets = 0;
  uint32_t stage_reference_releases = 0;
};
const FrameComposerCalls& GetFrameComposerCalls();
void ClearFrameComposerCalls();

}  // namespace korvend::render
