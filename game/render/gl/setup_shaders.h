#pragma once
// The set-up shaders: a pass-through vertex shader, a constant-colour pixel
// shader and a position-only declaration, compiled from the title image's
// texts when the device is set up. A text that does not compile ends the
// program: the image's own texts always should.

#include "game/render/gl/gl_framebuffer_state.h"

namespace korvend::render {

void CompileSetupShaders(GlFramebufferState& block);

}  // namespace korvend::render
