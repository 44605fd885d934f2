// The stage playback's full-screen draw: a 1280 x 720 texture drawn one texel
// a pixel into a target of the same size, with the pixel shader's alpha-test
// ending (argument 1) and without it (argument 0), on the host's GL (llvmpipe
// when there is no GPU). The test block is off, so both draw the same pixels;
// the CPU time of the whole process (the rasteriser's threads too) until GL
// is done.

#include "bench/gl_full_frame_draw.h"
#include "bench/gl_headless_backend.h"
#include "platform/d3d/opengl/gl_includes.h"
#include "platform/d3d/opengl/gl_shader_entry_wrapper.h"
#include "platform/d3d/opengl/gl_shader_programs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace korvend::d3d::opengl {
namespace {

using shader_compiler::ShaderStage;

constexpr const char* kVertexSource = R"(#version 450
layout(location = 0) out vec2 coord;
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    coord = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPixelSource = R"(#version 450
layout(binding = 0) uniform sampler2D frame;
layout(location = 0) in vec2 coord;
layout(location = 0) out vec4 korvend_out_SV_TARGET0;

void main()
{
    korvend_out_SV_TARGET0 = texture(frame, coord);
}
)";

GLuint FullScreenProgram(bool alpha_tested) {
  std::string pixel = kPixelSource;
  std::optional<GlslColorOutput> tested;
  if (alpha_tested) tested = GlslColorOutput{"korvend_out_SV_TARGET0", 4};
  std::string error;
  if (!WrapShaderEntry(pixel, ShaderStage::kPixel, {}, tested, &error)) {
    std::fprintf(stderr, "the benchmark's pixel shader cannot be wrapped: %s\n", error.c_str());
    std::abort();
  }
  return LinkBenchProgram(kVertexSource, pixel);
}

void BM_FullScreenDrawAlphaTested1280x720(benchmark::State& bench) {
  auto context = MakeHeadlessContextOrAbort();
  FullFrameDraw draw;
  glTextureParameteri(draw.source(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTextureParameteri(draw.source(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GlAlphaTestBlock off;
  GLuint alpha_block = 0;
  glCreateBuffers(1, &alpha_block);
  glNamedBufferStorage(alpha_block, sizeof(off), &off, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kAlphaTestBinding, alpha_block);
  GLuint program = FullScreenProgram(bench.range(0) != 0);
  glUseProgram(program);
  for (auto _ : bench) {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
  }
  glDeleteProgram(program);
  glDeleteBuffers(1, &alpha_block);
}
BENCHMARK(BM_FullScreenDrawAlphaTested1280x720)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::d3d::opengl
