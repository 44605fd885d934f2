/*
 * Defines the scratch matrices, one for each operation, so that no two of these operations share
 * an operand buffer.
 */
#include "game/render/gl/gl_matrix_scratch.h"

namespace korvend::render {

GuestGlobal<GlScratchMatrix> gLoadTransposeScratch{"gLoadTransposeScratch"};
GuestGlobal<GlScratchMatrix> gMultTransposeScratch{"gMultTransposeScratch"};
GuestGlobal<GlScratchMatrix> gRotationScratch{"gRotationScratch"};
GuestGlobal<GlScratchMatrix> gFrustumScratch{"gFrustumScratch"};
GuestGlobal<GlScratchMatrix> gOrthoScratch{"gOrthoScratch"};

}  // namespace korvend::render
