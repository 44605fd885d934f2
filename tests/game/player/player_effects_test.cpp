// The effects task's step of a record: the status effects by record kind,
// their growth, the aura, the model-instance parameters and the release of
// the objects a record holds.

#include "player_fixture.h"

#include "game/audio/sound_calls.h"
#include "game/effects/object_flags.h"
#include "game/flow/game_state.h"
#include "game/effects/effect_calls.h"
#include "game/effects/linked_objects.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_effects.h"
#include "game/player/player_model_instance.h"
#include "tests/support/cue_requests.h"

#include <cstddef>
#include <vector>

namespace korvend::player {
namespace {

// Steps a record through UpdatePlayerEffects and checks the effect objects it holds, their growth
// and the sounds asked for; other tests fill the model parameters or release the linked objects
// directly. The record keeps its objects as handles, where zero means an empty slot. Effect calls
// and cue requests are recorded globally, so SetUp clears them and each test counts from nothing.
class PlayerEffectsTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    effects::ClearEffectCalls();
    korvend::test::ResetCueRequests();
    // Any stage but 0 keeps the height fade at zero; the test of that fade switches to stage 0
    // itself.
    flow::gGameState->stage_number = 1;
  }
  // Both growths get a start, a step and a limit that is not a whole number of steps away. A runs
  // 0.1, 0.35 and then 0.6, held at 0.5; B runs 0.2, 0.7 and then 1.2, held at 1.0.
  static void SetGrow(PlayerRecord& r) {
    be_f32* w = r.motion_params.words;
    w[kGrowAStart] = 0.1f;
    w[kGrowAStep] = 0.25f;
    w[kGrowALimit] = 0.5f;
    w[kGrowBStart] = 0.2f;
    w[kGrowBStep] = 0.5f;
    w[kGrowBLimit] = 1.0f;
  }
  static size_t AuraSounds() {
    size_t n = 0;
    // Counts every request for this cue since SetUp, so a test compares running totals.
    for (uint32_t played : korvend::test::PlayedCues()) n += played == static_cast<uint32_t>(0x10025) ? 1 : 0;
    return n;
  }
};

TEST_F(PlayerEffectsTest, StatusEffectsByRecordKindGrowToTheirCaps) {
  for (bool local : {true, false}) {
    SCOPED_TRACE(local);
    PlayerRecord& r = Record(1);
    // The record is reused for both kinds; wiping it drops the first round's handles and growth,
    // and the index has to be put back afterwards.
    r = PlayerRecord{};
    r.index = 1;
    r.flags = kPlayerStatus | (local ? kPlayerLocal : 0u);
    r.play_state = 1;
    r.effect_radius = 3.0f;
    SetGrow(r);
    // Four updates are more than either growth needs, so the checks also show that the values stay
    // at their limits.
    for (int frame = 0; frame < 4; ++frame) UpdatePlayerEffects(Guest(1));
    EXPECT_NE(r.effect_a, 0u);
    EXPECT_NE(r.effect_b, 0u);
    EXPECT_EQ(r.effect_c != 0u, local) << "effect C is the local record's";
    EXPECT_EQ(float{r.grow_a}, 0.5f);
    EXPECT_EQ(float{r.grow_b}, 1.0f);
    // The 9 is the radius of 3 squared. The scaled result plus 1 is capped at the limit, and a
    // record that is not local keeps a size of 0.
    const float size = local ? std::min(9.0f * *kAuraSizeScale + 1.0f, float{*kAuraSizeLimit}) : 0.0f;
    EXPECT_FLOAT_EQ(float{r.effect_size}, size);
    // The status drops: the effects go and the growth restarts.
    r.flags = r.flags & ~kPlayerStatus;
    UpdatePlayerEffects(Guest(1));
    EXPECT_EQ(r.effect_a, 0u);
    EXPECT_EQ(r.effect_b, 0u);
    EXPECT_EQ(r.effect_c, 0u);
    // The growth goes back to its start values, not to zero, so the next status begins from there.
    EXPECT_EQ(float{r.grow_a}, 0.1f);
    EXPECT_EQ(float{r.grow_b}, 0.2f);
  }
}

