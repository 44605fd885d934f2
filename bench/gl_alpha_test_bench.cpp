// The stage playback's full-screen draw: a 1280 x 720 texture drawn one texel
// a pixel into a target of the same size, with the pixel shader's alpha-test
// ending (argument 1) and without it (argument 0), on the host's GL (llvmpipe
// when there is no GPU). The test block is off, so both draw the same pixels;
// the CPU time of the whole process (the rasteriser's threads too) until GL
// is done.

#include "bench/gl_headless_backend.h"
#include "platform/d3d/opengl/gl_includes.h"
#include "platform/d3d/opengl/gl_shader_compile.h"
#include "platform/d3d/opengl/gl_shader_entry_wrapper.h"
#include "platform/d3d/opengl/gl_shader_programs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

using shader_compiler::ShaderStage;

constexpr GLsizei kWidth = 1280, kHeight = 720;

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

GLuint Shader(std::string source, ShaderStage stage) {
  GlCompileResult compiled = CompileGlslShader(source, stage);
  if (compiled.object == 0) {
    std::fprintf(stderr, "the benchmark's shader does not compile: %s\n", compiled.log.c_str());
    std::abort();
  }
  return compiled.object;
}

GLuint FullScreenProgram(bool alpha_tested) {
  std::string pixel = kPixelSource;
  std::optional<GlslColorOutput> tested;
  if (alpha_tested) tested = GlslColorOutput{"korvend_out_SV_TARGET0", 4};
  std::string error;
  if (!WrapShaderEntry(pixel, ShaderStage::kPixel, {}, tested, &error)) {
    std::fprintf(stderr, "the benchmark's pixel shader cannot be wrapped: %s\n", error.c_str());
    std::abort();
  }
  GlLinkResult linked = LinkGlProgram(Shader(kVertexSource, ShaderStage::kVertex), Shader(pixel, ShaderStage::kPixel));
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
  glTextureParameteri(texture, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTextureParameteri(texture, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

void BM_FullScreenDrawAlphaTested1280x720(benchmark::State& bench) {
  auto context = MakeHeadlessContextOrAbort();
  std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  GLuint source = Texture(pixels.data());
  GLuint target = Texture(nullptr);
  GLuint framebuffer = 0, vertex_array = 0, alpha_block = 0;
  glCreateFramebuffers(1, &framebuffer);
  glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, target, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, kWidth, kHeight);
  glCreateVertexArrays(1, &vertex_array);
  glBindVertexArray(vertex_array);
  GlAlphaTestBlock off;
  glCreateBuffers(1, &alpha_block);
  glNamedBufferStorage(alpha_block, sizeof(off), &off, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kAlphaTestBinding, alpha_block);
  GLuint program = FullScreenProgram(bench.range(0) != 0);
  glUseProgram(program);
  glBindTextureUnit(0, source);
  for (auto _ : bench) {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
  }
  glDeleteProgram(program);
  glDeleteBuffers(1, &alpha_block);
  glDeleteVertexArrays(1, &vertex_array);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &target);
  glDeleteTextures(1, &source);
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
