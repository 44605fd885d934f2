#pragma once
// The 18 vertex declarations of client data, built once at set-up so that no
// draw creates one. Declaration i holds position (stream 0), normal (2),
// colour (3; four floats below 9, four normalised bytes from 9), tangent (6)
// and i mod 9 two-float texture-coordinate sets on streams 8 and up.

#include "game/render/gl/gl_device_state.h"

namespace korvend::render {

void CreatePrebuiltDeclarations(GlDeviceState& state);

}  // namespace korvend::render
