#pragma once
// The frame composer: the ten switched passes that follow the task draw
// pass in every drawn frame and compose the screen. 0 draws the ready
// shadow slots' batches, 1 the mirrored layers into render target 11, 2
// makes render-target entry 0 the base target and clears it, 3 and 8 draw
// the draw layers' passes 1 and 0, 4 the scene's sprite batches, 6 returns
// to the back buffer and measures the scene's brightness, 7 runs the
// screen-effect pass (which shows entry 0); 5 draws nothing and 9 only
// switches the 2D state. 3, 7, 8 and 9 draw in the 2D state (no lighting,
// fog, depth test or culling, blending on) and put each switch back as it
// was.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::figures {

// Per pass the low 32 bits of GetCurrentTime when it started and ended;
// both 0 for a pass switched off.
struct ComposerPassTime {
  be_u32 start;
  be_u32 end;
};
using ComposerPassTimes = std::array<ComposerPassTime, 10>;
extern GuestGlobal<ComposerPassTimes> gComposerPassTimes;

// Passes 0..9 in order, one RunComposerStep each.
void RunFrameComposer();
// One pass when its switch is on; a pass outside 0..9 does nothing.
void RunComposerStep(uint32_t pass);

}  // namespace korvend::figures
