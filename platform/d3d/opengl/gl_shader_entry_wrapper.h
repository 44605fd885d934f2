#pragma once
// The last step of a translation: the translated shader's own entry becomes
// a function that a new main() calls. Around that call the new main moves
// varyings between the shader's own variables and vec4 slots at their
// semantic's location (so a vertex program that writes a float2 still meets
// a pixel program that reads a float4 of the same semantic). A vertex shader
// also writes 0 to every slot it has no output for, since GL refuses to link
// a pixel input that no vertex output meets. A pixel shader ends with the
// alpha test on its colour output.

#include "platform/shader_compiler/shader_microcode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvend::d3d::opengl {

// A varying as the translated text declares it
// (`layout(location = L) in|out <type> <name>;`); one of 1..4 floats moves
// to its slot, any other type (components 0) keeps its declaration.
struct GlslVarying {
  std::string name;
  uint32_t components = 4;
  uint32_t location = 0;
  bool output = false;
};

// The pixel shader's colour output at location 0, which the alpha test reads.
struct GlslColorOutput {
  std::string name;
  uint32_t components = 4;
};

// Rewrites `source` in place; false with the reason in `error` when a
// declaration or the entry is not where the translation puts it.
bool WrapShaderEntry(std::string& source, shader_compiler::ShaderStage stage, const std::vector<GlslVarying>& varyings,
                     const std::optional<GlslColorOutput>& alpha_tested, std::string* error);

}  // namespace korvend::d3d::opengl
