#pragma once
// Profile names: the text a caller gets from the device for each shader kind
// and hands back to D3DXCompileShader, which takes the stage from it. The
// names are ours; the device does not change them.

#include "platform/shader_compiler/shader_microcode.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvend::shader_compiler {

constexpr std::string_view kVertexShaderProfile = "vs_korvend";
constexpr std::string_view kPixelShaderProfile = "ps_korvend";

// Guest address of the zero-terminated profile name, valid for the process.
uint32_t D3DXGetVertexShaderProfile(uint32_t device);
uint32_t D3DXGetPixelShaderProfile(uint32_t device);

// The stage a profile name compiles for; none for any other text.
std::optional<ShaderStage> StageOfProfile(std::string_view profile);

}  // namespace korvend::shader_compiler
