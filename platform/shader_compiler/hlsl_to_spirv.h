#pragma once
// The front end: HLSL shader text to SPIR-V through glslang. Safe to call
// from several threads at once.
//
// What the renderer's contract needs survives in the module: a global's
// register(cN) is its byte offset 16 x N in the "$Global" uniform block, a
// register(sN) sampler has binding N, and every input and output carries its
// HLSL semantic as a UserSemantic decoration.

#include "platform/shader_compiler/shader_microcode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::shader_compiler {

struct SpirvModule {
  bool compiled = false;
  std::vector<uint32_t> words;  // host order; empty unless compiled
  std::string log;              // glslang's own messages
};

// The result compiled ahead for this text (compile_ahead.h) when there is
// one, else CompileHlslToSpirvDirect's.
SpirvModule CompileHlslToSpirv(std::string_view text, std::string_view entry_point, ShaderStage stage);
// Through the module cache (module_cache.h) when one is in use.
SpirvModule CompileHlslToSpirvDirect(std::string_view text, std::string_view entry_point, ShaderStage stage);

// Builds glslang's built-in tables for both stages on a worker thread, so the
// first compile finds them ready instead of building them on its own thread.
// Later calls do nothing. A compile that starts meanwhile waits for the
// tables (glslang builds them under its own lock); results are the same.
void PrepareFrontEnd();

}  // namespace korvend::shader_compiler
