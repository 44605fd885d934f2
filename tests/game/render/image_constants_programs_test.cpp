// The image's shader texts against the register convention: each built-in
// reads only the constants its stage is given and exactly the inputs its
// number of texture units needs; the set-up texts read only their own.

#include "game/render/image_constants_programs.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "tests/game/render/hlsl_reflection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace korvend::render {
namespace {

using test::HlslInterface;
using test::ReflectHlsl;
using test::ShaderKind;
using Registers = std::set<uint32_t>;
using Semantics = std::set<std::string>;

class ShaderTextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  static std::string_view GuestText(uint32_t address) {
    // The view points into guest memory and copies nothing; its length comes from the terminating
    // zero.
    const char* text = GuestRecord<const char>(address);
    return {text, std::strlen(text)};
  }
  static HlslInterface Reflect(std::string_view text, ShaderKind kind) {
    // The entry point's name is read from the image too, so the texts compile under the name
    // stored beside them.
    HlslInterface reflected = ReflectHlsl(text, GuestText(kShaderEntryPoint.address()), kind);
    // An expectation, not an assertion, since the function has to return a value. After a failed
    // compile the sets are empty, and the caller's comparisons report that as well.
    EXPECT_TRUE(reflected.compiled) << reflected.log;
    return reflected;
  }
};

Registers Range(uint32_t first, uint32_t count) {
  Registers registers;
  // Half open: Range(72, 8) holds 72 to 79, and a count of 0 gives the empty set.
  for (uint32_t r = first; r < first + count; ++r) registers.insert(r);
  return registers;
}

Registers Units(uint32_t count) { return Range(0, count); }

// The stage interface every vertex program writes and every fragment
// program reads: colour, one coordinate per unit, the fog factor.
Semantics Interface(uint32_t units) {
  // Two units give COLOR0, FOG, TEXCOORD0 and TEXCOORD1.
  Semantics semantics{"COLOR0", "FOG"};
  for (uint32_t u = 0; u < units; ++u) semantics.insert("TEXCOORD" + std::to_string(u));
  return semantics;
}

TEST_F(ShaderTextTest, BuiltinVertexProgramReadsTransformTextureRowsAndFog) {
  for (uint32_t units = 0; units <= 4; ++units) {
    SCOPED_TRACE(testing::Message() << "vertex program for " << units << " units");
    // The table alternates vertex and fragment texts, so n units are at 2n and 2n + 1: three units
    // use entries 6 and 7.
    HlslInterface program = Reflect(GuestText(BuiltinProgramTextAddress(2 * units)), ShaderKind::kVertex);

    Registers expected = Range(72, 8);  // modelview x projection, modelview
    // Two registers for each unit: three units add 100 to 105, and four end at 107, below the fog
    // register.
    expected.merge(Range(100, 2 * units));
    expected.insert(114);  // fog: density, start, end, scale
    // Whole sets are compared, so a register read in excess fails just as a missing one does.
    EXPECT_EQ(program.registers, expected);
    EXPECT_TRUE(program.texture_units.empty());
    EXPECT_TRUE(program.sampler_units.empty());

    Semantics inputs{"POSITION0", "COLOR0"};
    for (uint32_t u = 0; u < units; ++u) inputs.insert("TEXCOORD" + std::to_string(u));
    EXPECT_EQ(program.inputs, inputs);
    Semantics outputs = Interface(units);
    // The clip position is added here because the fragment programs do not list it among their
    // inputs.
    outputs.insert("SV_POSITION");
    EXPECT_EQ(program.outputs, outputs);
  }
}

TEST_F(ShaderTextTest, BuiltinFragmentProgramSamplesEachUnitAndReadsOnlyTheFogColour) {
  for (uint32_t units = 0; units <= 4; ++units) {
    SCOPED_TRACE(testing::Message() << "fragment program for " << units << " units");
    HlslInterface program = Reflect(GuestText(BuiltinProgramTextAddress(2 * units + 1)), ShaderKind::kPixel);

    // The same single register for every number of units, including none.
    EXPECT_EQ(program.registers, Registers{9});
    EXPECT_EQ(program.texture_units, Units(units));
    // Texture and sampler numbers must match: a program for two units uses t0 with s0 and t1 with
    // s1.
    EXPECT_EQ(program.sampler_units, Units(units));
    EXPECT_EQ(program.inputs, Interface(units));
    EXPECT_EQ(program.outputs, Semantics{"SV_TARGET"});
  }
}

TEST_F(ShaderTextTest, TextTableEndsAfterTenTexts) {
  // Entry 9 is the fragment text for four units, the last one. The index equal to the count gives
  // address 0.
  EXPECT_NE(BuiltinProgramTextAddress(9), 0u);
  EXPECT_EQ(BuiltinProgramTextAddress(kBuiltinProgramTextCount), 0u);
}

TEST_F(ShaderTextTest, SetupShadersPassThePositionAndWriteColourRegisterZero) {
  HlslInterface vertex = Reflect(GuestText(kSetupVertexShaderText.address()), ShaderKind::kVertex);
  EXPECT_TRUE(vertex.registers.empty());
  EXPECT_EQ(vertex.inputs, Semantics{"POSITION0"});
  EXPECT_EQ(vertex.outputs, Semantics{"SV_POSITION"});

  HlslInterface pixel = Reflect(GuestText(kSetupPixelShaderText.address()), ShaderKind::kPixel);
  // The colour is the one constant this stage reads, and it takes no input from the vertex stage.
  EXPECT_EQ(pixel.registers, Registers{0});
  EXPECT_TRUE(pixel.texture_units.empty());
  EXPECT_TRUE(pixel.inputs.empty());
  EXPECT_EQ(pixel.outputs, Semantics{"SV_TARGET"});
}

}  // namespace
}  // namespace korvend::render
