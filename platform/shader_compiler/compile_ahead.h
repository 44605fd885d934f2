#pragma once
// Shader texts compiled on worker threads before anyone asks for them. A
// later compile of the very same text, entry point and stage takes the ahead
// result (waiting for it when it is still being made) instead of compiling
// again; any other text, including one that changed since it was handed
// over, is compiled as usual. Each ahead result is taken once, so a second
// request for the same text compiles again. Safe to use from several threads.

#include "platform/shader_compiler/hlsl_to_spirv.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::shader_compiler {

struct AheadShader {
  std::string text;
  std::string entry_point;
  ShaderStage stage;
};

// Starts compiling `shaders` (through the module cache when one is in use)
// and returns at once.
void CompileAhead(std::vector<AheadShader> shaders);

// The ahead result for exactly this text, entry point and stage, waited for;
// nothing when none was handed over or it was taken already.
std::optional<SpirvModule> TakeAheadModule(std::string_view text, std::string_view entry_point, ShaderStage stage);

}  // namespace korvend::shader_compiler
