// Program objects: ids and the table's growth, bindings, program strings and
// precompiled microcode.

#include "game/render/gl/gl_builtin_programs.h"
#include "game/render/gl/gl_program_objects.h"
#include "platform/d3d/live_records.h"
#include "platform/d3d/shader_binding.h"
#include "platform/d3d/shader_object.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "tests/game/render/gl/gl_program_fixture.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <cstring>
#include <span>
#include <vector>

namespace korvend::render::test {
namespace {

using korvend::test::LogRecorder;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kVertexText = R"(float4 main(float3 position : POSITION0) : SV_Position {
  return float4(position, 1.0);
}
)";
constexpr const char* kBrokenText = "float4 main( : SV_Position { return nothing; }\n";

class GlProgramObjectsTest : public GlProgramFixture {
 protected:
  // Copies the bytes to host memory, so the result outlives a reload or a move of the table.
  std::vector<uint8_t> CodeOf(uint32_t id) {
    const GlProgramObject& record = Record(id);
    const uint8_t* code = record.code.get();
    return {code, code + record.code_size};
  }

  // A guest copy of the code copy of program `id`, as a data file would hold it.
  uint32_t MicrocodeLike(uint32_t id) {
    std::vector<uint8_t> code = CodeOf(id);
    uint32_t address = Guest(static_cast<uint32_t>(code.size()));
    std::memcpy(GuestRecord<uint8_t>(address), code.data(), code.size());
    return address;
  }

  // Refers to the guest bytes themselves, so a write through it alters the microcode in place.
  static shader_compiler::MicrocodeHeader& Header(uint32_t microcode) {
    return *GuestRecord<shader_compiler::MicrocodeHeader>(microcode);
  }

  // Collects messages over the whole test, so an expected list covers every matching message since
  // the start.
  LogRecorder log_;
};

TEST_F(GlProgramObjectsTest, IdsFollowTheCountAndTheTableGrowsToExactlyTheCountPast140) {
  glGenProgramsARB(0, GuestPtr<be_u32>(0));
  ASSERT_TRUE(block().program_table) << "a count of 0 still makes the table";
  EXPECT_EQ(g_counted.live, 1);
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{0, 1}));
  // 2 + 138 = 140 records, which the first table still holds without moving.
  std::vector<uint32_t> ids = Gen(138);
  EXPECT_EQ(ids.front(), 2u);
  EXPECT_EQ(ids.back(), 139u);
  uint32_t first_table = block().program_table.address();
  // Gives each record its own mark, so that a record lost or shifted by the growth shows up below.
  for (uint32_t i = 0; i < 140; ++i) Record(i).code_size = 1000 + i;

  // Past 140 there is no spare room: the table for 141 records is already full, so record 142
  // moves it again.
  for (uint32_t count : {141u, 142u}) {
    uint32_t before = block().program_table.address();
    EXPECT_EQ(Gen(1), std::vector<uint32_t>{count - 1});
    EXPECT_NE(block().program_table.address(), before) << "grown for record " << count;
    EXPECT_EQ(block().program_count, count);
    EXPECT_EQ(g_counted.live, 1) << "the old table is freed";
    EXPECT_EQ(Record(count - 1).id, count - 1);
    EXPECT_EQ(Record(count - 1).code_size, 0u) << "a new record starts empty";
  }
  EXPECT_NE(block().program_table.address(), first_table);
  // The marks have been through two moves by now.
  for (uint32_t i = 0; i < 140; ++i) {
    ASSERT_EQ(Record(i).id, i);
    ASSERT_EQ(Record(i).code_size, 1000 + i);
  }
}

TEST_F(GlProgramObjectsTest, GrowthThatCannotBeHadKeepsTheTableAndHandsOutNoIds) {
  g_counted.fail = true;
  // Gen starts from a zeroed buffer and 0 is a valid id, so a failed call has to write kNoProgram
  // into every slot for the caller to notice.
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{kNoProgram, kNoProgram}));
  EXPECT_FALSE(block().program_table);
  EXPECT_EQ(block().program_count, 0u);

  g_counted.fail = false;
  Gen(140);
  uint32_t table = block().program_table.address();
  Record(139).code_size = 77u;
  g_counted.fail = true;
  // 140 records fill the table, so these three need a larger one. The failure must leave the old
  // table, its count and its contents usable.
  EXPECT_EQ(Gen(3), (std::vector<uint32_t>(3, kNoProgram)));
  EXPECT_EQ(block().program_table.address(), table);
  EXPECT_EQ(block().program_count, 140u);
  EXPECT_EQ(Record(139).code_size, 77u);
  // One error per failed call, naming the count at that time and the number of ids asked for.
  EXPECT_THAT(log_.Texts("render", spdlog::level::err),
              ElementsAre(HasSubstr("from 0 by 2"), HasSubstr("from 140 by 3")));
}

