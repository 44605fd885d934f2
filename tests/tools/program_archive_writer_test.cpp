// The demo program archive: every program of the group descriptions is in
// it, compiles, is a container of its own stage, and translates to the
// OpenGL backend's GLSL; the plain "std" key keeps the built-in look.

#include "platform/d3d/opengl/gl_shader_translation.h"
#include "platform/shader_compiler/hlsl_to_spirv.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "tools/program_archive_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace korvend::tools {
namespace {

using shader_compiler::ShaderStage;

TEST(ProgramArchiveWriter, EveryDescribedProgramIsAValidContainerOfItsStage) {
  std::set<std::string> described;
  for (const render::ShaderGroupDescription& group : render::kShaderGroupDescriptions) {
    for (uint32_t r = 0; r < group.record_count; ++r) {
      for (bool vertex : {true, false}) {
        for (const std::string& key : render::ProgramKeys(group, group.records[r], vertex)) {
          described.insert(render::ProgramName(group, key));
        }
        EXPECT_LE(render::ProgramKeys(group, group.records[r], vertex).size(), 24u) << group.name;
      }
    }
  }
  const CompiledPrograms compiled = CompilePrograms();
  ASSERT_EQ(compiled.error, "");
  std::set<std::string> written;
  for (const ArchiveFile& file : compiled.files) {
    written.insert(file.name);
    const bool vertex = file.name.ends_with("vsh");
    const ShaderStage stage = vertex ? ShaderStage::kVertex : ShaderStage::kPixel;
    shader_compiler::MicrocodeHeader header;
    ASSERT_GE(file.data.size(), sizeof(header));
    std::memcpy(&header, file.data.data(), sizeof(header));
    EXPECT_EQ(shader_compiler::CheckMicrocodeHeader(header, stage), "") << file.name;
    EXPECT_EQ(header.length, file.data.size()) << file.name;
    EXPECT_EQ(shader_compiler::CheckMicrocodeBody(file.data), "") << file.name;

    std::vector<uint32_t> words((file.data.size() - shader_compiler::kMicrocodeHeaderSize) / 4);
    for (size_t i = 0; i < words.size(); ++i) {
      const uint8_t* w = file.data.data() + shader_compiler::kMicrocodeHeaderSize + 4 * i;
      words[i] = uint32_t{w[0]} << 24 | uint32_t{w[1]} << 16 | uint32_t{w[2]} << 8 | w[3];
    }
    EXPECT_EQ(d3d::opengl::TranslateToGlsl(words, stage).error, "") << file.name;
  }
  EXPECT_EQ(written, described);
}

TEST(ProgramArchiveWriter, ThePlainStdKeyModulatesUnit0AndFogsLikeTheBuiltIns) {
  const render::ShaderGroupDescription& std_group = render::kShaderGroupDescriptions[0];
  ASSERT_EQ(std_group.name, "std");
  const std::string fragment = ProgramText(std_group, "10psh", false);
  EXPECT_NE(fragment.find("result *= sample0;"), std::string::npos) << fragment;
  EXPECT_EQ(fragment.find("texture1"), std::string::npos) << fragment;
  EXPECT_NE(fragment.find("lerp(result.rgb, fogColor.rgb, (1.0 - input.fog) * fogColor.w)"), std::string::npos);
  const std::string vertex = ProgramText(std_group, "10vsh", true);
  EXPECT_NE(vertex.find("register(c100)"), std::string::npos) << vertex;
  EXPECT_EQ(vertex.find("texCoord1"), std::string::npos) << vertex;
  EXPECT_NE(vertex.find("saturate((fog.z - abs(eye.z)) * fog.w)"), std::string::npos);
  // The key registry's layer offset scrolls unit 0; declared first, as the
  // constant block takes its members in register order.
  EXPECT_EQ(vertex.find("float4 layerOffset0 : register(c10);"), 0u) << vertex;
  EXPECT_NE(vertex.find("output.texCoord0 += layerOffset0.xy;"), std::string::npos) << vertex;
  const std::string receiver = ProgramText(render::kShaderGroupDescriptions[4], "100vsh", true);
  EXPECT_EQ(receiver.find("layerOffset"), std::string::npos) << "only the sprite materials' groups scroll";
}

// The receivers read unit 7's depth texture in compare mode, so it takes a
// comparison sample; the soft shadow on unit 9 holds 1 where shadowed, so it
// darkens; both project the world position the sprite draw's rows give.
TEST(ProgramArchiveWriter, TheReceiverComparesUnit7AndDarkensByUnit9InWorldSpace) {
  const render::ShaderGroupDescription& group = render::kShaderGroupDescriptions[4];
  ASSERT_EQ(group.name, "receiver");
  const std::string fragment = ProgramText(group, "111psh", false);
  EXPECT_NE(fragment.find("SamplerComparisonState sampler7"), std::string::npos) << fragment;
  EXPECT_NE(fragment.find("texture7.SampleCmpLevelZero(sampler7, input.texCoord7.xy / input.texCoord7.w, "
                          "input.texCoord7.z / input.texCoord7.w)"),
            std::string::npos)
      << fragment;
  EXPECT_EQ(fragment.find("texture7.Sample("), std::string::npos) << fragment;
  EXPECT_NE(fragment.find("SamplerState sampler9"), std::string::npos) << fragment;
  EXPECT_NE(fragment.find("result.rgb *= lerp(1.0, 0.35, sample9.r);"), std::string::npos) << fragment;
  EXPECT_EQ(fragment.find("+= sample9"), std::string::npos) << "the soft shadow must not brighten";
  EXPECT_NE(fragment.find("result *= sample8;"), std::string::npos) << "the projected texture tints";
  // The GL back end gets a shadow sampler for unit 7, which compare mode needs.
  const shader_compiler::SpirvModule module = shader_compiler::CompileHlslToSpirv(fragment, "main", ShaderStage::kPixel);
  ASSERT_TRUE(module.compiled) << module.log;
  const d3d::opengl::GlslTranslation glsl = d3d::opengl::TranslateToGlsl(module.words, ShaderStage::kPixel);
  ASSERT_EQ(glsl.error, "");
  EXPECT_NE(glsl.source.find("sampler2DShadow"), std::string::npos) << glsl.source;

  const std::string vertex = ProgramText(group, "111vsh", true);
  EXPECT_EQ(vertex.find("float4 worldRow0 : register(c24);"), 0u) << vertex;
  // GL takes the constant block's members only in register order: the
  // projections (c88-c99) come before unit 0's rows (c100).
  EXPECT_LT(vertex.find("register(c96)"), vertex.find("register(c100)")) << vertex;
  for (int unit : {7, 8, 9}) {
    EXPECT_NE(vertex.find("output.texCoord" + std::to_string(unit) + " = mul(projection" + std::to_string(unit) +
                          ", world);"),
              std::string::npos)
        << vertex;
  }
  // Units 7 and 9 read copies of drawn frames, whose rows run from the top:
  // their t is read from the other end; unit 8's uploaded texture is not.
  for (int unit : {7, 9}) {
    const std::string c = "output.texCoord" + std::to_string(unit);
    EXPECT_NE(vertex.find(c + ".y = " + c + ".w - " + c + ".y;"), std::string::npos) << vertex;
  }
  EXPECT_EQ(vertex.find("output.texCoord8.y ="), std::string::npos) << vertex;
  EXPECT_EQ(ProgramText(group, "100vsh", true).find("worldRow"), std::string::npos) << "no projected unit";
}

}  // namespace
}  // namespace korvend::tools
