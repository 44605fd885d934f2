#pragma once
// The built-in program set: five vertex and five fragment programs, one pair
// for each number of texture units in use (0 to 4), which the pre-draw flush
// runs when the game has not enabled a program target of its own.

#include "game/render/gl/gl_program_state.h"

namespace korvend::render {

// Puts the program block into its initial state (every parameter at the
// image's initial value, every change byte clear, no bindings) and makes
// the ten programs, ids 0 to 9 in the order vertex 0, fragment 0, ...,
// fragment 4. A text that is missing or does not compile leaves its program
// without a shader; the others are made all the same.
void BuildBuiltinProgramSet(GlProgramState& state);

}  // namespace korvend::render
