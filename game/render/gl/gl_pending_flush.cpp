#include "game/render/gl/gl_pending_flush.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_constant_upload.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_render_state.h"
#include "platform/d3d/shader_binding.h"

namespace korvend::render {
namespace {

// Texture units enabled without a gap from unit 0, at most the largest set
// with a built-in program.
uint32_t BuiltinProgramIndex(const GlRenderState& render) {
  uint32_t n = 0;
  while (n < kBuiltinProgramPairs - 1 && render.tracked.texture_enabled[n] != 0) ++n;
  return n;
}

// Binds the record's shader when the id differs from the applied one. The
// applied id changes even when the record has no shader, so later flushes
// with the same id leave the device alone.
void ApplyProgram(GlProgramState& state, be_u32& applied, uint32_t id, void (*bind)(uint32_t, uint32_t)) {
  if (applied.get() == id) return;
  applied = id;
  const GlProgramObject* program = FindProgram(state, id);
  if (program != nullptr && program->shader.get() != 0) bind(CurrentDevice(), program->shader.get());
}

}  // namespace

void SelectAndBindPrograms(GlProgramState& state) {
  if (!state.program_table) return;
  const GlRenderState& render = RenderState();
  bool vertex_on = IsEnabledCore(render, kGlVertexProgramArb) != 0;
  bool fragment_on = IsEnabledCore(render, kGlFragmentProgramArb) != 0;
  uint32_t vertex_id = state.bound_vertex_program.get();
  uint32_t fragment_id = state.bound_fragment_program.get();
  if (!vertex_on || !fragment_on) {
    uint32_t n = BuiltinProgramIndex(render);
    if (!vertex_on) vertex_id = state.builtin_vertex_programs[n].get();
    if (!fragment_on) fragment_id = state.builtin_fragment_programs[n].get();
  }
  UploadRuntimeConstants(state);
  ApplyProgram(state, state.applied_vertex_program, vertex_id, &d3d::D3DSetVertexShader);
  ApplyProgram(state, state.applied_fragment_program, fragment_id, &d3d::D3DSetPixelShader);
}

void FlushPendingGpuState() {
  GlEntryFrame([] {
    GlProgramState& state = ProgramState();
    if (IsCompilingDisplayList() == 0) UploadPendingConstants(state);
    SelectAndBindPrograms(state);
  });
}

}  // namespace korvend::render
