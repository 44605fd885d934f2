// Task 15 one frame at a time over the real task manager, asset slots, scene
// banks, matrix stack and sprite queue, with the stand-ins of the modules not
// built yet. The loader is never pumped: a test ends the two loads by putting
// the state words where a finished load leaves them.

#include "game/tasks/showcase_task.h"

#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_module.h"
#include "game/draw/texture_table.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/timed_effects.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/scene/scene_bank.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_showcase.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_call.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "generated/default/guest_string.h"
#include "tests/support/bare_timed_effect_task.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/music_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <optional>
#include "tests/support/cue_requests.h"

namespace korvend::tasks {
namespace {


constexpr float kIntroEnd = 400.0f;  // the intro runs [0, 399]
constexpr float kLoopEnd = 420.0f;

// Bank 3 as its load leaves it: four models whose "showcase" node carries the
// intro's and the loop's labels.
tools::ScenePackageSpec ShowcaseBank() {
  const auto Name = [](const auto& text) { return std::string(ReadGuestString(text.address())); };
  tools::NodeSpec node = tools::MakeNode(Name(kShowcaseNodeName));
  node.end_time = kLoopEnd;
  node.labels = {{0.0f, Name(kShowcaseIntroFirst)},
                 {kIntroEnd, Name(kShowcaseIntroSecond)},
                 {kIntroEnd, Name(kShowcaseLoopFirst)},
                 {kLoopEnd, Name(kShowcaseLoopSecond)}};
  tools::SceneModelSpec model;
  model.end_time = kLoopEnd;
  model.lists = {{{node}}};
  return {{model, model, model, model}};
}

class ShowcaseTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    core::InitHeapSet();
    GlDeviceFixture::SetUp();
    draw::InitTextureTable();
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    scene::ConstructSceneBankModuleGlobal();
    math::ConstructMatrixStack();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    korvend::test::ResetCueRequests();
    music_.emplace();
    app_modes::gAppModeRecord->mode_byte = 0;
    gFrameTimer->step_factor = 60.0f;
    gFrameTimer->rate_factor = 1.0f / 60.0f;
    const uint32_t none = GuestAddressOf<&NullTaskHandler>();
    InitTaskManager(none, none);
    screen_effects::CreateScreenEffectTask();
    // The loader halts on a missing file; what the files hold is never read.
    folder_.Write("scene/scn03.scb", std::string_view("scene"));
    folder_.Write("image/bank04.bnk", std::string_view("image"));
  }
  void TearDown() override {
    DestroyAllTasks();
    music_.reset();
    GlDeviceFixture::TearDown();
  }

  // Starts (or restarts) the task in `mode` with its loads finished.
  void Start(int32_t mode) {
    StartShowcase(mode, 0);
    if (scene::gSceneBankModule->slots[kShowcaseSceneBank].models == 0u) banks_.Install(kShowcaseSceneBank, ShowcaseBank());
    scene::gSceneBankModule->slots[kShowcaseSceneBank].state = 0;
    draw::AssetSlotAt(kShowcaseAssetSlot).loading = 0;
  }
  void Pass(int32_t count = 1) {
    for (int32_t i = 0; i < count; ++i) RunTaskPass();
  }
  // The screen fade task 26 holds, waiting or running; null without one.
  const screen_effects::ScreenEffectEntry* Fade() {
    auto& effects = *GuestRecord<screen_effects::ScreenEffectWork>(screen_effects::ScreenEffectWorkArea());
    for (int32_t i = 0; i < effects.pending_count; ++i) {
      if (effects.pending[i].kind == screen_effects::kScreenFadeKind) return &effects.pending[i];
    }
    for (int32_t i = 0; i < effects.active_count; ++i) {
      if (effects.active[i].kind == screen_effects::kScreenFadeKind) return &effects.active[i];
    }
    return nullptr;
  }
  ShowcaseWork& Work() { return *GuestRecord<ShowcaseWork>(FindTaskWorkArea(kShowcaseTaskId)); }
  ShowcasePtr WorkPtr() { return ShowcasePtr(FindTaskWorkArea(kShowcaseTaskId)); }
  scene::SceneHandlePtr Scene() {
    return scene::SceneHandlePtr(FindTaskWorkArea(kShowcaseTaskId) + offsetof(ShowcaseWork, scene));
  }
  scene::SceneObject& Object() { return *Scene()->get(); }
  // Each start of the showcase's music code takes a free sound slot.
  static int32_t MusicStarts() {
    if (korvend::test::LastStartedStream() != 0x5501430D) return 0;
    return static_cast<int32_t>(korvend::test::SoundSlotsInUse());
  }
  // As with the save's scene flag set: the refusal the start sets is lifted.
  static void AllowMusic() { audio::gSoundPlayer->flags = 0u; }
  // Runs until the intro is over: the pass whose step ends the intro.
  void RunIntro() { Pass(static_cast<int32_t>(kIntroEnd)); }

