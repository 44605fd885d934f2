/*
 * Brings the program block to its starting state and fills it with compiled programs. The reset
 * has to run first, because it drops the program table and the id count that generation then
 * builds on. One pass generates the ids, and a second binds each id and compiles its text. The
 * bind is needed because the compile call takes a target, not an id.
 */
#include "game/render/gl/gl_builtin_programs.h"

#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/image_constants_programs.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::render {
namespace {

template <size_t N>
void FillParameters(be_f32 (&params)[N][4], float value) {
  for (auto& param : params) {
    for (be_f32& component : param) component = value;
  }
}

// Clears the change bytes after the fill, so these initial values are not themselves pending for
// upload. The matrix stacks keep their change flags in the device block and are not touched here.
void ResetParametersAndChanges(GlProgramState& state) {
  float initial = kInitialProgramParameter->get();
  FillParameters(state.vertex_env_params, initial);
  FillParameters(state.fragment_env_params, initial);
  FillParameters(state.vertex_local_params, initial);
  FillParameters(state.fragment_local_params, initial);
  std::memset(state.vertex_env_changed, 0, sizeof(state.vertex_env_changed));
  std::memset(state.fragment_env_changed, 0, sizeof(state.fragment_env_changed));
  state.vertex_local_changed = 0;
  std::memset(state.fragment_local_changed, 0, sizeof(state.fragment_local_changed));
  std::memset(&state.upload, 0, sizeof(state.upload));
}

// Generates one id into `slot` (a word of the block).
void GenerateInto(GlProgramState& state, be_u32& slot) {
  GenProgramsCore(state, 1, GuestPtrTo(&slot));
}

void BuildProgram(GlProgramState& state, uint32_t target, uint32_t id, uint32_t text) {
  // An id that could not be generated binds nothing; compiling anyway would
  // fill whichever record the target had bound before.
  if (FindProgram(state, id) == nullptr) return;
  BindProgramCore(state, target, id);
  // A text address of 0 is never handed to strlen; it reaches the compiler as length 0.
  uint32_t length = text == 0 ? 0 : static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text)));
  GlEntryFrame([&] { CompileProgramString(state, target, length, text); });
}

}  // namespace

void BuildBuiltinProgramSet(GlProgramState& state) {
  state.program_count = 0u;
  state.bound_vertex_program = kNoProgram;
  state.bound_fragment_program = kNoProgram;
  state.applied_vertex_program = kNoProgram;
  state.applied_fragment_program = kNoProgram;
  // While this address is 0, UploadPendingConstants returns at once.
  state.program_table = GuestPtr<GlProgramObject>(0);
  ResetParametersAndChanges(state);
  // Every id is drawn before the first compile, vertex before fragment, so pair k owns ids 2k and
  // 2k + 1.
  for (uint32_t k = 0; k < kBuiltinProgramPairs; ++k) {
    GenerateInto(state, state.builtin_vertex_programs[k]);
    GenerateInto(state, state.builtin_fragment_programs[k]);
  }
  // Texts are numbered like the ids: pair 3 compiles text 6 as its vertex program and text 7 as
  // its fragment program.
  for (uint32_t k = 0; k < kBuiltinProgramPairs; ++k) {
    BuildProgram(state, kGlVertexProgramArb, state.builtin_vertex_programs[k], BuiltinProgramTextAddress(2 * k));
    BuildProgram(state, kGlFragmentProgramArb, state.builtin_fragment_programs[k],
                 BuiltinProgramTextAddress(2 * k + 1));
  }
}

}  // namespace korvend::render
