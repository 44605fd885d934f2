#pragma once
// glslang's HLSL front end as the compiler runs it, for code that needs the
// linked program itself (reflection) rather than SPIR-V.

#include "platform/shader_compiler/shader_microcode.h"

#include <glslang/Public/ShaderLang.h>

#include <string>
#include <string_view>

namespace korvend::shader_compiler {

// Parses `text` into `shader` with the compiler's settings and links it into
// `program` (which keeps pointing at `shader`). glslang's messages are appended
// to `log`; false when either step fails.
bool ParseAndLinkHlsl(std::string_view text, std::string_view entry_point, ShaderStage stage, glslang::TShader& shader,
                      glslang::TProgram& program, std::string& log);

EShLanguage GlslangStage(ShaderStage stage);

}  // namespace korvend::shader_compiler
