#pragma once
// Creating one program of the render targets' kind from a program text: a
// new program id into the given word, bound for the target, loaded with the
// zero-terminated text.
//
// Built only as far as the sprite batch needs it until the render targets'
// own set-up exists: the calls are kept so start-up can be checked.

#include <array>
#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kGlProgramFormatAscii = 0x8875;

// Returns 1.
uint32_t SetupRenderTargetShader(uint32_t text, uint32_t id_word, uint32_t target);

struct RenderTargetShaderCall {
  uint32_t text = 0;
  uint32_t id_word = 0;
  uint32_t target = 0;
  bool operator==(const RenderTargetShaderCall&) const = default;
};
inline constexpr uint32_t kKeptRenderTargetShaderCalls = 16;
struct RenderTargetShaderCalls {
  uint32_t count = 0;
  std::array<RenderTargetShaderCall, kKeptRenderTargetShaderCalls> first{};  // the first 16 since the clear
};
const RenderTargetShaderCalls& GetRenderTargetShaderCalls();
void ClearRenderTargetShaderCalls();

}  // namespace korvend::play
