#pragma once
// One shader's SPIR-V (as the shader compiler makes it from HLSL) to GLSL
// 4.50 that keeps the backend's conventions (gl_shader_programs.h): the
// global block at its stage's binding point, textures combined with their
// samplers at the texture's register, inputs and outputs placed by HLSL
// semantic, and in an alpha-tested pixel shader the alpha test after the
// shader's own code.

#include "platform/shader_compiler/shader_microcode.h"

#include <cstdint>
#include <span>
#include <string>

namespace korvend::d3d::opengl {

struct GlslTranslation {
  std::string source;  // empty when the module could not be translated
  std::string error;   // why, when it could not
};

// `spirv` in host order. `alpha_tested` matters for pixel shaders only: without
// it the shader never discards and does not read the alpha-test block.
GlslTranslation TranslateToGlsl(std::span<const uint32_t> spirv, shader_compiler::ShaderStage stage,
                                bool alpha_tested = true);

}  // namespace korvend::d3d::opengl
