#pragma once
// Where a translated shader's inputs and outputs live, decided by HLSL
// semantic alone, so that a vertex program and a pixel program compiled
// apart still meet, and the backend can bind a declaration element without
// looking into the shader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvend::d3d::opengl {

// A semantic split into its name (upper case) and index: "TEXCOORD3" is
// {"TEXCOORD", 3}, "FOG" {"FOG", 0}.
struct HlslSemantic {
  std::string name;
  uint32_t index = 0;
};

// Empty for text that is no semantic (empty, or an index too long to be one).
std::optional<HlslSemantic> ParseHlslSemantic(std::string_view text);

// The attribute location a vertex shader input of this semantic reads.
std::optional<uint32_t> VertexInputLocationOf(const HlslSemantic& semantic);

// The location of a value passed from the vertex to the pixel stage, below
// kVaryingLocationCount.
constexpr uint32_t kVaryingLocationCount = 16;
std::optional<uint32_t> VaryingLocationOf(const HlslSemantic& semantic);

// The colour output a pixel shader output writes (SV_TargetN, COLORN).
std::optional<uint32_t> PixelOutputLocationOf(const HlslSemantic& semantic);

}  // namespace korvend::d3d::opengl
