#pragma once
// The statically allocated matrices into which the transposing loads and
// multiplies and the rotation, frustum and ortho builders put their operand.
// They make those calls non-reentrant, as they are on the console.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::render {

using GlScratchMatrix = std::array<be_f32, 16>;

extern GuestGlobal<GlScratchMatrix> gLoadTransposeScratch;
extern GuestGlobal<GlScratchMatrix> gMultTransposeScratch;
extern GuestGlobal<GlScratchMatrix> gRotationScratch;
extern GuestGlobal<GlScratchMatrix> gFrustumScratch;
extern GuestGlobal<GlScratchMatrix> gOrthoScratch;

}  // namespace korvend::render
