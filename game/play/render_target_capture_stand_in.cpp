/*
 * Counts capture requests in place of copying any pixels; the count runs until it is cleared.
 */
#include "game/play/render_target_capture_stand_in.h"

namespace korvend::play {
namespace {
uint32_t gCaptures = 0;
}  // namespace

void CaptureRenderTargetEntry() { ++gCaptures; }

uint32_t RenderTargetEntryCaptures() { return gCaptures; }

void ClearRenderTargetEntryCaptures() { gCaptures = 0; }

}  // namespace korvend::play
