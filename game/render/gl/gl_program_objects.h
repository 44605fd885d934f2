#pragma once
// Program objects of the ARB program interface: every id names a record of
// the program table holding a Direct3D vertex or pixel shader and the
// record's own copy of that shader's microcode. Program text is HLSL for the
// shader compiler, not ARB assembly.

#include "game/render/gl/gl_capabilities.h"  // the two program targets
#include "game/render/gl/gl_program_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlProgramFormatAsciiArb = 0x8875;
// Room of the program table when the first id is generated; past it the
// table grows to exactly the count in use.
constexpr uint32_t kInitialProgramTableRoom = 140;

struct GlProgramObject {
  be_u32 id;         // the record's own index, written once
  be_u32 target;     // target of the last load; 0 before the first
  be_u32 shader;     // D3D vertex or pixel shader by target; 0 when none
  GuestPtr<uint8_t> code;  // own copy of the shader's microcode
  be_u32 code_size;
};
KORVEND_RECORD_SIZE(GlProgramObject, 20);
KORVEND_FIELD_AT(GlProgramObject, target, 4);
KORVEND_FIELD_AT(GlProgramObject, shader, 8);
KORVEND_FIELD_AT(GlProgramObject, code, 12);
KORVEND_FIELD_AT(GlProgramObject, code_size, 16);

// The record that `id` names, or null: no table, or id at or past the count.
GlProgramObject* FindProgram(GlProgramState& state, uint32_t id);

// Appends n records and writes their ids to `ids` (guest words). When the
// table cannot grow, the table stays as it was and every id written is
// kNoProgram.
void GenProgramsCore(GlProgramState& state, uint32_t n, GuestPtr<be_u32> ids);
void glGenProgramsARB(uint32_t n, GuestPtr<be_u32> ids);

// Binds id to the target when it names a record; anything else changes
// nothing.
void BindProgramCore(GlProgramState& state, uint32_t target, uint32_t id);
void glBindProgramARB(uint32_t target, uint32_t id);

// Compiles `length` bytes of HLSL text for the target's profile and gives the
// bound record the shader. A text that does not compile leaves the record as
// it was; the compiler's text is logged with target and id.
void CompileProgramString(GlProgramState& state, uint32_t target, uint32_t length, uint32_t text);
void glProgramStringARB(uint32_t target, uint32_t format, uint32_t length, uint32_t text);

// Gives the record bound to the target a shader made from ahead-of-time
// microcode. Refused (record unchanged, logged): nothing bound, a bad magic,
// a wrong stage, or a stated length above `size` or below the headers. A
// reload releases the record's previous shader and code copy.
void CreateProgramShader(GlProgramState& state, uint32_t target, uint32_t size, uint32_t microcode);
void LoadProgramBinary(uint32_t target, uint32_t size, uint32_t microcode);

// Records are never deleted and ids never reused.
void glDeleteProgramsARB(uint32_t n, GuestPtr<const be_u32> ids);

}  // namespace korvend::render
