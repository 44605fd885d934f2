// A record's stage preparation (lives, level, motion block, flags, roll,
// type values, copies and sounds) and its stage set-up (position, matrix,
// gauge, part objects, score block and light entry).

#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/player/image_constants_player_words.h"
#include "game/player/player_stage_preparation.h"
#include "game/player/player_stage_setup.h"
#include "game/scene/scene_object.h"
#include "game/tasks/frame_timer.h"
#include "game/stage/twin_slot_task.h"
#include "tests/game/player/player_stage_fixture.h"

#include <cstring>

namespace korvend::player {
namespace {

// Prefills player records with values that stand out, runs one stage routine and reads back what
// it changed. The first two tests call PreparePlayerRecordForStage alone. The later ones call
// ResetPlayerForStage, which leaves the preparation's state 0 in the main record and then fills in
// position, gauge, part slots and light entry. Record 0 is the main player and record 1 the roster
// record, and they differ in state, side and the slots they fill. The light pool and the twin slot
// task must exist before a set-up, so the second fixture makes them.
constexpr uint32_t kPreparedClearedFlags = 0x1D191800;
constexpr uint32_t kCameraSettingFlag = 0x00010000;

// The block's words are declared as floats, but some hold integers. Copying the raw bytes into a
// be_i32 keeps the bit pattern, where a float conversion would change it.
int32_t BlockWord(const PlayerRecord& r, int word) {
  be_i32 v;
  std::memcpy(static_cast<void*>(&v), &r.motion_params.words[word], sizeof(v));
  return v;
}

// Points at the handle field inside the slot, not at a copy, so GetSceneObject resolves what the
// slot holds at the time of the call; 0 means the slot has no object.
scene::SceneHandlePtr Handle(PartSlot& slot) { return scene::SceneHandlePtr(GuestPtrTo(&slot.handle).address()); }

class PlayerStagePreparationTest : public PlayerStageFixture {};

TEST_F(PlayerStagePreparationTest, LivesFlagsStateAndSoundsFollowThePlayStateAndTheModes) {
  struct Case {
    const char* what;
    uint32_t play_state;
    bool play_mode;
    uint8_t lives_option, camera_byte;
    int32_t lives, lives_option_kept, state;
    bool camera_flag, lever_kept;
  };
  // Option byte 1 gives 5 lives in play mode but 3 outside it. Byte 2 gives 9, yet with the
  // stopped bit count_a gets 3 while lives_option still keeps the 9, so the two columns differ
  // only there.
  const Case cases[] = {
      {"outside the main game", kPlayInPlay, false, 1, 1, 3, 3, 0, false, false},
      {"the option's lives", kPlayInPlay, true, 1, 0, 5, 5, 0, false, false},
      {"stopped: three lives", kPlayInPlay | kPlayStopped, true, 2, 0, 3, 9, 0, false, false},
      {"camera byte in play", kPlayInPlay, true, 0, 1, 3, 3, 0, true, false},
      {"out: state 1, lever and sounds kept", kPlayInPlay | kPlayOut, false, 0, 0, 3, 3, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // PlayMode() and the option bytes are not undone inside the loop. The last case needs play
    // mode off and follows three cases that turned it on.
    Restore();
    if (c.play_mode) PlayMode();
    settings::gSettingsBlockA->options.bytes[1] = c.lives_option;
    camera::gCurrentSaveSubRecord->body[7] = c.camera_byte;
    PlayerRecord& r = Record(0);
    r.play_state = c.play_state;
    // With every bit set beforehand, a zero afterwards proves that the preparation cleared it and
    // a one that it left the bit alone.
    r.flags = 0xFFFFFFFFu;
    r.speed_factor = 0.7f;
    r.engine_sound = 5u;
    r.warning_cue = 9;
    r.cue_latch = 0xFFFFFFFFu;
    PreparePlayerRecordForStage(Guest(0));
    EXPECT_EQ(r.count_a, c.lives);
    EXPECT_EQ(r.lives_option, c.lives_option_kept);
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ((r.flags & kCameraSettingFlag) != 0, c.camera_flag);
    // The camera bit belongs to the cleared set but may be raised again by the setting, so it is
    // taken out of the mask here and checked on its own above.
    EXPECT_EQ(r.flags & (kPreparedClearedFlags & ~kCameraSettingFlag), 0u);
    EXPECT_NE(r.flags & kPlayerVisible, 0u);
    EXPECT_NE(r.flags & kPlayerLocal, 0u) << "the other bits stay";
    EXPECT_EQ(float{r.speed_factor}, c.lever_kept ? 0.7f : 0.0f);
    EXPECT_EQ(r.engine_sound, c.lever_kept ? 5u : 0u);
    EXPECT_EQ(r.warning_cue, c.lever_kept ? 9 : -1);
    // Only the top bit of the latch goes: 0xFFFFFFFF becomes 0x7FFFFFFF.
    EXPECT_EQ(r.cue_latch, 0x7FFFFFFFu);
    EXPECT_EQ(r.prepared, 1);
  }
}

TEST_F(PlayerStagePreparationTest, TheStageBlockTakesTheStageOverTheDefaultsAndTheTypeValues) {
  flow::SetStageNumber(4);
  Stage(4).words[kMotionNormalSpeed] = 30.0f;
  PlayerRecord& r = Record(0);
  r.type = 4;  // wraps onto entry 1
  r.rotation[1] = 0.5f;
  r.position[2] = -3.0f;
  r.body_offset[2] = -1.0f;
  // A word still at 123 after the call was not written by the preparation.
  for (be_f32& w : r.motion_params.words) w = 123.0f;
  PreparePlayerRecordForStage(Guest(0));
  EXPECT_EQ(r.stage_numbers[0], 4);
  EXPECT_EQ(r.stage_numbers[1], 4);
  EXPECT_EQ(Param(0, kSideSpeed), tasks::ScaleByFrameRate(30.0f)) << "the stage's value";
  EXPECT_EQ(Param(0, kSlewRate), tasks::ScaleByFrameRate(*kSpeedSlewRate)) << "the lever's slew per frame";
  EXPECT_EQ(BlockWord(r, 22), 10);
  EXPECT_EQ(Param(0, kBodyRadius), float{*kDefaultBodyRadius}) << "no bounds for the type: the default";
  EXPECT_EQ(Param(0, kBodyHalfHeight), float{*kDefaultBodyHalfHeight});
  EXPECT_EQ(Param(0, 37), float{*kGaugeFill}) << "the default rate factor outside the main game";
  EXPECT_EQ(Param(0, 47 - 1), 1.0f);
  const PlayerTypeEntry& type = (*PlayerTypeTable)[1];
  EXPECT_EQ(r.body_kind, 2);
  EXPECT_EQ(r.meter_max, type.energy_max);
  EXPECT_EQ(r.meter_target, type.energy_max);
  EXPECT_EQ(r.meter_shown, type.energy_max);
  EXPECT_EQ(float{r.model_scale}, float{type.model_scale});
  EXPECT_EQ(float{r.recovery_scale}, float{(*PlayerLevelFactors)[0]}) << "the configured level 0";
  // The level factor is applied to the time first and the product is then converted to whole
  // frames; converting before scaling could give another count.
  EXPECT_EQ(r.recovery_timer, tasks::ScaleByFrameFactorToInt(*kRecoveryTime * r.recovery_scale));
  EXPECT_EQ(r.roll_input_state, 1);
  EXPECT_EQ(r.course_index, -1);
  // The next three checks follow rotation, position and body offset into their copies; 0.5, -3 and
  // -1 differ so that a swapped source would show.
  EXPECT_EQ(float{r.aim_angles[1]}, 0.5f);
  EXPECT_EQ(float{r.display_position[2]}, -3.0f);
  EXPECT_EQ(float{r.velocity_copy[2]}, -1.0f);
  EXPECT_EQ(r.special_model, 0x00150014u);
  EXPECT_EQ(float{r.grow_a}, float{*kSpecialSpriteStart});
  EXPECT_EQ(r.engine_pitch, 126);
  EXPECT_EQ(float{r.aura_timer}, static_cast<float>(tasks::ScaleByFrameFactorToInt(1.0f)));
}

class PlayerStageSetupTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    // The set-up takes a light entry from this pool and starts a twin slot of the task made next,
    // so both come before any ResetPlayerForStage call.
    flow::LtetPoolTaskInit();
    stage::CreateTwinSlotTask(0);
    Record(0).play_state = kPlayInPlay;
  }
};

TEST_F(PlayerStageSetupTest, TheMainRecordStartsAtItsSideAndHeightWithFreshParts) {
  PlayerRecord& r = Record(0);
  r.state = 3;
  r.score_block.total_score = 77;
  ResetPlayerForStage(Guest(0));
  EXPECT_EQ(float{r.position[0]}, (*kPlayerSideX)[0]);
  EXPECT_EQ(float{r.position[1]}, Param(0, kStartHeight));
  EXPECT_EQ(float{r.position[1]}, 10.0f) << "the middle of stage 0's floor and ceiling";
  EXPECT_EQ(float{r.body_offset[2]}, -Param(0, kSideSpeed));
  EXPECT_EQ(r.state, 0) << "the preparation's state; only a roster record is put into state 7";
  // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this expects identity.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(float{r.model_matrix[i]}, i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(float{r.fill_level}, float{*kInitialGauge});
  EXPECT_EQ(r.roster_mode, -2);
  EXPECT_EQ(r.score_block.total_score, 0);
  EXPECT_EQ(r.score_block.player_index, 0);
  EXPECT_EQ(r.score_block.place, -1);
  ASSERT_NE(stage::GetTwinSlot(0), nullptr);
  EXPECT_EQ(stage::GetTwinSlot(0)->in_use, 1) << "the player's twin slot is started";
  EXPECT_EQ(stage::GetTwinSlot(1)->in_use, 0);
  ASSERT_NE(r.stage_entry, 255);
  EXPECT_EQ(flow::GetLtetEntryValue(static_cast<uint32_t>(int32_t{r.stage_entry})), 1u);

  // A second set-up in the stage recreates the parts with their words cleared.
  std::vector<uint32_t> first;
  // The main record owns slots 0 to 12, and slots 13 to 15 are a roster record's. Step, level and
  // alpha are dirtied so that the second set-up shows which words it clears: the first two return
  // to 0, alpha keeps 0.25.
  for (int k = 0; k < 13; ++k) {
    first.push_back(scene::GetSceneObject(Handle(r.slots[k])));
    ASSERT_NE(first.back(), 0u) << k;
    r.slots[k].step = 5;
    r.slots[k].level = 7;
    r.slots[k].alpha = 0.25f;
  }
  ResetPlayerForStage(Guest(0));
  for (int k = 0; k < 13; ++k) {
    EXPECT_NE(scene::GetSceneObject(Handle(r.slots[k])), 0u) << k;
    EXPECT_EQ(r.slots[k].step, 0) << k;
    EXPECT_EQ(r.slots[k].level, 0) << k;
    EXPECT_EQ(float{r.slots[k].alpha}, 0.25f) << k;
  }
  EXPECT_EQ(scene::GetSceneObject(Handle(r.slots[13])), 0u) << "a roster record's parts";
  EXPECT_EQ(float{r.fill_height}, 1.0f);
}

TEST_F(PlayerStageSetupTest, ARosterRecordFliesScriptedFromItsSide) {
  PlayerRecord& r = Record(1);
  r.play_state = kPlayInPlay;
  r.flags = 0;
  // A leftover value that the set-up must overwrite with 0.
  r.course_anchor[0] = 4.0f;
  ResetPlayerForStage(Guest(1));
  EXPECT_EQ(r.state, 7);
  EXPECT_EQ(float{r.position[0]}, (*kPlayerSideX)[1]);
  EXPECT_EQ(float{r.spare_vector[0]}, (*kOtherSideX)[1]);
  EXPECT_EQ(float{r.course_anchor[0]}, 0.0f);
  EXPECT_EQ(float{r.course_anchor[2]}, float{*kOtherStartTrack});
  EXPECT_EQ(r.special_model, 0x00150026u);
  for (int k = 13; k < 16; ++k) {
    EXPECT_NE(scene::GetSceneObject(Handle(r.slots[k])), 0u) << k;
    EXPECT_EQ(float{r.slots[k].alpha}, 1.0f);
    EXPECT_EQ(r.slots[k].level, 1);
  }
  EXPECT_EQ(scene::GetSceneObject(Handle(r.slots[0])), 0u);
}

TEST_F(PlayerStageSetupTest, FrontEndModeThreeStartsFullAndAFullLightPoolLeavesNoEntry) {
  *ui::gFrontEndMode = 3;
  // Takes entries until the pool answers 255, its "none left" value, which the set-up then stores
  // as the record's stage_entry.
  while (flow::AllocLtetEntry(7) != 255u) {
  }
  ResetPlayerForStage(Guest(0));
  EXPECT_EQ(float{Record(0).fill_level}, 1.0f);
  EXPECT_EQ(Record(0).stage_entry, 255);
}

}  // namespace
}  // namespace korvend::player
