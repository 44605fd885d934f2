// The options' scene task 'OPCR' one pass at a time over the real task
// manager, scene objects and stage tasks. Its resources are scripted: scene
// bank 10 holds the demo scene, image bank 12 and the eleven sprite packages
// are held already, and a test holds one of them loading by its state byte.
// The scene layer's time is set on its work record.

#include "game/ui/cinematic_task.h"

#include "game/audio/sound_calls.h"
#include "game/audio/stop_all_sound.h"
#include "game/draw/asset_slots.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_task.h"
#include "game/flow/game_state.h"
#include "game/models/model_registry.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/scene/scene_bank.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/settings/settings_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/ui/image_constants_opcr.h"
#include "tests/game/ui/ui_elements_fixture.h"
#include "tools/demo_screen_pictures.h"
#include "game/audio/image_constants_streams.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <optional>

namespace korvend::ui {
namespace {

constexpr int32_t kBaseReferences = 1;
constexpr uint32_t kStageTasks[] = {models::kModelRegistryTaskId, effects::kSpriteBatchTaskId,
                                    effects::kEffectManagerTaskId, stage::kSceneLayerTaskId, object_pool::kKeyRegistryTaskId};

class OpcrTaskTest : public test::UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    banks_.Install(kOpcrSceneBank, tools::DemoSceneBanks()[kOpcrSceneBank].second);
    scene::SceneDataBank& bank = scene::gSceneBankModule->slots[kOpcrSceneBank];
    bank.references = kBaseReferences;
    bank.state = 0;
    draw::AssetSlot& images = draw::AssetSlotAt(kOpcrAssetSlot);
    images.references = kBaseReferences;
    images.loading = 0;
    for (int32_t slot : kOpcrSpritePackages) {
      Package(slot).references = kBaseReferences;
      Package(slot).loaded = 1;
    }
    *core::gActivePadIndex = 0;
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsState->a_loaded = 1;
    settings::gSettingsBlockA->award_bits = 0;
    flow::SetStageNumber(0);
    music_.emplace();
    korvend::test::ArmStopAllSound();
    screen_effects::CreateScreenEffectTask();
    Release(0);
  }

  static sprites::SpritePackageSlot& Package(int32_t slot) {
    return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot));
  }
  static OpcrWork& Work() { return *GuestRecord<OpcrWork>(tasks::GetTaskWorkArea(tasks::FindTaskByTag(kCinematicTaskTag))); }
  static scene::SceneHandlePtr Scene() {
    return scene::SceneHandlePtr(tasks::GetTaskWorkArea(tasks::FindTaskByTag(kCinematicTaskTag)) +
                                 offsetof(OpcrWork, scene));
  }
  static void Pass(int32_t count = 1) {
    for (int32_t i = 0; i < count; ++i) tasks::RunTaskPass();
  }
  static void SetLayerTime(float time) {
    const stage::LayerWorkPtr layer = stage::FindSceneLayerWork();
    ASSERT_TRUE(layer);
    layer->flags = layer->flags | stage::kLayerActive;
    layer->time = time;
  }
  // Created, loaded and started: the pass after this one plays.
  void StartPlaying() {
    CreateOpcrTask();
    Pass(2);
    ASSERT_EQ(Work().state.get(), kOpcrPlaying);
  }
  // Past the layer's start threshold, the scene object made.
  void StartScene() {
    StartPlaying();
    SetLayerTime(kOpcrStartThreshold.value());
    Pass();
    ASSERT_NE(scene::IsSceneObjectActive(Scene()), 0);
  }
  // A fade from `from` over `frames`, waiting or running.
  static bool Fading(uint32_t from, int32_t frames) {
    auto& effects = *GuestRecord<screen_effects::ScreenEffectWork>(screen_effects::ScreenEffectWorkArea());
    const auto is = [&](const screen_effects::ScreenEffectEntry& entry) {
      return entry.kind == screen_effects::kScreenFadeKind && entry.params[0] == from && entry.frames == frames;
    };
    for (int32_t i = 0; i < effects.pending_count; ++i) {
      if (is(effects.pending[i])) return true;
    }
    for (int32_t i = 0; i < effects.active_count; ++i) {
      if (is(effects.active[i])) return true;
    }
    return false;
  }
  // Kills the task and runs the passes its exit and its children's take.
  static void EndTask() {
    tasks::KillTask(tasks::FindTaskByTag(kCinematicTaskTag));
    Pass(2);
    ASSERT_FALSE(tasks::FindTaskByTag(kCinematicTaskTag));
  }
  void TearDown() override {
    music_.reset();
    test::UiElementsFixture::TearDown();
  }
  // The music let go and its slot fading out to its stop.
  static bool MusicFadesOut() { return audio::gSoundPlayer->music_slot == -1 && korvend::test::SlotFadesOut(0); }
  static bool Awarded() { return (settings::gSettingsBlockA->award_bits & (1u << kOpcrAwardBit)) != 0; }

  korvend::test::InstalledSceneBanks banks_;
  std::optional<korvend::test::MusicSlots> music_;
};

