#pragma once
// GL's own compile and link steps with their logs.

#include "platform/d3d/opengl/gl_includes.h"
#include "platform/shader_compiler/shader_microcode.h"

#include <string>
#include <string_view>

namespace korvend::d3d::opengl {

struct GlCompileResult {
  GLuint object = 0;  // 0: failed, `log` says why
  std::string log;
};

struct GlLinkResult {
  GLuint program = 0;  // 0: failed, `log` says why
  std::string log;
};

GlCompileResult CompileGlslShader(std::string_view source, shader_compiler::ShaderStage stage);
GlLinkResult LinkGlProgram(GLuint vertex_shader, GLuint pixel_shader);

// The GLSL a shader object was compiled from.
std::string ShaderSource(GLuint shader);

}  // namespace korvend::d3d::opengl
