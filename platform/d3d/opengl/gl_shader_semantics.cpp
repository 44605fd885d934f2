/*
 * Gives HLSL semantics and declaration usage codes their GL locations from fixed tables.
 * ParseHlslSemantic splits a semantic's text into an upper-case name and an index, and the lookups
 * turn that pair into an attribute, varying or colour output location. VertexInputLocation starts
 * from a usage code instead but ends in the same attribute table, so vertex declarations and
 * shader inputs agree.
 */
#include "platform/d3d/opengl/gl_shader_semantics.h"

#include "platform/d3d/opengl/gl_shader_programs.h"

#include <array>
#include <cctype>

namespace korvend::d3d::opengl {
namespace {

// The declaration's usage codes that a shader input can read, and the
// semantic name each stands for.
struct Usage {
  uint32_t code;
  const char* name;
};
// Codes left out, such as 4, have no name here and end as kNoVertexInputLocation.
constexpr std::array kUsages{
    Usage{0, "POSITION"}, Usage{1, "BLENDWEIGHT"}, Usage{2, "BLENDINDICES"}, Usage{3, "NORMAL"},
    Usage{5, "TEXCOORD"}, Usage{6, "TANGENT"},     Usage{7, "BINORMAL"},     Usage{10, "COLOR"},
};

// A run of locations given to the indices 0..count-1 of one usage or name.
struct LocationRun {
  const char* name;
  uint32_t count;
  // Runs within one table must not overlap, or two semantics would share a location.
  uint32_t first;
};

// Sixteen attribute locations, what every GL 4.5 implementation offers.
constexpr std::array kVertexInputRuns{
    LocationRun{"POSITION", 1, 0}, LocationRun{"BLENDWEIGHT", 1, 1}, LocationRun{"BLENDINDICES", 1, 2},
    LocationRun{"NORMAL", 1, 3},   LocationRun{"COLOR", 2, 4},       LocationRun{"TANGENT", 1, 6},
    LocationRun{"BINORMAL", 1, 7}, LocationRun{"TEXCOORD", 8, 8},
};

// Sixteen vec4 varyings, likewise the least every implementation offers.
constexpr std::array kVaryingRuns{
    LocationRun{"COLOR", 2, 0},    LocationRun{"TEXCOORD", 10, 2}, LocationRun{"FOG", 1, 12},
    LocationRun{"POSITION", 1, 13}, LocationRun{"NORMAL", 1, 14},  LocationRun{"TANGENT", 1, 15},
};

// The index is checked against the run's length: TEXCOORD3 as a vertex input gives 8 + 3 = 11,
// while TEXCOORD8 lies past that run and gives nothing, though as a varying it gets 2 + 8 = 10.
template <size_t N>
std::optional<uint32_t> FindLocation(const std::array<LocationRun, N>& runs, std::string_view name, uint32_t index) {
  for (const LocationRun& run : runs) {
    if (name == run.name && index < run.count) return run.first + index;
  }
  return std::nullopt;
}

const char* UsageName(uint32_t usage) {
  for (const Usage& entry : kUsages) {
    if (entry.code == usage) return entry.name;
  }
  return nullptr;
}

}  // namespace

std::optional<HlslSemantic> ParseHlslSemantic(std::string_view text) {
  size_t digits = text.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
  // Refuses empty text, text of digits alone and more than three trailing digits, which keeps the
  // index at 999 or less.
  if (digits == 0 || text.size() - digits > 3) return std::nullopt;
  HlslSemantic semantic;
  // The tables and comparisons use upper case, so "TexCoord12" is found as TEXCOORD with index 12.
  for (char c : text.substr(0, digits)) semantic.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char c : text.substr(digits)) semantic.index = semantic.index * 10 + static_cast<uint32_t>(c - '0');
  return semantic;
}

std::optional<uint32_t> VertexInputLocationOf(const HlslSemantic& semantic) {
  return FindLocation(kVertexInputRuns, semantic.name, semantic.index);
}

std::optional<uint32_t> VaryingLocationOf(const HlslSemantic& semantic) {
  return FindLocation(kVaryingRuns, semantic.name, semantic.index);
}

std::optional<uint32_t> PixelOutputLocationOf(const HlslSemantic& semantic) {
  // The index is itself the location, 0 to 7; SV_TARGET2 and COLOR2 both give 2.
  if ((semantic.name == "SV_TARGET" || semantic.name == "COLOR") && semantic.index < 8) return semantic.index;
  return std::nullopt;
}

uint32_t VertexInputLocation(uint32_t usage, uint32_t usage_index) {
  const char* name = UsageName(usage);
  if (name == nullptr) return kNoVertexInputLocation;
  // Usage 5 with index 2 becomes TEXCOORD2 and so location 10.
  return VertexInputLocationOf({name, usage_index}).value_or(kNoVertexInputLocation);
}

}  // namespace korvend::d3d::opengl
