/*
 * Checks which device calls a flush of pending GL state makes, and in what order. The tests change
 * enables, program constants or the modelview matrix, flush, and compare the recorded call texts
 * with the applied program ids and the shaders the device holds. Flushing again without a change
 * shows whether the first flush consumed the pending state. The last fixture has no program table,
 * and there the flush must leave the changed flags set for later.
 */
#include "game/render/gl/gl_pending_flush.h"

#include "game/render/gl/gl_display_list_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_render_state.h"
#include "gl_flush_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace korvend::render::test {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kNoUnits = 0;

// Writes every unit, so bits left out switch their units off: 0b101 enables units 0 and 2 and
// disables the others.
void SetTextureUnits(uint32_t units) {
  for (uint32_t u = 0; u < kGlTextureUnitCount; ++u) RenderState().tracked.texture_enabled[u] = (units >> u) & 1;
}

void SetProgramEnables(bool vertex, bool fragment) {
  RenderState().vertex_program_enabled = vertex ? 1 : 0;
  RenderState().fragment_program_enabled = fragment ? 1 : 0;
}

std::string Shader(const char* call, uint32_t shader) { return fmt::format("{}(shader=0x{:X})", call, shader); }

class GlPendingFlushTest : public GlFlushFixture {
 protected:
  static uint32_t DeviceVertexShader() { return device().vertex_shader.get(); }
  static uint32_t DevicePixelShader() { return device().pixel_shader.get(); }
};

struct SelectionCase {
  const char* name;
  bool vertex_on;
  bool fragment_on;
  uint32_t units;  // bit u: texture unit u enabled
  uint32_t vertex_id;
  uint32_t fragment_id;
};

// A target whose program is enabled takes its bound id; otherwise a built-in is chosen by n, the
// number of enabled units counted from unit 0 up to the first gap, at most 4. The vertex built-in
// is 2n and the fragment one 2n + 1. Units 0b00101 give n = 1 and so ids 2 and 3, while 0b111111
// is capped at n = 4 and gives 8 and 9.
TEST_F(GlPendingFlushTest, SelectsBoundOrBuiltinProgramsPerTarget) {
  const SelectionCase cases[] = {
      {"both enabled, units ignored", true, true, 0b01111, kGameVertexProgram, kGameFragmentProgram},
      {"vertex only, units 0 and 1", true, false, 0b00011, kGameVertexProgram, 5},
      {"fragment only, units 0 to 2", false, true, 0b00111, 6, kGameFragmentProgram},
      {"neither, no unit", false, false, kNoUnits, 0, 1},
      {"neither, units 0 and 2: the gap ends the count", false, false, 0b00101, 2, 3},
      {"neither, unit 1 alone", false, false, 0b00010, 0, 1},
      {"neither, units 0 to 3", false, false, 0b01111, 8, 9},
      {"neither, units 0 to 4: the four-unit pair", false, false, 0b11111, 8, 9},
      {"neither, units 0 to 5", false, false, 0b111111, 8, 9},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetProgramEnables(c.vertex_on, c.fragment_on);
    SetTextureUnits(c.units);
    // Start from the ids of an other selection, so both are bound anew.
    ProgramState().applied_vertex_program = kNoProgram;
    ProgramState().applied_fragment_program = kNoProgram;
    EXPECT_EQ(Flush(), (Lines{Shader("SetVertexShader", Program(c.vertex_id).shader.get()),
                              Shader("SetPixelShader", Program(c.fragment_id).shader.get())}));
    EXPECT_EQ(ProgramState().applied_vertex_program.get(), c.vertex_id);
    EXPECT_EQ(ProgramState().applied_fragment_program.get(), c.fragment_id);
    EXPECT_EQ(DeviceVertexShader(), Program(c.vertex_id).shader.get());
    EXPECT_EQ(DevicePixelShader(), Program(c.fragment_id).shader.get());
  }
}

// The single translation is sent twice, at 72 and at 76, which with the constant at 64 and two
// shaders makes five calls. The first flush clears the changed flags and records the applied ids,
// so the second finds nothing to send.
TEST_F(GlPendingFlushTest, SecondFlushWithUnchangedStateCallsNothing) {
  SetTextureUnits(0b1);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 64, 1, 2, 3, 4);
  glMatrixMode(kGlModelview);
  glTranslatef(1, 2, 3);
  EXPECT_EQ(Flush().size(), 5u);  // V 72, V 76, V 64, then both shaders
  EXPECT_EQ(Flush(), Lines{});
}