  korvend::test::GameDataFolder folder_;
  std::optional<korvend::test::MusicSlots> music_;
  korvend::test::InstalledSceneBanks banks_;
  korvend::test::FreshLoader loader_;
};

TEST_F(ShowcaseTest, ALoadingSlotStopsEverything) {
  for (bool scene_loading : {true, false}) {
    SCOPED_TRACE(scene_loading);
    Start(5);
    if (scene_loading) {
      scene::gSceneBankModule->slots[kShowcaseSceneBank].state = 1;
    } else {
      draw::AssetSlotAt(kShowcaseAssetSlot).loading = 1;
    }
    Work().fade_timer = 3;
    Pass(2);
    EXPECT_EQ(Work().frame_count, 0);
    EXPECT_EQ(Work().restart_request, 1);
    EXPECT_EQ(Work().fade_timer, 3);
    EXPECT_EQ(Scene()->address(), 0u);
    KillTask(FindTaskById(kShowcaseTaskId));
    Pass();
  }
}

TEST_F(ShowcaseTest, StartSetsTheStateOnlyForModes5And13) {
  Start(13);
  EXPECT_EQ(Work().state, kShowcasePresentation);
  Pass();
  ASSERT_NE(Scene()->address(), 0u);
  EXPECT_EQ(Work().restart_request, 0);
  Work().active = 0;
  struct Case {
    int32_t mode;
    int32_t state;
  };
  for (Case c : {Case{5, kShowcaseTimedSequence}, Case{7, kShowcaseTimedSequence}, Case{13, kShowcasePresentation},
                 Case{7, kShowcasePresentation}}) {
    StartShowcase(c.mode, c.mode * 10);
    EXPECT_EQ(Work().state, c.state) << c.mode;
    EXPECT_EQ(Work().start_argument, c.mode * 10);
    EXPECT_EQ(Work().active, 1);
    EXPECT_EQ(Work().restart_request, 1);
  }
  EXPECT_EQ(IsShowcaseDone(), 0);
}

TEST_F(ShowcaseTest, PresentationPlaysTheIntroThenLoops) {
  Start(13);
  Pass();
  const uint32_t model = Object().model_id;
  EXPECT_GE(model, 0x30000u);
  EXPECT_LE(model, 0x30003u);
  ASSERT_TRUE(Object().node);
  EXPECT_EQ(ReadGuestString(Object().node->name), "showcase");
  EXPECT_EQ(scene::GetSceneObjectTime(Scene()), 1.0f);
  RunIntro();  // the last pass ends the intro and starts the loop
  EXPECT_EQ(Work().step, kShowcaseStepFadeStart);
  EXPECT_EQ(float(Object().start), kIntroEnd);
  EXPECT_NE(Object().flags & scene::kSceneObjectLoop, 0u);
  Pass(static_cast<int32_t>(kLoopEnd - kIntroEnd) + 5);
  EXPECT_EQ(scene::IsSceneObjectAnimationDone(Scene()), 0) << "a looping animation never finishes";
  EXPECT_EQ(Work().frame_count, 1 + 400 + 25);
  EXPECT_EQ(Fade(), nullptr) << "the presentation never fades";
  EXPECT_EQ(IsShowcaseDone(), 0);
}

TEST_F(ShowcaseTest, MusicStartsOnceEvenWhenAFrameStepsOverTheCue) {
  for (int32_t mode : {5, 13}) {
    SCOPED_TRACE(mode);
    korvend::test::ResetCueRequests();
    korvend::test::ResetMusic();
    Start(mode);
    Pass();
    AllowMusic();
    Object().rate = 3.0f;  // 1, 4, ..., 313, 316 would hit it; start from 2 instead
    scene::SetSceneObjectTime(Scene(), 2.0f);
    Pass(104);  // 2 + 3 x 104 = 314
    EXPECT_EQ(MusicStarts(), 0);
    Pass();  // 317: stepped over 316
    EXPECT_EQ(MusicStarts(), 1);
    Pass(5);
    EXPECT_EQ(MusicStarts(), 1);
    // A scene restart arms the cue again.
    StartShowcase(mode, 0);
    Pass();
    AllowMusic();
    Object().rate = 400.0f;
    Pass();
    EXPECT_EQ(MusicStarts(), 2);
    KillTask(FindTaskById(kShowcaseTaskId));
    Pass();
  }
}

