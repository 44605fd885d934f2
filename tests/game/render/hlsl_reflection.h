#pragma once
// What a shader text reads and hands on, as glslang's reflection sees it
// when it compiles the text the way the shader compiler does.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace korvend::render::test {

enum class ShaderKind { kVertex, kPixel };

struct HlslInterface {
  bool compiled = false;
  std::string log;
  // Every constant register a live global covers (a float4x4 covers four).
  std::set<uint32_t> registers;
  // Units of the live textures (register tN) and samplers (register sN).
  std::set<uint32_t> texture_units;
  std::set<uint32_t> sampler_units;
  // Semantics of the stage's inputs and outputs, upper case; the clip
  // position output is "SV_POSITION".
  std::set<std::string> inputs;
  std::set<std::string> outputs;
};

HlslInterface ReflectHlsl(std::string_view text, std::string_view entry_point, ShaderKind kind);

}  // namespace korvend::render::test
