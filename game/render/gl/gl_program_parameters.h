#pragma once
// Environment and local parameters of the ARB program interface. The setters
// only store four floats and mark the parameter's group of four as changed;
// the constant uploads send changed groups before the next draw. None takes
// the GPU lock or calls the device.
//
// A target other than GL_VERTEX_PROGRAM_ARB or GL_FRAGMENT_PROGRAM_ARB, an
// index outside its array (vertex environment 68, fragment environment 16,
// vertex local 4, fragment local 8; a negative index arrives as a large one)
// or a null pointer changes nothing.

#include "game/render/gl/gl_program_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::render {

void ProgramEnvParameterCore(GlProgramState& state, uint32_t target, uint32_t index, float x, float y, float z,
                             float w);
void ProgramLocalParameterCore(GlProgramState& state, uint32_t target, uint32_t index, float x, float y, float z,
                               float w);

// Also the game's SetProgramParameter4f and SetProgramParameter4fAlt.
void glProgramEnvParameter4fARB(uint32_t target, uint32_t index, float x, float y, float z, float w);
// Also the game's SetProgramParameterVector and SetProgramParameterVectorAlt.
void glProgramEnvParameter4fvARB(uint32_t target, uint32_t index, GuestPtr<const be_f32> values);
void glProgramLocalParameter4fARB(uint32_t target, uint32_t index, float x, float y, float z, float w);
void glProgramLocalParameter4fvARB(uint32_t target, uint32_t index, GuestPtr<const be_f32> values);

}  // namespace korvend::render