TEST_F(PlayerEffectsTest, AFinishedAuraIsEndedAndRecreatedWithANewCue) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerAuraWanted;
  // A value other than zero shows that creating the aura restarts the timer.
  r.aura_timer = 5.0f;
  UpdatePlayerEffects(Guest(0));
  const uint32_t aura = r.aura_object;
  ASSERT_NE(aura, 0u);
  EXPECT_EQ(float{r.aura_timer}, 0.0f);
  EXPECT_EQ(AuraSounds(), 1u);
  UpdatePlayerEffects(Guest(0));
  EXPECT_EQ(r.aura_object, aura) << "a running aura follows the matrix";
  *GuestRecord<be_u32>(aura) = *GuestRecord<be_u32>(aura) | effects::kObjectFinishedFlag;
  // Ending and creating take separate updates: this one only empties the slot, and the next one
  // makes a new aura and plays the cue a second time.
  UpdatePlayerEffects(Guest(0));
  EXPECT_EQ(r.aura_object, 0u);
  UpdatePlayerEffects(Guest(0));
  EXPECT_NE(r.aura_object, 0u);
  EXPECT_EQ(AuraSounds(), 2u);
  // The status flag ends the aura too.
  r.flags = r.flags | kPlayerStatus;
  UpdatePlayerEffects(Guest(0));
  // The wanted flag is still set here, so the status flag takes precedence over it.
  EXPECT_EQ(r.aura_object, 0u);
}

TEST_F(PlayerEffectsTest, ModelParametersSitAtTheirOffsets) {
  PlayerRecord& r = Record(0);
  r.play_state = 1;
  r.flags = kPlayerLocal | kPlayerVisible | kPlayerHitSourceB | kPlayerFadeIn | kPlayerHitSourceA;
  r.held_steer_x = 1.5f;
  r.held_steer_y = 2.5f;
  r.mode_b = 2;
  r.scalar_f = 3.5f;
  r.roll_amount = 4.5f;
  r.speed_factor = 0.75f;
  r.speed_factor_target = 0.25f;
  r.fade_level = 0.5f;
  for (int i = 0; i < 16; ++i) r.model_matrix[i] = float(i);
  for (int i = 0; i < 3; ++i) {
    r.display_position[i] = 10.0f + i;
    r.display_rotation[i] = 20.0f + i;
    r.hit_source[i] = 30.0f + i;
  }
  r.hit_kind = 3;
  r.meter_target = 3;
  r.meter_max = 4;
  r.contact_attribute = -2;
  scene::ModelUpdateParams p;
  FillPlayerModelParams(r, p);
  // The block is read by byte offset and in big-endian form, not through its member names, so a
  // member that moves makes the test fail.
  const uint8_t* base = reinterpret_cast<const uint8_t*>(&p);
  auto f = [&](size_t at) { return float{*reinterpret_cast<const be_f32*>(base + at)}; };
  auto w = [&](size_t at) { return int32_t{*reinterpret_cast<const be_i32*>(base + at)}; };
  EXPECT_EQ(f(0), 1.5f);
  EXPECT_EQ(f(4), 2.5f);
  // The whole word is compared, so a stray extra bit fails as well as a missing one.
  EXPECT_EQ(static_cast<uint32_t>(w(8)), 0x80000000u | 0x20000000u | 0x04000000u | 0x01000000u);
  EXPECT_EQ(w(12), 1);
  EXPECT_EQ(f(16), 3.5f);
  EXPECT_EQ(f(20), 4.5f);
  EXPECT_EQ(f(24), 0.75f);
  EXPECT_EQ(f(28), 0.25f);
  EXPECT_EQ(f(32), 0.5f);
  // The matrix starts at byte 36 and takes 64 bytes, so element 5 is at 56 and the position
  // follows at 100.
  EXPECT_EQ(f(36 + 4 * 5), 5.0f);
  EXPECT_EQ(f(100 + 4), 11.0f);
  EXPECT_EQ(f(112 + 8), 22.0f);
  EXPECT_EQ(f(148), 0.0f) << "no height fade outside stage 0";
  EXPECT_EQ(w(160), 3);
  EXPECT_EQ(f(164 + 8), 32.0f);
  // The meter ratio is 3 / 4 and sits directly behind the three floats of the hit source, at 164 +
  // 12.
  EXPECT_EQ(f(176), 0.75f);
  EXPECT_EQ(w(180), 0) << "no launcher fired";
  EXPECT_EQ(w(188), -2);
  EXPECT_EQ(w(192), kContactClassNone);
  r.meter_max = 0;
  FillPlayerModelParams(r, p);
  EXPECT_EQ(f(176), 0.0f) << "no meter: an empty ratio, not a quotient by zero";
}