TEST_F(ShowcaseTest, IntroEffectsFollowTheTimeBounds) {
  // Kind 4 on its own channel with every bit, or kind 2 on channel 2 with a
  // mask-table entry; -1: no request.
  constexpr int32_t kNone = -1;
  struct Case {
    float time;  // after the step
    int32_t kind;
    int32_t mask_index;
  };
  const Case cases[] = {
      {10.0f, 4, kNone}, {29.0f, 4, kNone}, {30.0f, 2, 6},  {60.0f, 2, 0},        {90.0f, 2, 6},
      {120.0f, 2, 0},    {149.0f, 2, 0},    {150.0f, kNone, kNone},
  };
  Start(5);
  Pass();
  for (const Case& c : cases) {
    scene::SetSceneObjectTime(Scene(), c.time - 1.0f);
    flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
    StepShowcaseSequence(WorkPtr());
    const int32_t expected_channel =
        c.kind == kNone ? kNone : static_cast<int32_t>((*flow::TimedEffectKindTable)[c.kind].channel);
    for (int32_t i = 0; i < flow::kTimedEffectChannelCount; ++i) {
      const flow::TimedEffectChannel& channel = effects.channels[i];
      EXPECT_EQ(channel.duration, i == expected_channel ? 1 : 0) << c.time << " channel " << i;
      if (i != expected_channel) continue;
      EXPECT_EQ(channel.kind, c.kind) << c.time;
      const uint32_t mask = c.mask_index == kNone ? 0xFFFFFFFFu : uint32_t{(*flow::TimedEffectMaskTable)[c.mask_index]};
      EXPECT_EQ(channel.mask, mask) << c.time;
    }
    KillTask(FindTaskById(flow::kTimedEffectTaskId));
    Pass();
  }
}

TEST_F(ShowcaseTest, WithoutTallyTheFadeStartsWithTheLoopAndEndsTheSequence) {
  Start(5);
  RunIntro();  // the last pass ends the intro: loop, fade request, fading
  EXPECT_EQ(Work().step, kShowcaseStepFading);
  EXPECT_EQ(Object().flags & scene::kSceneObjectLoop, 0u) << "the sequence does not loop";
  const int32_t fade = ScaleByFrameFactorToInt(0.5f);
  const screen_effects::ScreenEffectEntry* fading = Fade();
  ASSERT_NE(fading, nullptr);
  EXPECT_EQ(fading->params[0], 0xFFFFFFu);
  EXPECT_EQ(fading->params[1], 0xFFFFFFFFu);
  EXPECT_EQ(fading->frames, fade + 1);
  EXPECT_EQ(fading->params[2], 10u);
  Pass(fade - 1);
  EXPECT_EQ(IsShowcaseDone(), 0);
  Pass();
  EXPECT_EQ(IsShowcaseDone(), 1);
  // Once done the screen stays white: a one-frame fade every frame.
  for (int32_t frame = 0; frame < 3; ++frame) {
    const screen_effects::ScreenEffectEntry* white = Fade();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->params[0], 0xFFFFFFFFu);
    EXPECT_EQ(white->frames, 1);
    Pass();
  }
}

// A roster in its final phase that asks for the tally.
class ShowcaseTallyTest : public ShowcaseTest {
 protected:
  void SetUp() override {
    ShowcaseTest::SetUp();
    TaskPtr task = CreateTask(31, sizeof(roster::RosterRecord), 6);
    ASSERT_TRUE(task);
    roster_ = GuestRecord<roster::RosterRecord>(task->work_area);
    std::memset(static_cast<void*>(roster_), 0, sizeof(roster::RosterRecord));
    *roster::gRosterReadyCount = 2;
    *roster::gRosterEntryCount = 2;
    roster_->phase = roster::kRosterFinalPhase;
    roster_->final_word = 1;
    roster_->final_flag = 1;
    roster_->local_index = 0;
    roster_->current_index = 0;
    roster_->entries[0].byte_c = 5;
    app_modes::gAppModeRecord->mode_byte = 1;
  }
  roster::RosterRecord* roster_ = nullptr;
};

