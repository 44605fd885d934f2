// The built-in program set: the program block's initial state and the ten
// programs compiled from the image's texts.

#include "game/render/gl/gl_builtin_programs.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/graphics_device.h"
#include "game/render/image_constants_programs.h"
#include "platform/d3d/shader_object.h"
#include "tests/game/render/gl/gl_program_fixture.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <vector>

namespace korvend::render::test {
namespace {

using korvend::test::LogRecorder;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class GlBuiltinProgramsTest : public GlProgramFixture {
 protected:
  // The text table is part of the loaded image and outlives the test, so replaced entries are put
  // back before the base class tears down.
  void TearDown() override {
    for (uint32_t i = 0; i < kBuiltinProgramTextCount; ++i) (*kBuiltinProgramTexts)[i] = saved_texts_[i];
    GlProgramFixture::TearDown();
  }

  // Makes text i of the image's table point at `address`; put back after
  // the test.
  void ReplaceText(uint32_t i, uint32_t address) { (*kBuiltinProgramTexts)[i] = address; }

  // The microcode the shader itself hands out.
  static std::vector<uint8_t> ShaderFunction(const GlProgramObject& record) {
    // Vertex and pixel shaders have separate read-out functions, so the record's target picks the
    // one that fits its handle.
    auto get = record.target == kGlVertexProgramArb ? &d3d::D3DVertexShaderGetFunction
                                                    : &d3d::D3DPixelShaderGetFunction;
    uint32_t size_word = Guest(4);
    // The first call passes no buffer and just learns the size; the second fills a buffer of that
    // size. If either fails, the empty result can't match a program that has code.
    if (get(record.shader, 0, size_word) != 0) return {};
    uint32_t size = *GuestRecord<be_u32>(size_word);
    uint32_t buffer = Guest(size);
    if (get(record.shader, buffer, size_word) != 0) return {};
    const uint8_t* bytes = GuestRecord<uint8_t>(buffer);
    return {bytes, bytes + size};
  }

  // Copied when the test object is constructed, before a test body can replace an entry.
  std::array<be_u32, kBuiltinProgramTextCount> saved_texts_ = *kBuiltinProgramTexts;
  // As a member it exists before SetUp runs, so messages from the device set-up are recorded too.
  LogRecorder log_;
};

TEST_F(GlBuiltinProgramsTest, TheBuildLeavesTheBlockInItsInitialStateWithTenCompiledPrograms) {
  // Whatever was there before is overwritten.
  std::memset(static_cast<void*>(&block()), 0x5A, offsetof(GlProgramState, program_table));
  // The block was filled with 0x5A up to the program table, so a field the build forgets to set
  // shows up. The fill stops there to keep the table pointer intact.
  BuildBuiltinPrograms();

  GlProgramState& state = block();
  EXPECT_EQ(state.program_count, 10u);
  for (uint32_t k = 0; k < kBuiltinProgramPairs; ++k) {
    // Ids are handed out in pairs, vertex program first: pair 0 gets 0 and 1, and pair 4 gets 8
    // and 9.
    EXPECT_EQ(state.builtin_vertex_programs[k], 2 * k);
    EXPECT_EQ(state.builtin_fragment_programs[k], 2 * k + 1);
  }
  // The last pair is left bound, but nothing counts as applied yet.
  EXPECT_EQ(state.bound_vertex_program, 8u);
  EXPECT_EQ(state.bound_fragment_program, 9u);
  EXPECT_EQ(state.applied_vertex_program, kNoProgram);
  EXPECT_EQ(state.applied_fragment_program, kNoProgram);

  const float p = kInitialProgramParameter->get();
  const auto* params = &state.vertex_env_params[0][0];
  // The parameters are walked as one run of floats. The count is an offset from the block's start,
  // so it relies on vertex_env_params being the block's first member.
  const size_t param_floats = offsetof(GlProgramState, builtin_vertex_programs) / sizeof(be_f32);
  for (size_t i = 0; i < param_floats; ++i) ASSERT_EQ(float{params[i]}, p) << "parameter float " << i;
  const uint8_t* changes = state.vertex_env_changed;
  // The change marks are checked as plain bytes from the first mark up to the program table,
  // across several members.
  const size_t change_bytes = offsetof(GlProgramState, program_table) - offsetof(GlProgramState, vertex_env_changed);
  for (size_t i = 0; i < change_bytes; ++i) {
    // The loop index counts from vertex_env_changed, so its offset is added to compare with a
    // position in the block. The padding byte still holds the fill value and is left out.
    if (i + offsetof(GlProgramState, vertex_env_changed) == 0x663) continue;  // padding before the table
    ASSERT_EQ(changes[i], 0u) << "change byte " << i;
  }

  for (uint32_t id = 0; id < 10; ++id) {
    const GlProgramObject& record = Record(id);
    EXPECT_EQ(record.id, id);
    EXPECT_EQ(record.target, id % 2 == 0 ? kGlVertexProgramArb : kGlFragmentProgramArb) << id;
    ASSERT_NE(record.shader, 0u) << "program " << id << " compiles";
    const uint8_t* code = record.code.get();
    // The record's own copy of the microcode must equal, byte for byte and in length, what the
    // shader hands out.
    EXPECT_EQ(ShaderFunction(record), std::vector<uint8_t>(code, code + record.code_size)) << id;
  }
  // The other two start-up texts, compiled by the device set-up.
  EXPECT_NE(FramebufferState().setup_vertex_shader, 0u);
  EXPECT_NE(FramebufferState().setup_pixel_shader, 0u);
  EXPECT_THAT(log_.TextsAtOrAbove(spdlog::level::warn), IsEmpty());
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{10, 11})) << "the game's ids follow";
  EXPECT_EQ(state.program_count, 12u);
}