// The task waits while any one of its resources is still loading, whatever
// the player presses, and builds its stage once all are in.
TEST_F(OpcrTaskTest, NothingHappensBeforeEveryResourceIsIn) {
  struct Hold {
    const char* name;
    void (*set)(bool loading);
  };
  const Hold holds[] = {
      {"scene bank 10", [](bool on) { scene::gSceneBankModule->slots[kOpcrSceneBank].state = on ? 1 : 0; }},
      {"image bank 12", [](bool on) { draw::AssetSlotAt(kOpcrAssetSlot).loading = on ? 1 : 0; }},
      {"package 3", [](bool on) { Package(3).loaded = on ? 0 : 1; }},
      {"package 9", [](bool on) { Package(9).loaded = on ? 0 : 1; }},
  };
  for (const Hold& hold : holds) {
    SCOPED_TRACE(hold.name);
    flow::SetStageNumber(0);
    CreateOpcrTask();
    tasks::RunTaskInitNow(tasks::FindTaskByTag(kCinematicTaskTag));  // it takes its references
    hold.set(true);
    Press(0, core::PadB);
    Pass(4);
    EXPECT_EQ(Work().state.get(), kOpcrLoading);
    EXPECT_TRUE(IsCinematicTaskAlive()) << "a cancel while loading is ignored";
    for (uint32_t id : kStageTasks) EXPECT_FALSE(tasks::FindTaskById(id)) << "task " << id;
    EXPECT_EQ(flow::GetStageNumber(), 0);
    Release(0);
    hold.set(false);
    Pass();
    EXPECT_EQ(Work().state.get(), kOpcrStarting);
    EXPECT_EQ(flow::GetStageNumber(), kOpcrStageNumber);
    for (uint32_t id : kStageTasks) EXPECT_TRUE(tasks::FindTaskById(id)) << "task " << id;
    EndTask();
  }
}

// Held button mask 1 on the starting frame picks music 20, else 21; the
// loading icon hides then.
TEST_F(OpcrTaskTest, TheStartingFramePicksTheMusicByMaskOne) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held);
    korvend::test::ResetCueRequests();
    CreateOpcrTask();
    Pass();
    ASSERT_EQ(Work().state.get(), kOpcrStarting);
    EXPECT_EQ(Work().icon.visible, 1u);
    Press(0, 0, 0, held ? core::PadY : 0u);
    Pass();
    Release(0);
    EXPECT_EQ(Work().state.get(), kOpcrPlaying);
    EXPECT_EQ(Work().icon.visible, 0u);
    EXPECT_EQ(audio::GetMusicCategory(), held ? 20 : 21);
    EndTask();
  }
}

