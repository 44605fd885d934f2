#pragma once
// Composer pass 4: the scene's sprite batches 1, 0, 4 and 2 through the
// stage view, with render target 11 (the mirrored layers) on texture unit 6
// and the shadow receivers and the projected texture bound.

namespace korvend::figures {

void DrawSpriteLayerPass();

}  // namespace korvend::figures
