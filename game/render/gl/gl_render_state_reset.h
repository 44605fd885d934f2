#pragma once
// The initial render state: each group's defaults written into the block and
// applied through the group restorers, so a fresh device ends in the state the
// GL calls would give. The device set-up calls it once.

#include "game/render/gl/gl_render_state.h"

namespace korvend::render {

void ResetRenderState(GlRenderState& state);

}  // namespace korvend::render
