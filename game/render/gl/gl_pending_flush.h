#pragma once
// The flush of pending GL state that runs just before each draw: the shader
// constants that changed since the last flush, then the choice of vertex and
// fragment program, bound when it differs from the last one.

#include "game/render/gl/gl_program_state.h"

namespace korvend::render {

// The whole flush inside the GL entry frame. While a display list is being
// compiled the command-buffer constants wait for the next flush outside it;
// program choice and the device-copy constants never wait. Before the first
// program exists it changes nothing.
void FlushPendingGpuState();

// An enabled program target takes its bound program; a target that is not
// enabled takes the built-in program for n texture units, n counted from
// unit 0 up to the first unit that is off. Four units is the largest set
// built in, so five take the four-unit pair. An id that names no record
// (nothing bound, or never generated) leaves the device's shader as it was.
void SelectAndBindPrograms(GlProgramState& state);

}  // namespace korvend::render
