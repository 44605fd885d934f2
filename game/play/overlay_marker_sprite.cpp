/*
 * Counts the callback's calls and ignores its parameter; the count is never reset here.
 */
#include "game/play/overlay_marker_sprite.h"

namespace korvend::play {
namespace {

uint32_t gCalls = 0;

}  // namespace

void DrawOverlayMarkerSprite(uint32_t) { ++gCalls; }

uint32_t OverlayMarkerSpriteCalls() { return gCalls; }

}  // namespace korvend::play
