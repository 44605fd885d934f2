#pragma once
// One shader's SPIR-V (as the shader compiler makes it from HLSL) to GLSL
// 4.50 that keeps the backend's conventions (gl_shader_programs.h): the
// global block at its stage's binding point, textures combined with their
// samplers at the texture's register, inputs and outputs placed by HLSL
// semantic, and in a pixel shader the alpha test after the shader's own code.

#include "platform/shader_compiler/shader_microcode.h"

#include <cstdint>
#include <span>
#include <string>

namespace korvend::d3d::opengl {

struct GlslTranslation {
  std::string source;  // empty when the module could not be translated
  std::string error;   // why, when it could not
};

// `spirv` in host order.
GlslTranslation TranslateToGlsl(std::span<const uint32_t> spirv, shader_compiler::ShaderStage stage);

}  // namespace korvend::d3d::opengl
