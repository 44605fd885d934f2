#pragma once
// The attribute stack: 16 entries in the render-state block. A push copies
// only the selected groups; a pop restores only the selected groups changed
// since the push (the changed-group word), through the groups' setters.
// Overflow and underflow are silent.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlAllAttribBits = 0xFFFFFFFF;

void PushAttribCore(GlRenderState& state, uint32_t mask);
void PopAttribCore(GlRenderState& state);

// Copies memory only: no lock frame.
void glPushAttrib(uint32_t mask);
// Holds the lock frame for the whole restore.
void glPopAttrib();

}  // namespace korvend::render
