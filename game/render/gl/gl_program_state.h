#pragma once
// The GL layer's program block: the program parameters and their change
// bytes, the built-in program ids, the bindings, the constant-upload change
// bytes and the program table.

#include "game/render/gl/gl_lighting_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

struct GlProgramObject;  // gl_program_objects.h

constexpr uint32_t kGlProgramStateBytes = 0x72C;
// A binding or applied id that names no program.
constexpr uint32_t kNoProgram = 0xFFFF;

constexpr uint32_t kVertexEnvParamCount = 68;
constexpr uint32_t kFragmentEnvParamCount = 16;
constexpr uint32_t kVertexLocalParamCount = 4;
constexpr uint32_t kFragmentLocalParamCount = 8;
// One built-in vertex and fragment program for 0 to 4 texture units.
constexpr uint32_t kBuiltinProgramPairs = 5;

// Change bytes of the light, fog and material constants: the lighting setters
// set them to 1, the uploads clear them. Fog and lights have one byte per
// upload (A: the vertex-side light-and-fog upload, B: the pixel-side one).
struct GlUploadFlags {
  uint8_t material;
  uint8_t fog_a;
  uint8_t fog_b;
  uint8_t light_a[kGlLightCount];
  uint8_t light_b[kGlLightCount];
};
KORVEND_RECORD_SIZE(GlUploadFlags, 19);

// Parameters are four floats each; a change byte stands for a group of four
// parameters (byte g: parameters 4g..4g+3) and is 0 or 1.
struct GlProgramState {
  be_f32 vertex_env_params[kVertexEnvParamCount][4];
  be_f32 fragment_env_params[kFragmentEnvParamCount][4];
  be_f32 vertex_local_params[kVertexLocalParamCount][4];
  be_f32 fragment_local_params[kFragmentLocalParamCount][4];
  be_u32 builtin_vertex_programs[kBuiltinProgramPairs];    // by texture units in use
  be_u32 builtin_fragment_programs[kBuiltinProgramPairs];
  be_u32 bound_vertex_program;    // kNoProgram until a bind succeeds
  be_u32 bound_fragment_program;
  be_u32 applied_vertex_program;  // last chosen by the flush; kNoProgram: bind anew
  be_u32 applied_fragment_program;
  uint8_t vertex_env_changed[17];
  uint8_t fragment_env_changed[4];
  uint8_t vertex_local_changed;
  uint8_t fragment_local_changed[2];
  GlUploadFlags upload;
  uint8_t pad_663[1];
  GuestPtr<GlProgramObject> program_table;  // null until the first id is generated
  be_u32 program_count;                     // ids run 0..program_count-1
  uint8_t reserved_66c[kGlProgramStateBytes - 0x66C];
};
KORVEND_RECORD_SIZE(GlProgramState, kGlProgramStateBytes);
KORVEND_FIELD_AT(GlProgramState, vertex_env_params, 0x000);
KORVEND_FIELD_AT(GlProgramState, fragment_env_params, 0x440);
KORVEND_FIELD_AT(GlProgramState, vertex_local_params, 0x540);
KORVEND_FIELD_AT(GlProgramState, fragment_local_params, 0x580);
KORVEND_FIELD_AT(GlProgramState, builtin_vertex_programs, 0x600);
KORVEND_FIELD_AT(GlProgramState, builtin_fragment_programs, 0x614);
KORVEND_FIELD_AT(GlProgramState, bound_vertex_program, 0x628);
KORVEND_FIELD_AT(GlProgramState, bound_fragment_program, 0x62C);
KORVEND_FIELD_AT(GlProgramState, applied_vertex_program, 0x630);
KORVEND_FIELD_AT(GlProgramState, applied_fragment_program, 0x634);
KORVEND_FIELD_AT(GlProgramState, vertex_env_changed, 0x638);
KORVEND_FIELD_AT(GlProgramState, fragment_env_changed, 0x649);
KORVEND_FIELD_AT(GlProgramState, vertex_local_changed, 0x64D);
KORVEND_FIELD_AT(GlProgramState, fragment_local_changed, 0x64E);
KORVEND_FIELD_AT(GlProgramState, upload, 0x650);
KORVEND_FIELD_AT(GlProgramState, program_table, 0x664);
KORVEND_FIELD_AT(GlProgramState, program_count, 0x668);

GlProgramState& ProgramState();

}  // namespace korvend::render
