/*
 * Stores program parameters in the state block and marks their groups for upload. The glProgram
 * entry points, in four-float and pointer forms, all pass through two Core functions, which choose
 * the array by target and check the index before writing. Nothing is sent from here; the change
 * bytes are what hands the new values on.
 */
#include "game/render/gl/gl_program_parameters.h"

#include "game/render/gl/gl_capabilities.h"

namespace korvend::render {
namespace {

// Stores the parameter even when it holds the same values already: the group
// is sent again either way.
void StoreParameter(be_f32 (&slot)[4], uint8_t& changed, float x, float y, float z, float w) {
  slot[0] = x;
  slot[1] = y;
  slot[2] = z;
  slot[3] = w;
  changed = 1;
}

}  // namespace

void ProgramEnvParameterCore(GlProgramState& state, uint32_t target, uint32_t index, float x, float y, float z,
                             float w) {
  if (target == kGlVertexProgramArb && index < kVertexEnvParamCount) {
    // One byte covers four parameters: index 67, the highest allowed, marks byte 16, the last of
    // 17.
    StoreParameter(state.vertex_env_params[index], state.vertex_env_changed[index / 4], x, y, z, w);
  } else if (target == kGlFragmentProgramArb && index < kFragmentEnvParamCount) {
    StoreParameter(state.fragment_env_params[index], state.fragment_env_changed[index / 4], x, y, z, w);
  }
}

void ProgramLocalParameterCore(GlProgramState& state, uint32_t target, uint32_t index, float x, float y, float z,
                               float w) {
  if (target == kGlVertexProgramArb && index < kVertexLocalParamCount) {
    // The four vertex local parameters form a single group, so their change byte is not an array.
    StoreParameter(state.vertex_local_params[index], state.vertex_local_changed, x, y, z, w);
  } else if (target == kGlFragmentProgramArb && index < kFragmentLocalParamCount) {
    // Indices 0 to 3 mark byte 0 and 4 to 7 mark byte 1.
    StoreParameter(state.fragment_local_params[index], state.fragment_local_changed[index / 4], x, y, z, w);
  }
}

void glProgramEnvParameter4fARB(uint32_t target, uint32_t index, float x, float y, float z, float w) {
  ProgramEnvParameterCore(ProgramState(), target, index, x, y, z, w);
}

void glProgramEnvParameter4fvARB(uint32_t target, uint32_t index, GuestPtr<const be_f32> values) {
  if (!values) return;
  // All four floats are read before the target and index are checked, so the pointer must cover
  // four floats even when the call ends up storing nothing.
  const be_f32* v = values.get();
  ProgramEnvParameterCore(ProgramState(), target, index, v[0], v[1], v[2], v[3]);
}

void glProgramLocalParameter4fARB(uint32_t target, uint32_t index, float x, float y, float z, float w) {
  ProgramLocalParameterCore(ProgramState(), target, index, x, y, z, w);
}

void glProgramLocalParameter4fvARB(uint32_t target, uint32_t index, GuestPtr<const be_f32> values) {
  if (!values) return;
  const be_f32* v = values.get();
  ProgramLocalParameterCore(ProgramState(), target, index, v[0], v[1], v[2], v[3]);
}

}  // namespace korvend::render