// The scene object starts at the layer's threshold and only once; a cancel
// then ends the task on the next pass without the award, and the exit
// releases everything it took and fades in.
TEST_F(OpcrTaskTest, ACancelWhilePlayingEndsWithoutTheAwardAndReleasesEverything) {
  StartPlaying();
  SetLayerTime(kOpcrStartThreshold.value() - 1.0f);
  Pass();
  EXPECT_EQ(scene::IsSceneObjectActive(Scene()), 0) << "before the threshold";
  SetLayerTime(kOpcrStartThreshold.value());
  Pass();
  ASSERT_NE(scene::IsSceneObjectActive(Scene()), 0);
  const uint32_t object = scene::GetSceneObject(Scene());
  EXPECT_EQ((*Scene())->model_id.get(), kOpcrSceneModel);
  Pass(5);
  EXPECT_EQ(scene::GetSceneObject(Scene()), object);
  EXPECT_GE(scene::GetSceneObjectTime(Scene()), 5.0f) << "created once, it plays on";

  Press(0, core::PadB);
  Pass();
  Release(0);
  EXPECT_EQ(Work().state.get(), kOpcrFinished);
  EXPECT_TRUE(IsCinematicTaskAlive());
  Pass();
  EXPECT_FALSE(IsCinematicTaskAlive());
  Pass();  // the killed children go
  EXPECT_FALSE(Awarded());
  for (uint32_t id : kStageTasks) EXPECT_FALSE(tasks::IsTaskAlive(id)) << "task " << id;
  EXPECT_EQ(scene::gSceneBankModule->slots[kOpcrSceneBank].references.get(), kBaseReferences);
  EXPECT_EQ(draw::AssetSlotAt(kOpcrAssetSlot).references.get(), kBaseReferences);
  for (int32_t slot : kOpcrSpritePackages) EXPECT_EQ(Package(slot).references.get(), kBaseReferences) << slot;
  EXPECT_TRUE(Fading(0xFFFFFFFFu, 1)) << "the exit's fade in";
  EXPECT_TRUE(korvend::test::StoppedAllSound());
}

// The end of the animation wins over the music's fade on the same frame:
// the award comes once, the countdown runs 60 passes and the fade out is
// posted before the task kills itself.
TEST_F(OpcrTaskTest, TheAnimationsEndAwardsTheBitOnceAndEndsAfterTheCountdown) {
  StartScene();
  scene::SetSceneObjectTime(Scene(), tools::kDemoSceneEndTime);
  ASSERT_GE(tools::kDemoSceneEndTime, kOpcrFadeThreshold.value());
  Pass();
  EXPECT_EQ(Work().state.get(), kOpcrEnding);
  EXPECT_TRUE(Awarded());
  EXPECT_EQ(Work().music_faded, 0u) << "the fade test is skipped once the animation is done";
  EXPECT_FALSE(MusicFadesOut());
  EXPECT_EQ(audio::GetMusicCategory(), 21);
  settings::gSettingsBlockA->award_bits = 0;
  Pass(kOpcrEndingFrames - 1);
  EXPECT_TRUE(IsCinematicTaskAlive());
  EXPECT_FALSE(Awarded()) << "awarded once";
  Pass();
  EXPECT_TRUE(Fading(0xFF000000u, 2)) << "the fade out";
  EXPECT_FALSE(IsCinematicTaskAlive());
}

// Before its end, the scene's time past the fade threshold fades the music
// out once.
TEST_F(OpcrTaskTest, TheMusicFadesOnceAtTheFadeThreshold) {
  StartScene();
  scene::SetSceneObjectTime(Scene(), kOpcrFadeThreshold.value());
  Pass(3);
  EXPECT_EQ(Work().state.get(), kOpcrPlaying);
  EXPECT_EQ(Work().music_faded, 1u);
  EXPECT_TRUE(MusicFadesOut());
  EXPECT_EQ(int32_t{korvend::test::SoundSlotAt(0).fade_length}, static_cast<int32_t>(*audio::kFadeTimeFactor * 210.0f));
}

}  // namespace
}  // namespace korvend::ui