TEST_F(ShowcaseTallyTest, TallyStepsWaitForTheTimerAndTheCounter) {
  Start(5);
  ASSERT_EQ(roster::RosterIsFinalPhase(), 1u);
  ASSERT_EQ(roster::RosterHasFlags(1), 0u);
  ASSERT_EQ(roster::RosterEntryByteC(), 5);
  RunIntro();
  EXPECT_EQ(Work().step, kShowcaseStepTallyStart);
  EXPECT_EQ(Fade(), nullptr);
  Pass();  // step 10 sets the timer and waits in step 11
  EXPECT_EQ(Work().step, 11);
  EXPECT_NE(roster_->aux_flags & 4u, 0u);
  const int32_t timer = ScaleByFrameFactorToInt(*kShowcaseTallyTime);
  EXPECT_EQ(Work().tally_timer, timer - 1);
  Pass(timer - 1);  // the timer runs out though the other entries never answered
  EXPECT_EQ(Work().step, 11);
  Pass();
  EXPECT_EQ(Work().step, 12);
  EXPECT_GT(roster_->counter, roster_->counter_base);
  Pass(50);  // no time limit while the counter has not come down
  EXPECT_EQ(Work().step, 12);
  roster_->counter = roster_->counter_base;
  Pass();
  EXPECT_EQ(Work().step, 13);
  EXPECT_EQ(roster_->aux_flags & 4u, 0u);
  roster_->counter = roster_->counter_base;
  Pass();
  EXPECT_EQ(Work().step, kShowcaseStepFadeStart);
  Pass();
  EXPECT_EQ(Work().step, kShowcaseStepFading);
  EXPECT_NE(Fade(), nullptr);
}

TEST_F(ShowcaseTest, ExitStopsTheSoundOnlyInTheSceneStates) {
  for (int32_t state : {kShowcaseTimedSequence, kShowcasePresentation, 1}) {
    SCOPED_TRACE(state);
    Start(5);
    Pass();
    Work().state = state;
    korvend::test::ResetCueRequests();
    korvend::test::PendCue(0x100F2);
    flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
    KillTask(FindTaskById(kShowcaseTaskId));
    Pass();
    const bool scene_state = state != 1;
    EXPECT_EQ(korvend::test::CueDropped(0x100F2), scene_state);
    EXPECT_EQ(effects.pending_hide_bits, scene_state ? flow::kHidePrompt : 0u);
    EXPECT_EQ(IsTaskAlive(kShowcaseTaskId), 0u);
    EXPECT_EQ(scene::gSceneBankModule->slots[kShowcaseSceneBank].references, 0);
    EXPECT_EQ(draw::AssetSlotAt(kShowcaseAssetSlot).references, 0);
    EXPECT_EQ(IsShowcaseDone(), 1);
    KillTask(FindTaskById(flow::kTimedEffectTaskId));
    Pass();
  }
}

// The draw at a chosen time, frame count 0 (no spin).
class ShowcaseDrawTest : public ShowcaseTest {
 protected:
  int32_t DrawAt(float time) {
    sprites::SpriteResetQueue();
    sprites::SpriteSetParamByteA(3);
    scene::SetSceneObjectTime(Scene(), time);
    Work().frame_count = 0;
    RunTaskDrawPass();
    return sprites::gSpriteQueueState->records_used;
  }
  static const sprites::SpriteRecord& Queued(int32_t n) { return sprites::gSpriteQueueState->records[n]; }
};

