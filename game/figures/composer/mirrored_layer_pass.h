#pragma once
// Composer pass 1: when the current parameter set asks for it, sprite
// batches 1 and 3 drawn from view 3 with clockwise front faces into render
// target 11, for the sprite layer pass to sample.

namespace korvend::figures {

void RenderMirroredLayerPass();

}  // namespace korvend::figures