TEST_F(PlayerEffectsTest, ContactClassesAndTheStageZeroHeightFade) {
  PlayerRecord& r = Record(0);
  struct Case {
    bool contact;
    float x;
    int32_t expected;
  };
  const float near = *kContactNear;
  // The first two rows share one x and differ only in the contact flag, which gives 3 without
  // contact and 5 with it. The others keep the contact and move x, up to just past the near limit,
  // where the class is 3 again.
  const Case cases[] = {{false, near - 1.0f, 3}, {true, near - 1.0f, 5}, {true, 0.5f, 4}, {true, near + 0.1f, 3}};
  scene::ModelUpdateParams p;
  for (const Case& c : cases) {
    r.flags = c.contact ? kPlayerContact : 0u;
    r.contact_normal[0] = c.x;
    FillPlayerModelParams(r, p);
    EXPECT_EQ(int32_t{p.mounted_kind}, c.expected) << c.contact << " " << c.x;
  }
  flow::gGameState->stage_number = 0;
  r.motion_params.words[kRiseCeiling] = 0.0f;
  const float top = *kHeightFadeTop;
  // With the ceiling word at 0 the fade falls evenly from 1 at the ground to 0.5 at half the top
  // height and 0 at the top; above that it is held at 0 and does not turn negative.
  for (auto [y, fade] : {std::pair{0.0f, 1.0f}, {top / 2, 0.5f}, {top, 0.0f}, {top + 1.0f, 0.0f}}) {
    r.position[1] = y;
    FillPlayerModelParams(r, p);
    EXPECT_FLOAT_EQ(float{p.effect_value}, fade) << y;
  }
}

TEST_F(PlayerEffectsTest, ReleasingLinkedObjectsEmptiesEverySlot) {
  PlayerRecord& r = Record(0);
  ReleasePlayerLinkedObjects(Guest(0));  // all empty: nothing changes
  EXPECT_EQ(r.aura_object, 0u);
  std::vector<uint32_t> objects;
  // The slots are visited by address, so the loop fills the record's own fields.
  for (be_u32* slot : {&r.aura_object, &r.effect_a, &r.effect_b, &r.effect_c, &r.trail_effect, &r.wreck_effect}) {
    *slot = effects::test::HandedOutEffectObject(0);
    ASSERT_NE(uint32_t{*slot}, 0u);
    // The handles are saved because the release zeroes the slots, and the objects are still
    // examined afterwards.
    objects.push_back(*slot);
  }
  ReleasePlayerLinkedObjects(Guest(0));
  for (be_u32* slot : {&r.aura_object, &r.effect_a, &r.effect_b, &r.effect_c, &r.trail_effect, &r.wreck_effect}) {
    EXPECT_EQ(uint32_t{*slot}, 0u);
  }
  // Emptying the slot is not enough: the top bit in each object's first word must be cleared too.
  for (uint32_t object : objects) EXPECT_EQ(*GuestRecord<be_u32>(object) & 0x80000000u, 0u) << "detached";
}

}  // namespace
}  // namespace korvend::player
