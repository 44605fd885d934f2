// Shader parameters and program binding on the recorder: the slots and their
// locks, the keys a record builds, binds suppressed until the programs are
// reset, the two selectors, and what an absent name or key does.

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_texture_state.h"
#include "tests/game/render/shader_record_fixture.h"
#include "tools/program_archive_writer.h"

#include <gmock/gmock.h>

namespace korvend::render::test {
namespace {

using testing::HasSubstr;

// One record per source description: every key of the limits is filed, all loaded.
RecordSourceSpec Source(uint32_t id, std::vector<int32_t> vertex, std::vector<int32_t> fragment,
                        std::vector<std::string> vertex_keys, std::vector<std::string> fragment_keys) {
  RecordSourceSpec record;
  record.id = id;
  record.vertex_limits = std::move(vertex);
  record.fragment_limits = std::move(fragment);
  // The part before the @ is "g" for every group, while lookups pass just the key after it.
  for (const std::string& key : vertex_keys) record.vertex_names.push_back("g@" + key);
  for (const std::string& key : fragment_keys) record.fragment_names.push_back("g@" + key);
  // One load flag for each name. A test that needs an unloaded program overwrites the list
  // afterwards.
  record.vertex_load.assign(record.vertex_names.size(), 1);
  record.fragment_load.assign(record.fragment_names.size(), 1);
  return record;
}

class ShaderBindingTest : public ShaderRecordFixture {
 protected:
  static void ApplyShaderByNameText(const char* name) { BindShaderRecordByName(GuestText(name)); }
  static int32_t Slot(uint32_t n) { return static_cast<int32_t>(gShaderBindingState->values[n].get()); }
  static uint32_t BoundVertex() { return block().bound_vertex_program; }
  static uint32_t BoundFragment() { return block().bound_fragment_program; }
  // True when both targets are on, so a false result may mean that just one of them is off.
  static bool Enabled() {
    return render_state().vertex_program_enabled != 0 && render_state().fragment_program_enabled != 0;
  }
  // Changes the GL state behind the binding layer, which still remembers its last programs. A bind
  // that the layer skips then shows up as program 0.
  static void Disturb() {
    BindProgramCore(block(), kGlVertexProgramArb, 0);
    BindProgramCore(block(), kGlFragmentProgramArb, 0);
    render_state().vertex_program_enabled = 0;
    render_state().fragment_program_enabled = 0;
  }
  // Builds groups over an archive without entries: ids without code.
  static void BuildGroups(const std::vector<GroupSourceSpec>& groups, const std::vector<SelectorSpec>& selectors = {}) {
    // This assertion leaves this helper and not the calling test, which goes on after a failure.
    ASSERT_TRUE(Build({}, Sources(groups, selectors)));
  }
  static uint32_t Id(std::string_view group, uint32_t record, bool vertex, std::string_view key) {
    // `record` is the position in the group, not the record's id. Where ids count up from 1,
    // callers pass the id less one.
    ShaderRecord& r = ShaderRecordAt(Group(group), record);
    return static_cast<uint32_t>(ProgramOf(vertex ? r.vertex_programs : r.fragment_programs, key));
  }
};

TEST_F(ShaderBindingTest, SettersTakeSlots1To15AndLocksHoldAgainstSetAndReset) {
  SetShaderOption(0, 1);
  // Slot 16 is one past the end. This call and the two around it must leave no trace in any slot
  // or lock.
  SetShaderOption(16, 1);
  LockShaderOption(16, 1);
  for (uint32_t n = 0; n < kShaderOptionCount; ++n) {
    EXPECT_EQ(Slot(n), 0) << n;
    EXPECT_EQ(gShaderBindingState->locked[n], 0) << n;
  }
  // Locking also stores the value, so the 2 has to survive both the set to 0 and the reset below.
  LockShaderOption(13, 2);
  SetShaderOption(13, 0);
  ResetShaderOptions();
  EXPECT_EQ(Slot(13), 2);
  // Unlocking takes a value too and stores it in the slot.
  UnlockShaderOption(13, 0);
  EXPECT_EQ(Slot(13), 0);
  SetShaderOption(13, 5);
  ResetShaderOptions();
  EXPECT_EQ(Slot(13), 0) << "unlocked, the reset reaches it again";
}

TEST_F(ShaderBindingTest, AResetGives1To2And4AndKeeps0And5) {
  for (uint32_t n = 1; n < kShaderOptionCount; ++n) SetShaderOption(n, 3);
  // The setter refuses slot 0, so it is written directly. The option reset keeps the 7, and
  // ResetProgramBindings clears it.
  gShaderBindingState->values[0] = 7;
  LockShaderOption(9, 3);
  ResetShaderOptions();
  for (uint32_t n = 0; n < kShaderOptionCount; ++n) {
    // Slot 9 keeps its 3 because it is locked, slot 5 without any lock. Slots 2 and 4 go to 1, and
    // the others from 1 up go to 0.
    const int32_t expected = n == 0 ? 7 : (n == 5 || n == 9) ? 3 : (n == 2 || n == 4) ? 1 : 0;
    EXPECT_EQ(Slot(n), expected) << n;
  }
  ResetProgramBindings();
  EXPECT_EQ(Slot(0), 0);
  EXPECT_EQ(gShaderBindingState->locked[9], 0);
}

TEST_F(ShaderBindingTest, TheOptionsUsedFlagIsSetAndClearedByItsOwnCalls) {
  MarkShaderOptionsUsed();
  EXPECT_EQ(gShaderBindingState->options_used, 1);
  ClearShaderOptionsUsed();
  EXPECT_EQ(gShaderBindingState->options_used, 0);
  // Set again, so that the reset below has a flag to clear.
  MarkShaderOptionsUsed();
  ResetProgramBindings();
  EXPECT_EQ(gShaderBindingState->options_used, 0);
}

TEST_F(ShaderBindingTest, KeysCapEachSlotAtItsLimitAndEqualKeysBindOnce) {
  // The key takes slots 3 and 7 in that order, each cut to the stage's limit. With 5 and 2 in the
  // slots, the vertex limits {1, 4} give "12vsh" and the fragment limits {0, 4} give "02psh".
  BuildGroups({{"g", {3, 7}, {Source(1, {1, 4}, {0, 4}, {"12vsh"}, {"02psh"})}}});
  SetShaderOption(3, 5);
  SetShaderOption(7, 2);
  const uint32_t group = GroupAddress("g");
  EXPECT_EQ(ApplyShaderRecord(group, 1), 0);
  EXPECT_EQ(BoundVertex(), Id("g", 0, true, "12vsh"));
  EXPECT_EQ(BoundFragment(), Id("g", 0, false, "02psh"));
  EXPECT_TRUE(Enabled());

  // The GL bindings are zeroed while the layer still remembers both programs, so the same keys
  // lead to no new bind.
  Disturb();
  ApplyShaderByNameText("g");
  EXPECT_EQ(BoundVertex(), 0u) << "the same programs are not bound again";
  EXPECT_TRUE(Enabled()) << "but both targets are enabled every time";

  // Forgets the remembered programs and also turns both targets off.
  ResetShaderPrograms();
  EXPECT_FALSE(Enabled());
  ApplyShaderByNameText("g");
  EXPECT_EQ(BoundVertex(), Id("g", 0, true, "12vsh")) << "after a reset the next apply binds again";
  // No record has the id 2, which gives -1.
  EXPECT_EQ(ApplyShaderRecord(group, 2), -1);
}

TEST_F(ShaderBindingTest, TheFirstRecordOfAnIdAppliesAndAProgramOf0BindsNothing) {
  RecordSourceSpec unloaded = Source(2, {0}, {0}, {"0vsh"}, {"0psh"});
  // Leaves the vertex program of this record without an id, while its fragment program is loaded.
  unloaded.vertex_load = {0};
  BuildGroups({{"g", {1}, {Source(1, {0}, {0}, {"0vsh"}, {"0psh"}), Source(1, {1}, {1}, {"0vsh", "1vsh"}, {"0psh", "1psh"}), unloaded}}});
  const uint32_t group = GroupAddress("g");
  // With slot 1 at 1, the first record's limit of 0 gives "0vsh", and the second record with the
  // same id would give "1vsh". The bound program therefore tells which of them was used.
  SetShaderOption(1, 1);
  EXPECT_EQ(ApplyShaderRecord(group, 1), 0);
  EXPECT_EQ(BoundVertex(), Id("g", 0, true, "0vsh")) << "record 0, whose limit caps slot 1 at 0";

  // Both calls are needed: the reset makes the layer forget its programs, and Disturb zeroes what
  // GL has bound, so a 0 below can be trusted to mean that nothing was bound.
  ResetShaderPrograms();
  Disturb();
  EXPECT_EQ(ApplyShaderRecord(group, 2), 0);
  // The fragment program is loaded, yet it is not bound either: one missing program holds back the
  // pair, though the call still returns 0.
  EXPECT_EQ(BoundFragment(), 0u);
  EXPECT_FALSE(Enabled());
}

TEST_F(ShaderBindingTest, SelectorsPickTheirRecordFromTheSlots) {
  std::vector<RecordSourceSpec> records;
  // Without limits the key has no digits, so every record files plain "vsh" and "psh", and the
  // program ids tell the records apart.
  for (uint32_t id = 1; id <= 7; ++id) {
    records.push_back(Source(id, {}, {}, {"vsh"}, {"psh"}));
  }
  BuildGroups({{"by10and8", {}, records}, {"by11", {}, records}},
              {{"by10and8", GuestSlot<&SelectRecordBySlots10And8>()}, {"by11", GuestSlot<&SelectRecordBySlot11>()}});
  // `record` is the id the selector should pick. With slot 10 at 1, slot 8 decides between record
  // 3 (set) and record 2 (clear). With slot 11 at 0 the choice is record 7 without a texture call;
  // 1 and 3 pick record 5 on unit 0, and 2 picks record 6 on unit 1.
  struct Case {
    const char* group;
    int32_t slot10, slot8, slot11;
    uint32_t record;
    int32_t unit;  // -1: no texture call
  } cases[] = {
      {"by10and8", 0, 1, 0, 1, -1}, {"by10and8", 1, 1, 0, 3, -1}, {"by10and8", 1, 0, 0, 2, -1},
      {"by10and8", 2, 5, 0, 2, -1}, {"by11", 0, 0, 0, 7, -1},     {"by11", 0, 0, 1, 5, 0},
      {"by11", 0, 0, 2, 6, 1},      {"by11", 0, 0, 3, 5, 0},
  };
  // A cube map bound, so that the selector's max level shows on it.
  const uint32_t name = Guest(4);
  const uint32_t level = Guest(4);
  glGenTextures(1, name);
  glBindTexture(kTextureTargetCubeMap, *GuestRecord<be_u32>(name));
  auto max_level = [&] {
    glGetTexLevelParameteriv(kTextureTargetCubeMap, 0, kGlTextureMaxLevel, level);
    return static_cast<int32_t>(GuestRecord<be_u32>(level)->get());
  };
  for (const Case& c : cases) {
    // Two neighbouring cases pick the same record, so without this reset the second would bind
    // nothing new.
    ResetShaderPrograms();
    // Level 5 here and unit 5 below are values that no selector case produces. If they are still
    // there afterwards, the selector made no texture call.
    glTexParameteri(kTextureTargetCubeMap, kGlTextureMaxLevel, 5);
    glActiveTexture(kGlTexture0 + 5);
    SetShaderOption(10, c.slot10);
    SetShaderOption(8, c.slot8);
    SetShaderOption(11, c.slot11);
    ApplyShaderByNameText(c.group);
    EXPECT_EQ(BoundVertex(), Id(c.group, c.record - 1, true, "vsh")) << c.group << " " << c.record;
    EXPECT_EQ(TextureState().active_unit, c.unit < 0 ? 5 : c.unit) << c.group << " " << c.record;
    EXPECT_EQ(max_level(), c.unit < 0 ? 5 : 0) << c.group << " " << c.record << ": the cube map's max level";
  }
}

TEST_F(ShaderBindingTest, AnAbsentNameOrKeyBindsNothing) {
  // The limits allow 3, so slot 1 at 1 gives the keys "1vsh" and "1psh". Just the second is filed,
  // and the one that is absent stops both binds.
  BuildGroups({{"g", {1}, {Source(1, {3}, {3}, {"0vsh"}, {"0psh", "1psh"})}}, {"empty", {}, {}}});
  const uint32_t group = GroupAddress("g");
  // An unknown name must not add an entry to the cache.
  const uint32_t cached = gShaderGroupTable->cache_count;
  const uint32_t bound = BoundVertex();
  ApplyShaderByNameText("nothing");
  EXPECT_EQ(gShaderGroupTable->cache_count, cached);

  SetShaderOption(1, 1);
  // Both rounds return 0 although nothing is bound. The second one shows that the warning about
  // the key is not repeated.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(ApplyShaderRecord(group, 1), 0);
  EXPECT_EQ(BoundVertex(), bound);
  EXPECT_FALSE(Enabled());
  ApplyShaderByNameText("empty");
  EXPECT_THAT(log_.Texts("render", spdlog::level::warn),
              testing::ElementsAre(HasSubstr("no program under the key \"1vsh\""),
                                   HasSubstr("group \"empty\" has neither records nor a selector")))
      << "an absent key is reported once";
  EXPECT_EQ(log_.Texts("cpu", spdlog::level::warn).size(), 2u);
}

// Stage functions 0..3 of stages 0 and 1 (the slots "std" keys on) with
// the other options the sprite drawing sets; every key made is filed.
TEST_F(ShaderBindingTest, EveryKeyTheSpriteDrawingMakesIsFiledForStdAndSpriteElement) {
  // This test needs the real program archive, since it asks which keys are filed there and not how
  // a key is built.
  const tools::BuiltArchive archive = tools::BuildProgramArchive();
  ASSERT_EQ(archive.error, "");
  ASSERT_TRUE(BuildShaderGroups(GuestBytes(archive.bytes), static_cast<uint32_t>(archive.bytes.size()),
                                ImageShaderBuildSources()));
  for (const char* group : {"std", "sprite_element"}) {
    // Six bits hold one combination: bits 0 and 1 for stage 0, bits 2 and 3 for stage 1, bits 4
    // and 5 for slot 15, while slot 13 repeats bit 0. For example, 39 gives stage 0 = 3, stage 1 =
    // 1, slot 15 = 2 and slot 13 = 1.
    for (uint32_t options = 0; options < 64; ++options) {
      const uint32_t stage0 = options & 3;
      const uint32_t stage1 = (options >> 2) & 3;
      ResetShaderOptions();
      SetShaderOption(6, stage0);
      SetShaderOption(7, stage1);
      SetShaderOption(15, options >> 4);
      SetShaderOption(13, options & 1);
      // With the layer's memory and the GL state both cleared, the programs found below must come
      // from this round's apply.
      ResetShaderPrograms();
      Disturb();
      ApplyShaderByNameText(group);
      // One character for each digit, which holds here because both stages stay within 0 to 3.
      const auto digit = [](uint32_t v) { return static_cast<char>('0' + v); };
      ASSERT_TRUE(Enabled()) << group << " " << options;
      // The vertex key tells just off from on, so its digits stop at 1, while the fragment key
      // uses the full value: stages 3 and 1 give "11vsh" and "31psh".
      EXPECT_EQ(BoundVertex(), Id(group, 0, true, std::string{digit(std::min(stage0, 1u)), digit(std::min(stage1, 1u))} + "vsh"))
          << group << " " << options;
      EXPECT_EQ(BoundFragment(), Id(group, 0, false, std::string{digit(stage0), digit(stage1)} + "psh"))
          << group << " " << options;
    }
  }
  // Covers all 128 applies: a key that was not filed would have left a warning here.
  EXPECT_TRUE(log_.Texts("render", spdlog::level::warn).empty());
}

}  // namespace
}  // namespace korvend::render::test