TEST_F(ShowcaseDrawTest, SpritesFollowTheWindowsWithBalancedStack) {
  Start(13);
  Pass();
  ASSERT_NE(Scene()->address(), 0u);
  Object().end = 500.0f;  // let the time reach the whole window
  // Each sprite's parameter byte and whether it is the mirrored one (second
  // record, negative x scale).
  struct Sprite {
    int bucket;
    bool mirrored;
  };
  std::vector<Sprite> first;
  for (int i = 0; i < 4; ++i) first.insert(first.end(), {{31, false}, {31, true}});
  const std::vector<Sprite> second = {{28, false}, {29, false}, {30, true}, {31, true}};
  std::vector<Sprite> both = first;
  both.insert(both.end(), second.begin(), second.end());
  struct Case {
    float time;
    std::vector<Sprite> sprites;
  };
  for (const Case& c : {Case{10.0f, {}}, Case{50.0f, first}, Case{110.0f, both}, Case{150.0f, second},
                        Case{201.0f, {}}}) {
    SCOPED_TRACE(c.time);
    int32_t used = DrawAt(c.time);
    ASSERT_EQ(used, static_cast<int32_t>(c.sprites.size()));
    const uint32_t effect = WorkPtr().address() + offsetof(ShowcaseWork, effect);
    for (int32_t n = 0; n < used; ++n) {
      const Sprite& sprite = c.sprites[n];
      EXPECT_EQ(Queued(n).bucket, sprite.bucket) << n;
      EXPECT_EQ(Queued(n).payload.callback.function, GuestAddressOf<&camera::DrawCapturedFrameEffect>());
      EXPECT_EQ(Queued(n).payload.callback.argument, effect + (sprite.mirrored ? 16u : 0u)) << n;
      EXPECT_EQ(float(Queued(n).matrices[0][0]) < 0.0f, sprite.mirrored) << n;
    }
    EXPECT_EQ(math::gMatrixStack->depth, 0);
    EXPECT_EQ(sprites::gSpriteQueueState->params.bucket, 16);
    EXPECT_EQ(Work().effect[0].kind, 0x00150014u);
    EXPECT_EQ(float(Work().effect[1].effect), float(*kShowcaseEffectConstant));
    EXPECT_EQ(Work().effect[0].flags, 0u);
    EXPECT_EQ(Work().effect[1].flags, 0x80000000u);
  }
  // Both groups: the records keep the second group's progress, 1 - q.
  const float q = (110.0f - *kShowcaseSecondGroupStart) / (*kShowcaseWindowEnd - *kShowcaseSecondGroupStart);
  Object().mirror = 0.0f;
  DrawAt(110.0f);
  EXPECT_EQ(float(Work().effect[0].progress), 1.0f - q);
  EXPECT_EQ(float(Work().effect[1].progress), 1.0f - q);
  EXPECT_EQ(float(Object().mirror), 1.0f) << "the scene object is drawn (its mirror product rewritten)";
}

TEST_F(ShowcaseDrawTest, RampsShrinkTheFirstGroupAndTheSecondGrows) {
  Start(13);
  Pass();
  // 30 lies in ramp 0 only: [20, 50).
  ASSERT_EQ(DrawAt(30.0f), 8);
  const float scale = *kShowcaseSpriteScale;
  const float shrunk = scale * (1.0f - (30.0f - 20.0f) / (50.0f - 20.0f));
  EXPECT_FLOAT_EQ(float(Queued(0).matrices[0][0]), shrunk);
  EXPECT_FLOAT_EQ(float(Queued(1).matrices[0][0]), -shrunk);
  EXPECT_FLOAT_EQ(float(Queued(2).matrices[0][0]), scale);
  EXPECT_FLOAT_EQ(float(Work().effect[0].progress), (30.0f - 20.0f) / (120.0f - 20.0f));

  // Group 2 halfway through [TL, TB] has grown by half of kHalf; the inner
  // pair is m times smaller.
  ASSERT_EQ(DrawAt(150.0f), 4);
  const float grown = scale * 1.25f;
  const float inner = grown * *kShowcaseSecondFactor;
  const float expected[] = {grown, inner, -grown, -inner};
  for (int32_t n = 0; n < 4; ++n) EXPECT_FLOAT_EQ(float(Queued(n).matrices[0][0]), expected[n]) << n;
}

TEST_F(ShowcaseDrawTest, OtherStatesOnlyCountTheFrameAndDrawNothing) {
  Start(5);
  Pass();
  Work().state = 1;
  const float time = scene::GetSceneObjectTime(Scene());
  const int32_t frames = Work().frame_count;
  Pass();  // only the end-of-frame step
  EXPECT_EQ(Work().frame_count, frames + 1);
  EXPECT_EQ(scene::GetSceneObjectTime(Scene()), time);
  Object().mirror = 0.0f;
  EXPECT_EQ(DrawAt(50.0f), 0);
  EXPECT_EQ(float(Object().mirror), 0.0f) << "the scene object is not drawn";
  EXPECT_EQ(sprites::gSpriteQueueState->params.bucket, 3);
}

}  // namespace
}  // namespace korvend::tasks