TEST_F(GlPendingFlushTest, ProgramThatNamesNoShaderKeepsTheDeviceShader) {
  GuestStackScratch id(4);
  GenProgramsCore(ProgramState(), 1, GuestPtr<be_u32>(id.address()));
  const uint32_t without_shader = GuestRecord<be_u32>(id.address())->get();
  // Ids are handed out in sequence, so 12 means that ids 0 to 11 were taken before this test.
  ASSERT_EQ(without_shader, 12u);
  const uint32_t before = DeviceVertexShader();
  ASSERT_EQ(before, Program(0).shader.get());
  SetProgramEnables(true, false);
  // Nothing bound, an id never generated, a record without a shader.
  for (uint32_t bound : {kNoProgram, 200u, without_shader}) {
    SCOPED_TRACE(bound);
    ProgramState().bound_vertex_program = bound;
    EXPECT_EQ(Flush(), Lines{});
    EXPECT_EQ(DeviceVertexShader(), before);
    // The id counts as applied although no shader was set. That is why the next flush stays silent
    // instead of trying the same program again.
    EXPECT_EQ(ProgramState().applied_vertex_program.get(), bound);
    EXPECT_EQ(Flush(), Lines{});
  }
}

// While a list compiles, the constant at 64 and both shaders still go out at once, but the
// constants sent through SetShaderConstantBlock wait.
TEST_F(GlPendingFlushTest, CompilingListDefersOnlyCommandBufferConstants) {
  DisplayListState().compiling_list = 1;
  DisplayListState().entries[0].flags_and_stamp = kDisplayListAllocated | kDisplayListCompiling;
  glMatrixMode(kGlModelview);
  glTranslatef(1, 2, 3);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 64, 1, 2, 3, 4);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 0, 5, 6, 7, 8);
  SetTextureUnits(0b1);
  EXPECT_EQ(Flush(), (Lines{"SetVertexShaderConstantF(start=64, values=[(1, 2, 3, 4)])",
                            Shader("SetVertexShader", Program(2).shader.get()),
                            Shader("SetPixelShader", Program(3).shader.get())}));

  // No GL state changes between the two flushes, so these calls come from flags that the first
  // flush left set. The write to register 0 goes out as a block of four registers, with 1 to 3
  // still zero.
  DisplayListState().compiling_list = 0;
  DisplayListState().entries[0].flags_and_stamp = 0u;
  EXPECT_EQ(Flush(), (Lines{"SetShaderConstantBlock(kind=0, start=72, values=[(1, 0, 0, 0), (0, 1, 0, 0), "
                            "(0, 0, 1, 0), (1, 2, 3, 1)])",
                            "SetShaderConstantBlock(kind=0, start=76, values=[(1, 0, 0, 0), (0, 1, 0, 0), "
                            "(0, 0, 1, 0), (1, 2, 3, 1)])",
                            "SetShaderConstantBlock(kind=0, start=0, values=[(5, 6, 7, 8), (0, 0, 0, 0), "
                            "(0, 0, 0, 0), (0, 0, 0, 0)])"}));
}

// Before the first program exists, with everything changed.
class GlFlushWithoutProgramsTest : public GlDeviceFixture {};

TEST_F(GlFlushWithoutProgramsTest, ChangesNothingAndKeepsTheFlags) {
  ASSERT_FALSE(ProgramState().program_table);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 64, 1, 2, 3, 4);
  glProgramEnvParameter4fARB(kGlFragmentProgramArb, 0, 1, 2, 3, 4);
  glMatrixMode(kGlModelview);
  glTranslatef(1, 2, 3);
  // Drops the calls recorded so far, so that the comparison below sees only what the flush does.
  TakeTexts();
  FlushPendingGpuState();
  d3d::DeviceBackend(device());
  EXPECT_EQ(TakeTexts(), Lines{});
  // One flag covers four registers, so register 64 is tracked by flag 64 / 4 = 16.
  EXPECT_EQ(ProgramState().vertex_env_changed[16], 1);
  EXPECT_EQ(ProgramState().fragment_env_changed[0], 1);
  EXPECT_EQ(state().matrix_stacks[kGlModelviewStack].changed, 1);
}

}  // namespace
}  // namespace korvend::render::test
