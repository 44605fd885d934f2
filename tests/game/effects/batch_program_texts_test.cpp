// The batch's program texts against the register convention: each compiles,
// reads what its pair is for and hands on what its fragment program reads.

#include "game/effects/image_constants_effects_batch.h"
#include "game/render/image_constants_programs.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "tests/game/render/hlsl_reflection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace korvend::effects {
namespace {

using render::test::HlslInterface;
using render::test::ReflectHlsl;
using render::test::ShaderKind;

// Compiles the batch's vertex and fragment program texts and compares their reflected interfaces
// with a table of expected ones. The texts and the entry point's name are read from guest memory,
// so the title image must be loaded before the first call to Reflect. Vertex programs sit in slots
// 0 to 3 and their fragment programs four slots later, so pair 2 is slots 2 and 6.
class BatchProgramTextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  static HlslInterface Reflect(uint32_t slot, ShaderKind kind) {
    const char* text = GuestRecord<const char>((*kBatchProgramTexts)[slot]);
    const char* entry = GuestRecord<const char>(render::kShaderEntryPoint.address());
    HlslInterface reflected = ReflectHlsl({text, std::strlen(text)}, entry, kind);
    // A failed compile is reported with its log but doesn't end the test, so the comparisons after
    // it still run on that result.
    EXPECT_TRUE(reflected.compiled) << reflected.log;
    return reflected;
  }
};

TEST_F(BatchProgramTextTest, EachPairReadsWhatItsMaterialsGive) {
  using Semantics = std::set<std::string>;
  struct Pair {
    Semantics vertex_inputs;
    std::set<uint32_t> vertex_registers;
    std::set<uint32_t> units;
  } pairs[] = {
      {{"POSITION0", "COLOR0", "TEXCOORD0", "TEXCOORD1"}, {72, 73, 74, 75}, {0, 1}},
      {{"POSITION0", "COLOR0", "TEXCOORD0", "TEXCOORD1", "NORMAL0", "TANGENT0"}, {0, 72, 73, 74, 75}, {0, 1}},
      {{"POSITION0", "COLOR0", "TEXCOORD0", "TEXCOORD2"}, {72, 73, 74, 75}, {0, 2}},
      {{"POSITION0", "COLOR0", "TEXCOORD0", "TEXCOORD1"}, {72, 73, 74, 75}, {0, 1}},
  };
  for (uint32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "pair " << k);
    const HlslInterface vertex = Reflect(k, ShaderKind::kVertex);
    const HlslInterface fragment = Reflect(4 + k, ShaderKind::kPixel);
    EXPECT_EQ(vertex.inputs, pairs[k].vertex_inputs);
    EXPECT_EQ(vertex.registers, pairs[k].vertex_registers);
    EXPECT_EQ(fragment.texture_units, pairs[k].units);
    // The check runs one way: a vertex output that the fragment program doesn't read is accepted.
    for (const std::string& input : fragment.inputs) {
      EXPECT_TRUE(vertex.outputs.count(input) == 1) << input << " is handed on";
    }
  }
  // Compares characters, not addresses: pairs 0 and 3 have equal vertex texts and may differ in
  // their fragment programs.
  EXPECT_STREQ(GuestRecord<const char>((*kBatchProgramTexts)[3]), GuestRecord<const char>((*kBatchProgramTexts)[0]));
}

}  // namespace
}  // namespace korvend::effects