TEST_F(GlProgramObjectsTest, BindingTakesOnlyAGeneratedIdForAProgramTarget) {
  glBindProgramARB(kGlVertexProgramArb, 0);
  EXPECT_EQ(block().bound_vertex_program, 0u) << "no table: nothing bound";
  // The field was 0 before the refused bind as well, so it is set to kNoProgram here to make the
  // real bind of id 0 visible below.
  block().bound_vertex_program = kNoProgram;
  Gen(10);
  struct Case {
    uint32_t target, id;
    uint32_t vertex, fragment;
  };
  const Case cases[] = {
      {kGlFragmentProgramArb, 3, kNoProgram, 3},  // any record of the table, built-in or not
      {kGlVertexProgramArb, 0, 0, 3},             // id 0 is a real program
      {0x8622, 5, 0, 3},                          // not a program target
      {kGlVertexProgramArb, 10, 0, 3},            // one past the count
      {kGlFragmentProgramArb, kNoProgram, 0, 3},
      {kGlFragmentProgramArb, 0xFFFFFFFF, 0, 3},
  };
  // The rows run in order on the same bindings. A refused row therefore expects what the rows
  // before it left, which from the second row on is vertex 0 and fragment 3.
  for (const Case& c : cases) {
    glBindProgramARB(c.target, c.id);
    EXPECT_EQ(block().bound_vertex_program, c.vertex) << c.target << " " << c.id;
    EXPECT_EQ(block().bound_fragment_program, c.fragment) << c.target << " " << c.id;
  }
  // A record must carry its own index as id. Index 7 now says 6, so the bind is refused and the
  // vertex binding stays at 0.
  Record(7).id = 6u;
  glBindProgramARB(kGlVertexProgramArb, 7);
  EXPECT_EQ(block().bound_vertex_program, 0u) << "a record whose id does not match";
}

TEST_F(GlProgramObjectsTest, AProgramStringFillsTheRecordBoundToItsOwnTarget) {
  Gen(3);
  glBindProgramARB(kGlVertexProgramArb, 1);
  glBindProgramARB(kGlFragmentProgramArb, 2);
  uint32_t text = GuestText(kVertexText);
  uint32_t length = static_cast<uint32_t>(std::strlen(kVertexText));

  // Each of these four calls has one bad argument: the format, a length of 0, a null text and the
  // target. None may compile anything or allocate a block.
  glProgramStringARB(kGlVertexProgramArb, 0x8874, length, text);
  glProgramStringARB(kGlVertexProgramArb, kGlProgramFormatAsciiArb, 0, text);
  glProgramStringARB(kGlVertexProgramArb, kGlProgramFormatAsciiArb, length, 0);
  glProgramStringARB(0x8622, kGlProgramFormatAsciiArb, length, text);
  for (uint32_t id = 0; id < 3; ++id) EXPECT_EQ(Record(id).shader, 0u) << id;
  EXPECT_EQ(g_counted.live, 1) << "only the table";

  // Programs 1 and 2 are bound to different targets, so a vertex string must fill record 1 and
  // leave record 2 without a shader.
  glProgramStringARB(kGlVertexProgramArb, kGlProgramFormatAsciiArb, length, text);
  const GlProgramObject& record = Record(1);
  EXPECT_EQ(record.target, kGlVertexProgramArb);
  ASSERT_NE(record.shader, 0u);
  EXPECT_EQ(Record(2).shader, 0u);
  // The code copy is the shader's own microcode.
  uint32_t size_word = Guest(4);
  // A data address of 0 asks only for the size, which is written to size_word.
  ASSERT_EQ(d3d::D3DVertexShaderGetFunction(record.shader, 0, size_word), 0);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(size_word)}, record.code_size);
  EXPECT_EQ(Header(record.code.address()).magic, shader_compiler::kMicrocodeMagic);
  // Covers the four refused calls as well: they are dropped without a warning.
  EXPECT_THAT(log_.TextsAtOrAbove(spdlog::level::warn), IsEmpty());
}

TEST_F(GlProgramObjectsTest, ACompilerErrorIsLoggedWithTargetAndIdAndTheRecordKeepsItsShader) {
  Gen(5);
  glBindProgramARB(kGlVertexProgramArb, 4);
  uint32_t good = GuestText(kVertexText);
  glProgramStringARB(kGlVertexProgramArb, kGlProgramFormatAsciiArb, static_cast<uint32_t>(std::strlen(kVertexText)),
                     good);
  uint32_t shader = Record(4).shader;
  ASSERT_NE(shader, 0u);
  // Includes the table and the code copy of the good program, so an equal count after the failed
  // compile shows that nothing was leaked or freed.
  int32_t live = g_counted.live;

  glProgramStringARB(kGlVertexProgramArb, kGlProgramFormatAsciiArb, static_cast<uint32_t>(std::strlen(kBrokenText)),
                     GuestText(kBrokenText));
  EXPECT_EQ(Record(4).shader, shader);
  EXPECT_EQ(g_counted.live, live);
  EXPECT_THAT(log_.Texts("render", spdlog::level::err),
              ElementsAre(AllOf(HasSubstr("vertex program 4"), HasSubstr("0x8620"), HasSubstr("error"))));
}