TEST_F(GlBuiltinProgramsTest, TextsThatAreMissingEmptyOrBrokenLeaveOnlyTheirOwnProgramsEmpty) {
  // Three ways to spoil a text: no text at all, an empty one, and one that doesn't compile. Text i
  // belongs to program i, so ids 0, 3 and 6 are affected.
  ReplaceText(0, 0);
  ReplaceText(3, GuestText(""));
  ReplaceText(6, GuestText("float4 main( : SV_Position { return nothing; }\n"));
  BuildBuiltinProgramSet(block());

  // Spoiled programs still use up their ids, so the later ones keep their numbers and pair 4 can
  // still be bound.
  ASSERT_EQ(block().program_count, 10u);
  for (uint32_t id = 0; id < 10; ++id) {
    bool spoiled = id == 0 || id == 3 || id == 6;
    EXPECT_EQ(Record(id).shader == 0, spoiled) << id;
    EXPECT_EQ(Record(id).code.address() == 0, spoiled) << id;
  }
  EXPECT_EQ(block().bound_vertex_program, 8u);
  // Only the text that failed to compile is reported as an error; the missing and empty ones add
  // no line at that level.
  EXPECT_THAT(log_.Texts("render", spdlog::level::err),
              ElementsAre(AllOf(HasSubstr("vertex program 6"), HasSubstr("0x8620"), HasSubstr("error"))));
}

TEST_F(GlBuiltinProgramsTest, WithoutATableNoIdsAreMadeAndNothingIsCompiled) {
  // Makes the allocation of the program table fail, which the null table below confirms.
  g_counted.fail = true;
  BuildBuiltinProgramSet(block());
  EXPECT_FALSE(block().program_table);
  EXPECT_EQ(block().program_count, 0u);
  for (uint32_t k = 0; k < kBuiltinProgramPairs; ++k) {
    // The ids must hold kNoProgram and not 0, since 0 is a real id, that of the first built-in
    // program.
    EXPECT_EQ(block().builtin_vertex_programs[k], kNoProgram);
    EXPECT_EQ(block().builtin_fragment_programs[k], kNoProgram);
  }
  EXPECT_EQ(block().bound_vertex_program, kNoProgram);
  EXPECT_EQ(log_.Texts("render", spdlog::level::err).size(), 10u) << "one line per id that could not be made";
  EXPECT_THAT(log_.Texts("render", spdlog::level::warn), IsEmpty()) << "no compile for a record that is not there";
}

}  // namespace
}  // namespace korvend::render::test
