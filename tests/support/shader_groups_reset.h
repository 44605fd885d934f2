#pragma once
// Gives back what a build of the shader record table made, for programs that
// build it again and again (benchmarks, fuzz programs): the groups, and the
// program records from `base` on with their shaders and code copies.

#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/graphics_alloc.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::test {

inline void DropShaderGroups(uint32_t base) {
  render::ExitShaderGroupTableGlobal();
  scene::ConstructScenePartTable(GuestPtr<render::SortedNameTable>(render::gShaderGroupTable.address()));
  render::GlProgramState& state = render::ProgramState();
  for (uint32_t id = base; id < state.program_count; ++id) {
    render::GlProgramObject& record = state.program_table[id];
    if (record.shader != 0u) d3d::D3DResourceRelease(record.shader);
    render::GraphicsFree(record.code.address());
    record = render::GlProgramObject{};
  }
  state.program_count = base;
}

}  // namespace korvend::test
