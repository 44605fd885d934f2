#pragma once
// Copying the current frame buffer into render-target entry 2's texture, the
// captured screen that some sprite batch materials sample.
//
// Built only as far as the sprite batch needs it until the render targets
// have frame buffers: the capture is only counted.

#include <cstdint>

namespace korvend::play {

void CaptureRenderTargetEntry();
uint32_t RenderTargetEntryCaptures();
void ClearRenderTargetEntryCaptures();

}  // namespace korvend::play
