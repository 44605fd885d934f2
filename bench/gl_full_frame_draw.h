#pragma once
// What the full-screen draw benchmarks share: their shaders compiled and
// linked (a failure ends the program with the compiler's log), and a 1280 x 720
// RGBA8 source of noise drawn into a target of the same size through a
// framebuffer and an empty vertex array, all bound while the object lives.

#include "platform/d3d/opengl/gl_includes.h"
#include "platform/d3d/opengl/gl_shader_compile.h"

#include <string>

namespace korvend::d3d::opengl {

constexpr GLsizei kFullFrameWidth = 1280, kFullFrameHeight = 720;

GLuint CompileBenchShader(const std::string& source, shader_compiler::ShaderStage stage);
GLuint LinkBenchProgram(const std::string& vertex, const std::string& pixel);

class FullFrameDraw {
 public:
  FullFrameDraw();
  ~FullFrameDraw();
  FullFrameDraw(const FullFrameDraw&) = delete;
  FullFrameDraw& operator=(const FullFrameDraw&) = delete;

  GLuint source() const { return source_; }

 private:
  GLuint source_ = 0, target_ = 0, framebuffer_ = 0, vertex_array_ = 0;
};

}  // namespace korvend::d3d::opengl
