// Blending parameter sets: the light lists, the aux block, and task 55's
// frame: the stage event's blend, the whole-set copy, the reset and the
// previous copy.

#include "game/object_pool/param_sets/param_set_blend.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/globals/initialiser_table.h"
#include "game/math/image_constants_math.h"
#include "tests/game/object_pool/param_set_fixture.h"

#include <bit>
#include <vector>

namespace korvend::object_pool::test {
namespace {

// A short form of a light entry: Fill spreads the two values over all components, and Read takes
// one component of each back.
struct Light {
  uint32_t slot;
  float level;      // every colour component
  float direction;  // every direction component
};

// Three bodies on the guest stack, with a guard word after dst.
class Bodies {
 public:
  // The extra 4 bytes hold the guard word. Zeroing matters to the tests that set only a few
  // fields: the rest, such as the modes, are then equal in both sources.
  Bodies() : scratch_(3 * sizeof(ParamSetBody) + 4) { std::memset(scratch_.as<uint8_t>(), 0, 3 * sizeof(ParamSetBody) + 4); }
  GuestPtr<ParamSetBody> dst() const { return GuestPtr<ParamSetBody>(scratch_.address()); }
  GuestPtr<ParamSetBody> from() const { return GuestPtr<ParamSetBody>(scratch_.address() + sizeof(ParamSetBody)); }
  GuestPtr<ParamSetBody> to() const { return GuestPtr<ParamSetBody>(scratch_.address() + 2 * sizeof(ParamSetBody)); }
  // The bodies lie in the order dst, from, to, and this word follows the last of them.
  be_u32& guard() const { return *GuestRecord<be_u32>(scratch_.address() + 3 * sizeof(ParamSetBody)); }

