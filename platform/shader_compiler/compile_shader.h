#pragma once
// Run-time compilation of HLSL shader text into microcode (see
// shader_microcode.h for the container and shader_profiles.h for the names).

#include <cstdint>

namespace korvend::shader_compiler {

constexpr int32_t kCompileOk = 0;
constexpr int32_t kCompileFailed = static_cast<int32_t>(0x80004005);
constexpr int32_t kCompileInvalidArgument = static_cast<int32_t>(0x80070057);
constexpr int32_t kCompileOutOfMemory = static_cast<int32_t>(0x8007000E);

// Compiles `length` bytes of text at guest address `text` with the function
// named at `entry_point` as the entry, for the stage of the profile named at
// `profile`. Out-parameters are guest addresses of words; out_code is
// required, the others may be 0 when not wanted.
//
// 0: *out_code is a buffer holding the microcode and *out_errors is 0.
// Negative: *out_code is 0 and *out_errors a buffer holding the reason as a
// zero-terminated text: glslang's own log when the text does not compile.
//
// `defines` and `include_handler` must be 0 (a text cannot name others);
// `flags` are accepted and not used; *out_constant_table, when asked for, is
// 0: constants are found by register, never by name.
int32_t D3DXCompileShader(uint32_t text, uint32_t length, uint32_t defines, uint32_t include_handler,
                          uint32_t entry_point, uint32_t profile, uint32_t flags, uint32_t out_code,
                          uint32_t out_errors, uint32_t out_constant_table);

// Records a compiler option bit for the process. No option changes how a
// text compiles yet; the word is kept for whoever asks.
void D3DXSetOptionFlag(uint32_t flag);
uint32_t D3DXGetOptionFlags();

}  // namespace korvend::shader_compiler