TEST_F(GlProgramObjectsTest, LoadingWithNothingBoundIsIgnored) {
  Gen(2);
  block().bound_vertex_program = kNoProgram;
  // The table holds only ids 0 and 1, so 7 counts as unbound just as kNoProgram does.
  block().bound_fragment_program = 7u;  // never generated
  uint32_t text = GuestText(kVertexText);
  glProgramStringARB(kGlVertexProgramArb, kGlProgramFormatAsciiArb, static_cast<uint32_t>(std::strlen(kVertexText)),
                     text);
  // The text is not microcode, but that does not matter here: the missing binding is reported
  // before the contents are.
  LoadProgramBinary(kGlFragmentProgramArb, 64, text);
  EXPECT_EQ(Record(0).shader + Record(1).shader, 0u);
  EXPECT_EQ(g_counted.live, 1);
  EXPECT_THAT(log_.Texts("render", spdlog::level::warn),
              ElementsAre(HasSubstr("glProgramStringARB ignored: no vertex program is bound (bound id 0xFFFF"),
                          HasSubstr("LoadProgramBinary ignored: no fragment program is bound (bound id 0x7")));
}

// Adds the ten built-in programs, of which record 0 supplies vertex microcode and record 1 pixel
// microcode to the tests. The next id, 10, is bound to both targets, so a load for either target
// lands in the same record.
class GlLoadedProgramsTest : public GlProgramObjectsTest {
 protected:
  void SetUp() override {
    GlProgramObjectsTest::SetUp();
    BuildBuiltinProgramSet(block());
    ASSERT_EQ(block().program_count, 10u);
    ASSERT_NE(Record(0).shader, 0u);
    ASSERT_NE(Record(1).shader, 0u);
    id_ = Gen(1)[0];
    glBindProgramARB(kGlVertexProgramArb, id_);
    glBindProgramARB(kGlFragmentProgramArb, id_);
  }
  uint32_t id_ = 0;
};

TEST_F(GlLoadedProgramsTest, MicrocodeIsCopiedSoTheCallerMayFreeItsBuffer) {
  std::vector<uint8_t> expected = CodeOf(0);
  uint32_t microcode = MicrocodeLike(0);
  LoadProgramBinary(kGlVertexProgramArb, static_cast<uint32_t>(expected.size()), microcode);
  // Overwritten before it is freed, so a record that still pointed into the caller's buffer would
  // fail the comparison below.
  std::memset(GuestRecord<uint8_t>(microcode), 0xCD, expected.size());
  xapi::XPhysicalFree(microcode);

  const GlProgramObject& record = Record(id_);
  EXPECT_EQ(record.target, kGlVertexProgramArb);
  EXPECT_NE(record.shader, 0u);
  EXPECT_EQ(CodeOf(id_), expected);
  uint32_t size_word = Guest(4);
  *GuestRecord<be_u32>(size_word) = static_cast<uint32_t>(expected.size());
  // Here size_word holds the capacity of the buffer on entry. Reading the function back checks the
  // shader's own code, separately from the record's copy.
  uint32_t copy = Guest(static_cast<uint32_t>(expected.size()));
  ASSERT_EQ(d3d::D3DVertexShaderGetFunction(record.shader, copy, size_word), 0);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(copy), expected.data(), expected.size()), 0);
}

TEST_F(GlLoadedProgramsTest, AReloadReleasesThePreviousShaderAndCodeCopy) {
  uint32_t microcode = MicrocodeLike(1);
  uint32_t size = Record(1).code_size;
  LoadProgramBinary(kGlFragmentProgramArb, size, microcode);
  uint32_t first = Record(id_).shader;
  // The baseline with one code copy held. Each reload adds a copy and frees the old one, so the
  // count must return to this number.
  int32_t live_blocks = g_counted.live;
  // The device still draws with the first one when it is reloaded.
  d3d::D3DSetPixelShader(CurrentDevice(), first);

  LoadProgramBinary(kGlFragmentProgramArb, size, microcode);
  uint32_t second = Record(id_).shader;
  EXPECT_NE(second, first);
  EXPECT_EQ(g_counted.live, live_blocks) << "the old code copy is freed";
  EXPECT_TRUE(d3d::IsRecordLive(first)) << "the device's binding keeps it";
  // The record let go of the first shader at the reload, so replacing the device's binding drops
  // the last reference to it.
  d3d::D3DSetPixelShader(CurrentDevice(), second);
  EXPECT_FALSE(d3d::IsRecordLive(first)) << "nothing else holds it";

  // Now the second shader is the one that has left the record and lives on through the device
  // alone.
  LoadProgramBinary(kGlFragmentProgramArb, size, microcode);
  EXPECT_EQ(g_counted.live, live_blocks);
  EXPECT_TRUE(d3d::IsRecordLive(second)) << "still bound to the device";
  EXPECT_TRUE(d3d::IsRecordLive(Record(id_).shader));
}

