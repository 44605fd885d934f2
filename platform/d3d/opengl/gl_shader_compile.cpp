/*
 * Wraps the GL calls that turn GLSL text into a shader object and two shader objects into a
 * program. On failure the half-made object is deleted and its log returned, so a caller owns an
 * object only when the result is non-zero. The context must be current for every call.
 */
#include "platform/d3d/opengl/gl_shader_compile.h"

namespace korvend::d3d::opengl {
namespace {

// GL counts the terminating null in the length: a log of "bad" reports 4, the buffer holds 4
// characters, and the resize at the first null leaves 3.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
  return log;
}

}  // namespace

GlCompileResult CompileGlslShader(std::string_view source, shader_compiler::ShaderStage stage) {
  GLuint shader =
      glCreateShader(stage == shader_compiler::ShaderStage::kVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  if (shader == 0) return {0, "glCreateShader gave no shader"};
  const GLchar* text = source.data();
  // The length is passed because a string_view need not end in a null.
  GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return {shader, {}};
  // The log has to be read before the delete, which takes it along with the shader.
  GlCompileResult failed{0, ShaderLog(shader)};
  glDeleteShader(shader);
  return failed;
}

GlLinkResult LinkGlProgram(GLuint vertex_shader, GLuint pixel_shader) {
  GLuint program = glCreateProgram();
  if (program == 0) return {0, "glCreateProgram gave no program"};
  glAttachShader(program, vertex_shader);
  glAttachShader(program, pixel_shader);
  glLinkProgram(program);
  // The linked program keeps its own executable. A shader left attached would outlive its
  // glDeleteShader until the program went too.
  glDetachShader(program, vertex_shader);
  glDetachShader(program, pixel_shader);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return {program, {}};
  GlLinkResult failed{0, ProgramLog(program)};
  glDeleteProgram(program);
  return failed;
}

std::string ShaderSource(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
  std::string source(static_cast<size_t>(length), '\0');
  glGetShaderSource(shader, length, nullptr, source.data());
  source.resize(source.find('\0') == std::string::npos ? source.size() : source.find('\0'));
  return source;
}

}  // namespace korvend::d3d::opengl
