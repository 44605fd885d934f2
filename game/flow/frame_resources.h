#pragma once
// The draw side's one-time start-up at boot, its default renderer state, and
// its release at shutdown.

namespace korvend::flow {

// Starts the shader, render-target, sprite-batch and effect modules, resets
// the frame draw-state records, sets the default renderer state and applies
// the current parameter set. Called by BootGameTasks before any task exists.
void InitFrameResources();
// Frees what InitFrameResources allocated: the overlay-effect and
// effect-record buffers, the sprite batch's blocks and shaders, then the held
// stage reference. Called once by the shutdown sequence after all tasks end.
void ReleaseFrameResources();
// The renderer state every frame starts from unless a draw changes it.
void SetDefaultGlState();

}  // namespace korvend::flow