TEST_F(GlLoadedProgramsTest, BadMicrocodeIsRefusedAndTheRecordKeepsWhatItHad) {
  uint32_t size = Record(0).code_size;
  LoadProgramBinary(kGlVertexProgramArb, size, MicrocodeLike(0));
  // A byte copy of the loaded record. Comparing it after each refusal covers the target, shader,
  // code address and size together.
  GlProgramObject before = Record(id_);
  int32_t live_blocks = g_counted.live;

  struct Case {
    const char* name;
    uint32_t source_id;
    uint32_t size;
    void (*spoil)(shader_compiler::MicrocodeHeader&);
    const char* reason;
  };
  const Case cases[] = {
      {"bad magic", 0, size, [](auto& h) { h.magic = 0x4B565349u; }, "magic"},
      {"length above size", 0, size - 4, nullptr, "above the size"},
      {"pixel code for a vertex program", 1, 0, nullptr, "stage"},
      {"no header", 0, 8, nullptr, "no header"},
  };
  // Each row spoils a fresh copy of a built-in program's microcode in one way, so no row depends
  // on the damage done by another.
  for (const Case& c : cases) {
    uint32_t microcode = MicrocodeLike(c.source_id);
    if (c.spoil != nullptr) c.spoil(Header(microcode));
    // A size of 0 in the table stands for the real size of the source program, which for the pixel
    // code differs from the vertex size above.
    uint32_t given = c.size != 0 ? c.size : uint32_t{Record(c.source_id).code_size};
    LoadProgramBinary(kGlVertexProgramArb, given, microcode);
    EXPECT_EQ(std::memcmp(&Record(id_), &before, sizeof(before)), 0) << c.name;
    EXPECT_EQ(g_counted.live, live_blocks) << c.name;
    std::vector<std::string> errors = log_.Texts("render", spdlog::level::err);
    // Errors pile up across the rows, so the row at index i expects i + 1 of them, and the last
    // one belongs to this row.
    ASSERT_EQ(errors.size(), static_cast<size_t>(&c - cases + 1)) << c.name;
    EXPECT_THAT(errors.back(), AllOf(HasSubstr(fmt::format("vertex program {}", id_)), HasSubstr(c.reason)))
        << c.name;
  }
  // A null address is refused as well and leaves the loaded record untouched.
  LoadProgramBinary(kGlVertexProgramArb, size, 0);
  EXPECT_EQ(std::memcmp(&Record(id_), &before, sizeof(before)), 0) << "no microcode";
}

TEST_F(GlLoadedProgramsTest, ACodeCopyThatCannotBeHadLeavesTheRecordEmpty) {
  uint32_t microcode = MicrocodeLike(0);
  // Set only after the setup has built its programs, so the first allocation to fail is the one
  // for the code copy.
  g_counted.fail = true;
  LoadProgramBinary(kGlVertexProgramArb, Record(0).code_size, microcode);
  // A shader is not kept without its code copy: the record stays as empty as it was when
  // generated, target included.
  EXPECT_EQ(Record(id_).shader, 0u);
  EXPECT_EQ(Record(id_).target, 0u);
  EXPECT_THAT(log_.Texts("render", spdlog::level::err), ElementsAre(HasSubstr("cannot keep a copy")));
}

TEST_F(GlLoadedProgramsTest, DeletingDoesNothing) {
  // Names both a generated program and built-in 0, to show that neither kind is removed.
  uint32_t ids = Guest(8);
  GuestRecord<be_u32>(ids)[0] = id_;
  GuestRecord<be_u32>(ids)[1] = 0u;
  GlProgramObject before = Record(id_);
  glDeleteProgramsARB(2, GuestPtr<const be_u32>(ids));
  EXPECT_EQ(std::memcmp(&Record(id_), &before, sizeof(before)), 0);
  EXPECT_EQ(block().program_count, 11u);
  // The count stays at 11, so the next id is 11 and the id passed to the delete is not handed out
  // again.
  EXPECT_EQ(Gen(1), std::vector<uint32_t>{11});
}

}  // namespace
}  // namespace korvend::render::test
