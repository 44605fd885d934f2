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

#include "bench/gl_headless_backend.h"
#include "platform/d3d/opengl/gl_includes.h"
#include "platform/d3d/opengl/gl_shader_compile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

using shader_compiler::ShaderStage;

constexpr GLsizei kWidth = 1280, kHeight = 720;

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

GLuint Shader(const char* source, ShaderStage stage) {
  GlCompileResult compiled = CompileGlslShader(source, stage);
  if (compiled.object == 0) {
    std::fprintf(stderr, "the benchmark's shader does not compile: %s\n", compiled.log.c_str());
    std::abort();
  }
  return compiled.object;
}

GLuint SceneColourProgram() {
  GlLinkResult linked =
      LinkGlProgram(Shader(kVertexSource, ShaderStage::kVertex), Shader(kPixelSource, ShaderStage::kPixel));
  if (linked.program == 0) {
    std::fprintf(stderr, "the benchmark's program does not link: %s\n", linked.log.c_str());
    std::abort();
  }
  return linked.program;
}

GLuint Texture(const void* pixels) {
  GLuint texture = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &texture);
  glTextureStorage2D(texture, 1, GL_RGBA8, kWidth, kHeight);
  if (pixels) glTextureSubImage2D(texture, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return texture;
}

void BM_SceneColourDraw1280x720(benchmark::State& bench) {
  auto context = MakeHeadlessContextOrAbort();
  std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  GLuint source = Texture(pixels.data());
  GLuint target = Texture(nullptr);
  GLuint framebuffer = 0, vertex_array = 0, constants = 0, sampler = 0;
  glCreateFramebuffers(1, &framebuffer);
  glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, target, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, kWidth, kHeight);
  glCreateVertexArrays(1, &vertex_array);
  glBindVertexArray(vertex_array);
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
  GLuint program = SceneColourProgram();
  glUseProgram(program);
  glBindTextureUnit(0, source);
  for (auto _ : bench) {
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glFinish();
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDeleteProgram(program);
  glDeleteSamplers(1, &sampler);
  glDeleteBuffers(1, &constants);
  glDeleteVertexArrays(1, &vertex_array);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &target);
  glDeleteTextures(1, &source);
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
