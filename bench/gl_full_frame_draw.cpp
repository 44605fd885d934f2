/*
 * Prepares the GL state that a full-screen draw needs: a source texture to sample and a target
 * texture to draw into. The constructor creates the objects and leaves them bound, so a benchmark
 * adds only its program and its own state before drawing. The shader helpers hand back a nonzero
 * name or do not return. Everything here needs a current GL context, the destructor included, so
 * the context must outlive the object.
 */
#include "bench/gl_full_frame_draw.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

GLuint FullFrameTexture(const void* pixels) {
  GLuint texture = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &texture);
  glTextureStorage2D(texture, 1, GL_RGBA8, kFullFrameWidth, kFullFrameHeight);
  if (pixels) {
    glTextureSubImage2D(texture, 0, 0, 0, kFullFrameWidth, kFullFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  return texture;
}

}  // namespace

GLuint CompileBenchShader(const std::string& source, shader_compiler::ShaderStage stage) {
  GlCompileResult compiled = CompileGlslShader(source, stage);
  if (compiled.object == 0) {
    std::fprintf(stderr, "the benchmark's shader does not compile: %s\n", compiled.log.c_str());
    std::abort();
  }
  return compiled.object;
}

GLuint LinkBenchProgram(const std::string& vertex, const std::string& pixel) {
  GlLinkResult linked = LinkGlProgram(CompileBenchShader(vertex, shader_compiler::ShaderStage::kVertex),
                                      CompileBenchShader(pixel, shader_compiler::ShaderStage::kPixel));
  if (linked.program == 0) {
    std::fprintf(stderr, "the benchmark's program does not link: %s\n", linked.log.c_str());
    std::abort();
  }
  return linked.program;
}

FullFrameDraw::FullFrameDraw() {
  std::vector<uint32_t> pixels(size_t{kFullFrameWidth} * kFullFrameHeight);
  // The OR makes alpha 255 and the shifted product supplies the colour: i = 1 gives 0x9E3779B1,
  // shifted to 0x9E3779, stored as 0xFF9E3779.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  source_ = FullFrameTexture(pixels.data());
  target_ = FullFrameTexture(nullptr);
  glCreateFramebuffers(1, &framebuffer_);
  glNamedFramebufferTexture(framebuffer_, GL_COLOR_ATTACHMENT0, target_, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kFullFrameWidth, kFullFrameHeight);
  glCreateVertexArrays(1, &vertex_array_);
  // A core context rejects draws with no vertex array bound, even when the shader makes its own
  // corners.
  glBindVertexArray(vertex_array_);
  glBindTextureUnit(0, source_);
}

FullFrameDraw::~FullFrameDraw() {
  glDeleteVertexArrays(1, &vertex_array_);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &target_);
  glDeleteTextures(1, &source_);
}

}  // namespace korvend::d3d::opengl
