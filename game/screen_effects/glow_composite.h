#pragma once
// The glow (kind 10): two tinted copies of the source, blurred together and
// added over the frame; with `extra` 0 in a 2D projection of its own, the
// glowing frame copied back into entry 0 for the effects after it.

#include <cstdint>

namespace korvend::screen_effects {

inline constexpr int32_t kMaxGlowPasses = 20;

// P0 intensity, P1..P4 the tint, P5 the blur passes (held to 0..20), P6 the
// main chain's spread. The frame is presented and the blend factors in
// force before are in force after.
void DrawGlowComposite(uint32_t work, uint32_t entry);

}  // namespace korvend::screen_effects
