#include "tools/program_archive_writer.h"

#include "platform/shader_compiler/hlsl_to_spirv.h"

#include <fmt/format.h>
#include <algorithm>
#include <set>
#include <utility>

namespace korvend::tools {
namespace {

using render::ShaderGroupDescription;

enum class UnitKind { kFlat, kCube, kProjected };

// How a unit's sample joins the colour: 1 modulate, 2 add, 3 decal, 4 shade
// by a depth comparison (a depth texture in compare mode: 1 lit, 0 in
// shadow), 5 darken by the sample (a soft shadow holding 1 where shadowed).
constexpr uint32_t kShadeByComparison = 4;
constexpr uint32_t kDarkenBySample = 5;

struct Unit {
  uint32_t index = 0;
  UnitKind kind = UnitKind::kFlat;
  uint32_t function = 1;
  uint32_t matrix_register = 0;  // projected units: their program matrix
  bool copied = false;           // projected units: reads a copy of a drawn frame
};

uint32_t Digit(std::string_view key, uint32_t i) { return static_cast<uint32_t>(key[i] - '0'); }

void AddFlat(std::vector<Unit>& units, uint32_t index, uint32_t function) {
  if (function != 0) units.push_back({index, UnitKind::kFlat, function, 0});
}

// The units a key draws with; each group reads its digits its own way.
std::vector<Unit> UnitsOf(const ShaderGroupDescription& group, std::string_view key) {
  std::vector<Unit> units;
  const std::string_view name = group.name;
  if (name == "cube_env") {
    const uint32_t cube = Digit(key, 0);
    const uint32_t function = Digit(key, 1);
    if (cube == 1) {
      units.push_back({0, UnitKind::kCube, function == 0 ? 1 : function, 0});
    } else {
      AddFlat(units, 0, function);
      if (cube == 2) units.push_back({1, UnitKind::kCube, 1, 0});
    }
  } else if (name == "layered") {
    AddFlat(units, 0, Digit(key, 0));
    AddFlat(units, 2, Digit(key, 1));
  } else if (name == "receiver") {
    AddFlat(units, 0, Digit(key, 0));
    if (Digit(key, 1) != 0) units.push_back({7, UnitKind::kProjected, kShadeByComparison, 88, true});
    if (Digit(key, 2) != 0) {
      units.push_back({8, UnitKind::kProjected, 1, 92, false});
      units.push_back({9, UnitKind::kProjected, kDarkenBySample, 96, true});
    }
  } else {  // std, sprite_element: stages 0 and 1
    AddFlat(units, 0, Digit(key, 0));
    AddFlat(units, 1, Digit(key, 1));
  }
  return units;
}

const char* CoordType(UnitKind kind) {
  switch (kind) {
    case UnitKind::kFlat:
      return "float2";
    case UnitKind::kCube:
      return "float3";
    case UnitKind::kProjected:
      return "float4";
  }
  return "float2";
}

// The sprite materials' layers scroll: vertex environment parameter 10 + u
// holds unit u's texture offset (the key registry sets them around its
// sprites and clears them after, so every other sprite reads zero).
constexpr uint32_t kFirstLayerOffsetRegister = 10;
// The receivers' projections map world positions: the sprite list draw
// puts the record's model-to-world rows in vertex parameters 24..26.
constexpr uint32_t kWorldRowsRegister = 24;
// What is left of a receiver's colour where it is fully shadowed.
constexpr const char* kShadowFloor = "0.35";

bool HasProjectedUnit(const std::vector<Unit>& units) {
  for (const Unit& u : units) {
    if (u.kind == UnitKind::kProjected) return true;
  }
  return false;
}

std::string VertexText(const std::vector<Unit>& units, bool layer_offsets) {
  // The block's members go in register order (GL refuses a block whose
  // offsets go back), so the declarations are sorted by register.
  std::vector<std::pair<uint32_t, std::string>> members;
  for (const Unit& u : units) {
    if (layer_offsets && u.kind == UnitKind::kFlat) {
      const uint32_t r = kFirstLayerOffsetRegister + u.index;
      members.emplace_back(r, fmt::format("float4 layerOffset{} : register(c{});\n", u.index, r));
    }
  }
  const bool projected = HasProjectedUnit(units);
  if (projected) {
    for (uint32_t row = 0; row < 3; ++row) {
      const uint32_t r = kWorldRowsRegister + row;
      members.emplace_back(r, fmt::format("float4 worldRow{} : register(c{});\n", row, r));
    }
  }
  members.emplace_back(72, "column_major float4x4 modelViewProjection : register(c72);\n");
  members.emplace_back(76, "column_major float4x4 modelView : register(c76);\n");
  for (const Unit& u : units) {
    if (u.kind == UnitKind::kFlat) {
      const uint32_t r = 100 + 2 * u.index;
      members.emplace_back(
          r, fmt::format("float4 textureRowS{0} : register(c{1});\nfloat4 textureRowT{0} : register(c{2});\n", u.index,
                         r, r + 1));
    } else if (u.kind == UnitKind::kProjected) {
      members.emplace_back(u.matrix_register, fmt::format("column_major float4x4 projection{} : register(c{});\n",
                                                          u.index, u.matrix_register));
    }
  }
  std::stable_sort(members.begin(), members.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& member : members) text += member.second;
  text += "float4 fog : register(c114);\nstruct VertexIn {\n  float3 position : POSITION0;\n  float4 color : COLOR0;\n";
  for (const Unit& u : units) {
    if (u.kind == UnitKind::kFlat) text += fmt::format("  float2 texCoord{0} : TEXCOORD{0};\n", u.index);
  }
  text += "};\nstruct VertexOut {\n  float4 position : SV_Position;\n  float4 color : COLOR0;\n";
  for (const Unit& u : units) text += fmt::format("  {} texCoord{} : TEXCOORD{};\n", CoordType(u.kind), u.index, u.index);
  text +=
      "  float fog : FOG;\n};\n"
      "VertexOut main(VertexIn input) {\n"
      "  VertexOut output;\n"
      "  float4 position = float4(input.position, 1.0);\n"
      "  float4 eye = mul(modelView, position);\n"
      "  output.position = mul(modelViewProjection, position);\n"
      "  output.color = input.color;\n";
  if (projected) {
    text +=
        "  float4 world = float4(dot(worldRow0, position), dot(worldRow1, position), dot(worldRow2, position), "
        "1.0);\n";
  }
  for (const Unit& u : units) {
    switch (u.kind) {
      case UnitKind::kFlat:
        text += fmt::format(
            "  output.texCoord{0} = float2(dot(textureRowS{0}, float4(input.texCoord{0}, 0.0, 1.0)), "
            "dot(textureRowT{0}, float4(input.texCoord{0}, 0.0, 1.0)));\n",
            u.index);
        if (layer_offsets) text += fmt::format("  output.texCoord{0} += layerOffset{0}.xy;\n", u.index);
        break;
      case UnitKind::kCube:
        text += fmt::format("  output.texCoord{} = eye.xyz;\n", u.index);
        break;
      case UnitKind::kProjected:
        text += fmt::format("  output.texCoord{0} = mul(projection{0}, world);\n", u.index);
        // A copy of a drawn frame holds the frame's top row first, where a
        // projection's t = 1 lies: its rows are read from the other end.
        if (u.copied) text += fmt::format("  output.texCoord{0}.y = output.texCoord{0}.w - output.texCoord{0}.y;\n", u.index);
        break;
    }
  }
  text +=
      "  output.fog = saturate((fog.z - abs(eye.z)) * fog.w);\n"
      "  return output;\n"
      "}\n";
  return text;
}

// Fragment parameter 0 is the draw's colour: the scene brightness, scaled
// around a draw by its tint (the flares', the key registry's fades, the
// model records' colours) and carrying a sprite's alpha.
std::string FragmentText(const std::vector<Unit>& units) {
  std::string text = "float4 drawColour : register(c0);\nfloat4 fogColor : register(c9);\n";
  for (const Unit& u : units) {
    text += fmt::format("{0} texture{1} : register(t{1});\n{2} sampler{1} : register(s{1});\n",
                        u.kind == UnitKind::kCube ? "TextureCube" : "Texture2D", u.index,
                        u.function == kShadeByComparison ? "SamplerComparisonState" : "SamplerState");
  }
  text += "struct PixelIn {\n  float4 color : COLOR0;\n";
  for (const Unit& u : units) text += fmt::format("  {} texCoord{} : TEXCOORD{};\n", CoordType(u.kind), u.index, u.index);
  text += "  float fog : FOG;\n};\nfloat4 main(PixelIn input) : SV_Target {\n  float4 result = input.color;\n";
  for (const Unit& u : units) {
    const std::string coord = u.kind == UnitKind::kProjected
                                  ? fmt::format("input.texCoord{0}.xy / input.texCoord{0}.w", u.index)
                                  : fmt::format("input.texCoord{}", u.index);
    if (u.function == kShadeByComparison) {
      text += fmt::format(
          "  float lit{0} = texture{0}.SampleCmpLevelZero(sampler{0}, {1}, input.texCoord{0}.z / input.texCoord{0}.w);\n"
          "  result.rgb *= lerp({2}, 1.0, lit{0});\n",
          u.index, coord, kShadowFloor);
      continue;
    }
    text += fmt::format("  float4 sample{} = texture{}.Sample(sampler{}, {});\n", u.index, u.index, u.index, coord);
    switch (u.function) {
      case 2:
        text += fmt::format("  result.rgb += sample{}.rgb;\n", u.index);
        break;
      case 3:
        text += fmt::format("  result.rgb = lerp(result.rgb, sample{0}.rgb, sample{0}.a);\n", u.index);
        break;
      case kDarkenBySample:
        text += fmt::format("  result.rgb *= lerp(1.0, {}, sample{}.r);\n", kShadowFloor, u.index);
        break;
      default:
        text += fmt::format("  result *= sample{};\n", u.index);
        break;
    }
  }
  text +=
      "  result *= drawColour;\n"
      "  result.rgb = lerp(result.rgb, fogColor.rgb, (1.0 - input.fog) * fogColor.w);\n"
      "  return result;\n"
      "}\n";
  return text;
}

}  // namespace

std::string ProgramText(const ShaderGroupDescription& group, std::string_view key, bool vertex) {
  const std::vector<Unit> units = UnitsOf(group, key);
  const bool sprite_layers = group.name == "std" || group.name == "sprite_element";
  return vertex ? VertexText(units, sprite_layers) : FragmentText(units);
}

std::vector<ProgramSource> ProgramSources() {
  std::vector<ProgramSource> sources;
  std::set<std::string> seen;
  for (const ShaderGroupDescription& group : render::kShaderGroupDescriptions) {
    for (uint32_t r = 0; r < group.record_count; ++r) {
      for (bool vertex : {true, false}) {
        for (const std::string& key : render::ProgramKeys(group, group.records[r], vertex)) {
          std::string name = render::ProgramName(group, key);
          if (!seen.insert(name).second) continue;
          sources.push_back({std::move(name), ProgramText(group, key, vertex), vertex});
        }
      }
    }
  }
  return sources;
}

CompiledPrograms CompilePrograms() {
  CompiledPrograms compiled;
  for (const ProgramSource& source : ProgramSources()) {
    using shader_compiler::ShaderStage;
    const ShaderStage stage = source.vertex ? ShaderStage::kVertex : ShaderStage::kPixel;
    shader_compiler::SpirvModule module = shader_compiler::CompileHlslToSpirv(source.text, "main", stage);
    if (!module.compiled) {
      compiled.error = fmt::format("program \"{}\" does not compile:\n{}\n{}", source.name, module.log, source.text);
      return compiled;
    }
    compiled.files.push_back(
        {.name = source.name, .data = shader_compiler::PackMicrocode(stage, module.words), .compress = true});
  }
  return compiled;
}

BuiltArchive BuildProgramArchive() {
  CompiledPrograms compiled = CompilePrograms();
  if (!compiled.error.empty()) {
    BuiltArchive failed;
    failed.error = std::move(compiled.error);
    return failed;
  }
  return BuildArchive(ArchiveKind::kCompressed, compiled.files);
}

}  // namespace korvend::tools
