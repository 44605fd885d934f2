#pragma once
// The five shader groups as one table of plain data, shared by the title
// image's source tables (image_constants_shader_sources.cpp) and the tool
// that compiles the program archive (tools/program_archive_writer.*).
//
// A group keys its programs on up to three shader parameter slots. A record
// caps each slot's value at its limit, so its vertex and fragment tables
// hold one program per combination of capped values: the digits '0' + value
// in slot order, then the stage's suffix. Program names in the archive are
// "<group>@<key>".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::render {

inline constexpr uint32_t kMaxGroupParams = 3;
inline constexpr uint32_t kMaxGroupRecords = 3;

inline constexpr std::string_view kProgramDataNameText = "shader\\programs.arc";
inline constexpr std::string_view kProgramKeySeparatorText = "@";
inline constexpr std::string_view kVertexKeySuffixText = "vsh";
inline constexpr std::string_view kFragmentKeySuffixText = "psh";

enum class ShaderSelectorKind : uint32_t { kNone, kSlots10And8, kSlot11 };

struct ShaderRecordDescription {
  uint32_t id = 0;
  std::array<int32_t, kMaxGroupParams> vertex_limits{};
  std::array<int32_t, kMaxGroupParams> fragment_limits{};
};

struct ShaderGroupDescription {
  std::string_view name;
  uint32_t param_count = 0;
  std::array<uint32_t, kMaxGroupParams> param_slots{};
  uint32_t record_count = 0;
  std::array<ShaderRecordDescription, kMaxGroupRecords> records{};
  ShaderSelectorKind selector = ShaderSelectorKind::kNone;
};

// Slots the sprite drawing sets: 6-9 the functions of texture stages 0-3
// (1 modulate, 2 add, 3 decal), 10 a cube stage present, 11 the cube
// stage's unit + 1, 12 and 14 stages 4 and 5 present.
inline constexpr std::array<ShaderGroupDescription, 5> kShaderGroupDescriptions{{
    // Every material of the sprite packages: stages 0 and 1.
    {"std", 2, {6, 7, 0}, 1, {{{1, {1, 1, 0}, {3, 3, 0}}}}, ShaderSelectorKind::kNone},
    // Sprite elements drawn through the program record.
    {"sprite_element", 2, {6, 7, 0}, 1, {{{1, {1, 1, 0}, {3, 3, 0}}}}, ShaderSelectorKind::kNone},
    // A cube map on unit 0 (record 5) or 1 (record 6) over stage 0, or none
    // (record 7); the slot 11 digit names the unit.
    {"cube_env",
     2,
     {11, 6, 0},
     3,
     {{{5, {1, 1, 0}, {1, 3, 0}}, {6, {2, 1, 0}, {2, 3, 0}}, {7, {0, 1, 0}, {0, 3, 0}}}},
     ShaderSelectorKind::kSlot11},
    // Stage 0, with a second layer on unit 2 (stage 2's function) when a
    // cube stage is present: record 1 without (its limit keeps the layer
    // digit 0), 3 for a modulated layer, 2 for the other functions.
    {"layered",
     2,
     {6, 8, 0},
     3,
     {{{1, {1, 0, 0}, {3, 0, 0}}, {2, {1, 1, 0}, {3, 3, 0}}, {3, {1, 1, 0}, {3, 1, 0}}}},
     ShaderSelectorKind::kSlots10And8},
    // Shadow (unit 7, program matrix 2) and projected textures (units 8
    // and 9, matrices 3 and 4) over stage 0.
    {"receiver", 3, {6, 12, 14}, 1, {{{1, {1, 1, 1}, {3, 1, 1}}}}, ShaderSelectorKind::kNone},
}};

// Every key of a record's table, the first slot's digit varying slowest.
inline std::vector<std::string> ProgramKeys(const ShaderGroupDescription& group, const ShaderRecordDescription& record,
                                            bool vertex) {
  std::vector<std::string> keys{""};
  for (uint32_t i = 0; i < group.param_count; ++i) {
    const int32_t limit = vertex ? record.vertex_limits[i] : record.fragment_limits[i];
    std::vector<std::string> longer;
    for (const std::string& key : keys) {
      for (int32_t digit = 0; digit <= limit; ++digit) longer.push_back(key + static_cast<char>('0' + digit));
    }
    keys = std::move(longer);
  }
  for (std::string& key : keys) key += vertex ? kVertexKeySuffixText : kFragmentKeySuffixText;
  return keys;
}

inline std::string ProgramName(const ShaderGroupDescription& group, std::string_view key) {
  return std::string(group.name) + std::string(kProgramKeySeparatorText) + std::string(key);
}

}  // namespace korvend::render
