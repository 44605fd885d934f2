#pragma once
// The shader-constant uploads: GL state that changed since the last flush
// (matrices, lights and fog, material, program parameters) becomes vertex (V)
// and pixel (P) shader constant registers. The register map is the contract
// with every program the renderer runs:
//
//   V 0..63    vertex environment parameters 0..63          command buffer
//   V 64       vertex environment parameter 64              device copy
//   V 68..71   vertex local parameters 0..3                 command buffer
//   V 72..75   modelview x projection, one GL column each   command buffer
//   V 76..79   modelview                                    command buffer
//   V 80..99   program matrices 0..4, four registers each   command buffer
//   V 100..107 texture units 0..3: GL rows 0 and 1          device copy
//   V 108..114 diffuse, specular of lights 0..2; fog        command buffer
//   V 116..120 front material                               device copy
//   P 0..11    fragment environment parameters 0..11        command buffer
//   P 12..13   fragment environment parameters 12, 13       device copy
//   P 16..23   fragment local parameters 0..7               command buffer
//   P 24..27   program matrix 1                             command buffer
//   P 28..30   fog; diffuse, specular of light 0            command buffer
//   P 32..36   front material                               device copy
//
// Fog is the four floats (density, start, end, scale). Nothing else reaches a
// register: lights 3..7, program matrices 5..7 and the texture matrices of
// units 4 and up stay behind. Each group goes out only when its change flag
// is set, and the upload that sends it clears the flag. The device is
// `current_device`.

#include "game/render/gl/gl_matrix_scratch.h"
#include "game/render/gl/gl_program_state.h"
#include "generated/default/guest_global.h"

namespace korvend::render {

// V 72..99: the modelview-projection product, the modelview matrix and
// program matrices 0..4.
void UploadMatrixConstants(GlProgramState& state);
// V 108..114, when light A 0..2 or fog A is set.
void UploadVertexLightFog(GlProgramState& state);
// V 0..63 and V 68..71.
void UploadVertexParameters(GlProgramState& state);
// P 0..11 and P 16..30.
void UploadFragmentConstants(GlProgramState& state);
// Through the device's own copy: material, V 64, P 12..13 and the texture
// matrices of units 0..3. Runs on every flush, display list or not.
void UploadRuntimeConstants(GlProgramState& state);
// Marks everything UploadRuntimeConstants sends as changed, so the next flush
// sends it to the device in use: what went into a display list's recording
// never reached the drawing device.
void MarkRuntimeConstantsChanged(GlProgramState& state);
// The four command-buffer uploads above in order, when a program table
// exists; no lock of its own and no program choice.
void UploadPendingConstants(GlProgramState& state);

// The uploads' own matrices, kept between flushes.
extern GuestGlobal<GlScratchMatrix> gUploadModelview;
extern GuestGlobal<GlScratchMatrix> gUploadProjection;
extern GuestGlobal<GlScratchMatrix> gUploadModelviewProjection;
extern GuestGlobal<GlScratchMatrix> gUploadTextureTranspose;

}  // namespace korvend::render
