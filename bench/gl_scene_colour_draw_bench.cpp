// The stage playback's one full-screen draw, the scene colour into the frame
// buffer, set up as the back end sets it up: a quad of two triangles, the
// title's textured and fogged pixel shader, a 1280 x 720 RGBA8 texture of one
// level read one texel a pixel, nearest filter and repeat wrap, no blend, depth
// or stencil, alpha not written. The arguments change one knob each, all of
// which leave the pixels of a one-to-one draw the same:
//   write mask: 0 red, green and blue (as the title sets it), 1 all four;
//   filter:     0 nearest (as the title sets it), 1 linear;
//   wrap:       0 repeat (as the title sets it), 1 clamp to edge.
// The CPU time of the whole process (the rasteriser's threads too) until GL
// is done.

#include "bench/gl_full_frame_draw.h"
#include "bench/gl_headless_backend.h"
#include "platform/d3d/opengl/gl_includes.h"

#include <benchmark/benchmark.h>

#include <array>

namespace korvend::d3d::opengl {
namespace {

constexpr const char* kVertexSource = R"(#version 450
layout(location = 0) out vec4 color;
layout(location = 2) out vec4 coord;
layout(location = 12) out vec4 fog;
const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main()
{
    vec2 corner = corners[gl_VertexID];
    color = vec4(1.0);
    coord = vec4(corner, 0.0, 1.0);
    fog = vec4(1.0, 0.0, 0.0, 1.0);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPixelSource = R"(#version 450
layout(binding = 1, std140) uniform PixelConstants
{
    layout(offset = 144) vec4 fogColor;
} pixel_constants;
layout(binding = 0) uniform sampler2D frame;
layout(location = 0) in vec4 color;
layout(location = 2) in vec4 coord;
layout(location = 12) in vec4 fog;
layout(location = 0) out vec4 korvend_out_SV_TARGET0;
void main()
{
    vec4 result = color * texture(frame, coord.xy);
    result.xyz = mix(result.xyz, pixel_constants.fogColor.xyz, vec3((1.0 - fog.x) * pixel_constants.fogColor.w));
    korvend_out_SV_TARGET0 = result;
}
)";

void BM_SceneColourDraw1280x720(benchmark::State& bench) {
  auto context = MakeHeadlessContextOrAbort();
  FullFrameDraw draw;
  GLuint constants = 0, sampler = 0;
  std::array<float, 40> fog_off{};  // fogColor.w = 0: the fog leaves the colour
  glCreateBuffers(1, &constants);
  glNamedBufferStorage(constants, sizeof(fog_off), fog_off.data(), 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, 1, constants);
  glCreateSamplers(1, &sampler);
  GLint filter = bench.range(1) != 0 ? GL_LINEAR : GL_NEAREST;
  GLint wrap = bench.range(2) != 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
  glBindSampler(0, sampler);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, bench.range(0) != 0 ? GL_TRUE : GL_FALSE);
  GLuint program = LinkBenchProgram(kVertexSource, kPixelSource);
  glUseProgram(program);
  for (auto _ : bench) {
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glFinish();
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDeleteProgram(program);
  glDeleteSamplers(1, &sampler);
  glDeleteBuffers(1, &constants);
}
BENCHMARK(BM_SceneColourDraw1280x720)
    ->ArgNames({"rgba_mask", "linear", "clamp"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::d3d::opengl
