#pragma once
// The measured scene level: once per drawn frame the scene is scaled down
// into one of three small render targets, and the target filled two frames
// earlier is read back through a pixel-pack buffer (so the read never waits
// for the frame just drawn) and reduced to one level, which the brightness
// task's adaptive step divides by.

#include <cstdint>

namespace korvend::flow {

// Measures the scene into BrightnessState's level while task 51 lives and the
// current parameter set adapts its brightness.
void UpdateBrightnessMeasurement();

// Advances the ring, draws the scene into the ring's next target and reads
// the oldest one back. Blend factor x: 1 gives the window's mean, 0 the
// middle of its darkest and brightest pixel. Without a pack buffer to read
// through, the state's last level is kept (warned once).
float MeasureSceneBrightness(uint32_t state, float x);

// The level of the 16 x 16 window at the centre of a 32 x 32 RGBA image
// (one ring target's texture).
float ReduceMeasureWindow(const uint8_t* image, float x);

}  // namespace korvend::flow