 private:
  GuestStackScratch scratch_;
};

// Writes the lights from index 0 in the given order. The list must not be longer than
// kParamSetLightCount, since the index is not checked.
void Fill(ParamSetBody& body, const std::vector<Light>& lights, int32_t key_light_slot) {
  for (size_t i = 0; i < lights.size(); ++i) {
    ParamLightEntry& e = body.lights[i];
    e.slot = lights[i].slot;
    for (int c = 0; c < 3; ++c) e.direction[c] = lights[i].direction;
    for (int c = 0; c < 4; ++c) {
      e.diffuse[c] = lights[i].level;
      e.specular[c] = lights[i].level;
      e.ambient_secondary[c] = lights[i].level;
      e.ambient[c] = lights[i].level;
    }
  }
  // A full list has no room for an end record and gets none; the test of the list without an end
  // depends on this.
  if (lights.size() < kParamSetLightCount) body.lights[lights.size()].slot = kParamSetLightEnd;
  body.key_light_slot = key_light_slot;
}

// Stops at the first end record or at the end of the array. The level is read from the last
// ambient component and the direction from its last component, as samples of the whole.
std::vector<Light> Read(const ParamSetBody& body) {
  std::vector<Light> lights;
  for (const ParamLightEntry& e : body.lights) {
    if (e.slot.get() == kParamSetLightEnd) break;
    lights.push_back({e.slot, e.ambient[3], e.direction[2]});
  }
  return lights;
}

// The floats are compared exactly, which works because the quarters used in the cases have exact
// float forms.
bool operator==(const Light& a, const Light& b) {
  return a.slot == b.slot && a.level == b.level && a.direction == b.direction;
}
// GoogleTest finds this by its name and uses it to show the lights when a comparison fails.
void PrintTo(const Light& l, std::ostream* os) { *os << "{" << l.slot << ", " << l.level << ", " << l.direction << "}"; }

using ParamSetBlendTest = ParamSetFixture;

// All cases blend at 0.25. A paired light goes from level 1 to 0 as 1 - 0.25 = 0.75, and from
// direction 0 to 4 as 1. A light of one side only is weighted by its side's share, 0.75 for from
// and 0.25 for to, and its direction is not scaled.
TEST_F(ParamSetBlendTest, LightListsPairFadeAndAppendTheMainLight) {
  struct Case {
    const char* name;
    std::vector<Light> from, to;
    int32_t from_main, to_main;
    std::vector<Light> expected;
  };
  // The main light is the one that the key light slot names, and it is appended last under slot 3.
  // With key light 1 it therefore comes out twice, as an ordinary light and as slot 3, while a
  // slot 3 that is no key light is dropped. A main light that only one side has keeps its full
  // level of 1.
  const std::vector<Case> cases = {
      {"paired by slot", {{5, 1.0f, 0.0f}}, {{5, 0.0f, 4.0f}}, 3, 3, {{5, 0.75f, 1.0f}}},
      {"from only fades out, its vector copied", {{5, 1.0f, 2.0f}}, {}, 3, 3, {{5, 0.75f, 2.0f}}},
      {"to only fades in", {}, {{6, 1.0f, 2.0f}}, 3, 3, {{6, 0.25f, 2.0f}}},
      {"from's order, then to's", {{7, 1.0f, 0.0f}, {2, 1.0f, 0.0f}}, {{9, 1.0f, 0.0f}, {7, 1.0f, 0.0f}}, 3, 3,
       {{7, 1.0f, 0.0f}, {2, 0.75f, 0.0f}, {9, 0.25f, 0.0f}}},
      {"slot 3 never paired", {{3, 1.0f, 0.0f}}, {{3, 0.0f, 0.0f}}, 1, 1, {}},
      {"the main light under slot 3", {{3, 1.0f, 0.0f}}, {{3, 0.0f, 4.0f}}, 3, 3, {{3, 0.75f, 1.0f}}},
      {"key light 1 written twice", {{1, 1.0f, 0.0f}}, {{1, 0.0f, 4.0f}}, 1, 1, {{1, 0.75f, 1.0f}, {3, 0.75f, 1.0f}}},
      {"one side's main light only", {{3, 1.0f, 0.0f}}, {}, 3, 1, {{3, 1.0f, 0.0f}}},
      {"a slot outside 0..27 passed over", {{40, 1.0f, 0.0f}, {5, 1.0f, 0.0f}}, {}, 3, 3, {{5, 0.75f, 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bodies b;
    Fill(*b.from(), c.from, c.from_main);
    Fill(*b.to(), c.to, c.to_main);
    // The starting value 1 tells the two outcomes apart: the blend writes 3 when it appends a main
    // light and otherwise leaves the word alone, even where both sources say 3.
    b.dst()->key_light_slot = 1;
    // These marks go into all the records, used or not, so a blend that copied whole entries would
    // be caught.
    for (ParamLightEntry& e : b.dst()->lights) {
      e.kind = 77;
      e.position[0] = 9.0f;
      e.atten_end = 8.0f;
    }
    BlendParamSets(b.dst(), b.from(), b.to(), 0.25f);
    EXPECT_EQ(Read(*b.dst()), c.expected);
    // The size is tested first because back() must not be called on an empty list.
    const bool has_main = c.expected.size() > 0 && c.expected.back().slot == kMainLightSlot;
    EXPECT_EQ(b.dst()->key_light_slot.get(), has_main ? 3 : 1);
    for (const ParamLightEntry& e : b.dst()->lights) {
      EXPECT_EQ(e.kind.get(), 77) << "kind, position and attenuation keep the working copy's";
      EXPECT_EQ(e.position[0].get(), 9.0f);
      EXPECT_EQ(e.atten_end.get(), 8.0f);
    }
  }
}

TEST_F(ParamSetBlendTest, AListWithoutAnEndRecordStopsWithinTheBody) {
  const Bodies b;
  b.guard() = 0x600DF00Du;
  std::vector<Light> lights;
  // The slots wrap round, so with 29 records and slots 0 to 27 the last record has slot 0 again.
  for (uint32_t i = 0; i < kParamSetLightCount; ++i) lights.push_back({i % kParamSetLightSlots, 1.0f, 0.0f});
  lights[3].slot = 30;  // no slot 3 anywhere, one out of range
  Fill(*b.from(), lights, 3);
  Fill(*b.to(), lights, 3);
  BlendParamSets(b.dst(), b.from(), b.to(), 0.5f);
  // Of the 29 records the one with slot 30 is passed over, which leaves 28 lights and the last
  // place for the end record.
  EXPECT_EQ(Read(*b.dst()).size(), kParamSetLightCount - 1u) << "the end record fits";
  EXPECT_EQ(b.guard().get(), 0x600DF00Du);
}

TEST_F(ParamSetBlendTest, AuxBlockBlendsTheModeValuesOnlyForEqualModes) {
  // At 0.25, equal modes give a scale_max of 2 + (4 - 2) * 0.25 = 2.5. With different modes the
  // target's mode and its 4 are taken as they are. The level goes from 0 to 8 and reads 2 in both
  // runs.
  for (const bool same_mode : {true, false}) {
    SCOPED_TRACE(same_mode);
    const Bodies b;
    LuminanceBlock& from = b.from()->luminance;
    LuminanceBlock& to = b.to()->luminance;
    from.brightness.mode = 1;
    to.brightness.mode = same_mode ? 1 : 2;
    from.brightness.scale_max = 2.0f;
    to.brightness.scale_max = 4.0f;
    from.levels[4] = 0.0f;
    to.levels[4] = 8.0f;
    // The source holds zeros here, so a blend would give 7500 and 0.125; the full values expected
    // below show a plain copy.
    b.to()->model_level.full_coverage = 30000;
    b.to()->status_brightness = 0.5f;
    BlendParamSetAuxBlock(b.dst(), b.from(), b.to(), 0.25f);
    const LuminanceBlock& out = b.dst()->luminance;
    EXPECT_EQ(out.brightness.mode.get(), same_mode ? 1 : 2);
    EXPECT_EQ(out.brightness.scale_max.get(), same_mode ? 2.5f : 4.0f);
    EXPECT_EQ(out.levels[4].get(), 2.0f) << "the luminance values always blend";
    EXPECT_EQ(b.dst()->model_level.full_coverage.get(), 30000) << "the level words are the target's";
    EXPECT_EQ(b.dst()->status_brightness.get(), 0.5f);
  }
}

// Stage 0 in play has set 5, stage 26 set 13.
class StageBlendTest : public ParamSetFixture {
 protected:
  void SetUp() override {
    ParamSetFixture::SetUp();
    Play(0, 26);
    // The reset selects by mode and stage, so it has to come after Play; the working copy then
    // holds set 5 when a test begins.
    ResetParamSetBlend();
  }
};

TEST_F(StageBlendTest, TheResetCopiesTheSelectedSetWhole) {
  // The pin and the changed fog value are both there to be undone: the reset must drop the
  // override and overwrite the whole body.
  ForceParamSetIndex(3);
  Working().fog_start = 123.0f;
  ResetParamSetBlend();
  EXPECT_FALSE(GetParamSetOverride().has_value());
  EXPECT_EQ(gCurrentParamSet->key.get(), 5u);
  // A set's body starts 8 bytes after the set's address, and the current record has its body at
  // the same distance.
  EXPECT_EQ(gCurrentParamSet->body_address.get(), globals::ParamSetAddress(5) + 8);
  EXPECT_TRUE(SameBody(Working(), Set(5).body));
  EXPECT_TRUE(PreviousFollows());
  GuestStackScratch key(4);
  EXPECT_EQ(GetCurrentParamSet(GuestPtr<be_u32>(key.address())).address(), kCurrentParamSetAddress + 8);
  EXPECT_EQ(key.as<be_u32>()->get(), 5u);
}

TEST_F(StageBlendTest, TheEventBlendsTowardsTheNextStagesSetAndStaysUntilTheSetChanges) {
  const globals::ParamSet& from = Set(5);
  const globals::ParamSet& to = Set(13);
  // The fade level is the blend factor, so each blended value should lie half way between sets 5
  // and 13.
  HoldStageEvent(0.5f, false);
  UpdateParamSetBlend(0);
  const ParamSetBody& w = Working();
  EXPECT_EQ(gCurrentParamSet->key.get(), 5u) << "the blend keeps the key";
  EXPECT_EQ(w.fog_start.get(), from.body.fog_start + (to.body.fog_start - from.body.fog_start) * 0.5f);
  EXPECT_EQ(w.fog_end.get(), from.body.fog_end + (to.body.fog_end - from.body.fog_end) * 0.5f);
  EXPECT_EQ(w.fog_color[1].get(), from.body.fog_color[1] + (to.body.fog_color[1] - from.body.fog_color[1]) * 0.5f);
  EXPECT_EQ(w.scene_effect_value.get(),
            from.body.scene_effect_value + (to.body.scene_effect_value - from.body.scene_effect_value) * 0.5f);
  EXPECT_EQ(w.fog_enabled.get(), from.body.fog_enabled.get()) << "fog on/off and mode are kept";
  // These words are not blended: at a fade of 0.5 they are already the target's.
  EXPECT_EQ(w.scene_to_render_target.get(), to.body.scene_to_render_target.get());
  EXPECT_EQ(w.vertex_block_index.get(), to.body.vertex_block_index.get());
  EXPECT_EQ(w.key_light_slot.get(), to.body.key_light_slot.get());
  EXPECT_EQ(w.blur_pass_count.get(), to.body.blur_pass_count.get());
  EXPECT_EQ(w.blur_spread.get(), to.body.blur_spread.get());
  EXPECT_EQ(w.colour7_c.get(), to.body.colour7_c.get());
  EXPECT_TRUE(std::memcmp(&w.luminance, &from.body.luminance, sizeof(w.luminance)) == 0) << "no flag A: aux kept";
  EXPECT_TRUE(std::memcmp(&w.sdcl_scroll_rate, &from.body.sdcl_scroll_rate, sizeof(w.sdcl_scroll_rate)) == 0) << "hold words kept";
  EXPECT_TRUE(PreviousFollows());

  HoldStageEvent(0.5f, true);
  UpdateParamSetBlend(0);
  // If both sets had the same word, the next check would pass without any blend, so the test stops
  // here in that case.
  ASSERT_NE(from.body.model_level.full_coverage.get(), to.body.model_level.full_coverage.get());
  EXPECT_EQ(w.model_level.full_coverage.get(), to.body.model_level.full_coverage.get()) << "flag A: aux blended";
  EXPECT_EQ(w.luminance.levels[2].get(),
            from.body.luminance.levels[2] + (to.body.luminance.levels[2] - from.body.luminance.levels[2]) * 0.5f);

  EndStageEvent();
  // A copy is needed because w refers to the working body, which the next update may change.
  const ParamSetBody blended = w;
  UpdateParamSetBlend(0);
  EXPECT_TRUE(SameBody(w, blended)) << "the blend stays after the event";
  // Stage 26 selects key 13 while the record still holds 5; this change of key is what brings the
  // whole copy.
  flow::SetStageNumber(26);
  UpdateParamSetBlend(0);
  EXPECT_EQ(gCurrentParamSet->key.get(), 13u);
  EXPECT_TRUE(SameBody(w, to.body)) << "a new set is copied whole";
  EXPECT_TRUE(PreviousFollows());
}

// Values whose float-only blend (difference, product and sum each rounded)
// is off from the blend rounded once.
TEST_F(ParamSetBlendTest, EachValueIsBlendedThenRoundedToAFloatOnce) {
  struct Case {
    float from, to, t;
    uint32_t bits;
  };
  // The second row shows what the rounding costs: in floats alone, 2^-30 - 3 rounds to -3, and
  // adding 3 gives 0 instead of the target. In the first row the two ways differ in the last bit
  // only.
  const Case cases[] = {
      {2.5f, 7.3f, 0.35f, 0x4085C28Fu},          // 4.18000004: the float form gives ...290
      {3.0f, 0x1p-30f, 1.0f, 0x30800000u},       // the whole way is the target itself
      {-1.25f, 1.0e-8f, 1.0f, 0x322BCC77u},      // the same across zero
      {2.5f, 7.3f, 0.0f, 0x40200000u},           // no way at all is the source
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.t);
    // The bits are compared because EXPECT_FLOAT_EQ accepts a few units in the last place and
    // would hide the difference.
    EXPECT_EQ(std::bit_cast<uint32_t>(BlendParamValue(c.from, c.to, c.t)), c.bits);
  }
  const Bodies b;
  b.from()->luminance.levels[0] = 2.5f;
  b.to()->luminance.levels[0] = 7.3f;
  // Both brightness modes are zero from the cleared bodies and thus equal, so scale_min is blended
  // here and not copied from the target.
  b.from()->luminance.brightness.scale_min = 2.5f;
  b.to()->luminance.brightness.scale_min = 7.3f;
  BlendParamSetAuxBlock(b.dst(), b.from(), b.to(), 0.35f);
  EXPECT_EQ(std::bit_cast<uint32_t>(b.dst()->luminance.levels[0].get()), 0x4085C28Fu);
  EXPECT_EQ(std::bit_cast<uint32_t>(b.dst()->luminance.brightness.scale_min.get()), 0x4085C28Fu);
}

TEST_F(StageBlendTest, TheEventsFogAndSceneValuesAreRoundedOnce) {
  // This changes the table after the reset has copied set 5, so the expected bits also show that
  // the blend starts from the table's set and not from the working copy. TearDown puts the table
  // back.
  for (globals::ParamSet* set : {&Set(5), &Set(13)}) {
    const float value = set == &Set(5) ? 2.5f : 7.3f;
    set->body.fog_start = value;
    set->body.fog_end = value;
    set->body.fog_density = value;
    set->body.scene_effect_value = value;
  }
  HoldStageEvent(0.35f, false);
  UpdateParamSetBlend(0);
  const ParamSetBody& w = Working();
  EXPECT_EQ(std::bit_cast<uint32_t>(w.fog_start.get()), 0x4085C28Fu);
  EXPECT_EQ(std::bit_cast<uint32_t>(w.fog_end.get()), 0x4085C28Fu);
  EXPECT_EQ(std::bit_cast<uint32_t>(w.fog_density.get()), 0x4085C28Fu);
  EXPECT_EQ(std::bit_cast<uint32_t>(w.scene_effect_value.get()), 0x4085C28Fu);
}

TEST_F(StageBlendTest, EqualKeysOrAnotherModeDoNotBlend) {
  HoldStageEvent(0.5f, true);
  // The event is held with both flags, so only the equal keys of the two stages keep the blend
  // from running.
  flow::SetNextStageNumber(0);
  UpdateParamSetBlend(0);
  EXPECT_TRUE(SameBody(Working(), Set(5).body)) << "both stages have set 5";
  flow::SetNextStageNumber(26);
  ForceParamSetIndex(5);
  UpdateParamSetBlend(0);
  EXPECT_TRUE(SameBody(Working(), Set(5).body)) << "pinned: both lookups give the pinned set";
  ClearParamSetOverride();
  // The event's flags and fade are still set from the top of the test, and stages 23 and 26 remain
  // as a pair to blend between, so the mode alone has to prevent it.
  app_modes::gAppModeRecord->current_mode = 4;
  flow::SetStageNumber(23);
  flow::SetNextStageNumber(26);
  UpdateParamSetBlend(0);
  EXPECT_EQ(gCurrentParamSet->key.get(), 7u) << "mode 4: copied, never blended";
  EXPECT_TRUE(SameBody(Working(), Set(7).body));
}

TEST_F(ParamSetBlendTest, TaskFiftyFiveAndTheStartUpRow) {
  ASSERT_EQ(CreateParamBlendTask(), 1u);
  const tasks::TaskPtr task = tasks::FindTaskById(kParamBlendTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group.get(), kParamBlendTaskGroup);
  EXPECT_EQ(task->update_handler.get(), GuestAddressOf<&UpdateParamSetBlend>());
  EXPECT_EQ(task->init_handler.get(), 0u);

  bool row_listed = false;
  // The row's place in the table does not matter; any word equal to its address will do.
  for (const be_u32& word : *globals::kInitialiserTable) row_listed |= word.get() == 0x824FBD50u;
  EXPECT_TRUE(row_listed);
  // Marks that are not zero, one in a vector of each record and one in a plain value, show which
  // fields the row clears. Light 28 is the last one, so the row has to reach the end of the list.
  gCurrentParamSet->body.lights[28].position[2] = 5.0f;
  gPreviousParamSet->body.sdcl_scroll_rate[0] = 5.0f;
  gCurrentParamSet->body.fog_end = 5.0f;
  // The row is called by its guest address, the same number that was looked up in the table above.
  CallGuest(0x824FBD50u);
  EXPECT_EQ(gCurrentParamSet->body.lights[28].position[2].get(), math::kZero->get());
  EXPECT_EQ(gPreviousParamSet->body.sdcl_scroll_rate[0].get(), math::kZero->get());
  EXPECT_EQ(gCurrentParamSet->body.fog_end.get(), 5.0f) << "only the vectors";
}

}  // namespace
}  // namespace korvend::object_pool::test
