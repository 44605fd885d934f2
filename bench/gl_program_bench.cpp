// The start-up compiles: the built-in program set (ten texts compiled and
// made into shaders) and the two set-up texts, on the null backend. Each
// iteration builds the set anew; the previous one's shaders, code copies and
// table are given back outside the timing, and the program block the
// benchmark found is put back at its end.

#include "bench/kept_gl_programs.h"
#include "game/render/gl/gl_builtin_programs.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/graphics_alloc.h"
#include "game/render/image_constants_programs.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/resource.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_profiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace korvend::render {
namespace {

void ReleaseBuiltinSet(GlProgramState& state) {
  for (uint32_t id = 0; id < state.program_count; ++id) {
    GlProgramObject& record = state.program_table[id];
    if (record.shader != 0) d3d::D3DResourceRelease(record.shader);
    GraphicsFree(record.code.address());
  }
  GraphicsFree(state.program_table.address());
  state.program_table = GuestPtr<GlProgramObject>(0);
  state.program_count = 0u;
}

template <typename Text>
void CompileSetupText(const ImageConstant<Text>& text, uint32_t profile) {
  struct Outputs {
    be_u32 code;
    be_u32 errors;
  };
  GuestStackScratch scratch(sizeof(Outputs));
  auto& outputs = *scratch.as<Outputs>();
  outputs = {};
  uint32_t length = static_cast<uint32_t>(::strnlen(text->data(), text->size()));
  if (shader_compiler::D3DXCompileShader(text.address(), length, 0, 0, kShaderEntryPoint.address(), profile, 0,
                                         scratch.address(), scratch.address() + 4, 0) < 0) {
    std::abort();
  }
  shader_compiler::D3DXReleaseBuffer(outputs.code);
}

void BM_StartupCompiles(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::KeptGlPrograms programs;
  GlProgramState& state = ProgramState();
  uint32_t device = CurrentDevice();
  for (auto _ : bench) {
    BuildBuiltinProgramSet(state);
    CompileSetupText(kSetupVertexShaderText, shader_compiler::D3DXGetVertexShaderProfile(device));
    CompileSetupText(kSetupPixelShaderText, shader_compiler::D3DXGetPixelShaderProfile(device));
    bench.PauseTiming();
    if (state.program_table[9].shader == 0) std::abort();
    ReleaseBuiltinSet(state);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_StartupCompiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
